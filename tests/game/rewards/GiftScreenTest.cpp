/*
 * Drives the gift screen through its buttons and checks the saved state, the gold and the cells
 * that result. The saves are prepared first, because opening the screen is what turns them into
 * cells; a test then taps a cell's button and looks at the same screen again. Up to three offers
 * share the slots at heights 580, 480 and 380, so most layout checks compare cell names with
 * heights. Where an offer leaves after a claim, the cells below slide up over half a second, and
 * the tests advance the host's clock before reading the final heights.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/scene/MenuItemSprite.h"
#include "game/data/ChargeModel.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/rewards/ChargingLayer.h"
#include "game/rewards/GiftFixture.h"

namespace {

// Adds two lookups to the fixture: one describes the layout as plain values that can be compared,
// the other finds an open offer dialog.
class GiftScreenTest : public GiftFixture {
  protected:
    // The screen's cells by name and height, top down.
    static std::vector<std::pair<std::string, float>> cellsOf(const GiftLayer* screen) {
        // An offer without a cell is left out rather than recorded as empty, so a comparison with
        // the expected list checks both which cells exist and where they stand.
        std::vector<std::pair<std::string, float>> cells;
        for (const char* name :
             {GiftLayer::kOnlineCellName, GiftLayer::kVipCellName, GiftLayer::kNewPlayerCellName}) {
            if (const GiftCell* cell = cellOf(screen, name)) {
                EXPECT_FLOAT_EQ(cell->getPositionX(), 0);
                cells.emplace_back(name, cell->getPositionY());
            }
        }
        return cells;
    }

    // Dialogs are told apart by their z order: the VIP offer opens at 500 and the new-player offer
    // at 99. Returns null when no dialog stands at that order.
    static ChargingLayer* dialogOn(const engine::Node* parent, int z) {
        for (engine::Node* child : parent->getChildren()) {
            auto* dialog = dynamic_cast<ChargingLayer*>(child);
            if (dialog != nullptr && child->getLocalZOrder() == z) {
                return dialog;
            }
        }
        return nullptr;
    }
};

TEST_F(GiftScreenTest, TheOffersStandInSlotsFromTheTopWithoutGaps) {
    struct Case {
        const char* what;
        int onlineIndex;
        int vipDay;
        int newPlayerLevel;
        std::vector<std::pair<std::string, float>> cells;
    };
    // Slots are 100 apart and filled from the top. With the online chain over, the VIP cell moves
    // from 480 to 580 and the new-player cell from 380 to 480. A VIP day of 0 or 3 relative to
    // today hides the pack; only -1, yesterday, shows it.
    const Case cases[] = {
        {"all three", 1, -1, 0, {{"zx", 580}, {"vip", 480}, {"xs", 380}}},
        {"online chain over, next pack 2", kLastOnlineGift + 1, -1, 1, {{"vip", 580}, {"xs", 480}}},
        {"VIP pack claimed today", 1, 0, 0, {{"zx", 580}, {"xs", 480}}},
        {"VIP day after today (clock set back)", 1, 3, 0, {{"zx", 580}, {"xs", 480}}},
        {"every new-player pack bought", 1, -1, 3, {{"zx", 580}, {"vip", 480}}},
        {"no offer", kLastOnlineGift + 1, 0, 3, {}},
    };
    for (const Case& c : cases) {
        // All three saves are written before the screen is created, and the screen is removed at
        // the end of the round because the title screen under it is reused.
        setOnlineGift(c.onlineIndex, 30);
        setVipDay(c.vipDay);
        setNewPlayerLevel(c.newPlayerLevel);
        GiftLayer* screen = openGifts();
        EXPECT_EQ(cellsOf(screen), c.cells) << c.what;
        screen->removeFromParent();
    }
}

// A damaged gift number reads as an absent one: the first online gift, as on a fresh day.
TEST_F(GiftScreenTest, ADamagedOnlineIndexShowsTheFirstOnlineGift) {
    // Wrong types, a negative number and numbers too large for an int: 4294967297 is 2 to the
    // power 32 plus 1.
    for (const char* stored : {"-1", "\"3\"", "null", "[2]", "{}", "true", "1e30", "4294967297"}) {
        SCOPED_TRACE(stored);
        // Dropping the loaded user info and setting the pointer to null makes the next read load
        // the file written below. Without this the screen would show the values already in memory.
        delete MyUtil::mapUserInfo;
        MyUtil::mapUserInfo = nullptr;
        writeSave("tb_user_info.json", std::string("{\"online_index\":") + stored + "}");
        GiftLayer* screen = openGifts();
        const GiftCell* online = cellOf(screen, GiftLayer::kOnlineCellName);
        ASSERT_NE(online, nullptr);
        // The single key is kind 1, id 1000: the gold of gift 1.
        EXPECT_EQ(*online->model->rewardKeys, (GiftDataModel::RewardKeys{{{1, 1000}}}));
        EXPECT_TRUE(countdownShown(online)) << "gift 1 counts down from its 120 s";
        screen->removeFromParent();
    }
}

TEST_F(GiftScreenTest, WithNoOfferTheScreenKeepsItsFrameBackgroundEffectAndTopBar) {
    // Each offer is switched off in its own way: the index is one past the last gift, the VIP day
    // is today, and level 3 means all the new-player packs are bought.
    setOnlineGift(kLastOnlineGift + 1, 0);
    setVipDay(0);
    setNewPlayerLevel(3);
    GiftLayer* screen = openGifts();
    EXPECT_EQ(screen->onlineModel, nullptr);
    EXPECT_EQ(screen->vipModel, nullptr);
    EXPECT_EQ(screen->newPlayerModel, nullptr);
    int frames = 0;
    int pictures = 0;
    int effects = 0;
    for (const engine::Node* child : screen->getChildren()) {
        // Each comparison adds 1 when it holds. The background picture has no type of its own to
        // look for, so it is recognised by its z order of -110.
        frames += dynamic_cast<const PlaneUpgradeBGLayer*>(child) != nullptr;
        pictures += child->getLocalZOrder() == -110;
        effects += dynamic_cast<const engine::Armature*>(child) != nullptr;
    }
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(effects, 1);
    EXPECT_NE(screen->getChildByName("menu2"), nullptr);
    EXPECT_NE(screen->goldNode, nullptr);
}

TEST_F(GiftScreenTest, ClaimingAnOnlineGiftCreditsItAndArmsTheNextOne) {
    // A countdown of 0 makes gift 1 ready, which is why the badge is expected on the title's gift
    // button before the claim.
    setOnlineGift(1, 0);
    GiftLayer* screen = openGifts();
    engine::Node* giftButton = UIScene::getInstance()->giftButton();
    ASSERT_NE(giftButton->getChildByName(UIScene::kGiftBadgeName), nullptr);
    const long long gold = MyUtil::getUserGold();
    GiftCell* cell = cellOf(screen, GiftLayer::kOnlineCellName);

    tapCentre(buttonOf(cell));

    EXPECT_EQ(MyUtil::getUserGold(), gold + 500);
    EXPECT_EQ(popUps().size(), 1u);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0), 2);
    // The countdown is saved per gift number, so the second argument is 2: the next gift starts at
    // 180 seconds while the index has already moved on.
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, 2), 180);
    EXPECT_TRUE(tickRunning());
    EXPECT_EQ(giftButton->getChildByName(UIScene::kGiftBadgeName), nullptr);
    // The same cell now shows gift 2, counting down.
    ASSERT_EQ(cellOf(screen, GiftLayer::kOnlineCellName), cell);
    // The cell object is kept and refilled, and gift 2 is item 100. Exactly one icon must be left;
    // the old gold icon beside the new one would make two.
    EXPECT_EQ(*cell->model->rewardKeys, (GiftDataModel::RewardKeys{{{1, 100}}}));
    EXPECT_EQ(iconsOf(cell).size(), 1u);
    EXPECT_FALSE(buttonShown(cell));
    EXPECT_TRUE(countdownShown(cell));
}

TEST_F(GiftScreenTest, ClaimingTheLastOnlineGiftEndsTheChainAndSlidesTheCellsUp) {
    // The last gift is ready and the VIP pack unclaimed, so three cells stand on the screen and
    // two have to move.
    setOnlineGift(kLastOnlineGift, 0);
    setVipDay(-1);
    GiftLayer* screen = openGifts();
    ASSERT_FALSE(tickRunning());
    GiftCell* vip = cellOf(screen, GiftLayer::kVipCellName);
    GiftCell* newPlayer = cellOf(screen, GiftLayer::kNewPlayerCellName);

    tapCentre(buttonOf(cellOf(screen, GiftLayer::kOnlineCellName)));

    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0), kLastOnlineGift + 1);
    // The claim moves the index to 6, for which there is no gift, and saves a countdown of 0 under
    // that number, so the tick has nothing to count and stays off.
    EXPECT_NE(readSave("tb_user_info.json").find("\"online_gift6\":0"), std::string::npos)
        << readSave("tb_user_info.json");
    EXPECT_FALSE(tickRunning());
    EXPECT_EQ(cellOf(screen, GiftLayer::kOnlineCellName), nullptr);
    // The claimed cell is gone at once, but the others take 0.5 s. Halfway, the VIP cell must be
    // strictly between its old height 480 and its new one 580.
    host.advance(0.25);
    EXPECT_GT(vip->getPositionY(), 480);
    EXPECT_LT(vip->getPositionY(), 580);
    host.advance(0.25);
    EXPECT_FLOAT_EQ(vip->getPositionY(), 580);
    EXPECT_FLOAT_EQ(newPlayer->getPositionY(), 480);
}

// Only two cells are open here, so the new-player cell starts at 480. It must slide to the top
// slot, not stop in the one that a VIP cell would leave for it.
TEST_F(GiftScreenTest, WithoutAVipCellTheNewPlayerCellTakesTheTopSlot) {
    setOnlineGift(kLastOnlineGift, 0);
    setVipDay(0);
    GiftLayer* screen = openGifts();
    tapCentre(buttonOf(cellOf(screen, GiftLayer::kOnlineCellName)));
    host.advance(0.5);
    EXPECT_EQ(cellsOf(screen), (std::vector<std::pair<std::string, float>>{{"xs", 580}}));
}

TEST_F(GiftScreenTest, TheVipPackIsBoughtFirstAndThenClaimedOnceADay) {
    setVipDay(-1);
    GiftLayer* screen = openGifts();
    GiftCell* vip = cellOf(screen, GiftLayer::kVipCellName);
    const long long gold = MyUtil::getUserGold();

    // Without the VIP flag the tap opens the shop offer and credits nothing; the claim works only
    // after the purchase below.
    tapCentre(buttonOf(vip));
    ChargingLayer* offer = dialogOn(screen, 500);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getId(), pack_id::kVip);
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    offer->removeFromParent();

    // Bought: the order singleton sets the VIP flag and switches the open cell to its claim look.
    grant(pack_id::kVip);
    tapAway();
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_PLAYER_VIP, 0), 1);
    EXPECT_EQ(frameName(static_cast<engine::MenuItemSprite*>(buttonOf(vip))->getNormalImage()),
              "mui_bnt2_1.png");
    // Read again after the purchase, so that the 3000 measured next is the claim's alone.
    const long long goldBeforeClaim = MyUtil::getUserGold();
    tapCentre(buttonOf(vip));
    EXPECT_EQ(MyUtil::getUserGold(), goldBeforeClaim + 3000);
    EXPECT_EQ(cellOf(screen, GiftLayer::kVipCellName), nullptr);
    host.advance(0.5);
    // The online cell still holds 580, so the new-player cell rises by one slot only, from 380 to
    // 480.
    EXPECT_FLOAT_EQ(cellOf(screen, GiftLayer::kNewPlayerCellName)->getPositionY(), 480);
    // Kept on disk at once, so a crash cannot bring the pack back today.
    EXPECT_NE(readSave("settings.json").find("\"VIPday\":" + std::to_string(Tools::getToday())),
              std::string::npos)
        << readSave("settings.json");

    // A newly created screen has to reach the same result from the saved day alone.
    screen->removeFromParent();
    EXPECT_EQ(cellOf(openGifts(), GiftLayer::kVipCellName), nullptr);
}

TEST_F(GiftScreenTest, TheNewPlayerPackOpensTheOfferOfTheNextLevel) {
    setNewPlayerLevel(1);
    // Level 1 means that one pack is bought, so the next offer is pack 11, which is put into the
    // catalogue here for the dialog to find.
    addPack(11, 2, {{1, 1000, 100, 0}});
    GiftLayer* screen = openGifts();
    tapCentre(buttonOf(cellOf(screen, GiftLayer::kNewPlayerCellName)));
    ChargingLayer* offer = dialogOn(screen, 99);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getId(), 11);
}

// On the shipped tables each new-player row opens the catalogue's pack of the same title: the
// pack the row shows is the pack that is sold.
TEST_F(GiftScreenTest, EachNewPlayerRowSellsThePackItShows) {
    // Earlier tests may have put packs of their own into the catalogue the process keeps.
    for (auto& entry : *MyUtil::getChargeMap()) {
        // The models are deleted while the map still leads to them, then the map itself. The null
        // pointer makes the next getChargeMap call build the catalogue anew.
        delete entry.second;
    }
    delete MyUtil::charingMap;
    MyUtil::charingMap = nullptr;
    // The level counts the packs already bought, so level 0 sells the first pack and each further
    // level the one after it.
    for (int level = 0; level <= pack_id::kNewPlayerLast - pack_id::kNewPlayerFirst; ++level) {
        setNewPlayerLevel(level);
        GiftLayer* screen = openGifts();
        GiftCell* cell = cellOf(screen, GiftLayer::kNewPlayerCellName);
        ASSERT_NE(cell, nullptr) << level;
        tapCentre(buttonOf(cell));
        ChargingLayer* offer = dialogOn(screen, 99);
        ASSERT_NE(offer, nullptr) << level;
        EXPECT_EQ(offer->getId(), pack_id::kNewPlayerFirst + level);
        // The row's title comes from the gift's model and the other from the catalogue entry of
        // the dialog's id, so a shift between the two tables by one pack shows up here.
        EXPECT_EQ(MyUtil::getChargeMap()->at(offer->getId())->info1, cell->model->name);
        screen->removeFromParent();
    }
}

TEST_F(GiftScreenTest, ABoughtNewPlayerPackShowsTheNextLevelOrLeaves) {
    GiftLayer* screen = openGifts();
    GiftCell* cell = cellOf(screen, GiftLayer::kNewPlayerCellName);
    const auto before = cellsOf(screen);
    EXPECT_EQ(cell->model->name, "Starter pack I");
    EXPECT_EQ(iconsOf(cell).size(), 4u) << "every reward the pack grants";

    // The level has to be saved before clickRightBtn, which rebuilds the offer from it. The cell
    // pointer stays valid across this call because the cell is refilled in place.
    setNewPlayerLevel(1);
    screen->clickRightBtn();
    EXPECT_EQ(cell->model->name, "Starter pack II");
    EXPECT_EQ(frameName(cell->background->getChildByName("gifttext")), "ui_libao_xschengzhang.png");
    EXPECT_EQ(cell->model->rewardParams->size(), 5u);
    // The first pack had four icons and this one has five. Icons left over from the first would
    // make nine.
    EXPECT_EQ(iconsOf(cell).size(), 5u);

    // At level 3 no pack is left, so the cell is removed. It was the lowest, so the two above keep
    // their places and the VIP cell must not start a slide.
    setNewPlayerLevel(3);
    screen->clickRightBtn();
    EXPECT_EQ(cellOf(screen, GiftLayer::kNewPlayerCellName), nullptr);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(cellsOf(screen), (std::vector<std::pair<std::string, float>>{before[0], before[1]}));
    EXPECT_EQ(screen->getChildByName(GiftLayer::kVipCellName)->getNumberOfRunningActions(), 0u);
}

TEST_F(GiftScreenTest, TheCloseButtonClosesTheScreen) {
    GiftLayer* screen = openGifts();
    const PlaneUpgradeBGLayer* frame = nullptr;
    for (const engine::Node* child : screen->getChildren()) {
        if (const auto* found = dynamic_cast<const PlaneUpgradeBGLayer*>(child)) {
            frame = found;
        }
    }
    ASSERT_NE(frame, nullptr);
    tapCentre(frame->closeMenu->getChildren().front());
    // The result is read after one more host step, by which time the screen must have left the
    // title.
    host.step();
    EXPECT_EQ(title->getChildByName(GiftLayer::kName), nullptr);
}

}  // namespace
