/*
 * Shows a page of five pickup rows over the paused battle. The row number alone selects a row's
 * height, picture and two text keys, so the rows need no table. One touch listener bound to the
 * page claims each touch; when the touch ends, the page removes itself and then resumes the battle
 * layer, found by its tag in the UI scene.
 */
#include "game/app/PropsIntroduction.h"

#include <cstdio>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"

namespace {

constexpr float kFrameHeight = 11.0f;
// The frame is modal and brings its own touch-taker. Below zero it is drawn before the page, so
// the page's listener is asked first and a touch can still close the page.
constexpr int kFrameZOrder = -1;

// Rows go downwards from here: 580, 510, 440, 370 and 300.
constexpr float kFirstRowY = 580.0f;
constexpr float kRowSpacing = 70.0f;
constexpr float kPictureX = 120.0f;
constexpr float kTextX = 175.0f;
constexpr float kTitleAboveRow = 10.0f;
constexpr float kDescriptionBelowTitle = 20.0f;
// Titles use dic10052 to dic10056 and descriptions dic10057 to dic10061. The two runs touch, so a
// sixth row would take the first description as its title.
constexpr int kFirstTitleKey = 52;
constexpr int kFirstDescriptionKey = 57;

const engine::Color3B kDescriptionColour(0, 204, 255);

// The pattern must hold exactly one int conversion; a result over 31 characters is cut to fit the
// buffer.
std::string formatted(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

engine::Label* rowText(const std::string& key, float fontSize) {
    engine::Label* label = engine::Label::createWithSystemFont(
        MyUtil::getChineseByKey(key), "Arial", fontSize, engine::Size::ZERO,
        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // Anchored at the left middle, texts of different lengths all start at the same x.
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    return label;
}

}  // namespace

PropsIntroduction* PropsIntroduction::create() {
    auto* page = new PropsIntroduction();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool PropsIntroduction::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    // Together with the true from onTouchBegan, this keeps a claimed touch from the listeners
    // below.
    touchListener->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);

    PlaneUpgradeBGLayer::RoleMap frameMap{
        {"bg", "mui100_4.png"},     {"top", "mui100_2_4.png"},
        {"bottom", "mui100_3.png"}, {"labelName", MyUtil::getChineseByKey("djpmgbck")},
        {"topEFF", "gdui6_1"},      {"bottomEFF", "gdui3_1"},
    };
    // Without a frame the page still shows its rows and can be closed.
    if (PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(kFrameHeight, frameMap)) {
        addChild(frame, kFrameZOrder);
    }
    for (int row = 0; row < kRowCount; ++row) {
        addRow(row);
    }
    return true;
}

void PropsIntroduction::addRow(int row) {
    const float y = kFirstRowY - kRowSpacing * static_cast<float>(row);
    if (row == 0) {
        // The three jewel pickups share the first row.
        const struct {
            // These positions are absolute and do not follow kFirstRowY; moving the first row
            // means changing them too.
            const char* frame;
            float x;
            float y;
        } jewels[] = {{"prop_zs1_1.png", 120.0f, 590.0f},
                      {"prop_zs2_1.png", 110.0f, 580.0f},
                      {"prop_zs3_1.png", 130.0f, 580.0f}};
        for (const auto& jewel : jewels) {
            if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(jewel.frame)) {
                sprite->setPosition(jewel.x, jewel.y);
                addChild(sprite);
            }
        }
    } else {
        engine::Armature* pickup = engine::Armature::create("prop_1");
        // Rows 1 to 4 play anin_1 to anin_4.
        pickup->getAnimation()->play(formatted("anin_%d", row));
        pickup->setPosition(kPictureX, y);
        addChild(pickup);
    }
    engine::Label* title = rowText(formatted("dic100%d", kFirstTitleKey + row), 18);
    // The title goes 10 above the row's line and the description 10 below it: 590 and 570 for the
    // first row.
    title->setPosition(kTextX, y + kTitleAboveRow);
    engine::Label* description = rowText(formatted("dic100%d", kFirstDescriptionKey + row), 16);
    description->setPosition(title->getPosition() + engine::Vec2(0.0f, -kDescriptionBelowTitle));
    description->setColor(kDescriptionColour);
    addChild(title);
    addChild(description);
}

bool PropsIntroduction::onTouchBegan(engine::Touch*, engine::Event*) {
    // Claiming the touch is what makes the dispatcher deliver its end to onTouchEnded.
    return true;
}

void PropsIntroduction::onTouchEnded(engine::Touch*, engine::Event*) {
    AudioUtil::playEffect("ui_close", false, 1.0f, 0.0f, 1.0f);
    // This may drop the last reference to the page, so the lines after it use only locals and
    // static calls, no members.
    removeFromParentAndCleanup(true);
    UIScene* scene = UIScene::existingInstance();
    engine::Node* battle = scene != nullptr ? scene->getChildByTag(UIScene::kBattleTag) : nullptr;
    if (battle != nullptr) {
        PlaneLayer::resume(battle);
    }
}
