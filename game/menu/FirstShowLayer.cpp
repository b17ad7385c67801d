/*
 * Builds the title screen and routes its input. init stacks the backdrop, logo, menu, side buttons
 * and plane previews, then sets up the sign-in window, the newcomer pointers and the back-key
 * listener. The order matters, because the badge and guide steps look up buttons by the names that
 * earlier steps gave them. Taps on menu items arrive in callback1 and taps on side buttons in
 * touchButtonUpInside, and both pick their action by the sender's tag. Guide progress and sign-in
 * days live in the settings store, so the static day methods need no screen.
 */
#include "game/menu/FirstShowLayer.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/JniUtil.h"
#include "game/app/NoticeShowLayer.h"
#include "game/app/ScreenBlocker.h"
#include "game/app/UIScene.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/DictionaryTable.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/hangar/PlaneDisplayLayer.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/menu/AchievementLayer.h"
#include "game/menu/CloseGameUI.h"
#include "game/menu/Constructed.h"
#include "game/menu/ShopLayer.h"
#include "game/rewards/ChargingLayer.h"
#include "game/rewards/GiftLayer.h"
#include "game/rewards/ShowLotteryLayer.h"
#include "game/rewards/SingInDailyLayer.h"

namespace {

// Windows open above everything init adds, and the quit dialog, at 2000, goes above the windows.
constexpr int kWindowZOrder = 500;
constexpr int kExitDialogZOrder = 2000;
// The guide tags are handed to showNewPlayerHelp when a pointer goes up, and callback1 removes the
// child with the same tag when the item is tapped.
constexpr int kStartGuideTag = 9010;
constexpr int kUpgradeGuideTag = 9012;
constexpr int kOfferNumber = 100;
// The sign-in chain's length: the day after the last starts it again.
constexpr int kStreakDays = 7;

enum MenuTag : int {
    kStartItem = 0,
    kEndlessItem = FirstShowLayer::kEndlessItemTag,
    kUpgradeItem = 2,
    kShopItem = 3,
    kLotteryItem = 4,
    kServiceItem = 5,
};

enum SideTag : int {
    kVipOfferButton = 0,
    kSignInButton = FirstShowLayer::kSignInButtonTag,
    kGiftsButton = 2,
    kAchievementsButton = 3,
    kSettingsButton = 4,
};

// Showcase keys 0 to 3 are the carousel's pages, in this order of planes.
const int kShowcasePlanes[] = {100, 102, 103, 101};

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

void playOpen() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
}

engine::Sprite* frameSprite(const char* frame) {
    return engine::Sprite::createWithSpriteFrameName(frame);
}

float heightOf(const engine::Node* node) {
    // A missing sprite counts as height 0, so the layout sums still work without it.
    return node != nullptr ? node->getContentSize().height : 0;
}

// A button face: the frame with its caption centred on it.
engine::Sprite* face(const char* frame, const char* caption) {
    engine::Sprite* sprite = frameSprite(frame);
    if (sprite == nullptr) {
        return nullptr;
    }
    // The caption is optional, the frame is not: without a caption the button is blank, without a
    // frame there is no face and the caller gets null.
    if (engine::Sprite* text = frameSprite(caption)) {
        const engine::Size size = sprite->getContentSize();
        text->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(text);
    }
    return sprite;
}

// Constructs and initialises a window and adds it; a window whose init fails is dropped.
template <typename Window>
void openWindow(engine::Node* parent, const char* name) {
    if (Window* window = constructAndInit<Window>()) {
        parent->addChild(window, kWindowZOrder, name);
    }
}

void addBadge(engine::Node* button, int z) {
    if (engine::Sprite* badge = frameSprite("tips1.png")) {
        // The name given below, "tip", is how checkAchievementFinish finds the badge again to show
        // or hide it.
        badge->setPosition(65, 55);
        button->addChild(badge, z, "tip");
    }
}

bool isClaimable(const AchievementModel& record) {
    // Reaching the target exactly is enough: 10 of 10 is claimable, 9 of 10 is not. A state other
    // than 0 rules the record out whatever its progress.
    return record.state == 0 && record.num >= record.target;
}

}  // namespace

FirstShowLayer::~FirstShowLayer() {
    // Balances the retain in buildShowcase for what is still in the map. Code that takes an entry
    // out must also deal with its reference, since this loop no longer sees it.
    for (auto& entry : planeShowcase) {
        if (entry.second != nullptr) {
            entry.second->release();
        }
    }
}

bool FirstShowLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    addChild(ScreenBlocker::create(), -1);
    engine::Node* backdrop = addBackdrop();
    addLogo(backdrop);
    addBadgesAndBase(backdrop);
    buildShowcase();
    // Must come after addBadgesAndBase, which puts the achievements badge up visible; this call
    // hides it when nothing is claimable.
    checkAchievementFinish();
    // The sign-in window and the guide pointers below exclude each other: this needs steps 1 to 3
    // done, while the pointers need step 1 or step 3 still open. The argument is false because
    // today's reward has just been found not taken.
    if (dailySignInDue()) {
        addWindow(SingInDailyLayer::createWithHaveGot(false), nullptr);
    }
    addXinshou1();
    addXinshou2();
    setkeyBoardListen(true);
    return true;
}

engine::Node* FirstShowLayer::addBackdrop() {
    const engine::Size visible = visibleSize();
    engine::Sprite* backdrop = engine::Sprite::create("images/ui/bg.jpg");
    if (backdrop == nullptr) {
        // Without its picture the backdrop still holds the menu and the buttons.
        backdrop = engine::Sprite::create();
        backdrop->setContentSize(visible);
    }
    backdrop->setPosition(visible.width / 2, visible.height / 2);
    addChild(backdrop, 0, kBackdropTag);
    return backdrop;
}

void FirstShowLayer::addLogo(engine::Node* backdrop) {
    const engine::Size visible = visibleSize();
    const float centre = visible.width * 0.5f;
    // The armature data has to be registered before create can find "logo_ui" by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "animation/ui/uieff/logo_ui.ExportJson");
    if (engine::Armature* logo = engine::Armature::create("logo_ui")) {
        logo->setPosition(centre, visible.height * 0.5f + 60);
        logo->getAnimation()->play("logo1_3");
        // The logo is a child of the layer, not of the backdrop, and at z 20 it stays above
        // everything on the backdrop.
        addChild(logo, 20);
    }

    engine::Sprite* first = frameSprite("logo_txt1.png");
    engine::Sprite* second = frameSprite("logo_txt2.png");
    // Fallback height for the second caption when the first one's frame is missing.
    float firstY = visible.height - 18;
    if (first != nullptr) {
        const engine::Size size = first->getContentSize();
        firstY = visible.height - 18 - size.height / 2;
        // Positions are sprite centres, so half the width puts this one's right edge 4 left of the
        // middle. The second starts 4 right of it, which leaves a gap of 8.
        first->setPosition(centre - 4 - size.width / 2, firstY);
        backdrop->addChild(first);
    }
    if (second != nullptr) {
        second->setPosition(centre + 4 + second->getContentSize().width / 2, firstY + 8);
        backdrop->addChild(second);
    }

    // Holds the plate's top edge at first and becomes its bottom edge once the plate's height is
    // taken off. With a visible height of 800, a second caption 50 high and a plate 100 high it
    // goes from 760 to 660. Without the plate it stays at 760 and the menu moves up.
    float plateBottom = visible.height - heightOf(second) + 10;
    if (engine::Sprite* plate = frameSprite("bg12.png")) {
        // Anchored at the top middle, so that the y set next is the plate's upper edge.
        plate->setAnchorPoint(engine::Vec2(0.5f, 1));
        plate->setPosition(centre, plateBottom);
        backdrop->addChild(plate);
        plateBottom -= plate->getContentSize().height;
    }
    // The inner call runs first: it builds the menu and answers the row height that the side
    // buttons need.
    addSideButtons(backdrop, addMainMenu(backdrop, plateBottom));
}

float FirstShowLayer::addMainMenu(engine::Node* backdrop, float plateBottom) {
    const float centre = visibleSize().width * 0.5f;
    mainMenu = engine::Menu::create();
    // With the menu at the origin, item positions equal backdrop positions. The labels, which are
    // children of the backdrop, reuse the items' coordinates and rely on this.
    mainMenu->setPosition(0, 0);
    backdrop->addChild(mainMenu, 1);

    struct ItemArt {
        const char* normal;
        const char* pressed;
        const char* caption;
        int tag;
        const char* name;
        const char* label;
    };
    const ItemArt items[] = {
        {"bt.png", "bt1.png", "kaishi.png", kStartItem, "kaishi", nullptr},
        {"bt.png", "bt1.png", "gaofen.png", kEndlessItem, nullptr, "FirstShow1"},
        {"bt.png", "bt1.png", "fengjis.png", kUpgradeItem, "sjfeiji", "FirstShow2"},
        {"bt123_1.png", "bt123.png", "shangc.png", kShopItem, nullptr, nullptr},
    };
    const auto callback = [this](engine::RefCounted* sender) { callback1(sender); };
    // Each item is placed below the one before it by that one's height plus 20. From a plate
    // bottom of 660 and items 60 high, the centres come out at 635, 555, 475 and 395.
    float y = plateBottom - 25;
    float lastHeight = 0;
    bool first = true;
    for (const ItemArt& art : items) {
        engine::Sprite* normal = face(art.normal, art.caption);
        engine::Sprite* pressed = face(art.pressed, art.caption);
        if (normal == nullptr || pressed == nullptr) {
            // A skipped item leaves no gap, because y, first and lastHeight change only for items
            // that are built.
            continue;
        }
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, callback);
        const float height = item->getContentSize().height;
        if (!first) {
            y -= lastHeight + 20;
        }
        first = false;
        lastHeight = height;
        item->setPosition(centre, y);
        item->setTag(art.tag);
        if (art.name != nullptr) {
            // The guides find their targets by these names, "kaishi" and "sjfeiji"; an item
            // without its name gets no pointer.
            item->setName(art.name);
        }
        mainMenu->addChild(item, art.tag == kUpgradeItem ? 1 : 0);
        if (art.label != nullptr) {
            engine::Label* label = engine::Label::createWithSystemFont(
                MyUtil::getChineseByKey(art.label), "Arial", 16);
            label->setPosition(centre, y - 40);
            backdrop->addChild(label);
        }
        if (art.tag == kShopItem) {
            if (engine::Sprite* chest = frameSprite("bx.png")) {
                chest->setPosition(50, height / 2);
                item->addChild(chest, 2, 2);
            }
        }
    }
    // The side strip sits where a fifth item would come.
    const float fifthItemY = y - lastHeight - 20;
    // Continuing the numbers above, with y at 395 and a last height of 60, the fifth place is 315
    // and the row lands at 405.
    float rowY = fifthItemY - lastHeight + 150;
    engine::Sprite* strip = frameSprite("bg11.png");
    if (strip != nullptr) {
        strip->setPosition(centre, rowY);
        backdrop->addChild(strip);
        // The lower strip and the answered row both lie one strip height below the first strip's
        // centre. If that strip is missing, the row stays where it was.
        rowY -= strip->getContentSize().height;
    }
    if (engine::Sprite* lower = frameSprite("bg112.png")) {
        lower->setPosition(centre, rowY);
        backdrop->addChild(lower);
    }
    return rowY;
}

void FirstShowLayer::addSideButtons(engine::Node* backdrop, float rowY) {
    const engine::Size visible = visibleSize();
    const float centre = visible.width * 0.5f;
    struct ButtonArt {
        const char* frame;
        engine::Size size;
        int tag;
        const char* name;
    };
    const ButtonArt buttons[] = {
        {"qd.png", engine::Size(70, 68), kSignInButton, nullptr},
        {"lb.png", engine::Size(70, 70), kGiftsButton, "libao"},
        {"cj.png", engine::Size(73, 71), kAchievementsButton, "chengjiu"},
        {"sz2.png", engine::Size(72, 70), kSettingsButton, nullptr},
    };
    for (const ButtonArt& art : buttons) {
        engine::Scale9Sprite* background =
            engine::Scale9Sprite::createWithSpriteFrameName(art.frame);
        if (background == nullptr) {
            continue;
        }
        engine::ControlButton* button = engine::ControlButton::create(background);
        button->setPreferredSize(art.size);
        const float width = art.size.width;
        engine::Vec2 position;
        // Gifts and achievements flank the middle, 30 below the row; sign-in and settings sit one
        // button width in from the screen edges. With the middle at 240, the gifts button is at
        // 240 - 35 - 20 = 185.
        switch (art.tag) {
            case kGiftsButton:
                position = engine::Vec2(centre - width * 0.5f - 20, rowY - 30);
                break;
            case kAchievementsButton:
                position = engine::Vec2(centre + width * 0.5f + 20, rowY - 30);
                break;
            case kSignInButton:
                position = engine::Vec2(width, rowY);
                break;
            default:
                position = engine::Vec2(visible.width - width, rowY);
                break;
        }
        button->setPosition(position);
        button->addTargetWithActionForControlEvents(
            this,
            [this](engine::RefCounted* sender, engine::ControlButton::EventType event) {
                touchButtonUpInside(sender, event);
            },
            engine::ControlButton::EventType::TOUCH_UP_INSIDE);
        // A button found by name still needs its tag, since touchButtonUpInside chooses by tag
        // alone. The name and the tag go through different addChild overloads, so the tag is set
        // separately here.
        if (art.name != nullptr) {
            backdrop->addChild(button, 1, art.name);
            button->setTag(art.tag);
        } else {
            backdrop->addChild(button, 1, art.tag);
        }
        if (engine::Sprite* glow = frameSprite("bg2.png")) {
            glow->setPosition(position);
            // At z 0 the glow lies behind its button, which is at z 1.
            backdrop->addChild(glow, 0);
        }
    }
}

void FirstShowLayer::addBadgesAndBase(engine::Node* backdrop) {
    const int index = static_cast<int>(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0));
    engine::Node* gifts = backdrop->getChildByName("libao");
    // The gifts badge needs both a reward row for the current online index and a stored gift value
    // of 0 for it; an index without a row gets no badge.
    if (gifts != nullptr &&
        DictionaryTable::getInstance()->getDicRewardModelByID(index) != nullptr &&
        MyUtil::getUserInfoByType(USER_ONLINE_GIFT, index) == 0) {
        addBadge(gifts, 0);
    }
    if (engine::Node* achievements = backdrop->getChildByName("chengjiu")) {
        addBadge(achievements, 10);
    }
    if (engine::Sprite* base = frameSprite("bg1.png")) {
        // Half its own height up, so the picture's lower edge rests on the backdrop's bottom line.
        base->setPosition(visibleSize().width * 0.5f, base->getContentSize().height / 2);
        backdrop->addChild(base, 0, 1);
    }
}

void FirstShowLayer::buildShowcase() {
    const engine::Vec2 planePosition(visibleSize().width * 0.5f, 276);
    // Keys run one below the page numbers of EquippedSet: key 1 holds plane 102, which is page 2
    // there, and key 3 holds plane 101, page 4.
    for (int key = 0; key < 4; ++key) {
        PlaneDisplayLayer* preview =
            PlaneDisplayLayer::createWithFid(kShowcasePlanes[key], planePosition);
        if (preview == nullptr) {
            // A preview that cannot be built leaves its key absent, so readers of the map must not
            // count on all four.
            continue;
        }
        preview->setPosition(0, 0);
        preview->setOpacity(0);
        preview->setVisible(false);
        // Nothing here gives the preview a parent, so this reference is what keeps it alive until
        // it is released.
        preview->retain();
        planeShowcase[key] = preview;
    }
}

void FirstShowLayer::callback1(engine::RefCounted* sender) {
    playOpen();
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) {
        return;
    }
    switch (item->getTag()) {
        case kStartItem:
            // Takes the pointer down with the tap that it asked for. The second argument of
            // initNormalLayer below is what separates the start item, 0, from the endless item, 1.
            removeChildByTag(kStartGuideTag);
            UIScene::getInstance()->initNormalLayer(false, 0);
            leaveTitle();
            break;
        case kEndlessItem:
            UIScene::getInstance()->initNormalLayer(false, 1);
            leaveTitle();
            break;
        case kUpgradeItem:
            removeChildByTag(kUpgradeGuideTag);
            addWindow(PlaneUpgradeLayer::createScene(), "zjsj");
            break;
        case kShopItem:
            openWindow<ShopLayer>(this, "shangcheng");
            break;
        case kLotteryItem:
            openWindow<ShowLotteryLayer>(this, "cj");
            break;
        case kServiceItem:
            addWindow(engine::Layer::create(), "kefu");
            break;
        default:
            break;
    }
}

void FirstShowLayer::leaveTitle() {
    // The layer is only hidden, so its listener would stay registered and could open the quit
    // dialog from behind another screen. Whoever shows the title again has to switch the listener
    // back on as well.
    setkeyBoardListen(false);
    setVisible(false);
}

void FirstShowLayer::touchButtonUpInside(engine::RefCounted* sender,
                                         engine::ControlButton::EventType /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Checked before the sound, so a hidden button stays silent too.
    if (button == nullptr || !button->isVisible()) {
        return;
    }
    playOpen();
    switch (button->getTag()) {
        case kVipOfferButton:
            addWindow(
                ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kVip, kOfferNumber),
                nullptr);
            break;
        case kSignInButton:
            // A tap opens the window on any day, taken or not, so the real state is passed here,
            // unlike the fixed false in init.
            addWindow(SingInDailyLayer::createWithHaveGot(signedInToday()), nullptr);
            break;
        case kGiftsButton:
            addWindow(GiftLayer::create(), GiftLayer::kName);
            break;
        case kAchievementsButton:
            openWindow<AchievementLayer>(this, "Achievement");
            break;
        case kSettingsButton:
            addWindow(NoticeShowLayer::create(), nullptr);
            break;
        default:
            break;
    }
}

void FirstShowLayer::setkeyBoardListen(bool listen) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (listen) {
        // Asked again while listening: one listener is enough.
        if (keyListener != nullptr) {
            return;
        }
        keyListener = engine::EventListenerKeyboard::create();
        keyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code,
                                            engine::Event* event) { onKeyReleased(code, event); };
        dispatcher->addEventListenerWithSceneGraphPriority(keyListener, this);
    } else if (keyListener != nullptr) {
        dispatcher->removeEventListener(keyListener);
        // Forgetting the pointer makes a second switch-off do nothing and lets the next switch-on
        // create a new listener.
        keyListener = nullptr;
    }
}

void FirstShowLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode,
                                   engine::Event* /*event*/) {
    CloseGameUI::openOnBackKey(this, keyCode, kExitDialogZOrder);
}

void FirstShowLayer::addXinshou1() {
    if (!settings()->getBoolForKey("isXinShou1", true) || mainMenu == nullptr) {
        return;
    }
    // Run as an action instead of directly, so the pointer goes up after init has returned and the
    // item's position is read at that moment.
    runAction(engine::CallFunc::create([this] {
        if (engine::Node* start = mainMenu->getChildByName("kaishi")) {
            JniUtil::getInstance()->showNewPlayerHelp(kStartGuideTag, start->getPosition(), true,
                                                      this);
        }
    }));
}

void FirstShowLayer::addXinshou2() {
    // Waits for step 1 to be done and step 3 to be open. Unsaved flags read as open, so on a fresh
    // store only addXinshou1 puts up a pointer.
    if (settings()->getBoolForKey("isXinShou1", true) ||
        !settings()->getBoolForKey("isXinShou3", true) || mainMenu == nullptr) {
        return;
    }
    runAction(engine::CallFunc::create([this] {
        if (engine::Node* upgrade = mainMenu->getChildByName("sjfeiji")) {
            JniUtil::getInstance()->showNewPlayerHelp(kUpgradeGuideTag, upgrade->getPosition(),
                                                      true, this);
        }
    }));
}

void FirstShowLayer::checkAchievementFinish() {
    std::vector<int> claimableTypes;
    for (const AchievementModel& record : MyUtil::getAchievementVector()) {
        if (isClaimable(record)) {
            claimableTypes.push_back(record.type);
        }
    }
    // Each lookup may fail when a picture was missing, and then only the badge update is dropped;
    // the hint below is still scheduled.
    engine::Node* backdrop = getChildByTag(kBackdropTag);
    engine::Node* button = backdrop != nullptr ? backdrop->getChildByName("chengjiu") : nullptr;
    engine::Node* badge = button != nullptr ? button->getChildByName("tip") : nullptr;
    if (badge != nullptr) {
        badge->setVisible(!claimableTypes.empty());
    }
    // A throwaway node carries the delay and removes itself afterwards. As a child of this layer
    // it goes away with it. The types are copied into the callback, so the hint uses the records
    // as they were at this call, not a second later.
    engine::Node* hint = engine::Node::create();
    addChild(hint);
    hint->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this, claimableTypes] { showAchievementHints(claimableTypes); }),
        engine::RemoveSelf::create(), nullptr));
}

void FirstShowLayer::showAchievementHints(const std::vector<int>& claimableTypes) {
    bool found = false;
    for (const int type : claimableTypes) {
        const std::string key = "hintAch" + std::to_string(type);
        // A flag never saved counts as a hint not yet given. Types may repeat in the list: for 3,
        // 3 the first pass clears "hintAch3" and the second finds it cleared.
        if (settings()->getBoolForKey(key, true)) {
            settings()->setBoolForKey(key, false);
            found = true;
        }
    }
    if (!found) {
        return;
    }
    settings()->flush();
    // The banner goes on the parent. During init there is none yet, which is one reason the call
    // has to come later.
    JniUtil::getInstance()->showAchievementHint(MyUtil::getChineseByKey("dic10100"), getParent());
}

bool FirstShowLayer::signedInToday() {
    // A stored day later than today also counts as signed in, so with 120 saved and a clock set
    // back to 118 the sign-in stays closed.
    return settings()->getIntegerForKey("lastLoginDay", 0) >= Tools::getToday();
}

bool FirstShowLayer::dailySignInDue() {
    // Steps 4 and 5 are cleared only by the evolution row and the endless entry, and only under
    // their own pointers, which no screen puts up: waiting for them would keep the sign-in shut.
    for (const char* step : {"isXinShou1", "isXinShou2", "isXinShou3"}) {
        if (settings()->getBoolForKey(step, true)) {
            return false;
        }
    }
    return !signedInToday();
}

void FirstShowLayer::addWindow(engine::Node* window, const char* name) {
    if (window == nullptr) {
        return;
    }
    if (name != nullptr) {
        addChild(window, kWindowZOrder, name);
    } else {
        addChild(window, kWindowZOrder);
    }
}

void FirstShowLayer::saveEveryDay() {
    const int today = Tools::getToday();
    const int last = settings()->getIntegerForKey("lastLoginDay", 0);
    // A second call on the same day changes nothing, so the streak cannot advance twice.
    if (last >= today) {
        return;
    }
    // The streak must be worked out before lastLoginDay is overwritten, because streakDay compares
    // that value with today. In the reverse order the days would never be adjacent and the streak
    // would stay at 1.
    settings()->setIntegerForKey("lianxu", streakDay(0));
    settings()->setIntegerForKey("lastLoginDay", today);
    settings()->flush();
}

int FirstShowLayer::streakDay(int absentStreak) {
    const int last = settings()->getIntegerForKey("lastLoginDay", 0);
    // With day 100 saved and today 101, a stored streak of 3 gives 4, and 7 gives 8, which wraps
    // to 1 below. With day 99 saved the chain is broken and the result is 1. Once today is
    // recorded it also gives 1, so ask before saving.
    const int streak = last + 1 == Tools::getToday()
                           ? settings()->getIntegerForKey("lianxu", absentStreak) + 1
                           : 1;
    return streak > kStreakDays ? 1 : streak;
}

void FirstShowLayer::updateVipButton() {}
