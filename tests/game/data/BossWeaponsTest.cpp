/*
 * Checks how MyUtil turns the boss weapon table and the boss set table into WuQiHz records. The
 * first tests write weapon rows and read them back through getWuQiWpById, which fills a record
 * passed in by the caller. The BossSetTest tests add a set table on top of three fixed weapons and
 * call getWuQiHzById, which returns parts, each a list of forms joined to weapon rows by wpid. A
 * table has to be written before the lookup that reads it. The last test covers what copies of a
 * record share.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"
#include "game/data/WuQiHz.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds one JSON row. The arguments go in unescaped, so a quote or backslash in one of them would
// break the whole table.
std::string weapon(int wpid, const std::string& xycf, const std::string& r,
                   const std::string& btA) {
    return "{\"wpid\":" + std::to_string(wpid) + ",\"xycf\":\"" + xycf +
           "\",\"awp\":\"atk\",\"a1\":\"change\",\"a2\":\"idle\",\"r\":\"" + r + "\",\"btA\":\"" +
           btA + "\"}";
}

struct WeaponCase {
    int wpid;
    std::string xycf;
    std::string r;
    std::string btA;
    float x;
    float y;
    int layer;
    int flip;
    float fireInterval;
    int rotateTimes;
    // Each '#' piece of r gives one angle and one duration, and the number after ';' is
    // rotateTimes: "30,0.5#-30,0.5;-1" gives angles -30 and 30, durations 0.5 and 0.5, and -1.
    std::vector<int> rotateAngles;
    std::vector<float> rotateDurations;
    // The outer index is the wave and the inner one the entry in it, and the three lists run in
    // parallel. For weapon 802, "11,0,30#2,5,30;0,0,0" gives ids {11, 2} and {0}; the delay cell 5
    // becomes 5 / 5 = 1.0.
    std::vector<std::vector<int>> barrageIds;
    std::vector<std::vector<float>> delays;
    std::vector<std::vector<float>> attacks;
};

TEST(BossWeaponsTest, ReadsWeaponCells) {
    const std::vector<WeaponCase> cases = {
        // y negated; rotation angles negated; delays in fifths of a second.
        {801,
         "40,20,2,1,3",
         "30,0.5#-30,0.5;-1",
         "101,5,30",
         40,
         -20,
         2,
         1,
         3,
         -1,
         {-30, 30},
         {0.5f, 0.5f},
         {{101}},
         {{1.0f}},
         {{30}}},
        {802,
         "-80,-30,1,0,2.5",
         "0,0;0",
         "11,0,30#2,5,30;0,0,0",
         -80,
         30,
         1,
         0,
         2.5f,
         0,
         {0},
         {0},
         {{11, 2}, {0}},
         {{0, 1.0f}, {0}},
         {{30, 30}, {0}}},
        // Short cells read as zeros instead of running past their pieces.
        {803, "7", "", "5", 7, 0, 0, 0, 0, 0, {0}, {0}, {{5}}, {{0}}, {{0}}},
    };
    TableFolder folder;
    std::string rows = "[";
    for (const WeaponCase& c : cases) {
        // rows starts as "[", so its size is 1 only before the first row, which therefore gets no
        // comma.
        rows += (rows.size() > 1 ? "," : "") + weapon(c.wpid, c.xycf, c.r, c.btA);
    }
    folder.writeTable("dic_boss_wp.json", rows + "]");

    for (const WeaponCase& c : cases) {
        SCOPED_TRACE(c.wpid);
        WuQiHz hz;
        MyUtil::getWuQiWpById(c.wpid, hz);
        EXPECT_EQ(hz.wpid, c.wpid);
        EXPECT_FLOAT_EQ(hz.x, c.x);
        EXPECT_FLOAT_EQ(hz.y, c.y);
        EXPECT_EQ(hz.layer, c.layer);
        EXPECT_EQ(hz.flip, c.flip);
        EXPECT_FLOAT_EQ(hz.fireInterval, c.fireInterval);
        EXPECT_EQ(hz.awp, "atk");
        EXPECT_EQ(hz.a1, "change");
        EXPECT_EQ(hz.a2, "idle");
        EXPECT_EQ(hz.rotateTimes, c.rotateTimes);
        EXPECT_EQ(hz.rotateAngles, c.rotateAngles);
        EXPECT_EQ(hz.rotateDurations, c.rotateDurations);
        EXPECT_EQ(*hz.waveBarrageIds, c.barrageIds);
        EXPECT_EQ(*hz.waveDelays, c.delays);
        EXPECT_EQ(*hz.waveAttacks, c.attacks);
    }
}

// The preset x of 9 would change if a failed lookup cleared or filled the record. The wave list
// must still be there, empty rather than null, so that callers can walk it.
TEST(BossWeaponsTest, UnknownWeaponLeavesTheRecordAsItWas) {
    TableFolder folder;
    folder.writeTable("dic_boss_wp.json", "[" + weapon(801, "1,2,3,4,5", "0,0;0", "1,0,1") + "]");
    WuQiHz hz;
    hz.x = 9;
    MyUtil::getWuQiWpById(999, hz);
    EXPECT_EQ(hz.wpid, 0);
    EXPECT_FLOAT_EQ(hz.x, 9);
    ASSERT_NE(hz.waveBarrageIds, nullptr);
    EXPECT_THAT(*hz.waveBarrageIds, IsEmpty());
}

// Gives the set tests three weapons that can be told apart by x (10, 20, 30) and by barrage id (1,
// 2, 3). Each test writes its own dic_boss_hz.json before asking for a set.
class BossSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.writeTable("dic_boss_wp.json",
                          "[" + weapon(801, "10,0,2,0,3", "0,0;0", "1,0,1") + "," +
                              weapon(802, "20,0,2,0,3", "0,0;0", "2,0,1") + "," +
                              weapon(803, "30,0,1,1,3", "0,0;0", "3,0,1") + "]");
    }
    TableFolder folder;
};

TEST_F(BossSetTest, ReadsPartsAndForms) {
    // In info, ';' separates parts, '#' the forms of a part, and ',' the wpid, priority and
    // hpPercent. fires has one piece per part, so both forms of the first part get 3 and the form
    // of the second gets 0.
    folder.writeTable("dic_boss_hz.json",
                      R"([{"id":1,"fires":"3;0","info":"801,5,60#802,5,40;803,10,100"}])");
    const std::vector<std::vector<WuQiHz>> parts = MyUtil::getWuQiHzById(1);
    ASSERT_EQ(parts.size(), 2u);
    ASSERT_EQ(parts[0].size(), 2u);
    ASSERT_EQ(parts[1].size(), 1u);

    struct FormCase {
        // Refers into parts, which therefore has to outlive the forms array.
        const WuQiHz& form;
        int wpid;
        int priority;
        int hpPercent;
        int fires;
        float x;
    };
    const FormCase forms[] = {
        {parts[0][0], 801, 5, 60, 3, 10},
        {parts[0][1], 802, 5, 40, 3, 20},
        {parts[1][0], 803, 10, 100, 0, 30},
    };
    for (const FormCase& c : forms) {
        SCOPED_TRACE(c.wpid);
        EXPECT_EQ(c.form.wpid, c.wpid);
        EXPECT_EQ(c.form.priority, c.priority);
        EXPECT_EQ(c.form.hpPercent, c.hpPercent);
        EXPECT_EQ(c.form.fires, c.fires);
        EXPECT_FLOAT_EQ(c.form.x, c.x);
    }
    EXPECT_THAT(*parts[1][0].waveBarrageIds, ElementsAre(ElementsAre(3)));
}

// The rows for set 2 have set 3 between them, so the reader has to go on past the first match. The
// parts come out in file order: 801, then 802.
TEST_F(BossSetTest, SetDefinedTwiceGivesPartsOfBoth) {
    folder.writeTable("dic_boss_hz.json", R"([{"id":2,"fires":"0","info":"801,1,100"},)"
                                          R"({"id":3,"fires":"0","info":"803,1,100"},)"
                                          R"({"id":2,"fires":"0","info":"802,1,100"}])");
    const std::vector<std::vector<WuQiHz>> parts = MyUtil::getWuQiHzById(2);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].at(0).wpid, 801);
    EXPECT_EQ(parts[1].at(0).wpid, 802);
    EXPECT_THAT(MyUtil::getWuQiHzById(4), IsEmpty());
}

// The form keeps its place in the part even though weapon 999 has no row. Priority and fires come
// from the set row and are still filled, while wpid stays 0 and the wave list stays empty.
TEST_F(BossSetTest, FormWithUnknownWeaponFiresNothing) {
    folder.writeTable("dic_boss_hz.json", R"([{"id":1,"fires":"6","info":"999,7,100"}])");
    const std::vector<std::vector<WuQiHz>> parts = MyUtil::getWuQiHzById(1);
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(parts[0].size(), 1u);
    const WuQiHz& form = parts[0][0];
    EXPECT_EQ(form.wpid, 0);
    EXPECT_EQ(form.priority, 7);
    EXPECT_EQ(form.fires, 6);
    ASSERT_NE(form.waveBarrageIds, nullptr);
    EXPECT_THAT(*form.waveBarrageIds, IsEmpty());
}

// The second write replaces the file within the same folder, with no reset between the calls, so a
// cached set would still give 1 part instead of 2.
TEST_F(BossSetTest, FilesAreReadAfreshOnEveryCall) {
    folder.writeTable("dic_boss_hz.json", R"([{"id":1,"fires":"0","info":"801,1,100"}])");
    EXPECT_EQ(MyUtil::getWuQiHzById(1).size(), 1u);
    folder.writeTable("dic_boss_hz.json", R"([{"id":1,"fires":"0;0","info":"801,1,100;802,1,1"}])");
    EXPECT_EQ(MyUtil::getWuQiHzById(1).size(), 2u);
}

// The list comparisons are between pointers, not contents: a copied or assigned record points at
// the same lists, so a change to a list through one record shows in the others. Plain fields such
// as wpid are copied by value.
TEST(WuQiHzTest, CopiesShareTheWaveLists) {
    WuQiHz original;
    original.waveBarrageIds->push_back({101});
    original.wpid = 5;
    WuQiHz copy(original);
    WuQiHz assigned;
    assigned = original;
    EXPECT_EQ(copy.wpid, 5);
    EXPECT_EQ(assigned.wpid, 5);
    EXPECT_EQ(copy.waveBarrageIds, original.waveBarrageIds);
    EXPECT_EQ(assigned.waveDelays, original.waveDelays);
    EXPECT_EQ(assigned.waveAttacks, original.waveAttacks);
}

}  // namespace
