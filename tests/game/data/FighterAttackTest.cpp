/*
 * Writes small JSON tables into a TableFolder and checks what MyUtil's lookups by fid return: a
 * parsed list for attack increases, plain numbers for the level table. The table has to be written
 * before the first lookup that needs it. A fid without a row gives nullptr from the list lookup
 * and 0 from the number lookups.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

using ::testing::ElementsAre;

TEST(FighterAttackTest, ReadsAttackIncreasesPerFireRating) {
    TableFolder folder;
    folder.writeTable("dic_atk_up.json", R"([{"fid":100,"atk_up":"1;1"},)"
                                         R"({"fid":100,"atk_up":"0;10;20;35;50"},)"
                                         R"({"fid":200,"atk_up":"-5; 7;x"}])");
    const std::vector<int>* body = MyUtil::getAddtionById(100);
    ASSERT_NE(body, nullptr);
    EXPECT_THAT(*body, ElementsAre(0, 10, 20, 35, 50));
    // Fire rating 4 reads position 3: 1.35 times the base and upgrade attack.
    EXPECT_DOUBLE_EQ(1 + body->at(4 - 1) / 100.0, 1.35);
    // The cell "-5; 7;x" keeps its sign, skips the blank before 7 and reads x as 0, so a bad piece
    // still holds its position.
    ASSERT_NE(MyUtil::getAddtionById(200), nullptr);
    EXPECT_THAT(*MyUtil::getAddtionById(200), ElementsAre(-5, 7, 0));
    EXPECT_EQ(MyUtil::getAddtionById(300), nullptr);
}

struct StarCase {
    int fid;
    int star;
    int addition;
};

TEST(FighterAttackTest, ReadsLevelTable) {
    TableFolder folder;
    folder.writeTable("dic_lv_up.json",
                      R"([{"fid":100,"lv_up":12,"chance":3,"hpb":4,"sx_up":"5;10;15;20"},)"
                      R"({"fid":200,"lv_up":1,"chance":1,"hpb":1,"sx_up":"5;10"}])");
    EXPECT_EQ(MyUtil::getLvUpById(100), 12);
    EXPECT_EQ(MyUtil::getChanceById(100), 3);
    EXPECT_EQ(MyUtil::getHpbById(100), 4);
    EXPECT_EQ(MyUtil::getLvUpById(999), 0);
    EXPECT_EQ(MyUtil::getChanceById(999), 0);
    EXPECT_EQ(MyUtil::getHpbById(999), 0);

    // Stars count from 1 and read position star - 1: star 3 of "5;10;15;20" gives 15. Stars 0 and
    // 5 fall outside the four values and give 0.
    const StarCase cases[] = {
        {100, 1, 5},
        {100, 3, 15},
        {100, 4, 20},
        {100, 0, 0},
        {100, 5, 0},
        // A fighter the table lacks, and a star its short list does not reach.
        {999, 2, 0},
        {200, 2, 10},
        {200, 3, 0},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "fid " << c.fid << " star " << c.star);
        EXPECT_EQ(MyUtil::getOpAddtionById(c.fid, c.star), c.addition);
    }
}

}  // namespace
