/*
 * Checks the achievement functions of MyUtil against two JSON files in a TableFolder:
 * dic_honor.json with the tier definitions and tb_honor.json with the saved progress. A record
 * joins a progress row to a tier of the same type, with show as the tier's place counted from 0.
 * getAchievementVector leaves out progress that has no tier, while getAchievementVector2 keeps it
 * with empty tier fields. Tests rewrite the files between calls and expect the next call to see
 * the new contents. Results are mostly compared as whole text, so the order of rows and keys
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

// The exact text written when no save exists: types 1 to 8 in order, with every value at zero.
const char* const kDefaultProgress =
    R"([{"type":1,"num":0,"show":0,"state":0},{"type":2,"num":0,"show":0,"state":0},)"
    R"({"type":3,"num":0,"show":0,"state":0},{"type":4,"num":0,"show":0,"state":0},)"
    R"({"type":5,"num":0,"show":0,"state":0},{"type":6,"num":0,"show":0,"state":0},)"
    R"({"type":7,"num":0,"show":0,"state":0},{"type":8,"num":0,"show":0,"state":0}])";

// Gold is twice the id and the name is t with the id, so a joined record can be traced to its row:
// id 101 gives 202 and t101. The pid and num1 cells are text holding lists parted by semicolons.
std::string tier(int id, int type, int num, const char* pid = "", const char* num1 = "") {
    return "{\"id\":" + std::to_string(id) + ",\"type\":" + std::to_string(type) +
           ",\"num\":" + std::to_string(num) + ",\"name\":\"t" + std::to_string(id) +
           "\",\"info\":\"i\",\"gold\":" + std::to_string(id * 2) + ",\"pid\":\"" + pid +
           "\",\"num1\":\"" + num1 + "\",\"sid\":\"\",\"num2\":\"\"}";
}

// The keys stand in the order in which MyUtil saves them, because this text is also what saved
// files are compared with.
std::string progressRow(int type, int num, int show, int state) {
    return "{\"type\":" + std::to_string(type) + ",\"num\":" + std::to_string(num) +
           ",\"show\":" + std::to_string(show) + ",\"state\":" + std::to_string(state) + "}";
}

std::string array(const std::vector<std::string>& rows) {
    std::string text = "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        text += (i > 0 ? "," : "") + rows[i];
    }
    return text + "]";
}

// Keeps the order of the records, so a test that does not care about display order has to sort the
// result.
std::vector<int> idsOf(const std::vector<AchievementModel>& records) {
    std::vector<int> ids;
    for (const AchievementModel& r : records) {
        ids.push_back(r.id);
    }
    return ids;
}

std::vector<int> typesOf(const std::vector<AchievementModel>& records) {
    std::vector<int> types;
    for (const AchievementModel& r : records) {
        types.push_back(r.type);
    }
    return types;
}

class Achievements : public ::testing::Test {
  protected:
    // Only definitions are written, so a test that adds no progress of its own starts without a
    // save. Type 4 has 401 before 400, yet 400 is expected as its tier zero: the place within a
    // type does not come from the order in the file.
    void SetUp() override {
        folder.writeTable(
            "dic_honor.json",
            array({tier(100, 1, 1), tier(101, 1, 10), tier(200, 2, 5), tier(300, 3, 1000),
                   tier(301, 3, 10000), tier(401, 4, 3), tier(400, 4, 1)}));
    }

    TableFolder folder;
};

TEST_F(Achievements, FirstUseWritesTheDefaultAndListsEveryTierZero) {
    // This one call both writes the defaults and joins them. Four of the eight default types have
    // tiers here, which is why the full list below is longer.
    const std::vector<AchievementModel> records = MyUtil::getAchievementVector();
    EXPECT_EQ(folder.readSave("tb_honor.json"), kDefaultProgress);
    std::vector<int> ids = idsOf(records);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{100, 200, 300, 400}));
    for (const AchievementModel& r : records) {
        EXPECT_EQ(r.progressPercent(), 0);
        // The ids are chosen so that the hundreds give the type: 300 belongs to type 3.
        EXPECT_EQ(r.id / 100, r.type);
    }
    EXPECT_EQ(MyUtil::getAchievementVector2().size(), 8u);
}

TEST_F(Achievements, JoinedRecordCarriesTheTierAndTheProgress) {
    folder.writeTable("dic_honor.json",
                      array({tier(100, 1, 1), tier(101, 1, 10, "101;0;102", "1;2;3")}));
    // With show 1 the second tier of type 1 is picked, so 4 of 10 makes 40 percent. The 0 in the
    // middle of its pid cell is dropped, leaving 101 and 102.
    folder.writeSave("tb_honor.json", array({progressRow(1, 4, 1, 0)}));
    const std::vector<AchievementModel> records = MyUtil::getAchievementVector();
    ASSERT_EQ(records.size(), 1u);
    const AchievementModel& r = records[0];
    EXPECT_EQ(r.id, 101);
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.target, 10);
    EXPECT_EQ(r.name, "t101");
    EXPECT_EQ(r.info, "i");
    EXPECT_EQ(r.gold, 202);
    EXPECT_EQ(r.pid, (std::vector<int>{101, 102}));
    EXPECT_EQ(r.num1, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(r.sid.empty());
    EXPECT_EQ(r.num, 4);
    EXPECT_EQ(r.show, 1);
    EXPECT_EQ(r.progressPercent(), 40);
}

TEST_F(Achievements, ZeroAndEmptyRewardCellsGiveEmptyLists) {
    // Each part is read as a leading number: a blank before it and letters after it are ignored,
    // so 7x gives 7. A part without digits is dropped just as 0 is.
    folder.writeTable("dic_honor.json", array({tier(100, 1, 1, "0", " 7x;-2;abc")}));
    folder.writeSave("tb_honor.json", array({progressRow(1, 0, 0, 0)}));
    const AchievementModel r = MyUtil::getAchievementVector().at(0);
    EXPECT_TRUE(r.pid.empty());
    EXPECT_EQ(r.num1, (std::vector<int>{7, -2}));
}

struct CounterCase {
    int type;
    int stored;
    int value;
    int expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// CounterCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << "type " << c.type << " " << c.stored << " + " << c.value;
}

// Does not build on the Achievements fixture, so each case makes its own folder, with no tier
// definitions in it.
class AchievementCounter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(AchievementCounter, BestScoreKeepsTheMaximumOthersAdd) {
    const CounterCase& c = GetParam();
    TableFolder folder;
    // The second row has another type, 2 when the case is about type 1 and otherwise 1, and its 9
    // must come through unchanged.
    folder.writeSave("tb_honor.json", array({progressRow(c.type, c.stored, 0, 0),
                                             progressRow(c.type == 1 ? 2 : 1, 9, 0, 0)}));
    MyUtil::addAchievementValueByType(c.type, c.value);
    EXPECT_EQ(folder.readSave("tb_honor.json"), array({progressRow(c.type, c.expected, 0, 0),
                                                       progressRow(c.type == 1 ? 2 : 1, 9, 0, 0)}));
}

// Type 6 keeps the larger value: 100 with 150 gives 150, with 50 or -5 it stays 100. The other
// types add, negative values too, so 5 with -2 gives 3. A sum beyond the int range stops at the
// maximum: 2147483600 with 100 gives 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, AchievementCounter,
                         ::testing::Values(CounterCase{6, 100, 50, 100},
                                           CounterCase{6, 100, 150, 150},
                                           CounterCase{6, 100, -5, 100}, CounterCase{1, 5, 0, 5},
                                           CounterCase{1, 5, -2, 3},
                                           CounterCase{3, 500, 1500, 2000},
                                           CounterCase{8, 2147483600, 100, 2147483647}));

TEST_F(Achievements, EveryRowOfTheTypeCountsAndTheFileKeepsItsOrder) {
    folder.writeSave("tb_honor.json", array({progressRow(3, 1, 0, 0), progressRow(1, 0, 0, 0),
                                             progressRow(3, 2, 1, 1)}));
    // Both rows of type 3 gain 10, from 1 to 11 and from 2 to 12, whatever their show and state
    // are.
    MyUtil::addAchievementValueByType(3, 10);
    EXPECT_EQ(folder.readSave("tb_honor.json"),
              array({progressRow(3, 11, 0, 0), progressRow(1, 0, 0, 0), progressRow(3, 12, 1, 1)}));
}

// Reports keep their buffers from one to the next, yet each reads the file afresh, whatever its
// size.
TEST_F(Achievements, EachReportReadsTheFileAfreshWhateverItsSize) {
    std::vector<std::string> stored;
    std::vector<std::string> counted;
    for (int i = 0; i < 400; ++i) {
        stored.push_back(progressRow(1, i, 0, 0));
        counted.push_back(progressRow(1, i + 1, 0, 0));
    }
    folder.writeSave("tb_honor.json", array(stored));
    MyUtil::addAchievementValueByType(1, 1);
    EXPECT_EQ(folder.readSave("tb_honor.json"), array(counted));
    // One short row straight after 400 shows that nothing of the longer text is left over in the
    // buffers, neither in what is read nor in what is written.
    folder.writeSave("tb_honor.json", array({progressRow(2, 5, 0, 0)}));
    MyUtil::addAchievementValueByType(2, 1);
    EXPECT_EQ(folder.readSave("tb_honor.json"), array({progressRow(2, 6, 0, 0)}));
}

TEST_F(Achievements, ReportOfATypeWithoutARowRewritesTheFileUnchanged) {
    // There is no save yet, so the report first creates the defaults; none of them has type 9, and
    // nothing is added for it.
    MyUtil::addAchievementValueByType(9, 1);
    EXPECT_EQ(folder.readSave("tb_honor.json"), kDefaultProgress);
}

TEST_F(Achievements, EmptyProgressGivesEmptyListsAndStaysEmpty) {
    // An empty array is valid progress, unlike a damaged file: no defaults replace it and no copy
    // is put aside as .bad.
    folder.writeSave("tb_honor.json", "[]");
    EXPECT_TRUE(MyUtil::getAchievementVector().empty());
    EXPECT_TRUE(MyUtil::getAchievementVector2().empty());
    MyUtil::addAchievementValueByType(1, 1);
    EXPECT_EQ(folder.readSave("tb_honor.json"), "[]");
    MyUtil::saveAchievementModel({});
    EXPECT_EQ(folder.readSave("tb_honor.json"), "[]");
    EXPECT_FALSE(folder.hasSave("tb_honor.json.bad"));
}

TEST_F(Achievements, DamagedProgressIsKeptAsideThenStartsAgainAsOnAMissingFile) {
    // Reading without a save first records what a fresh start looks like, which the damaged file
    // must lead to as well.
    const std::vector<int> freshTypes = typesOf(MyUtil::getAchievementVector2());
    const std::string defaults = folder.readSave("tb_honor.json");
    ASSERT_FALSE(freshTypes.empty());
    // The text breaks off inside its first row, so it cannot be parsed. It has to survive
    // unchanged in the .bad file.
    folder.writeSave("tb_honor.json", R"([{"type":1,"num":40)");
    EXPECT_EQ(typesOf(MyUtil::getAchievementVector2()), freshTypes);
    EXPECT_EQ(folder.readSave("tb_honor.json"), defaults);
    EXPECT_EQ(folder.readSave("tb_honor.json.bad"), R"([{"type":1,"num":40)");
    MyUtil::addAchievementValueByType(1, 1);
    // Counting restarts from 0, so the report gives 1 and not 41. Searching backwards from
    // position 0 matches only at the very start of the text.
    EXPECT_EQ(folder.readSave("tb_honor.json").rfind(R"([{"type":1,"num":1,)", 0), 0u);
    EXPECT_EQ(MyUtil::getAchievementVector2().size(), freshTypes.size());
}

TEST_F(Achievements, ChainPastItsLastTierIsOnlyInTheFullList) {
    // Type 1 has two tiers, at places 0 and 1, so show 2 points past the last one.
    folder.writeSave("tb_honor.json", array({progressRow(1, 20, 2, 0), progressRow(2, 1, 0, 0)}));
    EXPECT_EQ(typesOf(MyUtil::getAchievementVector()), (std::vector<int>{2}));
    const std::vector<AchievementModel> all = MyUtil::getAchievementVector2();
    ASSERT_EQ(all.size(), 2u);
    // The record is looked up by type, so the test does not rely on the order of the full list.
    const AchievementModel& bare = all[0].type == 1 ? all[0] : all[1];
    EXPECT_EQ(bare.id, 0);
    EXPECT_EQ(bare.target, 0);
    EXPECT_EQ(bare.gold, 0);
    EXPECT_TRUE(bare.name.empty() && bare.info.empty() && bare.pid.empty() && bare.num1.empty());
    EXPECT_EQ(bare.num, 20);
    EXPECT_EQ(bare.show, 2);
}

TEST_F(Achievements, DefinitionsOutOfTypeOrderAreNotJoined) {
    // Definitions have to stand in rising type order to be found: with type 2 first, type 1 gets
    // no tier and only 200 comes out.
    folder.writeTable("dic_honor.json", array({tier(200, 2, 5), tier(100, 1, 1)}));
    folder.writeSave("tb_honor.json", array({progressRow(1, 0, 0, 0), progressRow(2, 0, 0, 0)}));
    EXPECT_EQ(idsOf(MyUtil::getAchievementVector()), (std::vector<int>{200}));
}

TEST_F(Achievements, ProgressRowsAreJoinedInTypeOrder) {
    // Progress saved as 3, 1, 2 is still joined in full, unlike definitions out of order. Type 3
    // has show 1 and so gets 301.
    folder.writeSave("tb_honor.json", array({progressRow(3, 0, 1, 0), progressRow(1, 0, 0, 0),
                                             progressRow(2, 0, 0, 0)}));
    std::vector<int> ids = idsOf(MyUtil::getAchievementVector());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{100, 200, 301}));
}

TEST_F(Achievements, DisplayOrderPutsOpenChainsFirstMostAdvancedFirst) {
    // State 1 puts type 1 last although it stands at 100 percent. The others follow by falling
    // percentage: type 3 capped at 100, type 4 with 4 of 10 at 40, type 2 at 0.
    folder.writeSave("tb_honor.json",
                     array({progressRow(1, 1, 0, 1), progressRow(2, 0, 0, 0),
                            progressRow(3, 999999999, 0, 0), progressRow(4, 4, 1, 0)}));
    folder.writeTable("dic_honor.json", array({tier(100, 1, 1), tier(200, 2, 5), tier(300, 3, 1000),
                                               tier(400, 4, 1), tier(401, 4, 10)}));
    const std::vector<AchievementModel> records = MyUtil::getAchievementVector();
    EXPECT_EQ(typesOf(records), (std::vector<int>{3, 4, 2, 1}));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].progressPercent(), 100);
    EXPECT_EQ(records[1].progressPercent(), 40);
    EXPECT_EQ(records[2].progressPercent(), 0);
    EXPECT_EQ(records[3].progressPercent(), 100);
}

TEST_F(Achievements, CompletedChainComesAfterAnOpenChainAtZero) {
    // State weighs more than percentage in both lists: type 1, with 50 of 10 and state 1, still
    // comes after type 2 at zero.
    folder.writeSave("tb_honor.json", array({progressRow(1, 50, 1, 1), progressRow(2, 0, 0, 0)}));
    EXPECT_EQ(typesOf(MyUtil::getAchievementVector()), (std::vector<int>{2, 1}));
    EXPECT_EQ(typesOf(MyUtil::getAchievementVector2()), (std::vector<int>{2, 1}));
}

// 2 of 3 is 66.67 percent and is cut to 66. The largest int times 100 does not fit an int, yet the
// result must be 100. A target of 0, as a record without a tier has, gives 100 even when num is 0
// too.
TEST(AchievementPercent, IsTruncatedCappedAndSafeForAZeroTarget) {
    AchievementModel r;
    r.num = 2;
    r.target = 3;
    EXPECT_EQ(r.progressPercent(), 66);
    r.num = 2147483647;
    r.target = 1;
    EXPECT_EQ(r.progressPercent(), 100);
    r.num = 5;
    r.target = 0;
    EXPECT_EQ(r.progressPercent(), 100);
    r.num = 0;
    EXPECT_EQ(r.progressPercent(), 100);
}

TEST_F(Achievements, SavedRecordsKeepTheirOrderAndOnlyTheProgressFields) {
    std::vector<AchievementModel> records = MyUtil::getAchievementVector2();
    ASSERT_FALSE(records.empty());
    // Eight default records are cut to two, and the saved file then holds just these two: saving
    // replaces the rows and does not merge them with the old ones.
    records.resize(2);
    records[0].type = 5;
    records[0].num = 7;
    records[0].show = 1;
    records[0].state = 1;
    // Set to show that tier fields are not saved. Type 5 standing before type 2 likewise shows
    // that saving does not sort.
    records[0].target = 123;
    records[1].type = 2;
    MyUtil::saveAchievementModel(records);
    EXPECT_EQ(folder.readSave("tb_honor.json"),
              array({progressRow(5, 7, 1, 1),
                     progressRow(2, records[1].num, records[1].show, records[1].state)}));
}

TEST_F(Achievements, TierCountIsTheNumberOfRowsOfTheType) {
    // Counts rows of the definitions, not of the progress: type 8 has a default progress row but
    // no tier, which gives 0.
    EXPECT_EQ(MyUtil::getAchievementCountByType(1), 2);
    EXPECT_EQ(MyUtil::getAchievementCountByType(4), 2);
    EXPECT_EQ(MyUtil::getAchievementCountByType(8), 0);
}

TEST(AchievementsWithoutDefinitions, GiveNoTiersButTheBareProgress) {
    // No dic_honor.json is written, so nothing can be joined, but the eight default progress rows
    // are still created and listed.
    TableFolder folder;
    EXPECT_TRUE(MyUtil::getAchievementVector().empty());
    EXPECT_EQ(MyUtil::getAchievementVector2().size(), 8u);
    EXPECT_EQ(MyUtil::getAchievementCountByType(1), 0);
}

TEST(AchievementsScrambled, DefaultIsWrittenScrambledAndReadsBack) {
    TableFolder folder;
    // Set before the first use, so that the defaults already go out scrambled. The report and the
    // read after it both have to undo that for type 2 to arrive at 3.
    MyUtil::isEncoding = true;
    MyUtil::addAchievementValueByType(2, 3);
    const std::vector<AchievementModel> all = MyUtil::getAchievementVector2();
    ASSERT_EQ(all.size(), 8u);
    for (const AchievementModel& r : all) {
        EXPECT_EQ(r.num, r.type == 2 ? 3 : 0);
    }
    // Plain progress is a JSON array and would begin with this bracket.
    EXPECT_NE(folder.readSave("tb_honor.json").front(), '[');
}

}  // namespace
