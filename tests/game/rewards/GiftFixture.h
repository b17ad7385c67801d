#pragma once

#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/services/SettingsStore.h"
#include "game/battle/runtime/Tools.h"
#include "game/rewards/GiftCell.h"
#include "game/rewards/GiftLayer.h"
#include "game/rewards/GiftOffers.h"
#include "game/rewards/RewardsFixture.h"

// The title screen with the gift screen's save prepared: where the online-gift chain stands,
// the new-player level and the day of the last VIP daily claim. Content tables: five online
// gifts (1: 500 gold; 2: item 100; 3: 1000 gold and skill 103; ...), new-player packs 1 to 3 and
// the VIP daily pack 10 of the gift-pack table.
class GiftFixture : public RewardsFixture {
  protected:
    static constexpr int kLastOnlineGift = 5;

    // Signed in today, so the title screen opens no sign-in dialog over the gift screen.
    void SetUp() override {
        RewardsFixture::SetUp();
        engine::SettingsStore::getInstance()->setIntegerForKey("lastLoginDay", Tools::getToday());
    }

    static void setOnlineGift(int index, int countdown) {
        MyUtil::saveUserInfoByType(USER_ONLINE_INDEX, index, 0);
        MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, countdown, index);
    }

    static void setNewPlayerLevel(int level) {
        MyUtil::saveUserInfoByType(USER_NEW_PLAY_INDEX, level, 0);
    }

    // The day of the last VIP daily claim, relative to today.
    static void setVipDay(int daysFromToday) {
        engine::SettingsStore::getInstance()->setIntegerForKey(GiftOffers::kVipDayKey,
                                                               Tools::getToday() + daysFromToday);
    }

    static void becomeVip() { MyUtil::saveUserInfoByType(USER_PLAYER_VIP, 1, 0); }

    // The gift screen on the title screen, as its gift button opens it.
    GiftLayer* openGifts() {
        if (title == nullptr) {
            title = openTitle();
        }
        GiftLayer* screen = GiftLayer::create();
        title->addChild(screen, 500, GiftLayer::kName);
        host.step();
        return screen;
    }

    static GiftCell* cellOf(const engine::Node* screen, const char* name) {
        return dynamic_cast<GiftCell*>(screen->getChildByName(name));
    }

    static engine::Node* buttonOf(const GiftCell* cell) {
        return cell->background->getChildByName("menu")->getChildByName("btn");
    }

    static bool buttonShown(const GiftCell* cell) {
        return cell->background->getChildByName("menu")->isVisible();
    }

    static bool countdownShown(const GiftCell* cell) {
        return cell->background->getChildByName("tt")->isVisible();
    }

    // The reward icons of a cell, in order.
    static std::vector<const IconSprite*> iconsOf(const GiftCell* cell) {
        std::vector<const IconSprite*> icons;
        for (const engine::Node* child : cell->background->getChildren()) {
            if (const auto* icon = dynamic_cast<const IconSprite*>(child)) {
                icons.push_back(icon);
            }
        }
        return icons;
    }

    static std::string frameName(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr && sprite->getSpriteFrame() != nullptr
                   ? sprite->getSpriteFrame()->getName()
                   : std::string();
    }

    static bool tickRunning() {
        return UIScene::getInstance()->isScheduled(schedule_selector(UIScene::updateTime));
    }

    FirstShowLayer* title = nullptr;
};
