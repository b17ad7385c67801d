/*
 * Runs the timed gift table on the title screen, with its online gift row and its new-player pack
 * row. Each test first saves a gift index and countdown or a pack level, then opens the table,
 * which builds its models from them. The checks compare those models with the cells the table view
 * shows. Cells are looked up after a frame or more has run, and again after a model is removed,
 * since the view reuses them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/TableView.h"
#include "game/data/DicReward.h"
#include "game/data/DictionaryTable.h"
#include "game/rewards/GiftFixture.h"
#include "game/rewards/TBV.h"

namespace {

class TimedGiftTableTest : public GiftFixture {
  protected:
    // Opens a fresh title screen each time and keeps it in title, so a test may call this again
    // after changing the saved gift.
    TBV* openTable() {
        title = openTitle();
        TBV* table = TBV::create();
        title->addChild(table, 500);
        return table;
    }

    // The container's child order need not be the row order once cells are reused, so the cells
    // are sorted by index. Children of other types are skipped.
    static std::vector<GiftCell*> rows(const TBV* table) {
        std::vector<GiftCell*> cells;
        for (engine::Node* child : table->tableView->getContainer()->getChildren()) {
            if (auto* cell = dynamic_cast<GiftCell*>(child)) {
                cells.push_back(cell);
            }
        }
        std::sort(cells.begin(), cells.end(),
                  [](const GiftCell* a, const GiftCell* b) { return a->getIdx() < b->getIdx(); });
        return cells;
    }
};

TEST_F(TimedGiftTableTest, TheOnlineRowStartsFromTheSavedIndexOrTheFirstGift) {
    setOnlineGift(0, 0);
    TBV* table = openTable();
    ASSERT_NE(table->onlineModel, nullptr);
    EXPECT_EQ(table->onlineModel->countdown,
              DictionaryTable::getInstance()->getDicRewardModelByID(1)->getTime());
    EXPECT_EQ(*table->onlineModel->rewardKeys, (GiftDataModel::RewardKeys{{{1, 1000}}}));
    table->removeFromParent();

    // A saved index above zero brings its own remaining time: 77 is shown, not the time from the
    // dictionary.
    setOnlineGift(3, 77);
    table = openTable();
    EXPECT_EQ(table->onlineModel->countdown, 77);
    EXPECT_EQ(*table->onlineModel->rewardKeys,
              (GiftDataModel::RewardKeys{{{1, 1000}}, {{2, 103}}}));
}

TEST_F(TimedGiftTableTest, RowsAre480By106FromTheTopOfA480By620View) {
    TBV* table = openTable();
    host.step();
    EXPECT_EQ(table->tableView->getViewSize(), engine::Size(480, 620));
    EXPECT_EQ(table->tableView->getPosition(), engine::Vec2(0, 110));
    EXPECT_EQ(table->tableCellSizeForIndex(table->tableView, 1), engine::Size(480, 106));
    const std::vector<GiftCell*> cells = rows(table);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->model, table->onlineModel);
    EXPECT_EQ(cells[1]->model, table->newPlayerModel);
    // The y axis points up, so the first row has the larger y.
    EXPECT_GT(cells[0]->getPositionY(), cells[1]->getPositionY());
    // The new-player row knows its pack, for its title.
    EXPECT_EQ(table->newPlayerModel->recordId, 1);
}

TEST_F(TimedGiftTableTest, TheTickCountsTheFirstRowDownInMemory) {
    setOnlineGift(2, 50);
    TBV* table = openTable();
    // With the scene's own updateTime stopped, the change measured below does not come from it.
    UIScene::getInstance()->unschedule(schedule_selector(UIScene::updateTime));
    const int shown = table->onlineModel->countdown;
    const long long saved = MyUtil::getUserInfoByType(USER_ONLINE_GIFT, 2);
    // Ticks at 0.01 s, 1.01 s and 2.01 s.
    host.advance(2.5);
    // Three ticks fit into 2.5 s, so a count of 50 would now be 47. The saved value must not
    // follow.
    EXPECT_EQ(table->onlineModel->countdown, shown - 3);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, 2), saved);
}

TEST_F(TimedGiftTableTest, ClaimingTheLastGiftCreditsItAndTheNewPlayerRowMovesUp) {
    // The last gift with no time left can be claimed at once, and no further online gift takes its
    // row.
    setOnlineGift(kLastOnlineGift, 0);
    TBV* table = openTable();
    host.step();
    const long long gold = MyUtil::getUserGold();
    tapCentre(buttonOf(rows(table).front()));
    // Gift 5: 3000 gold and item 102, credited as its row showed them.
    EXPECT_EQ(MyUtil::getUserGold(), gold + 3000);
    // The model leaves the list during the tap itself; the cells are checked only after the next
    // frame.
    EXPECT_EQ(table->models, (std::vector<GiftDataModel*>{table->newPlayerModel}));
    host.step();
    // The recycled cell now shows the new-player pack and reports to the table.
    const std::vector<GiftCell*> cells = rows(table);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->model, table->newPlayerModel);
    EXPECT_EQ(cells[0]->delegate, table);
    EXPECT_EQ(frameName(cells[0]->background->getChildByName("giftPic")), "lb_ui2.png");
    EXPECT_EQ(cells[0]->background->getChildByName("labelStr") != nullptr, true);
    EXPECT_TRUE(buttonShown(cells[0]));
}

TEST_F(TimedGiftTableTest, ABoughtNewPlayerPackShowsTheNextLevelOrLeaves) {
    // An index past the last gift leaves no online row, so the new-player pack is the only model.
    setOnlineGift(kLastOnlineGift + 1, 0);
    TBV* table = openTable();
    ASSERT_EQ(table->models.size(), 1u);
    setNewPlayerLevel(1);
    // Called directly, with the level already raised, in place of a real purchase. Level 1 leads
    // to record 2, while level 3 has no pack left and the row goes.
    table->clickRightBtn();
    EXPECT_EQ(table->newPlayerModel->name, "Starter pack II");
    EXPECT_EQ(table->newPlayerModel->recordId, 2);
    setNewPlayerLevel(3);
    table->clickRightBtn();
    EXPECT_TRUE(table->models.empty());
    // The model list empties at once, but the view gets a second of frames to drop its cell.
    host.advance(1.0);
    EXPECT_TRUE(rows(table).empty());
}

}  // namespace
