/*
 * Puts a back and a start button on screen one second after init and routes their taps by tag.
 * Back tells the delegate, detaches this layer from the start page and removes it. Start reaches
 * the stage map through the start page's chapter chooser and begins the game there.
 */
#include "game/menu/ChooseStage.h"

#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/UIScene.h"
#include "game/menu/ChooseBgLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/menu/StageChoose.h"

namespace {

constexpr float kShowDelay = 1.0f;
constexpr int kMenuZOrder = 200;

}  // namespace

bool ChooseStage::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    scheduleOnce(schedule_selector(ChooseStage::showUI), kShowDelay);
    return true;
}

void ChooseStage::showUI(float /*dt*/) {
    addUI();
}

void ChooseStage::addUI() {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, kMenuZOrder);
    const auto callback = [this](engine::RefCounted* sender) { callback1(sender); };
    const struct {
        int number;
        int tag;
        bool left;
    } buttons[] = {{20, kBackButtonTag, true}, {24, kStartButtonTag, false}};
    for (const auto& entry : buttons) {
        engine::MenuItemSprite* button = ShouYeLayer::fjfhItem(entry.number, callback);
        if (button == nullptr) {
            continue;
        }
        // Places the button's centre so that its outer edge stays 12 from the screen side: a
        // button 100 wide on a 720 screen stands at x 62 or 658.
        const float half = button->getContentSize().width / 2;
        button->setTag(entry.tag);
        button->setPosition(entry.left ? half + 12 : width - 12 - half, 62);
        menu->addChild(button);
        // Two quick blinks in 0.8 seconds, then 5 seconds of rest, repeated without end.
        button->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(0.1f, 150), engine::FadeTo::create(0.1f, 255),
            engine::FadeTo::create(0.1f, 150), engine::FadeTo::create(0.5f, 255),
            engine::DelayTime::create(5.0f), nullptr)));
    }
}

void ChooseStage::callback1(engine::RefCounted* sender) {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) {
        return;
    }
    if (button->getTag() == kBackButtonTag) {
        if (delegate != nullptr) {
            delegate->goBack();
        }
        AudioUtil::playEffect("menu_ui", false, 1, 0, 1);
        if (auto* page = dynamic_cast<ShouYeLayer*>(getParent())) {
            // Cleared while getParent still finds the page, so it keeps no pointer to a removed
            // layer. The removal comes last because it may destroy this object.
            page->chooserOverlay = nullptr;
        }
        removeFromParent();
    } else if (button->getTag() == kStartButtonTag) {
        auto* page = dynamic_cast<ShouYeLayer*>(
            UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag));
        // Without a start page, chooser or stage map the tap does nothing beyond its sound.
        ChooseBgLayer* chooser = page != nullptr ? page->chapterChooser : nullptr;
        if (StageChoose* map = chooser != nullptr ? chooser->stageMap() : nullptr) {
            map->begainGame();
        }
    }
}

void ChooseStage::addPlaneLiBao(bool /*credited*/) {}
