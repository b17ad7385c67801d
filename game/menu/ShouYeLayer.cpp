#include "ShouYeLayer.h"

#include "AudioUtil.h"
#include "CloseGameUI.h"
#include "FirstShowLayer.h"
#include "GoldFigure.h"
#include "JniUtil.h"
#include "ScreenBlocker.h"
#include "TopBar.h"
#include "UIScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"

namespace {

constexpr int kBottomMenuZOrder = 200;
constexpr int kExitDialogZOrder = 2000;
constexpr int kStartGuideTag = 9010;
constexpr int kHomeGuideTag = 9012;

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// The item of frames "fjfh<number>_1.png" (normal) and "fjfh<number>_2.png" (pressed).
engine::MenuItemSprite* bottomItem(int number, const engine::MenuCallback& callback) {
    const std::string stem = "fjfh" + std::to_string(number) + "_";
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(stem + "1.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(stem + "2.png");
    if (normal == nullptr || pressed == nullptr) {
        return nullptr;
    }
    return engine::MenuItemSprite::create(normal, pressed, callback);
}

void playOpen() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
}

}  // namespace

ShouYeLayer* ShouYeLayer::createWithModel(CreateModel model, bool flag, int endless) {
    auto* page = new ShouYeLayer();
    if (!page->initWithModel(model, flag, endless)) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool ShouYeLayer::initWithModel(CreateModel model, bool /*flag*/, int endless) {
    if (!engine::Layer::init()) {
        return false;
    }
    addChild(ScreenBlocker::create(), -1);
    endlessEntry = endless;
    goldDigits = TopBar::build(this, true);
    if (model == CREATE_MODEL_STAGE_MAP) {
        homeShown = false;
    } else if (model == CREATE_MODEL_HOME) {
        homeShown = true;
        addBottomMenu();
        buttonBlink();
        addXinshou1();
        addXinshou2();
    }
    setkeyBoardListen(true);
    return true;
}

void ShouYeLayer::addBottomMenu() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    bottomMenu = engine::Menu::create();
    bottomMenu->setPosition(0, 0);
    addChild(bottomMenu, kBottomMenuZOrder);
    const auto callback = [this](engine::RefCounted* sender) { callback1(sender); };
    if (engine::MenuItemSprite* home = bottomItem(kHomeItemTag, callback)) {
        home->setTag(kHomeItemTag);
        home->setPosition(home->getContentSize().width * 0.5f + 12, 62);
        bottomMenu->addChild(home);
        bottomItems.pushBack(home);
    }
    if (engine::MenuItemSprite* start = bottomItem(kStartItemTag, callback)) {
        start->setTag(kStartItemTag);
        start->setPosition(visible.width - 12 - start->getContentSize().width * 0.5f, 62);
        bottomMenu->addChild(start);
        bottomItems.pushBack(start);
    }
}

void ShouYeLayer::buttonBlink() {
    for (engine::MenuItem* item : bottomItems) {
        auto* pulse = engine::Sequence::create(
            engine::FadeTo::create(0.1f, 150), engine::FadeTo::create(0.1f, 255),
            engine::FadeTo::create(0.1f, 150), engine::FadeTo::create(0.5f, 255),
            engine::DelayTime::create(5.0f), nullptr);
        item->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                 engine::RepeatForever::create(pulse), nullptr));
    }
}

void ShouYeLayer::setkeyBoardListen(bool listen) {
    if (listen) {
        // Asked again while listening: one listener is enough.
        if (keyListener != nullptr) {
            return;
        }
        keyListener = engine::EventListenerKeyboard::create();
        keyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code,
                                            engine::Event* event) { onKeyReleased(code, event); };
        dispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);
    } else if (keyListener != nullptr) {
        dispatcher()->removeEventListener(keyListener);
        keyListener = nullptr;
    }
}

void ShouYeLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* /*event*/) {
    CloseGameUI::openOnBackKey(this, keyCode, kExitDialogZOrder);
}

void ShouYeLayer::updateGoldSprite() {
    GoldFigure::redraw(goldDigits);
}

void ShouYeLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
}

void ShouYeLayer::callback1(engine::RefCounted* sender) {
    playOpen();
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr || item->getTag() != kHomeItemTag) {
        return;
    }
    auto* title =
        dynamic_cast<FirstShowLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kTitleTag));
    if (title != nullptr) {
        title->setVisible(true);
        title->setkeyBoardListen(true);
        title->addXinshou2();
    }
    removeChildByTag(kHomeGuideTag);
    setkeyBoardListen(false);
    setVisible(false);
}

void ShouYeLayer::addXinshou1() {
    if (!settings()->getBoolForKey("isXinShou1", true)) {
        return;
    }
    runAction(engine::CallFunc::create([this] {
        JniUtil::getInstance()->showNewPlayerHelp(kStartGuideTag, engine::Vec2(395, 60), true,
                                                  this);
    }));
}

void ShouYeLayer::addXinshou2() {
    if (settings()->getBoolForKey("isXinShou1", true) ||
        !settings()->getBoolForKey("isXinShou3", true)) {
        return;
    }
    runAction(engine::CallFunc::create([this] {
        JniUtil::getInstance()->showNewPlayerHelp(kHomeGuideTag, engine::Vec2(87, 60), true, this);
    }));
}

void ShouYeLayer::addXinshou3() {}

void ShouYeLayer::addXinshou4() {}

void ShouYeLayer::buyPlane() {}

void ShouYeLayer::addPlaneLiBao() {}
