/*
 * Shows the settings window: a frame with close and action buttons, and two switches for music and
 * sound effects. The frame reports its buttons to this window through the delegate methods
 * closeAllLayer and clickBigBtn. The switches are plain sprites, told apart by tag and hit-tested
 * by one touch listener on the settings page. AudioUtil holds the settings themselves; the window
 * reads them when it opens and again after each change.
 */
#include "game/app/NoticeShowLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/menu/CloseGameUI.h"

namespace {

constexpr float kFrameHeight = 10.0f;
constexpr float kCaptionX = 130.0f;
constexpr float kSwitchX = 325.0f;
constexpr float kMusicRowY = 470.0f;
constexpr float kEffectRowY = 392.0f;

// Used for the first picture and after each toggle, so both always follow the same rule.
const char* switchFrame(bool on) {
    return on ? NoticeShowLayer::kSwitchOnFrame : NoticeShowLayer::kSwitchOffFrame;
}

engine::Label* caption(const char* key, float y) {
    engine::Label* label = engine::Label::createWithSystemFont(
        MyUtil::getChineseByKey(key), "Helvetica", 18, engine::Size::ZERO,
        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setPosition(kCaptionX, y);
    return label;
}

void playEffect(const char* name) {
    AudioUtil::playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

// On success the window is autoreleased, so the caller has to add it to a parent or retain it. If
// init fails it is deleted at once and null is returned.
NoticeShowLayer* NoticeShowLayer::create() {
    auto* window = new NoticeShowLayer();
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool NoticeShowLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Maps each role in the frame to a picture or effect name.
    PlaneUpgradeBGLayer::RoleMap frameMap{
        {"bg", "mui100_4.png"},
        {"top", "mui100_2.png"},
        {"bottom", "mui100_3.png"},
        {"closeNormalImage", "close1_1.png"},
        {"closeSelectImage", "close1_2.png"},
        {"topEFF", "gdui2_1"},
        {"bottomEFF", "gdui3_1"},
        {"title", "mui100_1.png"},
        {"titleTXT", "mui100_txt12.png"},
        {"btnNormalImage", "mui_bnt1_5.png"},
        {"btnSelectImage", "mui_bnt1_6.png"},
        {"1", "mui_txt30_1.png"},
        {"2", "mui_txt30_2.png"},
        {"btnEFF", "gdui4_1"},
    };
    // Without a frame the window still opens with its switches, but has no buttons to report to
    // it.
    if (PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(kFrameHeight, frameMap)) {
        addChild(frame, kFrameZOrder);
        // The window is both parent and delegate, so this plain pointer stays valid while the
        // frame is its child.
        frame->delegate = this;
    }
    active = true;
    initData();
    return true;
}

// Builds the settings page under node3, which must exist before addSwitch is called, since that
// adds to it.
void NoticeShowLayer::initData() {
    node3 = engine::Node::create();
    addChild(node3, kSettingsPageZOrder);

    node3->addChild(caption("sq021", kMusicRowY));
    node3->addChild(caption("sq022", kEffectRowY));
    if (engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("mui_line1.png")) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        // Halfway between the two rows: (470 + 392) / 2 = 431.
        divider->setPosition(visible.width / 2, (kMusicRowY + kEffectRowY) / 2);
        node3->addChild(divider);
    }
    addSwitch(AudioUtil::getMusicState(), kMusicRowY, kMusicSwitchTag);
    addSwitch(AudioUtil::getEffectState(), kEffectRowY, kEffectSwitchTag);
    node3->setVisible(true);

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onSwitchTouched(touch);
    };
    // A switch acts as soon as it is pressed, so the end of a claimed touch has nothing left to
    // do.
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    // Tied to node3 rather than the window, so the listener goes with the settings page.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, node3);
}

// The tag is what later tells onSwitchTouched which setting to change. If the picture is missing,
// the switch is neither shown nor listed, so it cannot be hit.
void NoticeShowLayer::addSwitch(bool on, float y, int tag) {
    engine::Sprite* toggle = engine::Sprite::createWithSpriteFrameName(switchFrame(on));
    if (toggle == nullptr) {
        return;
    }
    toggle->setPosition(kSwitchX, y);
    toggle->setTag(tag);
    node3->addChild(toggle);
    switches.pushBack(toggle);
}

// Claims the touch only when it lands on a switch; otherwise false leaves it to other listeners.
// At most one switch changes per touch, as the first one hit ends the search.
bool NoticeShowLayer::onSwitchTouched(engine::Touch* touch) {
    if (!active || switches.empty()) {
        return false;
    }
    for (engine::Sprite* toggle : switches) {
        const engine::Size& size = toggle->getContentSize();
        const engine::Rect area(0.0f, 0.0f, size.width, size.height);
        // The touch is converted into the switch's own space, where its picture starts at 0, 0.
        if (!area.containsPoint(toggle->convertToNodeSpace(touch->getLocation()))) {
            continue;
        }
        // The picture follows the state read back after saving, so it shows what is stored.
        bool nowOn = false;
        if (toggle->getTag() == kMusicSwitchTag) {
            AudioUtil::setMusicState(!AudioUtil::getMusicState());
            nowOn = AudioUtil::getMusicState();
        } else {
            AudioUtil::setEffectState(!AudioUtil::getEffectState());
            nowOn = AudioUtil::getEffectState();
        }
        toggle->setSpriteFrame(switchFrame(nowOn));
        return true;
    }
    return false;
}

void NoticeShowLayer::closeAllLayer(engine::Node*) {
    // The frame's button calls this from inside the window that it removes.
    const engine::RefPtr<NoticeShowLayer> keepAlive(this);
    playEffect("ui_close");
    // May drop the last outside reference to the window; keepAlive holds it until this method
    // returns.
    removeFromParent();
}

// Opens the exit dialog over the settings, unless the scene reports that one is already open.
// existingInstance may return null, and then the dialog opens without that check.
void NoticeShowLayer::clickBigBtn() {
    const UIScene* scene = UIScene::existingInstance();
    if (scene != nullptr && scene->exitDialogOpen) {
        return;
    }
    playEffect("ui_open");
    if (CloseGameUI* exitDialog = CloseGameUI::create()) {
        // The dialog becomes a child of this window, so closing the window takes it away too.
        addChild(exitDialog, kExitDialogZOrder);
    }
}
