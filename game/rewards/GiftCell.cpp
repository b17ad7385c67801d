/*
 * Draws one row of the gift list and answers its taps: an online gift with a countdown, a
 * new-player pack or a VIP pack. init builds the children under fixed names on the background, and
 * the other methods find them again by those names. showModel puts another record into an existing
 * row, redraw refits picture, button, name and rewards to it, and update keeps the online gift's
 * countdown in step with the saved counter. pressButton either opens a ChargingLayer offer or
 * claims through the reward pop-up. The rewards are laid out last, since their room is measured
 * between picture and button.
 */
#include "game/rewards/GiftCell.h"

#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/ElementInfo.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/app/UIScene.h"
#include "game/data/DataTextFormat.h"
#include "game/data/DicReward.h"
#include "game/data/DictionaryTable.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/menu/FirstShowLayer.h"
#include "game/rewards/ChargingLayer.h"
#include "game/rewards/GiftRewards.h"

namespace {

constexpr int kOnlineGift = 1;
constexpr int kNewPlayerPack = 2;
constexpr int kVipPack = 3;

constexpr float kRefreshInterval = 0.01f;
constexpr int kNewPlayerOfferZ = 99;
constexpr int kVipOfferZ = 500;
constexpr int kRewardInfoZ = 1000;
// Passed as the order's number; a pack entry whose id is 0 takes it as its reward id.
constexpr int kOfferNumber = 100;
constexpr float kIconScale = 0.75f;
constexpr float kTapSize = 70.0f;
// The reward row: after the picture, between the rewards and before the button, and under it.
constexpr float kAfterPicture = 15.0f;
constexpr float kRewardGap = 5.0f;
constexpr float kRowBottom = 5.0f;

// The two images of a button, unpressed and pressed, with the text picture for each.
struct ButtonLook {
    const char* normal;
    const char* selected;
    const char* normalText;
    const char* selectedText;
};
const ButtonLook kClaimLook = {"mui_bnt2_1.png", "mui_bnt2_2.png", "mui_txt2_5.png",
                               "mui_txt2_6.png"};
const ButtonLook kBuyLook = {"mui_bnt2_5.png", "mui_bnt2_6.png", "mui_txt2_100.png",
                             "mui_txt2_101.png"};

// Two reads: the index says which online gift is current, and the seconds are saved under that
// index. With index 3 the counter is the USER_ONLINE_GIFT value stored under 3.
int savedCountdown() {
    const int index = static_cast<int>(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0));
    return static_cast<int>(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, index));
}

bool isVip() {
    return MyUtil::getUserInfoByType(USER_PLAYER_VIP, 0) != 0;
}

// The online gift and a VIP's daily pack are claimed; the packs are bought.
bool hasClaimLook(const GiftDataModel& record, bool vip) {
    return record.type == kOnlineGift || (record.type == kVipPack && vip);
}

const char* pictureOf(int type) {
    switch (type) {
        case kOnlineGift:
            return "lb_ui1.png";
        case kNewPlayerPack:
            return "lb_ui2.png";
        // Every type other than the online gift and the new-player pack gets the VIP picture, and
        // titleOf falls back in the same way.
        default:
            return "lb_ui3.png";
    }
}

const char* titleOf(const GiftDataModel& record) {
    switch (record.type) {
        case kOnlineGift:
            return "lb_txt1.png";
        case kNewPlayerPack:
            // Records 2 and 3 of the new-player packs have titles of their own; the others share
            // one.
            return record.recordId == 2   ? "ui_libao_xschengzhang.png"
                   : record.recordId == 3 ? "ui_libao_xschaozzhi.png"
                                          : "lb_txt2.png";
        default:
            return "lb_txt3.png";
    }
}

// The centre in the node's own coordinates, which is where a child must be placed to sit in its
// middle.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// A button image with its text at its centre.
engine::Sprite* buttonImage(const char* image, const char* text, const char* textName) {
    engine::Sprite* sprite = FrameSprite::orEmpty(image);
    engine::Sprite* caption = FrameSprite::orEmpty(text);
    caption->setPosition(centreOf(sprite));
    sprite->addChild(caption, 0, textName);
    return sprite;
}

void playOpen() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
}

}  // namespace

GiftCell* GiftCell::create(GiftDataModel* model) {
    auto* cell = new GiftCell();
    if (!cell->init(model)) {
        cell->release();
        return nullptr;
    }
    // Set once init has succeeded, which is why init and its helpers work from the record passed
    // to them and not from this field.
    cell->model = model;
    cell->autorelease();
    return cell;
}

bool GiftCell::init(GiftDataModel* record) {
    // A null record fails here, and create then releases the cell and returns null.
    if (!engine::Node::init() || record == nullptr) {
        return false;
    }
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);

    background = FrameSprite::orEmpty("scbt2.png");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Puts the background's lower edge at y 15.
    background->setPosition(visible.width / 2, background->getContentSize().height / 2 + 15);
    addChild(background);
    const engine::Vec2 centre = centreOf(background);

    countdownPattern = MyUtil::getChineseByKey("djs");
    // A negative counter is shown as zero minutes and zero seconds.
    fillCountdown(std::max(savedCountdown(), 0));
    engine::Label* countdown = engine::Label::createWithSystemFont(countdownText, "Arial", 18);
    countdown->setColor(engine::Color3B::YELLOW);
    countdown->setPosition(centre + engine::Vec2(150, -10));
    background->addChild(countdown, 0, "tt");

    // Both sprites start empty and must exist before showPictureAndTitle, which looks them up by
    // name and gives them their frames.
    background->addChild(engine::Sprite::create(), 0, "giftPic");
    background->addChild(engine::Sprite::create(), 0, "gifttext");
    showPictureAndTitle(*record);
    const ButtonLook& look = hasClaimLook(*record, isVip()) ? kClaimLook : kBuyLook;
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        buttonImage(look.normal, look.normalText, "menuNormalTXT"),
        buttonImage(look.selected, look.selectedText, "menuSelectTXT"),
        [this](engine::RefCounted*) { pressButton(); });
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(button, 0, "btn");
    // Keeps the button's right edge 218 right of the centre whatever its width: a button 120 wide
    // is centred at 218 - 60 = 158.
    menu->setPosition(centre.x + 218 - button->getContentSize().width / 2, centre.y - 10);
    background->addChild(menu, 0, "menu");

    // The first look comes from the record's countdown, while later refreshes read the saved
    // counter.
    countdown->setVisible(record->countdown >= 1);
    // A countdown below zero (a damaged profile) offers nothing to claim; the refresh shows the
    // button should the saved counter come to zero.
    menu->setVisible(record->countdown == 0);
    if (record->countdown != 0) {
        startRefresh();
    }
    // Needs the picture and the menu in place, because the row is measured from their sizes and
    // positions.
    addRewards(*record);

    engine::Label* name = engine::Label::createWithSystemFont(record->name, "Arial", 16);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(105, 73);
    background->addChild(name, 0, "labelStr");
    return true;
}

void GiftCell::showPictureAndTitle(const GiftDataModel& record) {
    auto* picture = static_cast<engine::Sprite*>(background->getChildByName("giftPic"));
    // The frame is set first because the position depends on the new picture's size: a picture of
    // 90 by 80 is centred at (55, 45).
    picture->setSpriteFrame(std::string(pictureOf(record.type)));
    // Its lower-left corner at (10, 5).
    picture->setPosition(centreOf(picture) + engine::Vec2(10, 5));
    auto* title = static_cast<engine::Sprite*>(background->getChildByName("gifttext"));
    title->setSpriteFrame(std::string(titleOf(record)));
    // Placed relative to the picture, so it must follow the picture's own move.
    title->setPosition(picture->getPosition() + engine::Vec2(0, -30));
}

void GiftCell::setButtonLook(bool claim) {
    engine::Node* menu = background->getChildByName("menu");
    auto* button = static_cast<engine::MenuItemSprite*>(menu->getChildByName("btn"));
    const ButtonLook& look = claim ? kClaimLook : kBuyLook;
    // Both images are built anew with their captions inside, so the text changes together with the
    // button.
    button->setNormalImage(buttonImage(look.normal, look.normalText, "menuNormalTXT"));
    button->setSelectedImage(buttonImage(look.selected, look.selectedText, "menuSelectTXT"));
}

void GiftCell::update(float /*dt*/) {
    // Other kinds have no countdown. They return before startRefresh, so this method does not
    // start a refresh for them.
    if (model == nullptr || model->type != kOnlineGift) {
        return;
    }
    const int seconds = savedCountdown();
    engine::Node* countdown = background->getChildByName("tt");
    engine::Node* menu = background->getChildByName("menu");
    if (seconds >= 1) {
        showCountdown(seconds);
        countdown->setVisible(true);
        // A counter below zero meets neither branch and leaves label and button as they were.
        menu->setVisible(false);
    } else if (seconds == 0) {
        countdown->setVisible(false);
        menu->setVisible(true);
    }
    // Also reached through redraw, so a row that was built for another kind starts refreshing once
    // it shows an online gift.
    startRefresh();
}

void GiftCell::showCountdown(int seconds) {
    auto* countdown = static_cast<engine::Label*>(background->getChildByName("tt"));
    // The refresh runs every frame; the text changes once a second.
    if (seconds != shownSeconds) {
        fillCountdown(seconds);
        countdown->setString(countdownText);
        shownSeconds = seconds;
    }
}

void GiftCell::fillCountdown(int seconds) {
    // 125 seconds fill the pattern with 2 and 5.
    fillDataTextInto(countdownText, countdownPattern, {seconds / 60, seconds % 60});
}

void GiftCell::startRefresh() {
    // update calls this on each run for an online gift, so a refresh that is already scheduled
    // must be left alone.
    if (!isScheduled(schedule_selector(GiftCell::update))) {
        schedule(schedule_selector(GiftCell::update), kRefreshInterval, engine::REPEAT_FOREVER,
                 kRefreshInterval);
    }
}

void GiftCell::updateData() {
    // Called on the VIP cell once the VIP pack is bought: it claims from now on.
    redraw(true);
}

// Gives an existing row a new record, which must not be null.
void GiftCell::showModel(GiftDataModel* record) {
    model = record;
    // update skips these kinds, so a countdown left visible or a button left hidden by an online
    // gift has to be put right here.
    if (record->type != kOnlineGift) {
        background->getChildByName("tt")->setVisible(false);
        background->getChildByName("menu")->setVisible(true);
    }
    redraw(isVip());
}

// Needs model to be set. The button gets its look before the rewards are added, as its width
// limits their room, and the old rewards go first because the new ones reuse their names.
void GiftCell::redraw(bool vip) {
    update(1.0f);
    showPictureAndTitle(*model);
    setButtonLook(hasClaimLook(*model, vip));
    static_cast<engine::Label*>(background->getChildByName("labelStr"))->setString(model->name);
    removeRewards();
    addRewards(*model);
}

void GiftCell::addRewards(const GiftDataModel& record) {
    // The row runs from the picture to the button.
    const float start =
        background->getChildByName("giftPic")->getContentSize().width + kAfterPicture;
    const engine::Node* menu = background->getChildByName("menu");
    const float end =
        menu->getPositionX() - menu->getChildByName("btn")->getContentSize().width / 2 - kRewardGap;
    // If the button starts before the row does, the room counts as zero and not as a negative
    // width.
    const float room = std::max(end - start, 0.0f);
    const GiftDataModel::RewardParams& rewards = *record.rewardParams;
    const float count = static_cast<float>(rewards.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // A copy, so the cover and the number format are added for the icon without changing the
        // record.
        IconSprite::RoleMap roles = rewards[i];
        roles["cover"] = "images/item/cutting_box1.png";
        roles["numFormatName"] = "num5_%s.png";
        IconSprite* icon = IconSprite::create(roles);
        if (icon == nullptr) {
            // The reward's place in the row stays empty, because positions are worked out from i.
            continue;
        }
        const engine::Size frame = icon->frameSprite != nullptr
                                       ? icon->frameSprite->getContentSize()
                                       : engine::Size(kTapSize, kTapSize);
        // Every reward the offer grants is shown: a row longer than the room up to the button
        // shrinks evenly so that it ends before it.
        const float step = kIconScale * frame.width + kRewardGap;
        // For a frame 100 wide one step is 75 + 5 = 80. Five rewards in a room of 275 give 280 /
        // 400 = 0.7: icons 52.5 wide, 56 apart, the last one ending at 276.5, short of the button
        // at 280. A row that fits keeps factor 1. The count cannot be zero inside the loop.
        const float fit = std::min(1.0f, (room + kRewardGap) / (step * count));
        icon->setScale(kIconScale * fit);
        // The height leaves out the shrink factor, so smaller icons keep the same centre line.
        icon->setPosition(
            start + kIconScale * fit * frame.width / 2 + step * fit * static_cast<float>(i),
            kIconScale * frame.height / 2 + kRowBottom);

        // The tap carries the index and not the reward; tapReward looks it up in the model current
        // at that moment.
        engine::MenuItem* area =
            engine::MenuItem::create([this, i](engine::RefCounted*) { tapReward(i); });
        area->setContentSize(engine::Size(kTapSize * fit, kTapSize * fit));
        area->setPosition(icon->getPosition());
        engine::Menu* tapMenu = engine::Menu::create();
        tapMenu->setPosition(0, 0);
        tapMenu->addChild(area);
        // The tap menu and the icon share this name, which removeRewards relies on.
        const std::string name = "T" + std::to_string(i);
        background->addChild(tapMenu, 0, name);
        background->addChild(icon, 0, name);
    }
    // Counts skipped rewards too, because the names run up to the last index.
    shownRewards = rewards.size();
}

void GiftCell::removeRewards() {
    for (std::size_t i = 0; i < shownRewards; ++i) {
        const std::string name = "T" + std::to_string(i);
        // Repeats because two children carry the name; an index whose icon was skipped has none
        // and ends the loop at once.
        while (engine::Node* old = background->getChildByName(name)) {
            background->removeChild(old, true);
        }
    }
    shownRewards = 0;
}

bool GiftCell::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Declines every touch: the taps this row answers come through its menus and their callbacks.
    return false;
}

void GiftCell::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void GiftCell::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void GiftCell::pressButton() {
    playOpen();
    switch (model->type) {
        case kNewPlayerPack: {
            const long long level = MyUtil::getUserInfoByType(USER_NEW_PLAY_INDEX, 0);
            // Level 0 offers the first new-player pack and level 2 the third. Past the packs in
            // the catalogue the creation returns null and no offer opens.
            const int pack = pack_id::kNewPlayerFirst + static_cast<int>(level);
            if (ChargingLayer* offer =
                    ChargingLayer::createChargingLayerWithIdAndNumber(pack, kOfferNumber)) {
                getParent()->addChild(offer, kNewPlayerOfferZ);
            }
            break;
        }
        case kVipPack:
            // Without VIP the button sells the VIP pack; with it the same button claims the daily
            // rewards and then tells the delegate.
            if (!isVip()) {
                if (ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(
                        pack_id::kVip, kOfferNumber)) {
                    getParent()->addChild(offer, kVipOfferZ);
                }
                break;
            }
            claim();
            if (delegate != nullptr) {
                delegate->clickBigBtn();
            }
            break;
        case kOnlineGift:
            claimOnlineGift();
            break;
        default:
            break;
    }
}

void GiftCell::claim() {
    // Reads the rewards from the current model, the same list the row's icons are made from. The
    // pop-up's owner is two levels above the cell, and the last argument, a pack id for an order,
    // is 0 here.
    GiftRewards::Claim rewards = GiftRewards::claimOf(*model->rewardParams);
    engine::Node* parent = getParent();
    FirstShowLayer::showLottery(std::move(rewards.ids), std::move(rewards.kinds),
                                std::move(rewards.counts), SHOW_MODEL_PLAIN,
                                parent != nullptr ? parent->getParent() : nullptr, 0);
}

void GiftCell::claimOnlineGift() {
    // The button only shows once the countdown is over; a tap caught before the refresh hid it
    // again must not claim the next gift early.
    if (savedCountdown() != 0) {
        return;
    }
    claim();
    // After claiming gift 3 the index becomes 4, and the time of gift 4 is saved under 4, where
    // savedCountdown looks for it next. With no further gift, 0 is saved and the timer is not
    // opened.
    const int next = static_cast<int>(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0)) + 1;
    MyUtil::saveUserInfoByType(USER_ONLINE_INDEX, next, 0);
    const DicReward* gift = DictionaryTable::getInstance()->getDicRewardModelByID(next);
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, gift != nullptr ? gift->getTime() : 0, next);
    if (gift != nullptr) {
        UIScene::getInstance()->openTimeSch();
    }
    // The gift button may be absent, and so may its badge; both are tested before the badge is
    // taken off.
    if (engine::Node* button = UIScene::getInstance()->giftButton()) {
        if (engine::Node* badge = button->getChildByName(UIScene::kGiftBadgeName)) {
            button->removeChild(badge, true);
        }
    }
    if (delegate != nullptr) {
        delegate->clickLeftBtn();
    }
}

void GiftCell::tapReward(std::size_t index) {
    playOpen();
    // The keys are a separate list from the icons' parameters, so the index is checked against it,
    // and a reward without a key opens nothing.
    if (index >= model->rewardKeys->size() || (*model->rewardKeys)[index].empty()) {
        return;
    }
    // Takes the first pair of the entry, kind before id, while createWithPid expects the id first.
    const auto [kind, id] = *(*model->rewardKeys)[index].begin();
    ElementInfo* info = ElementInfo::createWithPid(id, kind);
    if (info != nullptr && getParent() != nullptr) {
        info->setPosition(0, 0);
        getParent()->addChild(info, kRewardInfoZ);
    }
}
