/*
 * Tests how MyUtil keeps the player's parts, both as live records looked up by fid and as rows of
 * a save file. A test starts from a dictionary of 17 parts, may write a save of its own, and then
 * asks for the list. That order matters, because the first request reads the save, or creates it
 * when there is none. Changes made through owned() stay in memory until a save call writes them,
 * so checks look at the records and at the file text. Parameterised cases cover damaged rows and
 * the id that getShowId picks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

namespace {

// The hundreds give the kind and the last digit the variant. The order runs through kinds 1 to 4
// for each variant in turn and ends with 500, so it is not ascending. The first save is written in
// this order, later ones by ascending fid.
const std::vector<int> kDefaultOrder = {100, 200, 300, 400, 101, 201, 301, 401, 102,
                                        202, 302, 402, 103, 203, 303, 403, 500};
const char kSave[] = "tb_fighter0.json";

// A dictionary of the 17 parts: armour gives its variant's element and bonus figures, fid 500 is
// element 5 with an eruption time.
std::string dictionary() {
    std::string rows;
    for (int fid : kDefaultOrder) {
        const int kind = fid / 100;
        // Armour counts its element from the last digit, so 403 gives 403 % 10 + 1 = 4. Kinds 1 to
        // 3 get element 0.
        const int element = kind == 4 ? fid % 10 + 1 : (kind == 5 ? 5 : 0);
        // The comma goes in front of each row but the first, as JSON allows none after the last.
        // Chance follows the variant too: 403 gives 403 % 10 + 2 = 5, a figure that later tests
        // expect.
        rows += (rows.empty() ? "" : ",") + std::string(R"({"fid":)") + std::to_string(fid) +
                R"(,"name":"P","img":1,"anin":"a","ptype":)" + std::to_string(kind) +
                R"(,"element":)" + std::to_string(element) +
                R"(,"star":3,"atk":1,"hp":1,"bLv":"0","ftime":)" +
                std::to_string(kind == 5 ? 5 : 0) + R"(,"chance":)" +
                std::to_string(kind == 4 ? fid % 10 + 2 : 0) + R"(,"hpb":)" +
                std::to_string(kind == 4 ? 10 : 0) + R"(,"feature":"","explain":"","lgxy":"0;0"})";
    }
    return "[" + rows + "]";
}

// Lists the fids in file order, duplicates included. Text that does not parse or is not an array
// gives an empty list, so the comparison fails with a readable message. Each row must have an
// integer fid.
std::vector<int> fidsOf(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    std::vector<int> fids;
    if (document.IsArray()) {
        for (const auto& row : document.GetArray()) {
            fids.push_back(row["fid"].GetInt());
        }
    }
    return fids;
}

class OwnedFightersTest : public ::testing::Test {
  protected:
    // The dictionary has to be on disk before the first MyUtil call, since new parts take their
    // bonus figures from it.
    void SetUp() override { tables.writeTable("dic_fighter.json", dictionary()); }

    // Hands out the live record, not a copy: what a test assigns here is what the next saveEqList
    // works on. A fid that is not held makes at() throw.
    OwnedFighter& owned(int fid) { return *MyUtil::getEquipmentsList(false)->at(fid); }

    TableFolder tables;
};

TEST_F(OwnedFightersTest, FirstRunWritesTheSeventeenDefaultRows) {
    // Only a missing save leads to the default rows, so this is checked before the list is
    // requested.
    ASSERT_FALSE(tables.hasSave(kSave));
    EXPECT_EQ(MyUtil::getEquipmentsList(true)->size(), 17u);
    const std::string text = tables.readSave(kSave);
    EXPECT_EQ(fidsOf(text), kDefaultOrder);
    // A search limited to position 0 is a "starts with" test. It pins the exact key order and the
    // step from fid 100 to 200.
    EXPECT_EQ(text.rfind(R"([{"fid":100,"star":1,"isEquip":0,"ptype":1,"curLv":1,"ftime":0,)"
                         R"("chance":0,"hpb":0},{"fid":200,)",
                         0),
              0u)
        << text;
    // Star is 1 although the dictionary row says 3: a default part takes only its ftime, chance
    // and hpb from the dictionary.
    EXPECT_NE(text.find(R"({"fid":403,"star":1,"isEquip":0,"ptype":4,"curLv":1,"ftime":0,)"
                        R"("chance":5,"hpb":10})"),
              std::string::npos);
    // The closing bracket in the pattern proves that 500 is the last row.
    EXPECT_NE(text.find(R"({"fid":500,"star":1,"isEquip":0,"ptype":5,"curLv":1,"ftime":5,)"
                        R"("chance":0,"hpb":0}])"),
              std::string::npos);
    for (int fid : kDefaultOrder) {
        EXPECT_TRUE(MyUtil::isExitFighterById(fid)) << fid;
        EXPECT_EQ(owned(fid).curLv, 1);
        EXPECT_EQ(owned(fid).star, 1);
    }
    EXPECT_FALSE(MyUtil::isExitFighterById(104));
    EXPECT_EQ(MyUtil::getEquipmentById(104), nullptr);
    // None of the default parts is equipped, so each of the four slots reads -1.
    EXPECT_EQ(MyUtil::getMyPlaneInfo(), std::vector<int>({-1, -1, -1, -1}));
}

TEST_F(OwnedFightersTest, SavingBringsEachKindToItsBestLevel) {
    // Only one part of kind 1 is raised. The save then lifts 101, 102 and 103 to the same level 5
    // and leaves the other kinds at 1.
    owned(100).curLv = 5;
    MyUtil::saveEqList();
    for (int fid : {100, 101, 102, 103}) {
        EXPECT_EQ(owned(fid).curLv, 5) << fid;
    }
    EXPECT_EQ(owned(200).curLv, 1);
    // Lowering a single part does not last: its kind still has parts at level 5, so the next save
    // brings 102 back from 2 to 5.
    owned(102).curLv = 2;
    MyUtil::saveEqList();
    EXPECT_EQ(owned(102).curLv, 5);

    const std::string text = tables.readSave(kSave);
    // saveEqList writes by ascending fid, unlike the first save, so the expected list is sorted.
    std::vector<int> ascending = kDefaultOrder;
    std::sort(ascending.begin(), ascending.end());
    EXPECT_EQ(fidsOf(text), ascending);
    rapidjson::Document document;
    document.Parse(text.c_str());
    for (const auto& row : document.GetArray()) {
        EXPECT_EQ(row["curLv"].GetInt(), row["fid"].GetInt() / 100 == 1 ? 5 : 1);
    }
}

TEST_F(OwnedFightersTest, SavingSwitchesOnSkillsEarnedByVariants) {
    tables.writeTable("dic_skill.json",
                      R"([{"sid":100,"img":1,"sname":"a","stype":1,"atk":0,"special":0,"anin":"",)"
                      R"("explain":""},{"sid":101,"img":1,"sname":"b","stype":4,"atk":0,)"
                      R"("special":0,"anin":"","explain":""},{"sid":102,"img":1,"sname":"c",)"
                      R"("stype":5,"atk":0,"special":0,"anin":"","explain":""},{"sid":250,)"
                      R"("img":1,"sname":"d","stype":1,"atk":0,"special":0,"anin":"",)"
                      R"("explain":""},{"sid":103,"img":1,"sname":"e","stype":2,"atk":0,)"
                      R"("special":0,"anin":"","explain":""}])");
    // The skills start at state 0 so that a switch to 1 shows. Without this save, the default
    // skills would already begin at state 1.
    tables.writeSave("tb_user_skill.json",
                     R"([{"sid":100,"lv":1,"state":0,"times":1},{"sid":101,"lv":1,"state":0,)"
                     R"("times":1},{"sid":102,"lv":1,"state":0,"times":1},{"sid":250,"lv":1,)"
                     R"("state":0,"times":1},{"sid":103,"lv":1,"state":2,"times":1}])");
    MyUtil::saveEqList();
    std::vector<int> states;
    for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
        states.push_back(skill.state);
    }
    // stype 1 and 4 have four parts each; no part ends in 4 (stype 5); sid 250 is too high.
    EXPECT_EQ(states, std::vector<int>({1, 1, 0, 0, 2}));
}

TEST_F(OwnedFightersTest, DamagedFileIsKeptAsideAndDefaultsStandIn) {
    // The text breaks off inside its only row. Nothing of that row is salvaged: part 100 comes
    // back with star 1, not 4.
    const std::string damaged = R"([{"fid":100,"star":4,"isEquip":1,"ptype":1,"cur)";
    tables.writeSave(kSave, damaged);
    EXPECT_EQ(MyUtil::getEquipmentsList(false)->size(), 17u);
    EXPECT_EQ(owned(100).star, 1);
    EXPECT_EQ(tables.readSave(std::string(kSave) + ".bad"), damaged);
    MyUtil::saveEqList();
    EXPECT_EQ(fidsOf(tables.readSave(kSave)).size(), 17u);
}

// One damaged row for fid 100, with the level and star that it must read as.
struct DamagedPieceCase {
    const char* row;
    int level;
    int star;
};

// Readable in test names and failures.
void PrintTo(const DamagedPieceCase& c, std::ostream* out) {
    *out << c.row;
}

class DamagedPieceTest : public OwnedFightersTest,
                         public ::testing::WithParamInterface<DamagedPieceCase> {};

// A level or a star rank that is missing or not a number reads as a new part's, the other values
// of the row stay, and the file is kept aside before the next save replaces it.
TEST_P(DamagedPieceTest, ReadsAsANewPartsValueAndTheFileIsKept) {
    // A sound row comes first, to show that the damage next to it does not spread: part 200 keeps
    // level 6.
    const std::string text =
        std::string(R"([{"fid":200,"curLv":6,"star":2,"isEquip":1},)") + GetParam().row + "]";
    tables.writeSave(kSave, text);
    // This is the first request for the list, so the save is read and kept aside here.
    const OwnedFighter& body = owned(100);
    EXPECT_EQ(body.curLv, GetParam().level);
    EXPECT_EQ(body.star, GetParam().star);
    EXPECT_EQ(body.isEquip, 1);
    EXPECT_EQ(owned(200).curLv, 6);
    EXPECT_EQ(tables.readSave(std::string(kSave) + ".bad"), text);
    MyUtil::saveEqList();
    // The kept copy still holds the damaged text after the save, and no second copy appears: one
    // damaged file is kept once.
    EXPECT_EQ(tables.readSave(std::string(kSave) + ".bad"), text);
    EXPECT_FALSE(tables.hasSave(std::string(kSave) + ".bad.1"));
}

// The first two rows lack a value and the other three hold one of the wrong type. The string "4"
// is not converted, so that level reads 1 while star 3 from the same row stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedPieceTest,
    ::testing::Values(DamagedPieceCase{R"({"fid":100,"star":3,"isEquip":1})", 1, 3},
                      DamagedPieceCase{R"({"fid":100,"curLv":4,"isEquip":1})", 4, 1},
                      DamagedPieceCase{R"({"fid":100,"curLv":"4","star":3,"isEquip":1})", 1, 3},
                      DamagedPieceCase{R"({"fid":100,"curLv":4,"star":null,"isEquip":1})", 4, 1},
                      DamagedPieceCase{R"({"fid":100,"curLv":[4],"star":{},"isEquip":1})", 1, 1}));

TEST_F(OwnedFightersTest, AWholeFileIsNotKeptAside) {
    // Star 0 is a number, so it stays 0 and does not become 1. The row also lacks ptype, chance
    // and others, which does not count as damage.
    tables.writeSave(kSave, R"([{"fid":100,"curLv":4,"star":0,"isEquip":1}])");
    EXPECT_EQ(owned(100).curLv, 4);
    EXPECT_EQ(owned(100).star, 0);
    EXPECT_FALSE(tables.hasSave(std::string(kSave) + ".bad"));
}

TEST_F(OwnedFightersTest, RowsAreReadByNameAndTheLastOfAFidWins) {
    // Three rows hold two fids. The row of 200 has its keys in another order, with hpb before fid,
    // so a reader that goes by position would fail.
    tables.writeSave(kSave, R"([{"fid":100,"curLv":2,"star":1},{"hpb":3,"fid":200,"isEquip":1,)"
                            R"("ptype":2,"curLv":4,"star":2,"ftime":1,"chance":2},)"
                            R"({"fid":100,"curLv":7,"star":3,"isEquip":1,"ptype":1}])");
    ASSERT_EQ(MyUtil::getEquipmentsList(false)->size(), 2u);
    const OwnedFighter& body = owned(100);
    EXPECT_EQ(body.curLv, 7);
    EXPECT_EQ(body.star, 3);
    EXPECT_EQ(body.hpb, 0);
    const OwnedFighter& wing = owned(200);
    EXPECT_EQ(wing.isEquip, 1);
    EXPECT_EQ(wing.ftime, 1);
    EXPECT_EQ(wing.chance, 2);
    EXPECT_EQ(wing.hpb, 3);
    // The slots go by kind: body 100, wing 200, and -1 for the two kinds with nothing equipped.
    // Part 100 counts as equipped only through its last row.
    EXPECT_EQ(MyUtil::getMyPlaneInfo(), std::vector<int>({100, 200, -1, -1}));
}

TEST_F(OwnedFightersTest, AddingAPart) {
    const std::string text = R"([{"fid":100,"curLv":3,"star":1,"ptype":1}])";
    tables.writeSave(kSave, text);
    MyUtil::saveEqById(100);
    // A part already held causes no write. The text would change otherwise, because rows that
    // MyUtil writes also carry isEquip and the bonus figures.
    EXPECT_EQ(tables.readSave(kSave), text);

    MyUtil::saveEqById(403);
    const OwnedFighter& armour = owned(403);
    // An added part takes the dictionary's star, 3, where a default part starts at 1.
    EXPECT_EQ(armour.star, 3);
    EXPECT_EQ(armour.curLv, 1);
    EXPECT_EQ(armour.ptype, 4);
    EXPECT_EQ(armour.chance, 5);
    EXPECT_EQ(armour.hpb, 10);
    EXPECT_EQ(fidsOf(tables.readSave(kSave)), std::vector<int>({100, 403}));
    // The lookup by element lists parts that are not held: 403, of element 4, is owned and left
    // out, while 402, of element 3, is still to be had.
    EXPECT_EQ(MyUtil::getFighterVectorByElementId(4), std::vector<int>());
    EXPECT_EQ(MyUtil::getFighterVectorByElementId(3), std::vector<int>({402}));
}

TEST_F(OwnedFightersTest, TopLevelRecomputesTheBonusFigures) {
    // The only star row is for starLv 4 while the part has star 2, so the top level of 20 does not
    // depend on the part's own star.
    tables.writeTable("dic_star_up.json", R"([{"starLv":4,"maxLv":20,"starVal":60}])");
    tables.writeTable("dic_lv_up.json",
                      R"([{"fid":401,"lv_up":10,"chance":1,"hpb":2,"sx_up":"1;2;3;4"}])");
    tables.writeSave(kSave, R"([{"fid":401,"curLv":3,"star":2,"ptype":4}])");
    MyUtil::updateUpLevelToTopByFid(401);
    const OwnedFighter& armour = owned(401);
    EXPECT_EQ(armour.curLv, 20);
    // Level 20 with one step per 10 levels gives two steps. The base 3 is the dictionary's chance
    // for 401, as the save row has none, and each step adds 1, giving 5. By the same steps hpb
    // becomes 14.
    EXPECT_EQ(armour.chance, 3 + 2 * 1);
    EXPECT_EQ(armour.hpb, 10 + 2 * 2);
    EXPECT_NE(tables.readSave(kSave).find(R"("curLv":20)"), std::string::npos);
}

struct ShowIdCase {
    // Also becomes part of the test's name, so it may hold only letters and digits and has to be
    // unique.
    const char* name;
    std::string save;
    bool flag;
    // The result when the coin comes up non-zero, and when it comes up 0.
    int heads;
    int tails;
};

// Readable in test names and failures.
void PrintTo(const ShowIdCase& c, std::ostream* out) {
    *out << c.name;
}

class ShowIdTest : public OwnedFightersTest, public ::testing::WithParamInterface<ShowIdCase> {};

// With neither element owned, the coin picks 5 or 1. With one owned, the result is the other
// element whatever the coin says. With both, it is 1000, or 100 when the flag is set and the coin
// is non-zero.
TEST_P(ShowIdTest, ChoosesByOwnedElements) {
    const ShowIdCase& c = GetParam();
    tables.writeSave(kSave, c.save);
    // Loads the list ahead of the loop, so that the draw inside getShowId comes straight after its
    // seed.
    MyUtil::getEquipmentsList(false);
    // Several seeds, so that both sides of the coin come up.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::srand(seed);
        // The factor is about 1 / 2^31, so with a 31-bit rand() the product runs from 0 to 2: a
        // draw of 2^30 gives 1 and a draw of 2^29 gives 0.5, cut to 0. The largest draws round up
        // to 2, hence the test against 0 and not for 1.
        const bool heads =
            static_cast<int>(static_cast<float>(std::rand()) * 4.656613e-10f * 2.0f) != 0;
        // Seeding again makes getShowId meet the very draw that was just predicted.
        std::srand(seed);
        EXPECT_EQ(MyUtil::getShowId(c.flag), heads ? c.heads : c.tails) << "seed " << seed;
    }
}

// Element 1 is armour 400, element 5 the part 500.
INSTANTIATE_TEST_SUITE_P(
    Elements, ShowIdTest,
    ::testing::Values(ShowIdCase{"Neither", R"([{"fid":100}])", false, 5, 1},
                      ShowIdCase{"BothWithFlag", R"([{"fid":400},{"fid":500}])", true, 100, 1000},
                      ShowIdCase{"BothWithoutFlag", R"([{"fid":400},{"fid":500}])", false, 1000,
                                 1000},
                      ShowIdCase{"ElementOneOnly", R"([{"fid":400}])", true, 5, 5},
                      ShowIdCase{"ElementFiveOnly", R"([{"fid":500}])", true, 1, 1}),
    [](const ::testing::TestParamInfo<ShowIdCase>& info) { return std::string(info.param.name); });

}  // namespace
