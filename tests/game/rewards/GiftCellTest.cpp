#include <gtest/gtest.h>

#include <memory>

#include "DicReward.h"
#include "ElementInfo.h"
#include "GiftRewards.h"
#include "engine/scene/Label.h"
#include "game/rewards/GiftFixture.h"
#include "support/SaveFaults.h"

namespace {

// Cells made directly on the title screen, with a delegate that counts the claims.
class GiftCellTest : public GiftFixture {
  protected:
    struct Claims : PlaneEventDelegate {
        void clickLeftBtn() override { ++online; }
        void clickBigBtn() override { ++vip; }
        int online = 0;
        int vip = 0;
    };

    void SetUp() override {
        GiftFixture::SetUp();
        title = openTitle();
    }

    GiftCell* addCell(GiftDataModel& model) {
        GiftCell* cell = GiftCell::create(&model);
        cell->delegate = &claims;
        title->addChild(cell, 50);
        return cell;
    }

    static std::unique_ptr<GiftDataModel> record(int type, int gold, std::map<int, int> items) {
        auto model = std::make_unique<GiftDataModel>();
        model->type = type;
        model->name = "a gift";
        DicReward source;
        source.setGold(gold);
        source.pnum = std::move(items);
        GiftRewards::fill(*model, source);
        return model;
    }

    static std::string countdownText(const GiftCell* cell) {
        return static_cast<const engine::Label*>(cell->background->getChildByName("tt"))
            ->getString();
    }

    static bool refreshing(GiftCell* cell) {
        return cell->isScheduled(schedule_selector(GiftCell::update));
    }

    Claims claims;
};

TEST_F(GiftCellTest, AClaimableOnlineGiftShowsItsButtonAndSchedulesNothing) {
    setOnlineGift(1, 0);
    auto model = record(1, 500, {});
    GiftCell* cell = addCell(*model);
    EXPECT_TRUE(buttonShown(cell));
    EXPECT_FALSE(countdownShown(cell));
    EXPECT_FALSE(refreshing(cell));
    cell->update(1.0f);
    EXPECT_TRUE(refreshing(cell));
}

TEST_F(GiftCellTest, ACountingOnlineGiftShowsMinutesAndSecondsAndShowsItsButtonAtZero) {
    setOnlineGift(1, 125);
    auto model = record(1, 500, {});
    model->countdown = 125;
    GiftCell* cell = addCell(*model);
    EXPECT_EQ(countdownText(cell), "Ready in 2 min 5 s");
    EXPECT_FALSE(buttonShown(cell));
    EXPECT_TRUE(refreshing(cell));

    // The saved counter reaches zero before the one-second tick could badge the title screen.
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 0, 1);
    host.step();
    EXPECT_TRUE(buttonShown(cell));
    EXPECT_FALSE(countdownShown(cell));
    tapCentre(buttonOf(cell));
    EXPECT_EQ(claims.online, 1);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0), 2);
}

TEST_F(GiftCellTest, ATapBeforeTheCountdownEndsClaimsNothing) {
    setOnlineGift(1, 0);
    auto model = record(1, 500, {});
    GiftCell* cell = addCell(*model);
    const long long gold = MyUtil::getUserGold();
    // The tick armed the gift again between two refreshes.
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 30, 1);
    tapCentre(buttonOf(cell));
    EXPECT_EQ(claims.online, 0);
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0), 1);
}

TEST_F(GiftCellTest, TheNewPlayerTitleFollowsTheRecordId) {
    const struct {
        int recordId;
        const char* title;
    } cases[] = {{1, "lb_txt2.png"},
                 {2, "ui_libao_xschengzhang.png"},
                 {3, "ui_libao_xschaozzhi.png"},
                 {7, "lb_txt2.png"}};
    auto model = record(2, 100, {});
    model->recordId = 1;
    GiftCell* cell = addCell(*model);
    EXPECT_EQ(frameName(cell->background->getChildByName("gifttext")), "lb_txt2.png");
    for (const auto& c : cases) {
        model->recordId = c.recordId;
        cell->updateData();
        EXPECT_EQ(frameName(cell->background->getChildByName("gifttext")), c.title) << c.recordId;
    }
}

TEST_F(GiftCellTest, ARedrawWithFewerRewardsLeavesNoOldIconOrTapArea) {
    auto model = record(1, 500, {{1001, 1}, {1002, 1}});
    GiftCell* cell = addCell(*model);
    ASSERT_EQ(iconsOf(cell).size(), 3u);
    GiftRewards::empty(*model);
    GiftRewards::fill(*model, 0, {{1001, 4}}, {});
    cell->updateData();
    ASSERT_EQ(iconsOf(cell).size(), 1u);
    EXPECT_EQ(iconsOf(cell).front()->getName(), "T0");
    for (const char* gone : {"T1", "T2"}) {
        EXPECT_EQ(cell->background->getChildByName(gone), nullptr) << gone;
    }
}

TEST_F(GiftCellTest, ARewardTapOpensTheInformationOfItsKindAndId) {
    auto model = record(1, 500, {{1001, 1}});
    GiftCell* cell = addCell(*model);
    const engine::Node* secondArea = nullptr;
    for (const engine::Node* child : cell->background->getChildren()) {
        if (child->getName() == "T1" && dynamic_cast<const engine::Menu*>(child) != nullptr) {
            secondArea = child->getChildren().front();
        }
    }
    ASSERT_NE(secondArea, nullptr);
    tapCentre(secondArea);
    const ElementInfo* info = nullptr;
    for (const engine::Node* child : title->getChildren()) {
        if (const auto* found = dynamic_cast<const ElementInfo*>(child)) {
            info = found;
            EXPECT_EQ(child->getLocalZOrder(), 1000);
        }
    }
    ASSERT_NE(info, nullptr);
    const std::string dump = host.dumpTree(info);
    EXPECT_NE(dump.find("images/item/1001.jpg"), std::string::npos) << dump;
}

TEST_F(GiftCellTest, AVipClaimCreditsThePackAndTellsTheDelegate) {
    becomeVip();
    auto model = record(3, 3000, {{1001, 2}});
    GiftCell* cell = addCell(*model);
    const long long gold = MyUtil::getUserGold();
    tapCentre(buttonOf(cell));
    EXPECT_EQ(MyUtil::getUserGold(), gold + 3000);
    EXPECT_EQ(claims.vip, 1);
    EXPECT_EQ(popUps().size(), 1u);
}

}  // namespace

namespace {

// The reward, the index and the next gift's countdown are one commit: a kill after any of its
// writes leaves the gift claimed once with the next one counting, or not claimed at all.
TEST_F(GiftCellTest, AKillAfterAnyWriteOfAnOnlineGiftClaimLeavesItClaimedOnceOrNot) {
    setOnlineGift(1, 0);
    auto model = record(1, 500, {{100, 2}});
    GiftCell* cell = addCell(*model);
    host.step();
    const int writes = expectEveryKillLeavesTheChangeUndoneOrDone(saveDir.string(), [&] {
        tapCentre(buttonOf(cell));
        host.step();
    });
    EXPECT_GE(writes, 3);
}

}  // namespace
