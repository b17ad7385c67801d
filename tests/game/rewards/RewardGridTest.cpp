/*
 * Checks two static functions of the reward screens: one builds an icon from a type, an id and a
 * count, the other lays cells out in a grid. The icon test compares file names and digit sprites,
 * and expects null for other types. The grid test runs once for each GridCase, compares cell
 * positions first, then the block's size and its place in the visible area.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/core/Director.h"
#include "game/app/IconSprite.h"
#include "game/rewards/LotteryDrawLayer.h"
#include "game/rewards/SingInDailyLayer.h"

namespace {

class RewardIconTest : public RewardsFixture {};

struct IconCase {
    int type;
    int pid;
    int num;
    const char* picture;
    const char* count;
};

TEST_F(RewardIconTest, ItemsAndSkillsShowTheirPictureAndCountOtherTypesNothing) {
    for (const IconCase& c :
         {IconCase{1, 1000, 500, "images/item/1000.jpg",
                   "num5_x.png num5_5.png num5_0.png num5_0.png"},
          IconCase{2, 103, 2, "images/skill/103.jpg", "num5_x.png num5_2.png"}}) {
        IconSprite* icon = LotteryDrawLayer::getSpriteByTypeAndPidAndNum(c.type, c.pid, c.num);
        // A null icon ends the test here, before the checks below read through it.
        ASSERT_NE(icon, nullptr) << c.picture;
        EXPECT_EQ(icon->iconFile, c.picture);
        EXPECT_EQ(icon->coverFile, "images/item/cutting_box1.png");
        EXPECT_EQ(icon->iconFrameName, "mui1_box1.png");
        ASSERT_NE(icon->numNode, nullptr);
        // The digits are compared by position, not by the order they were added in: 500 must read
        // x, 5, 0, 0.
        EXPECT_EQ(framesLeftToRight(icon->numNode), c.count);
        EXPECT_EQ(icon->starNode, nullptr);
        EXPECT_EQ(icon->leftTopSprite, nullptr);
    }
    // Pid 1000 gives an icon for type 1, so null here depends on the type alone.
    for (const int type : {0, 3, -1}) {
        EXPECT_EQ(LotteryDrawLayer::getSpriteByTypeAndPidAndNum(type, 1000, 1), nullptr) << type;
    }
}

struct GridCase {
    const char* name;
    int sprites;
    float w;
    float h;
    int cols;
    int count;
    // The first entry is half a cell, 50 for w 100, and is also the x expected of each row's first
    // cell.
    std::vector<float> xs;  // of the first row
    // Negative, as rows go down from the grid's origin. Each entry needs a cell to check, so
    // sprites must exceed (rows - 1) * columns.
    std::vector<float> ys;  // of the first column
    float width;
    float height;
};

// Readable in test names and failures.
void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardGridTest : public RewardsFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(RewardGridTest, PlacesTheCellsInRowsAndCentresTheBlockItCounts) {
    const GridCase& c = GetParam();
    std::vector<engine::Sprite*> cells;
    for (int i = 0; i < c.sprites; ++i) {
        engine::Sprite* cell = engine::Sprite::create();
        cell->setTag(i);
        cells.push_back(cell);
    }
    engine::Layer* grid =
        SingInDailyLayer::getLayerByVectorAndSize(cells, engine::Size(c.w, c.h), c.cols, c.count);
    ASSERT_EQ(grid->getChildrenCount(), static_cast<std::size_t>(c.sprites));
    // Zero columns are laid out as one. Without the clamp each row below would look at cell 0.
    const int columns = std::max(c.cols, 1);
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
        EXPECT_FLOAT_EQ(cells[i]->getPositionX(), c.xs[i]) << "cell " << i;
        EXPECT_FLOAT_EQ(cells[i]->getPositionY(), c.ys.front()) << "cell " << i;
    }
    for (std::size_t row = 0; row < c.ys.size(); ++row) {
        const engine::Sprite* first = cells[row * static_cast<std::size_t>(columns)];
        EXPECT_FLOAT_EQ(first->getPositionX(), c.xs.front()) << "row " << row;
        EXPECT_FLOAT_EQ(first->getPositionY(), c.ys[row]) << "row " << row;
    }
    EXPECT_FLOAT_EQ(grid->getContentSize().width, c.width);
    EXPECT_FLOAT_EQ(grid->getContentSize().height, c.height);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The origin is the block's top left corner: a height of 220 puts it 110 above the middle of
    // the visible area.
    EXPECT_FLOAT_EQ(grid->getPositionX(), visible.width / 2 - c.width / 2);
    EXPECT_FLOAT_EQ(grid->getPositionY(), visible.height / 2 + c.height / 2);
}

// The step between cells varies with the columns: cell size plus 20 for four, 33 for three and 66
// for two. The block counts gaps of 20 throughout, so three columns of 80 give 3 * 80 + 2 * 20 =
// 280.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RewardGridTest,
    ::testing::Values(
        // The block is sized from the count, not from the cells given.
        GridCase{"FourColumns", 7, 100, 100, 4, 8, {50, 170, 290, 410}, {-50, -170}, 460, 220},
        GridCase{"ThreeColumns", 5, 80, 60, 3, 5, {40, 153, 266}, {-30, -123}, 280, 140},
        GridCase{"TwoColumns", 3, 80, 60, 2, 3, {40, 186}, {-30, -156}, 180, 140},
        // One column: the cells touch while the block still counts 20 between rows.
        GridCase{"OneColumn", 3, 80, 60, 1, 3, {40}, {-30, -90, -150}, 80, 220},
        GridCase{"NoColumnsAsOne", 2, 80, 60, 0, 2, {40}, {-30, -90}, 80, 140}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

}  // namespace
