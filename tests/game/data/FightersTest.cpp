/*
 * Builds rows for the fighter, upgrade, gold, star and growth tables as JSON text, writes them to
 * a temporary table folder and checks the values MyUtil reads back. The cases pin down how
 * repeated keys, short lists and absent rows are answered, which differs from table to table. The
 * last test switches to the shipped tables and checks that they agree with one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

// Only fid, bLv and name vary. The other members are fixed, with a distinct value for nearly every
// number, so a reader that mixes up two columns is caught by the field checks.
std::string fighterRow(int fid, const std::string& bLv, const std::string& name = "N") {
    return R"({"fid":)" + std::to_string(fid) + R"(,"name":")" + name +
           R"(","img":7,"anin":"body_a","ptype":1,"element":2,"star":3,"atk":120,"hp":500,)"
           R"("bLv":")" +
           bLv +
           R"(","ftime":4,"chance":5,"hpb":6,"feature":"F","explain":"E &&","lgxy":"55;-20"})";
}

std::string upRow(int fid, int lv, int attack, int hp, int show, int time) {
    return R"({"fid":)" + std::to_string(fid) + R"(,"lv":)" + std::to_string(lv) + R"(,"attack":)" +
           std::to_string(attack) + R"(,"hp":)" + std::to_string(hp) + R"(,"show_value":)" +
           std::to_string(show) + R"(,"time":)" + std::to_string(time) + "}";
}

class FightersTest : public ::testing::Test {
  protected:
    TableFolder tables;
};

TEST_F(FightersTest, DictionaryRowsAndBarrageLists) {
    tables.writeTable("dic_fighter.json",
                      "[" + fighterRow(100, "1001") + "," + fighterRow(101, "1;2;3;4;5") + "," +
                          fighterRow(102, "7;;9") + "," + fighterRow(100, "3", "second") + "]");
    const FighterModel* first = MyUtil::getWPById(100);
    ASSERT_NE(first, nullptr);
    // The later row of a repeated fid wins; one value without ";" is no barrage list.
    EXPECT_EQ(first->name, "second");
    EXPECT_TRUE(first->bLv.empty());
    EXPECT_EQ(MyUtil::getWPById(101)->bLv, std::vector<int>({1, 2, 3, 4, 5}));
    // An empty piece counts as 0 and keeps its place, so "7;;9" still gives three values.
    EXPECT_EQ(MyUtil::getWPById(102)->bLv, std::vector<int>({7, 0, 9}));
    const FighterModel* fighter = MyUtil::getWPById(101);
    EXPECT_EQ(fighter->img, 7);
    EXPECT_EQ(fighter->anin, "body_a");
    EXPECT_EQ(fighter->ptype, 1);
    EXPECT_EQ(fighter->element, 2);
    EXPECT_EQ(fighter->star, 3);
    EXPECT_EQ(fighter->atk, 120);
    EXPECT_EQ(fighter->hp, 500);
    EXPECT_EQ(fighter->ftime, 4);
    EXPECT_EQ(fighter->chance, 5);
    EXPECT_EQ(fighter->hpb, 6);
    EXPECT_EQ(fighter->feature, "F");
    EXPECT_EQ(fighter->explain, "E &&");
    // The single cell "55;-20" is split into the two fields lgx and lgy.
    EXPECT_EQ(fighter->lgx, 55);
    EXPECT_EQ(fighter->lgy, -20);
    EXPECT_EQ(MyUtil::getWPById(999), nullptr);
    EXPECT_EQ(MyUtil::getWeapons()->size(), 3u);
}

TEST_F(FightersTest, UpgradeLookupsByFamily) {
    // Each row fills just one of attack, hp and time, so the expected value tells which column was
    // answered: 30 from attack, 60 from hp, 2 from time. The repeated row for fid 100, level 4
    // carries 99 to show up if it were taken by mistake.
    tables.writeTable("dic_plane_up.json",
                      "[" + upRow(100, 4, 30, 0, 31, 0) + "," + upRow(100, 4, 99, 0, 99, 0) + "," +
                          upRow(400, 2, 0, 60, 61, 0) + "," + upRow(500, 3, 0, 0, 3, 2) + "]");
    struct Case {
        int fid, lv, value, show;
    };
    // A variant maps to the hundred below it, so 103 reads the rows of 100 and 403 those of 400.
    // Level 5, family 700 and fid 99 have no row and give 0 for both lookups.
    const std::vector<Case> cases = {
        // Variants read their family's rows; the first row of a level counts.
        {100, 4, 30, 31}, {103, 4, 30, 31}, {403, 2, 60, 61}, {500, 3, 2, 3},
        {100, 5, 0, 0},   {700, 1, 0, 0},   {99, 4, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyUtil::getPlaneUpDataByIdAndLevel(c.fid, c.lv), c.value) << c.fid << "/" << c.lv;
        EXPECT_EQ(MyUtil::getPlaneUpShowDataByIdAndLevel(c.fid, c.lv), c.show)
            << c.fid << "/" << c.lv;
    }
}

TEST_F(FightersTest, GoldAndStarTables) {
    // Level 1 appears twice and the later row wins, giving 300. This is the opposite of the
    // upgrade table, where the first row of a level counts.
    tables.writeTable("dic_gold_up.json", R"([{"lv":1,"gold":250},{"lv":2,"gold":600},)"
                                          R"({"lv":1,"gold":300}])");
    tables.writeTable("dic_star_up.json", R"([{"starLv":1,"maxLv":5,"starVal":0},)"
                                          R"({"starLv":4,"maxLv":20,"starVal":60}])");
    EXPECT_EQ(MyUtil::getOpGoldlByLevel(1), 300);
    EXPECT_EQ(MyUtil::getOpGoldlByLevel(2), 600);
    EXPECT_EQ(MyUtil::getOpGoldlByLevel(3), 0);
    // Asked a second time because a miss must not change what the next lookup of the same level
    // returns.
    EXPECT_EQ(MyUtil::getOpGoldlByLevel(3), 0);
    EXPECT_EQ(MyUtil::getOpLevelByStar(4), 20);
    EXPECT_EQ(MyUtil::getOpNumberByStar(4), 60);
    EXPECT_EQ(MyUtil::getOpLevelByStar(2), 0);
    EXPECT_EQ(MyUtil::getOpNumberByStar(2), 0);
}

TEST_F(FightersTest, GrowthValues) {
    tables.writeTable("dic_fighter_growup.json",
                      R"([{"pid":100,"star":"2;3;1;2"},{"pid":200,"star":""},)"
                      R"({"pid":300,"star":"1"},{"pid":300,"star":"4"}])");
    // A growth cell without ";" still becomes a list of one value, unlike bLv, which stays empty.
    // An empty cell reads as the single value 0, and the later row for 300 replaces the earlier
    // one.
    const auto& growth = *MyUtil::getPlaneGrowUp();
    EXPECT_EQ(growth.at(100), std::vector<int>({2, 3, 1, 2}));
    EXPECT_EQ(growth.at(200), std::vector<int>({0}));
    EXPECT_EQ(growth.at(300), std::vector<int>({4}));
}

TEST_F(FightersTest, MissingTablesAnswerZeroOrNull) {
    EXPECT_EQ(MyUtil::getWPById(100), nullptr);
    EXPECT_EQ(MyUtil::getPlaneUpDataByIdAndLevel(100, 1), 0);
    EXPECT_EQ(MyUtil::getOpGoldlByLevel(1), 0);
    EXPECT_TRUE(MyUtil::getPlaneGrowUp()->empty());
}

TEST(ShippedFightersTest, DictionaryHoldsEveryPartWithItsTables) {
    TableFolder tables;
    // Comes after the TableFolder is made, so that the lookups below read the shipped tables
    // instead of the temporary folder.
    engine::FileUtils::getInstance()->setResourceRoot(PLAIN_CONTENT_DIR);
    for (int fid :
         {100, 101, 102, 103, 200, 201, 202, 203, 300, 301, 302, 303, 400, 401, 402, 403, 500}) {
        const FighterModel* fighter = MyUtil::getWPById(fid);
        ASSERT_NE(fighter, nullptr) << fid;
        EXPECT_EQ(fighter->ptype, fid / 100) << fid;
        // Parts 100 to 303 must list five barrages that exist in the barrage table. Families 4 and
        // 5 are left out of this check.
        if (fid / 100 <= 3) {
            EXPECT_EQ(fighter->bLv.size(), 5u) << fid;
            for (int barrage : fighter->bLv) {
                EXPECT_NE(MyUtil::getBarrageById(barrage), nullptr) << fid << " " << barrage;
            }
        }
        EXPECT_NE(MyUtil::getPlaneUpShowDataByIdAndLevel(fid, 2), 0) << fid;
        EXPECT_EQ(MyUtil::getPlaneGrowUp()->count(fid), 1u) << fid;
    }
    // Ties three tables together: the level cap a star allows must itself have a gold price and an
    // upgrade row, or a fighter could not be raised to its cap.
    for (int star = 1; star <= 4; ++star) {
        const int cap = MyUtil::getOpLevelByStar(star);
        EXPECT_GT(cap, 0);
        EXPECT_GT(MyUtil::getOpGoldlByLevel(cap), 0) << "gold up to level " << cap;
        EXPECT_NE(MyUtil::getPlaneUpShowDataByIdAndLevel(100, cap), 0);
    }
}

}  // namespace
