#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "Tools.h"

namespace {

class NumberSpritesTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        addFrame("num5_x.png", 12, 16);
        addFrame("num5_1.png", 8, 18);
        addFrame("num5_2.png", 10, 18);
    }
};

TEST_F(NumberSpritesTest, TextRowStandsSideBySideAndIsSizedToIt) {
    engine::Sprite* row = Tools::getNumStrWithPlist("x12", "num5_%s.png");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(digitFrames(row), "num5_x.png num5_1.png num5_2.png");
    const float expectedX[] = {0, 12, 20};
    for (std::size_t at = 0; at < 3; ++at) {
        EXPECT_FLOAT_EQ(row->getChildren().at(at)->getPositionX(), expectedX[at]);
    }
    EXPECT_FLOAT_EQ(row->getContentSize().width, 30);
    EXPECT_FLOAT_EQ(row->getContentSize().height, 18);
}

TEST_F(NumberSpritesTest, ValueRowUsesTheDigits) {
    engine::Sprite* row = Tools::getNumWithPlist(2105, "num2_%d.png");
    EXPECT_EQ(digitFrames(row), "num2_2.png num2_1.png num2_0.png num2_5.png");
    EXPECT_FLOAT_EQ(row->getContentSize().width, 16 + 15 + 14 + 19);
    EXPECT_EQ(digitFrames(Tools::getNumWithPlist(0, "num2_%d.png")), "num2_0.png");
}

TEST_F(NumberSpritesTest, CharacterWithoutFrameIsLeftOut) {
    engine::Sprite* row = Tools::getNumStrWithPlist("1?2", "num5_%s.png");
    EXPECT_EQ(digitFrames(row), "num5_1.png num5_2.png");
    EXPECT_FLOAT_EQ(row->getContentSize().width, 18);
}

}  // namespace
