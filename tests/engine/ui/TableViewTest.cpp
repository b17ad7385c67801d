/*
 * Tests a table that creates cells only for the rows in view and reuses them as rows leave. Rows
 * acts as both data source and delegate and logs which rows were asked for, which cells had to be
 * created and which were tapped. Loading starts when the table enters the running scene, or
 * earlier through reloadData, so the fixture leaves the table off the scene and each test sets its
 * row count first. Cells that leave the view queue up for dequeueCell, which the data source tries
 * before creating a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "engine/ui/TableView.h"

namespace {

using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

// A cell that shows one text; the text tells which row (and which load) it was filled for.
class TextCell : public TableViewCell {
  public:
    static TextCell* create() {
        auto* cell = new TextCell();
        cell->init();
        cell->autorelease();
        return cell;
    }
    // Survives recycling, so a stale value here would reveal a cell that was not refilled.
    std::string text;
};

// Rows of 480 x 95; records every call the table makes.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
  public:
    Size tableCellSizeForIndex(TableView*, long) override { return Size(480, 95); }
    long numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, long index) override {
        asked.push_back(index);
        // Null means no recycled cell is waiting. The cast holds because this source hands the
        // table nothing but TextCells.
        auto* cell = static_cast<TextCell*>(table->dequeueCell());
        if (cell == nullptr) {
            cell = TextCell::create();
            created.push_back(cell);
        }
        cell->text = version + " row " + std::to_string(index);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }

    long count = 20;
    std::string version = "v1";
    std::vector<long> asked;
    std::vector<TableViewCell*> created;
    std::vector<long> touched;
};

// A table of 480 x 475 at (0, 107), filled from the top down: five rows fill the view.
class TableViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        table = TableView::create(&rows, Size(480, 475));
        table->setDirection(engine::ScrollView::Direction::VERTICAL);
        table->setPosition(0, 107);
        table->setDelegate(&rows);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    }

    // Returns null when the row is not in view, since the container holds cells only for the rows
    // shown.
    TextCell* cellOfRow(long index) const {
        for (engine::Node* child : table->getContainer()->getChildren()) {
            auto* cell = static_cast<TextCell*>(child);
            if (cell->getIdx() == index) {
                return cell;
            }
        }
        return nullptr;
    }

    // Keeps the container's child order, so comparisons check the order as well as the set of
    // rows.
    std::vector<long> shownRows() const {
        std::vector<long> shown;
        for (engine::Node* child : table->getContainer()->getChildren()) {
            shown.push_back(static_cast<TableViewCell*>(child)->getIdx());
        }
        return shown;
    }

    // Where row `index` is on the screen, halfway down the row.
    Vec2 screenPointOfRow(long index) const {
        // The row must be in view, because the cell is used without a null check. (240, 47.5) is
        // half of 480 x 95, measured from the cell's lower left corner.
        return table->getContainer()->convertToWorldSpace(cellOfRow(index)->getPosition() +
                                                          Vec2(240, 47.5f));
    }

    engine::testing::Host host;
    engine::Scene* scene = nullptr;
    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, RowsInViewLoadWhenTheTableEnters) {
    EXPECT_TRUE(rows.asked.empty());
    scene->addChild(table);
    EXPECT_EQ(rows.asked, (std::vector<long>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rows.created.size(), 5u);
    // 20 rows of 95 make 1900. The top of the content meets the top of the view at 475 - 1900 =
    // -1425, and row 0 starts at 1900 - 95 = 1805.
    EXPECT_EQ(table->getContentSize(), Size(480, 1900));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 475 - 1900));
    // Row 0 sits at the top of the view.
    EXPECT_EQ(cellOfRow(0)->getPosition(), Vec2(0, 1805));
    EXPECT_EQ(screenPointOfRow(0), Vec2(240, 107 + 475 - 47.5f));
    EXPECT_EQ(cellOfRow(0)->text, "v1 row 0");
}

TEST_F(TableViewTest, ExplicitLoadBeforeEnteringIsTheOnlyLoad) {
    table->reloadData();
    scene->addChild(table);
    // A second load on entering would list the rows twice.
    EXPECT_EQ(rows.asked, (std::vector<long>{0, 1, 2, 3, 4}));
}

TEST_F(TableViewTest, FewerRowsThanTheViewHoldsRestAtTheTop) {
    rows.count = 3;
    scene->addChild(table);
    EXPECT_EQ(rows.asked, (std::vector<long>{0, 1, 2}));
    // Three rows are 285 high, so the content is raised by 190 to touch the top of the view;
    // otherwise it would rest at the bottom.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 475 - 285));
    EXPECT_EQ(screenPointOfRow(0), Vec2(240, 107 + 475 - 47.5f));
}

TEST_F(TableViewTest, NoRowsAskForNoCells) {
    rows.count = 0;
    scene->addChild(table);
    EXPECT_TRUE(rows.asked.empty());
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, ScrollingRecyclesTheOldestCellsFirst) {
    scene->addChild(table);
    const std::vector<TableViewCell*> firstCells = rows.created;
    rows.asked.clear();
    // Two rows down: rows 0 and 1 leave, rows 5 and 6 come.
    table->setContentOffset(table->getContentOffset() + Vec2(0, 190));
    // The offset goes from -1425 to -1235, showing content from y = 1235 to 1710, which is exactly
    // rows 2 to 6. Rows 1 and 7 only touch the edges and do not count as in view.
    EXPECT_EQ(rows.asked, (std::vector<long>{5, 6}));
    EXPECT_EQ(rows.created.size(), 5u);
    // The queue is first in, first out: row 0 left first, so its cell serves row 5.
    EXPECT_EQ(cellOfRow(5), firstCells[0]);
    EXPECT_EQ(cellOfRow(6), firstCells[1]);
    EXPECT_EQ(cellOfRow(5)->text, "v1 row 5");
    EXPECT_EQ(shownRows(), (std::vector<long>{2, 3, 4, 5, 6}));
}

TEST_F(TableViewTest, ReloadRecyclesEveryCellAndRefillsThemInOrder) {
    scene->addChild(table);
    const std::vector<TableViewCell*> firstCells = rows.created;
    bool cleanedUp = true;
    for (TableViewCell* cell : firstCells) {
        // A scheduled callback serves as a probe: recycling a cell must clear what was running on
        // it.
        cell->schedule([](float) {}, "busy");
    }
    rows.asked.clear();
    rows.version = "v2";
    table->reloadData();
    for (TableViewCell* cell : firstCells) {
        cleanedUp = cleanedUp && !cell->isScheduled("busy");
    }
    EXPECT_TRUE(cleanedUp);
    EXPECT_EQ(rows.asked, (std::vector<long>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rows.created.size(), 5u);
    for (long row = 0; row < 5; ++row) {
        // Cells are queued in row order and taken out in the same order, so each row gets its
        // former cell back.
        EXPECT_EQ(cellOfRow(row), firstCells[static_cast<std::size_t>(row)]);
        EXPECT_EQ(cellOfRow(row)->text, "v2 row " + std::to_string(row));
    }
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetInsideTheNewContent) {
    struct Case {
        const char* what;
        long count;
        Vec2 expected;
        std::vector<long> shown;
    };
    // Before each reload the table of 20 rows is scrolled to its last rows (offset 0).
    const std::vector<Case> cases = {
        {"same rows", 20, Vec2(0, 0), {15, 16, 17, 18, 19}},
        {"fewer rows, still more than the view", 8, Vec2(0, 0), {3, 4, 5, 6, 7}},
        {"fewer rows than the view", 3, Vec2(0, 475 - 285), {0, 1, 2}},
    };
    scene->addChild(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes back to 20 rows so that no case starts from the one before.
        rows.count = 20;
        table->reloadData();
        table->setContentOffset(Vec2(0, 0));
        rows.count = c.count;
        table->reloadData();
        EXPECT_EQ(table->getContentOffset(), c.expected);
        EXPECT_EQ(shownRows(), c.shown);
    }
}

TEST_F(TableViewTest, TapOnACellReportsItDragDoesNot) {
    scene->addChild(table);
    host.tap(screenPointOfRow(1));
    EXPECT_EQ(rows.touched, (std::vector<long>{1}));

    // Kept as a fixed screen point, because the drag moves the rows. After scrolling by 60 the
    // same point lies over row 3, still a cell that could be reported.
    const Vec2 start = screenPointOfRow(2);
    host.touchDown(start);
    host.touchMove(start + Vec2(0, 60));
    host.touchUp(start + Vec2(0, 60));
    EXPECT_EQ(rows.touched, (std::vector<long>{1}));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 475 - 1900 + 60));

    // Moving away and back is still a drag.
    host.touchDown(start);
    host.touchMove(start + Vec2(0, 20));
    host.touchMove(start);
    host.touchUp(start);
    EXPECT_EQ(rows.touched, (std::vector<long>{1}));

    // The table starts at y = 107, so this tap falls below it.
    host.tap(Vec2(240, 50));
    EXPECT_EQ(rows.touched, (std::vector<long>{1}));
}

TEST_F(TableViewTest, CellRecycledDuringATouchIsNotReported) {
    scene->addChild(table);
    host.touchDown(screenPointOfRow(1));
    // The pressed cell is recycled and refilled while the finger is down, so the release must not
    // report it under whatever row it now shows.
    table->reloadData();
    host.touchUp();
    EXPECT_TRUE(rows.touched.empty());
}

}  // namespace
