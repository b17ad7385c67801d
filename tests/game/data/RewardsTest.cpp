/*
 * Tests how MyUtil reads the wheel prizes, the sign-in days, the level gifts and the endless
 * buffs. The getters come in two forms. Those that return a pointer give a shared table, while
 * getEveryDayGift and getChuangguanGift return lists by value that belong to the caller. Each test
 * therefore sets up its folder and files before the first request. Missing cells read as 0, and a
 * missing file gives an empty table and not a null pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "game/data/MyUtil.h"

namespace {

// Keeps the list's own order, so the tests can tell file order from sorted order.
std::vector<int> prizeIds(const std::vector<PrizeInfo*>& prizes) {
    std::vector<int> ids;
    for (const PrizeInfo* prize : prizes) {
        ids.push_back(prize->id);
    }
    return ids;
}

// A std::map is walked by ascending key, so the result can be compared without sorting.
std::vector<int> mapKeys(const std::map<int, std::vector<PrizeInfo*>*>& map) {
    std::vector<int> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

TEST(PrizeTableTest, WithoutAFileHoldsFiveEmptyGrades) {
    TableFolder folder;
    const auto& grades = *MyUtil::getPrizeInfo();
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(mapKeys(grades), (std::vector<int>{1, 2, 3, 4, 5}));
    for (const auto& grade : grades) {
        // Callers can thus use at(1) to at(5) without checking whether the file was there.
        EXPECT_TRUE(grade.second->empty()) << "grade " << grade.first;
    }
}

TEST(PrizeTableTest, GroupsByGradeAndDropsOtherGrades) {
    TableFolder folder;
    folder.writeTable("dic_zp.json",
                      R"([{"id":1,"ztype":5,"type":1,"pid":1000,"num":9000},
                          {"id":2,"ztype":0,"type":1,"pid":1,"num":1},
                          {"id":3,"ztype":1,"type":2,"pid":4,"num":2},
                          {"id":4,"ztype":6,"type":1,"pid":1,"num":1},
                          {"id":5,"type":1,"pid":1,"num":1},
                          {"id":6,"ztype":5,"type":2,"pid":9999,"num":1}])");
    const auto& grades = *MyUtil::getPrizeInfo();
    EXPECT_EQ(mapKeys(grades), (std::vector<int>{1, 2, 3, 4, 5}));
    // Rows 1 and 6 share grade 5 and stay in file order. Rows 2, 4 and 5 appear nowhere: their
    // ztype is 0, 6 and missing, all outside 1 to 5.
    EXPECT_EQ(prizeIds(*grades.at(5)), (std::vector<int>{1, 6}));
    EXPECT_EQ(prizeIds(*grades.at(1)), (std::vector<int>{3}));
    EXPECT_TRUE(grades.at(2)->empty());
    const PrizeInfo& best = *grades.at(5)->front();
    EXPECT_EQ(best.ztype, 5);
    EXPECT_EQ(best.type, 1);
    EXPECT_EQ(best.pid, 1000);
    EXPECT_EQ(best.num, 9000);
    // After the pool lets go, the list's reference must be the only one left. A prize that the
    // list had not retained would be gone by the next line.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(best.getReferenceCount(), 1u) << "the grade's list keeps each prize";
}

TEST(SignInTableTest, KeepsFileOrderAndEveryCell) {
    TableFolder folder;
    folder.writeTable("dic_day.json",
                      R"([{"id":2,"type":2,"pid":3,"num":1,"img":"day2.png"},
                          {"id":1,"type":1,"pid":1000,"num":500,"img":""}])");
    const auto& days = *MyUtil::getSingInDailyInfo();
    ASSERT_EQ(days.size(), 2u);
    // Day 2 stands first in the file and stays first: rows are not sorted by id.
    EXPECT_EQ(days[0]->id, 2);
    EXPECT_EQ(days[0]->type, 2);
    EXPECT_EQ(days[0]->pid, 3);
    EXPECT_EQ(days[0]->num, 1);
    EXPECT_EQ(days[0]->img, "day2.png");
    EXPECT_EQ(days[1]->id, 1);
    EXPECT_EQ(days[1]->img, "");
    // A second request returns the same table, not a new copy.
    EXPECT_EQ(MyUtil::getSingInDailyInfo(), &days);
}

TEST(SignInTableTest, EveryDayGiftReadsTheSameFileAsOtherRecords) {
    TableFolder folder;
    folder.writeTable("dic_day.json",
                      R"([{"id":7,"type":1,"pid":1000,"num":5000,"img":"big.png"}])");
    const std::vector<EveryDayModel> gifts = MyUtil::getEveryDayGift();
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].id, 7);
    EXPECT_EQ(gifts[0].type, 1);
    EXPECT_EQ(gifts[0].pid, 1000);
    EXPECT_EQ(gifts[0].num, 5000);
    // The other reader runs after getEveryDayGift and still finds the row, with the img cell that
    // the gift checks do not cover.
    EXPECT_EQ(MyUtil::getSingInDailyInfo()->front()->img, "big.png");
}

TEST(GiftListTest, ChuangguanGiftIsReadAfreshOnEveryCall) {
    TableFolder folder;
    folder.writeTable("gift/dic_gift01.json", R"([{"id":1,"type":1,"num":2,"pid":100}])");
    std::vector<EveryDayModel> first = MyUtil::getChuangguanGift(1);
    // Asks with 99 while only dic_gift01.json exists, and gets the same row as the call with 1.
    const std::vector<EveryDayModel> second = MyUtil::getChuangguanGift(99);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].pid, 100);
    EXPECT_EQ(second[0].num, 2);
    // Changing one result must not reach the other, which shows that the lists share no records.
    first[0].num = 50;
    EXPECT_EQ(second[0].num, 2);

    // Unlike the kept tables, a rewritten file shows at the very next call.
    folder.writeTable("gift/dic_gift01.json", "[]");
    EXPECT_TRUE(MyUtil::getChuangguanGift(1).empty());
}

TEST(EndlessBuffTableTest, KeepsFileOrderAndText) {
    TableFolder folder;
    folder.writeTable("dic_endless_Buff.json",
                      R"([{"id":1,"type":6,"num":50,"info":"Score +50%"},
                          {"id":2,"type":5,"num":103,"info":"Fly 103"},{"id":3,"info":""}])");
    const auto& buffs = *MyUtil::getEndlessBuffList();
    ASSERT_EQ(buffs.size(), 3u);
    EXPECT_EQ(buffs[0]->type, 6);
    EXPECT_EQ(buffs[0]->num, 50);
    EXPECT_EQ(buffs[0]->info, "Score +50%");
    EXPECT_EQ(buffs[1]->num, 103);
    EXPECT_EQ(buffs[2]->id, 3);
    // The third row has no type, which reads as 0. The row is still kept.
    EXPECT_EQ(buffs[2]->type, 0);
}

// A reward takes nothing: counts below 0 read as 0 in every reward table, the largest stay.
TEST(RewardTablesTest, CountsBelowZeroReadAsZero) {
    TableFolder folder;
    // One text serves both files, so it carries the ztype that puts all three rows into grade 1.
    // The counts are -500 and the two ends of the int range. The lowest has no positive
    // counterpart in an int, so clamping must not work by changing the sign.
    const char* const rows = R"([{"id":1,"ztype":1,"type":1,"pid":1000,"num":-500},
                                 {"id":2,"ztype":1,"type":2,"pid":100,"num":-2147483648},
                                 {"id":3,"ztype":1,"type":1,"pid":1000,"num":2147483647}])";
    folder.writeTable("dic_zp.json", rows);
    folder.writeTable("dic_day.json", rows);
    const std::vector<int> expected = {0, 0, 2147483647};
    std::vector<int> prizes;
    for (const PrizeInfo* prize : *MyUtil::getPrizeInfo()->at(1)) {
        prizes.push_back(prize->num);
    }
    EXPECT_EQ(prizes, expected);
    std::vector<int> days;
    for (const SingPrizeInfo* day : *MyUtil::getSingInDailyInfo()) {
        days.push_back(day->num);
    }
    EXPECT_EQ(days, expected);
    std::vector<int> gifts;
    for (const EveryDayModel& gift : MyUtil::getEveryDayGift()) {
        gifts.push_back(gift.num);
    }
    EXPECT_EQ(gifts, expected);
}

TEST(RewardTablesTest, MissingFilesGiveEmptyTables) {
    TableFolder folder;
    // The pointers are followed without a check, so the getters must return a real table even when
    // there is no file.
    EXPECT_TRUE(MyUtil::getSingInDailyInfo()->empty());
    EXPECT_TRUE(MyUtil::getEndlessBuffList()->empty());
    EXPECT_TRUE(MyUtil::getEveryDayGift().empty());
    EXPECT_TRUE(MyUtil::getChuangguanGift(0).empty());
}

}  // namespace
