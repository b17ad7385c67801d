/*
 * Fills the leaderboard dialog once, from a private copy of the cached rows. init has to load the
 * copy before addItem turns it into row sprites, and the tabs and the header come in between
 * without depending on it. Each row's details are children of its background sprite, so their
 * positions are relative to that background and move with it. The digits and medals come from
 * RankUpLayer, with one case of its own for missing ranks. The frame reports its close button
 * through closeAllLayer.
 */
#include "game/menu/ShowScoreList.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/JniUtil.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/MyUtil.h"
#include "game/menu/RankUpLayer.h"

namespace {

constexpr float kFrameHeight = 19;
// Below the default order 0 that tabs, header and rows are added with, so the frame stays behind
// them.
constexpr int kFrameZOrder = -100;
constexpr float kTabY = 715;
constexpr float kFirstTabX = 135;
// The three tabs stand at x 135, 240 and 345.
constexpr float kTabStep = 105;
constexpr float kHeaderY = 673;
constexpr float kFirstRowY = 630;
// Rows go downwards from 630: the second is at 576 and the tenth at 144.
constexpr float kRowStep = 54;
constexpr float kRowDetailY = 24;
constexpr float kScoreX = 260;
constexpr float kRankX = 63;
constexpr float kVipIconX = 125;
constexpr float kVipNameX = 152;
constexpr float kNameX = 110;
const engine::Color3B kTabBlue(0, 204, 255);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kYellow(255, 255, 0);

const PlaneUpgradeBGLayer::RoleMap& frameRoles() {
    static const PlaneUpgradeBGLayer::RoleMap roles = {{"title", "mui100_1.png"},
                                                       {"titleTXT", "mui100_txt13.png"},
                                                       {"bg", "mui100_4.png"},
                                                       {"top", "mui100_2.png"},
                                                       {"bottom", "mui100_3_4.png"},
                                                       {"closeNormalImage", "close1_1.png"},
                                                       {"closeSelectImage", "close1_2.png"},
                                                       {"topEFF", "gdui2_1"},
                                                       {"bottomEFF", "gdui6_2"}};
    return roles;
}

float visibleWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

}  // namespace

bool ShowScoreList::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    if (PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(kFrameHeight, frameRoles())) {
        frame->delegate = this;
        addChild(frame, kFrameZOrder);
    }
    // addItem reads rankRows, so the copy has to be made before it.
    initData();
    addTopUI();
    addItem();
    return true;
}

void ShowScoreList::initData() {
    // The whole list is copied because addItem overwrites the nickname in the player's own row,
    // and the cache must keep what it holds.
    rankRows = *MyUtil::getRankListInfo();
}

void ShowScoreList::addTopUI() {
    struct Tab {
        const char* frame;
        const char* textKey;
        engine::Color3B colour;
    };
    const Tab tabs[] = {{"lbbnt1_2.png", "dic10083", kWhite},
                        {"lbbnt1_1.png", "dic10084", kTabBlue},
                        {"lbbnt1_1.png", "dic10084", kTabBlue}};
    // Every tab's label sits at the middle of the first tab.
    engine::Vec2 labelPosition;
    for (std::size_t i = 0; i < std::size(tabs); ++i) {
        engine::Sprite* sprite = FrameSprite::orEmpty(tabs[i].frame);
        // The first tab is measured before any label is placed, so the later tabs can reuse its
        // middle.
        if (i == 0) {
            const engine::Size size = sprite->getContentSize();
            labelPosition = engine::Vec2(size.width / 2, size.height / 2);
        }
        sprite->setPosition(kFirstTabX + kTabStep * static_cast<float>(i), kTabY);
        engine::Label* label = engine::Label::createWithSystemFont(
            MyUtil::getChineseByKey(tabs[i].textKey), "Arial", 18);
        label->setPosition(labelPosition);
        label->setColor(tabs[i].colour);
        sprite->addChild(label);
        addChild(sprite);
    }
    engine::Sprite* header = FrameSprite::orEmpty("wjui1_1.png");
    header->setPosition(visibleWidth() / 2 - 10, kHeaderY);
    addChild(header);
}

void ShowScoreList::addItem() {
    const std::string device = JniUtil::getInstance()->getDeviceID();
    // A shorter leaderboard gives fewer rows, and an empty one gives none.
    const std::size_t count = std::min(rankRows.size(), kMaxRows);
    for (std::size_t i = 0; i < count; ++i) {
        PlayerInfo& row = rankRows[i];
        // The device ID tells the player's own row, not the name, which can differ from the one
        // chosen on this device.
        const bool own = row.deviceID == device;
        if (own) {
            // The key is the one the nickname dialog writes, and "Word" stands in while no name
            // has been stored.
            row.nickName =
                engine::SettingsStore::getInstance()->getStringForKey("username", "Word");
        }
        engine::Sprite* background = FrameSprite::orEmpty(own ? "wjui1_2_1.png" : "wjui1_2.png");
        background->setPosition(visibleWidth() / 2, kFirstRowY - kRowStep * static_cast<float>(i));
        addChild(background);

        engine::Node* score = getScoreByNum(row.score);
        score->setPosition(kScoreX, kRowDetailY);
        background->addChild(score);
        engine::Node* rank = getRankByNum(row.ROWNUM);
        // Shifted left by half its width so that marks of different widths share the centre 63: a
        // mark 40 wide starts at 43.
        rank->setPosition(kRankX - rank->getContentSize().width / 2, kRowDetailY);
        background->addChild(rank);

        // Any value from 1 up counts as VIP, which turns the name yellow and moves it from x 110
        // to 152 to leave room for the icon.
        const bool vip = row.isVIP >= 1;
        if (vip) {
            if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("vip_icon.png")) {
                icon->setPosition(kVipIconX, kRowDetailY);
                background->addChild(icon);
            }
        }
        engine::Label* name = engine::Label::createWithSystemFont(row.nickName, "Arial", 16);
        // Anchored at the left middle, so names of any length start at the same x.
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setColor(vip ? kYellow : kWhite);
        name->setPosition(vip ? kVipNameX : kNameX, kRowDetailY);
        background->addChild(name);
    }
}

engine::Node* ShowScoreList::getScoreByNum(int score) {
    return RankUpLayer::getScoreByNum(score);
}

engine::Node* ShowScoreList::getRankByNum(int rank) {
    // Below 1 there is no rank to show, where the rank-up pop-up shows a zero.
    return rank >= 1 ? RankUpLayer::getRankByNum(rank) : engine::Node::create();
}

void ShowScoreList::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    // Last, because leaving the parent may free the dialog.
    removeFromParent();
}
