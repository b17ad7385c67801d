/*
 * Stores numbers at or beyond the ends of the int and 64-bit ranges, then checks that the game's
 * readers and sums stop at the limit instead of wrapping. A case pairs a step that writes a save
 * or table with a check that reads it back, and the parameterized test runs them in that order on
 * its own folder. The last test needs no folder: it hands cell texts straight to the parsers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/data/JewelArrange.h"
#include "game/data/MyUtil.h"
#include "game/data/OwnedFighter.h"
#include "game/data/SkillUpModel.h"
#include "game/data/TableFolder.h"
#include "game/data/WuQiHz.h"
#include "rapidjson/document.h"

namespace {

// Numbers at the ends of their range in saves and tables. Under the undefined-behaviour sanitizer
// an overflow ends the test; the figures are clamped to the field's range instead.
struct LimitCase {
    const char* name;
    // Takes the folder as an argument because the case list is static and outlives the fixture
    // that owns the folder.
    std::function<void(const TableFolder&)> store;
    std::function<void()> check;
};

const std::vector<LimitCase>& limitCases() {
    static const std::vector<LimitCase> cases = {
        {"revive counter below the 64-bit minimum",
         [](const TableFolder& folder) {
             folder.writeSave("tb_user3.json", "-99999999999999999999999");
         },
         [] { EXPECT_EQ(MyUtil::getFuhuoNum(), INT_MIN); }},
        {"gold at the 64-bit maximum",
         [](const TableFolder& folder) {
             folder.writeSave("tb_user_info.json", R"({"goldNum":9223372036854775807})");
         },
         [] {
             // The balance is already at the maximum, so the credit is accepted but changes
             // nothing.
             EXPECT_TRUE(MyUtil::addUserGold(INT_MAX));
             EXPECT_EQ(MyUtil::getUserGold(), LLONG_MAX);
         }},
        {"gold at the 64-bit minimum",
         [](const TableFolder& folder) {
             folder.writeSave("tb_user_info.json", R"({"goldNum":-9223372036854775808})");
         },
         [] {
             // A negative balance reads as 0, and the credit counts from there: 0 + 1 gives 1.
             EXPECT_EQ(MyUtil::getUserGold(), 0);
             EXPECT_TRUE(MyUtil::addUserGold(1));
             EXPECT_EQ(MyUtil::getUserGold(), 1);
         }},
        {"owned fighter's top figures",
         [](const TableFolder& folder) {
             // The base row and the level-up row carry the same extremes, so adding them would
             // leave the int range upwards for chance and downwards for hpb.
             folder.writeTable("dic_fighter.json",
                               R"([{"fid":401,"ptype":4,"star":3,"chance":2147483647,)"
                               R"("hpb":-2147483648}])");
             folder.writeTable("dic_lv_up.json", R"([{"fid":401,"lv_up":10,"chance":2147483647,)"
                                                 R"("hpb":-2147483648}])");
             folder.writeSave("tb_fighter0.json", R"([{"fid":401,"star":2147483647,"ptype":4}])");
         },
         [] {
             MyUtil::updateUpLevelToTopByFid(401);
             const OwnedFighter& owned = *MyUtil::getEquipmentsList(false)->at(401);
             EXPECT_EQ(owned.chance, INT_MAX);
             EXPECT_EQ(owned.hpb, INT_MIN);
         }},
        {"plane upgrade sum",
         [](const TableFolder& folder) {
             folder.writeTable("dic_plane_up.json",
                               R"([{"fid":100,"lv":1,"attack":2147483647,"hp":2147483647,)"
                               R"("time":2147483647}])");
         },
         [] { EXPECT_EQ(MyUtil::getPlaneUpDataByIdAndLevel(100, 1), INT_MAX); }},
        {"skill level sums",
         [](const TableFolder& folder) {
             folder.writeTable("dic_skill_up.json",
                               R"([{"sid":1,"time":"1","number":"1",)"
                               R"("val":"2147483647;1;-2147483648;-2147483648"}])");
         },
         [] {
             // The values are running sums, clamped at each step: 2147483647, then +1 stays at
             // 2147483647, then -2147483648 gives -1, and a further -2147483648 would be
             // -2147483649 and stops at INT_MIN.
             EXPECT_EQ(MyUtil::getSkillUpModelBySid(1).val,
                       (std::vector<int>{INT_MAX, INT_MAX, -1, INT_MIN}));
         }},
        {"skill gold negated",
         [](const TableFolder& folder) {
             // Negating -2147483648 gives 2147483648, one more than an int holds, hence INT_MAX.
             folder.writeTable("dic_skill_gold_up.json", R"([{"gtype":2,"gold":-2147483648}])");
         },
         [] { EXPECT_EQ(MyUtil::getSkillUpFunction(), (std::vector<int>{INT_MAX})); }},
        {"weighted drop draw",
         [](const TableFolder& folder) {
             folder.writeTable("dic_pops.json",
                               R"([{"id":1,"ids":"7;8","doss":"-99999999999;100"}])");
         },
         [] { EXPECT_EQ(MyUtil::getPropTypeById(1), 7); }},
    };
    return cases;
}

class StoredNumberLimits : public ::testing::TestWithParam<size_t> {
  protected:
    TableFolder folder;
};

TEST_P(StoredNumberLimits, ClampToTheFieldsRange) {
    const LimitCase& c = limitCases()[GetParam()];
    // The generated test name holds just an index, so the trace tells which case failed.
    SCOPED_TRACE(c.name);
    c.store(folder);
    c.check();
}

INSTANTIATE_TEST_SUITE_P(EveryCase, StoredNumberLimits,
                         ::testing::Range<size_t>(0, limitCases().size()));

TEST(StoredCellLimits, NegatedOrFlippedFiguresClamp) {
    // The third figure is negated into y: 99999999999 is above the int range and stops at INT_MAX.
    EXPECT_EQ(JewelArrange::listFromCell("1,0,-99999999999").at(0).y, INT_MAX);
    rapidjson::Document row;
    row.Parse(R"({"wpid":1,"r":"-99999999999,1;1","xycf":"0,0,0,0,1","btA":""})");
    WuQiHz weapon;
    weapon.fillWeapon(row);
    EXPECT_EQ(weapon.rotateAngles, (std::vector<int>{INT_MAX}));
}

}  // namespace
