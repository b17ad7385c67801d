/*
 * Checks how Tools builds rows of digit sprites from text and from numbers: the order of the
 * children, their positions and the size of the row. Frames of known sizes are put in the cache
 * first, so the expected coordinates can be worked out by hand. Two further tests cover the design
 * size and the particle pools made along with the one scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/ParticleModel.h"

namespace {

class NumberSpritesTest : public SceneFixture {
  protected:
    // The base set-up comes first; it also adds the num2_ digits, whose width is 14 plus the
    // digit.
    void SetUp() override {
        SceneFixture::SetUp();
        addFrame("num5_x.png", 12, 16);
        addFrame("num5_1.png", 8, 18);
        addFrame("num5_2.png", 10, 18);
        // Fractional on purpose, to show where the sizes are cut to whole numbers.
        addFrame("wide_7.png", 10.7f, 20.9f);
    }

    static std::vector<float> childXs(const engine::Node* row) {
        std::vector<float> xs;
        for (const engine::Node* child : row->getChildren()) {
            xs.push_back(child->getPositionX());
        }
        return xs;
    }
};

TEST_F(NumberSpritesTest, TextIsMadeRightToLeftInEqualCells) {
    engine::Sprite* row = Tools::getNumStrWithPlist("x12", "num5_%s.png");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(digitFrames(row), "num5_2.png num5_1.png num5_x.png");
    // Three cells of 10 in a row 30 wide: the last character is made first and centred at 25, then
    // 15, then 5.
    EXPECT_EQ(childXs(row), (std::vector<float>{25, 15, 5}));
    // The height is the first character's, the last sprite made.
    EXPECT_EQ(row->getContentSize(), engine::Size(30, 16));
    EXPECT_FLOAT_EQ(row->getChildren().at(0)->getPositionY(), 8);
}

TEST_F(NumberSpritesTest, ValueIsMadeMostSignificantDigitFirst) {
    engine::Sprite* row = Tools::getNumWithPlist(2105, "num2_%d.png");
    EXPECT_EQ(digitFrames(row), "num2_2.png num2_1.png num2_0.png num2_5.png");
    // Centres start at 8 and advance by 16, the width of the leading 2, although the digits differ
    // in width.
    EXPECT_EQ(childXs(row), (std::vector<float>{8, 24, 40, 56}));
    EXPECT_EQ(row->getContentSize(), engine::Size(16 + 15 + 14 + 19, 22));
    EXPECT_EQ(digitFrames(Tools::getNumWithPlist(0, "num2_%d.png")), "num2_0.png");
}

TEST_F(NumberSpritesTest, WidthAndHeightAreKeptWhole) {
    engine::Sprite* row = Tools::getNumWithPlist(77, "wide_%d.png");
    // Each 10.7 counts as 10, giving 20; cutting only the sum of 21.4 would give 21. The height
    // 20.9 becomes 20.
    EXPECT_EQ(row->getContentSize(), engine::Size(20, 20));
}

TEST_F(NumberSpritesTest, EmptyTextGivesAnEmptyRowAndMissingFramesAreLeftOut) {
    engine::Sprite* empty = Tools::getNumStrWithPlist("", "num5_%s.png");
    EXPECT_TRUE(empty->getChildren().empty());
    EXPECT_EQ(empty->getContentSize(), engine::Size(0, 0));
    // No frame exists for "?", so just the two known characters appear, still from right to left.
    EXPECT_EQ(digitFrames(Tools::getNumStrWithPlist("1?2", "num5_%s.png")),
              "num5_2.png num5_1.png");
}

TEST_F(NumberSpritesTest, OnlyThePlaceholderOfTheRightKindIsFilled) {
    // The frame name itself contains "%d", so the lookup succeeds only if the text version leaves
    // that part alone and fills "%s".
    addFrame("n%d_1.png", 9, 9);
    EXPECT_EQ(digitFrames(Tools::getNumStrWithPlist("1", "n%d_%s.png")), "n%d_1.png");
}

TEST(ToolsDesignSizeTest, AdaptsToTheScreensShape) {
    engine::testing::Host host;
    Tools* tools = Tools::getInstance();
    EXPECT_FLOAT_EQ(tools->designScaleW, 1);
    EXPECT_FLOAT_EQ(tools->designScaleH, 1);
    EXPECT_FLOAT_EQ(tools->designWidth, 480);
    EXPECT_FLOAT_EQ(tools->designHeight, 854);
}

TEST_F(NumberSpritesTest, TheOneSceneGivesEveryParticleIdAnEmptyPool) {
    // Called for its side effect: making the scene fills the pools read below.
    UIScene::getInstance();
    const auto& pools = Global::getInstance()->freeParticles;
    // Without this check an empty map would let the loop pass with nothing tested.
    ASSERT_FALSE(pools.empty());
    // Equal sizes, together with each pool's id being found in the list, mean that no particle id
    // lacks a pool.
    EXPECT_EQ(pools.size(), MyUtil::praticleList->size());
    for (const auto& pool : pools) {
        EXPECT_EQ(MyUtil::praticleList->count(pool.first), 1u);
        EXPECT_TRUE(pool.second.empty());
    }
}

}  // namespace
