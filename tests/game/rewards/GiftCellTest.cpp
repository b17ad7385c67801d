/*
 * Checks single gift cells: what they draw from a record, when they show a button or a countdown,
 * and what a claim changes. A test fills a record, puts a cell for it on the title screen, then
 * steps the host, taps, or edits the record and calls updateData to redraw. The cell reads the
 * record through a pointer, so the record must outlive it. Online gifts also depend on a counter
 * and an index in the saved profile, which the tests set next to the record.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Label.h"
#include "game/app/ElementInfo.h"
#include "game/data/DicReward.h"
#include "game/rewards/GiftFixture.h"
#include "game/rewards/GiftRewards.h"
#include "support/SaveFaults.h"

namespace {

// Cells made directly on the title screen, with a delegate that counts the claims.
class GiftCellTest : public GiftFixture {
  protected:
    // An online claim arrives as clickLeftBtn and a VIP claim as clickBigBtn, so the two counts
    // also tell which kind of claim was reported.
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

    // The cell keeps reading `model` after this call, so the caller must hold the record for as
    // long as the cell is drawn or stepped.
    GiftCell* addCell(GiftDataModel& model) {
        GiftCell* cell = GiftCell::create(&model);
        cell->delegate = &claims;
        title->addChild(cell, 50);
        return cell;
    }

    // Gold comes first among the rewards and the items after it: 500 gold with item 1001 gives T0
    // for the gold and T1 for the item. Gold of 0 takes no place.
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

    // The cast is unchecked: the child "tt" has to exist and be a label.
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
    // A claimable cell starts unscheduled, but one update called by hand leaves it scheduled.
    cell->update(1.0f);
    EXPECT_TRUE(refreshing(cell));
}

TEST_F(GiftCellTest, ACountingOnlineGiftShowsMinutesAndSecondsAndShowsItsButtonAtZero) {
    setOnlineGift(1, 125);
    auto model = record(1, 500, {});
    // The record's countdown is set to match the saved counter. 125 seconds are 2 times 60 and 5
    // over, hence "2 min 5 s".
    model->countdown = 125;
    GiftCell* cell = addCell(*model);
    EXPECT_EQ(countdownText(cell), "Ready in 2 min 5 s");
    EXPECT_FALSE(buttonShown(cell));
    EXPECT_TRUE(refreshing(cell));

    // The saved counter reaches zero before the one-second tick could badge the title screen.
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 0, 1);
    // One frame is enough. The test has changed just the saved counter, not the record's 125, so
    // the button shows that the refresh follows the saved value.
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
    // The button was drawn while the counter was 0, so the claim itself has to look at the counter
    // again. It finds 30 and leaves the gold and the index alone.
    tapCentre(buttonOf(cell));
    EXPECT_EQ(claims.online, 0);
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0), 1);
}

// A countdown below zero (a damaged profile) offers no claim button that would then refuse.
TEST_F(GiftCellTest, ANegativeCountdownShowsNoClaimButton) {
    setOnlineGift(1, -5);
    auto model = record(1, 500, {});
    model->countdown = -5;
    GiftCell* cell = addCell(*model);
    EXPECT_FALSE(buttonShown(cell));
    EXPECT_FALSE(countdownShown(cell));
    // Tries both ways to a redraw: a direct one, and a second and a half of running time, in which
    // the one-second tick comes round.
    cell->updateData();
    host.advance(1.5);
    EXPECT_FALSE(buttonShown(cell));
    const long long gold = MyUtil::getUserGold();
    tapCentre(buttonOf(cell));
    EXPECT_EQ(claims.online, 0);
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    // The counter is still -5: neither the ticks nor the refused tap changed it.
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, 1), -5);

    // A counter mended to zero is claimable at the next refresh.
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 0, 1);
    host.step();
    EXPECT_TRUE(buttonShown(cell));
}

TEST_F(GiftCellTest, TheNewPlayerTitleFollowsTheRecordId) {
    // Ids 2 and 3 have their own title; 1 and 7 share one. Having 7 follow 3 on the same cell
    // shows that the common title is set again, not just left from the start.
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
    // Gold is now 0, so its icon goes and the one item moves up to T0.
    GiftRewards::fill(*model, 0, {{1001, 4}}, {});
    cell->updateData();
    ASSERT_EQ(iconsOf(cell).size(), 1u);
    EXPECT_EQ(iconsOf(cell).front()->getName(), "T0");
    // An icon and its tap area carry the same name, so finding no child of that name rules out
    // both.
    for (const char* gone : {"T1", "T2"}) {
        EXPECT_EQ(cell->background->getChildByName(gone), nullptr) << gone;
    }
}

// Every reward of an offer is shown, on the cell between its picture and its button, the icons
// and their tap areas apart from each other.
TEST_F(GiftCellTest, EveryRewardShowsBetweenThePictureAndTheButton) {
    // Gold, then up to four items and two skills: one to seven rewards.
    const std::vector<std::pair<std::map<int, int>, std::map<int, int>>> lists = {
        {{}, {}},
        {{{1001, 1}}, {}},
        {{{1001, 1}, {1002, 2}}, {}},
        {{{100, 2}, {1001, 1}, {1002, 1}}, {}},
        {{{100, 2}, {1001, 1}, {1002, 1}}, {{100, 1}}},
        {{{100, 2}, {1001, 1}, {1002, 1}, {9999, 1}}, {{100, 1}}},
        {{{100, 2}, {1001, 1}, {1002, 1}, {9999, 1}}, {{100, 1}, {9999, 2}}}};
    for (int type : {1, 2, 3}) {
        for (const auto& [items, skills] : lists) {
            GiftDataModel model;
            model.type = type;
            GiftRewards::fill(model, 500, items, skills);
            GiftCell* cell = addCell(model);
            // The 1 is the gold, which is 500 in each list.
            const std::size_t rewards = 1 + items.size() + skills.size();
            const std::vector<const IconSprite*> icons = iconsOf(cell);
            ASSERT_EQ(icons.size(), rewards) << "type " << type;

            const float rowStart =
                cell->background->getChildByName("giftPic")->getBoundingBox().getMaxX();
            const engine::Node* menu = cell->background->getChildByName("menu");
            // The menu stands at the button's centre, so half the button's width to the left is
            // its edge.
            const float buttonLeft =
                menu->getPositionX() - menu->getChildByName("btn")->getContentSize().width / 2;
            // Walks the icons from left to right, starting at the picture's right edge. Each icon
            // must begin beyond the end of the one before, so an overlap or a wrong order fails at
            // the icon that causes it.
            float lastRight = rowStart;
            for (std::size_t i = 0; i < icons.size(); ++i) {
                const IconSprite* icon = icons[i];
                EXPECT_EQ(icon->getName(), "T" + std::to_string(i));
                // Positions are centres, and the frame's width counts as drawn, after scaling. The
                // same half serves for the lower edge, which must not fall below the cell.
                const float half = icon->frameSprite->getContentSize().width * icon->getScale() / 2;
                EXPECT_GT(icon->getPositionX() - half, lastRight) << rewards << " rewards, " << i;
                lastRight = icon->getPositionX() + half;
                EXPECT_GE(icon->getPositionY() - half, 0) << rewards << " rewards, " << i;
            }
            EXPECT_LT(lastRight, buttonLeft) << rewards << " rewards";
            EXPECT_LE(lastRight, cell->background->getContentSize().width);

            float lastAreaRight = rowStart;
            for (const engine::Node* child : cell->background->getChildren()) {
                const auto* areas = dynamic_cast<const engine::Menu*>(child);
                // Icons and tap areas both have names that start with T; the areas are the ones
                // that are menus. The claim button's menu is named "menu" and is skipped by its
                // first letter.
                if (areas == nullptr || child->getName().rfind('T', 0) != 0) {
                    continue;
                }
                const engine::Rect area = areas->getChildren().front()->getBoundingBox();
                // Tap areas may touch, unlike the icons, which need a gap between them.
                EXPECT_GE(area.getMinX(), lastAreaRight) << rewards << " rewards";
                lastAreaRight = area.getMaxX();
            }
            EXPECT_LE(lastAreaRight, buttonLeft) << rewards << " rewards";
            // The record ends with this pass of the loop, so the cell that points to it has to
            // leave the title first.
            cell->removeFromParent();
        }
    }
}

TEST_F(GiftCellTest, ARedrawShowsEveryRewardOfTheNewRecordAndNoneOfTheOld) {
    auto model = record(2, 500, {{100, 2}, {1001, 1}, {1002, 1}, {9999, 1}});
    GiftCell* cell = addCell(*model);
    ASSERT_EQ(iconsOf(cell).size(), 5u);
    GiftRewards::empty(*model);
    GiftRewards::fill(*model, 0, {{1001, 4}, {1002, 1}, {100, 1}}, {{101, 1}});
    cell->updateData();
    // Three items and one skill without gold make four, T0 to T3. The old record had five, so T4
    // must be gone.
    EXPECT_EQ(iconsOf(cell).size(), 4u);
    EXPECT_EQ(cell->background->getChildByName("T4"), nullptr);
}

TEST_F(GiftCellTest, ARewardTapOpensTheInformationOfItsKindAndId) {
    auto model = record(1, 500, {{1001, 1}});
    GiftCell* cell = addCell(*model);
    const engine::Node* secondArea = nullptr;
    for (const engine::Node* child : cell->background->getChildren()) {
        // The icon is named T1 as well, so the type decides: the tap goes to the menu's area. T0
        // is the gold, which makes T1 the item.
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
    // The picture's path holds both the kind, item, and the id, 1001, so one search in the dump
    // checks the two together.
    EXPECT_NE(dump.find("images/item/1001.jpg"), std::string::npos) << dump;
}

TEST_F(GiftCellTest, AVipClaimCreditsThePackAndTellsTheDelegate) {
    becomeVip();
    auto model = record(3, 3000, {{1001, 2}});
    GiftCell* cell = addCell(*model);
    const long long gold = MyUtil::getUserGold();
    tapCentre(buttonOf(cell));
    // The pack pays its 3000 as it stands: being VIP opens this gift but does not double it.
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
    // Runs a frame before the measured change, so the cell's first refresh is not part of it.
    host.step();
    const int writes = expectEveryKillLeavesTheChangeUndoneOrDone(saveDir.string(), [&] {
        tapCentre(buttonOf(cell));
        host.step();
    });
    // Reward, index and next countdown need at least three writes, so a lower count would mean an
    // incomplete claim.
    EXPECT_GE(writes, 3);
}

}  // namespace
