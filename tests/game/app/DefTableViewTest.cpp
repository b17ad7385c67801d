/*
 * Checks the scrolling list of owned skills: its layout, the reuse of cells and the way a tap
 * travels. Saved skills become rows, each shown by a SkillCell whose delegate is the view. A check
 * box tap changes the saved skill and goes through the view to the page, which counts the
 * refreshes. Skills have to be saved before the view is built.
 */
#include "game/app/DefTableView.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "DialogsFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/hangar/SkillCell.h"

namespace {

using engine::Vec2;

// Stands in for the page that holds the table and only counts how often it is told to refresh.
struct PageRecorder : PlaneEventDelegate {
    void updateShow() override { ++refreshes; }
    int refreshes = 0;
};

// A player with `count` owned skills; row k has 10 + k uses, so a cell shows which row it holds.
void ownSkills(int count) {
    std::vector<SkillModel> skills;
    for (int row = 0; row < count; ++row) {
        SkillModel skill;
        // Ids repeat after five rows, so row 7 has sid 102 just like row 2. Only the number of
        // uses tells the rows apart.
        skill.sid = 100 + row % 5;
        skill.state = SkillCell::kOwned;
        skill.times = 10 + row;
        skills.push_back(skill);
    }
    MyUtil::saveUserSkillData(skills);
}

class DefTableViewTest : public DialogsFixture {
  protected:
    // The order counts: frames and skills are ready before the view is created, and the delegate
    // is set before the view enters the scene.
    void build(int skillCount) {
        addFrames({{"mui101_1.png", 460, 90}, {"mui101_2.png", 460, 90}});
        ownSkills(skillCount);
        view = DefTableView::create();
        ASSERT_NE(view, nullptr);
        view->delegate = &page;
        scene->addChild(view, 0, "table");
        host.step();
        table = dynamic_cast<engine::TableView*>(view->getChildren().at(0));
        ASSERT_NE(table, nullptr);
    }

    std::vector<SkillCell*> shownCells() const {
        std::vector<SkillCell*> cells;
        // The container may hold other nodes, so only children that are skill cells are taken.
        for (engine::Node* child : table->getContainer()->getChildren()) {
            if (auto* cell = dynamic_cast<SkillCell*>(child)) {
                cells.push_back(cell);
            }
        }
        return cells;
    }

    // Gives null for a row that has no cell at the moment, which is normal for rows scrolled out
    // of the window.
    SkillCell* cellOfRow(long row) const {
        for (SkillCell* cell : shownCells()) {
            if (cell->getIdx() == row) {
                return cell;
            }
        }
        return nullptr;
    }

    void tapCheckBox(const SkillCell* cell) {
        ASSERT_NE(cell->checkBox, nullptr);
        // The box's position is relative to its parent, so the parent converts it to the world
        // point to tap.
        host.tap(cell->checkBox->getParent()->convertToWorldSpace(cell->checkBox->getPosition()));
    }

    PageRecorder page;
    DefTableView* view = nullptr;
    engine::TableView* table = nullptr;
};

TEST_F(DefTableViewTest, ShowsFiveRowsOfItsWindowTopDown) {
    build(8);
    EXPECT_EQ(view->numberOfCellsInTableView(table), 8);
    EXPECT_EQ(view->tableCellSizeForIndex(table, 3), engine::Size(480, 95));
    // The window is five rows high: 5 * 95 = 475.
    EXPECT_EQ(table->getViewSize(), engine::Size(480, 475));
    EXPECT_EQ(table->getPosition(), Vec2(0, 107));
    EXPECT_EQ(table->getDirection(), engine::ScrollView::Direction::VERTICAL);
    EXPECT_EQ(table->getVerticalFillOrder(), engine::TableView::VerticalFillOrder::TOP_DOWN);
    EXPECT_EQ(shownCells().size(), 5u);
    ASSERT_NE(cellOfRow(0), nullptr);
    ASSERT_NE(cellOfRow(4), nullptr);
    // World y grows upwards, so the first row must have the larger value.
    EXPECT_GT(cellOfRow(0)->convertToWorldSpace(Vec2::ZERO).y,
              cellOfRow(4)->convertToWorldSpace(Vec2::ZERO).y);
    for (SkillCell* cell : shownCells()) {
        EXPECT_EQ(cell->delegate, static_cast<PlaneEventDelegate*>(view));
        EXPECT_EQ(cell->times, 10 + cell->getIdx());
    }
}

TEST_F(DefTableViewTest, PlayerWithoutSkillsGetsNoRows) {
    build(0);
    EXPECT_EQ(view->numberOfCellsInTableView(table), 0);
    EXPECT_TRUE(shownCells().empty());
}

TEST_F(DefTableViewTest, RecycledCellIsRefilledForItsNewRowAndReportsThroughTheView) {
    build(8);
    const std::vector<SkillCell*> first = shownCells();
    const std::set<SkillCell*> firstScreen(first.begin(), first.end());
    // Eight rows are 8 * 95 = 760 high in a window of 475, so row 7 comes into view only after
    // scrolling.
    table->setContentOffset(table->maxContainerOffset());
    host.step();

    SkillCell* last = cellOfRow(7);
    ASSERT_NE(last, nullptr);
    // Finding the cell among those of the first screen proves that it was reused and not newly
    // made.
    EXPECT_EQ(firstScreen.count(last), 1u) << "the bottom row should reuse a cell";
    EXPECT_EQ(last->index, 7);
    // Row 7 has 10 + 7 = 17 uses; an older number would mean the cell kept the content of its
    // former row.
    EXPECT_EQ(last->times, 17);
    EXPECT_EQ(last->delegate, static_cast<PlaneEventDelegate*>(view));

    tapCheckBox(last);
    EXPECT_EQ(page.refreshes, 1);
    // The saved data is read back, so the change must have been stored and not just drawn, and at
    // the new row's position.
    EXPECT_EQ(MyUtil::getUserSkillModel().at(7).state, SkillCell::kEquipped);
}

TEST_F(DefTableViewTest, CheckBoxOnTheFirstScreenReachesThePage) {
    // Three rows fit the window without scrolling, so this covers cells that were never reused.
    build(3);
    ASSERT_NE(cellOfRow(1), nullptr);
    tapCheckBox(cellOfRow(1));
    EXPECT_EQ(page.refreshes, 1);
    EXPECT_EQ(MyUtil::getUserSkillModel().at(1).state, SkillCell::kEquipped);
}

}  // namespace
