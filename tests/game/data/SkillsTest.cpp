/*
 * Tests the skill dictionary, the player's skill save, the three loadout slots and the upgrade
 * tables. The fixture writes the dictionary first, because rows of the save are matched against
 * it. Reading a missing save creates it with defaults, and later readings and spends go back to
 * the file. The tests can therefore change the file between two calls and compare its exact text
 * afterwards. Damaged saves are replaced in memory by fresh values and kept aside under a .bad
 * name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

// Sid 104 appears twice with different values, to show which row wins.
const char* const kSkills = R"([
 {"sid":100,"img":100,"sname":"Thunder","stype":1,"atk":500,"special":0,"anin":"a100","explain":"x"},
 {"sid":101,"img":101,"sname":"Guardians","stype":1,"atk":0,"special":3,"anin":"a101","explain":"y"},
 {"sid":102,"img":102,"sname":"Barrier","stype":2,"atk":0,"special":5,"anin":"a102","explain":"z"},
 {"sid":103,"img":103,"sname":"Nova","stype":2,"atk":800,"special":0,"anin":"a103","explain":"w"},
 {"sid":104,"img":104,"sname":"Old","stype":3,"atk":1,"special":1,"anin":"","explain":""},
 {"sid":104,"img":14,"sname":"Overdrive","stype":3,"atk":200,"special":10,"anin":"a104","explain":"v"}
])";

// Holds one row for each sid of the dictionary, in ascending order, at level 1 and state 1 with
// one use. The keys must come in exactly this order, since the text is compared as a whole.
const char* const kDefaultSkillFile =
    R"([{"sid":100,"lv":1,"state":1,"times":1},{"sid":101,"lv":1,"state":1,"times":1},)"
    R"({"sid":102,"lv":1,"state":1,"times":1},{"sid":103,"lv":1,"state":1,"times":1},)"
    R"({"sid":104,"lv":1,"state":1,"times":1}])";

// The four values that the save stores for a skill, apart from what the dictionary adds.
struct Owned {
    int sid;
    int lv;
    int state;
    int times;
    bool operator==(const Owned& o) const {
        return sid == o.sid && lv == o.lv && state == o.state && times == o.times;
    }
};

void PrintTo(const Owned& o, std::ostream* out) {
    *out << "{" << o.sid << "," << o.lv << "," << o.state << "," << o.times << "}";
}

class Skills : public ::testing::Test {
  protected:
    void SetUp() override { folder.writeTable("dic_skill.json", kSkills); }

    // Reads through MyUtil on each call, so the result reflects what the save holds at that
    // moment.
    static std::vector<Owned> owned() {
        std::vector<Owned> list;
        for (const SkillModel& s : MyUtil::getUserSkillModel()) {
            list.push_back({s.sid, s.lv, s.state, s.times});
        }
        return list;
    }
    static int timesOf(int sid) {
        for (const Owned& o : owned()) {
            if (o.sid == sid) {
                return o.times;
            }
        }
        // Tells a skill that is not held from one that is held with 0 uses.
        return -1;
    }

    TableFolder folder;
};

TEST_F(Skills, DictionaryFillsRecordsAndKeepsTheLaterRow) {
    const SkillModel* skill = MyUtil::getSkillModelById(104);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->sname, "Overdrive");
    // The path is built from img, here 14, and not from the sid. Since the earlier row has img
    // 104, it also proves that the later row won.
    EXPECT_EQ(skill->icon, "images/skill/14.jpg");
    EXPECT_EQ(skill->stype, 3);
    EXPECT_EQ(skill->atk, 200);
    EXPECT_EQ(skill->special, 10);
    EXPECT_EQ(skill->anin, "a104");
    // No save has been read yet, so the record still has its starting values: no uses, level 1,
    // state 0.
    EXPECT_EQ(skill->times, 0);
    EXPECT_EQ(skill->lv, 1);
    EXPECT_EQ(skill->state, 0);
    EXPECT_EQ(MyUtil::getSkillModelById(999), nullptr);
}

TEST_F(Skills, FirstReadingWritesTheDefaultFile) {
    EXPECT_EQ(owned(),
              (std::vector<Owned>{
                  {100, 1, 1, 1}, {101, 1, 1, 1}, {102, 1, 1, 1}, {103, 1, 1, 1}, {104, 1, 1, 1}}));
    EXPECT_EQ(folder.readSave("tb_user_skill.json"), kDefaultSkillFile);
    // Guards the constant itself: five rows of 38 characters, four commas and two brackets make
    // 196.
    EXPECT_EQ(std::string(kDefaultSkillFile).size(), 196u);
}

TEST_F(Skills, DefaultSkillsAreKnownWhenTheDefaultCannotBeWritten) {
    // Writing to a folder that does not exist fails, so the five skills cannot come from a file
    // that was just written.
    engine::FileUtils::getInstance()->setWritablePath("/nonexistent-save-folder/");
    EXPECT_EQ(owned().size(), 5u);
}

TEST_F(Skills, UsesAreSpentAndRefilledButNeverBelowZero) {
    // The amount is subtracted, so 1 - 1 leaves 0. A negative amount refills: 0 + 3 gives 3.
    // Spending 5 of those 3 stops at 0.
    MyUtil::subActivateSkillNum(101, 1);
    EXPECT_EQ(timesOf(101), 0);
    MyUtil::subActivateSkillNum(101, -3);
    EXPECT_EQ(timesOf(101), 3);
    MyUtil::subActivateSkillNum(101, 5);
    EXPECT_EQ(timesOf(101), 0);
    EXPECT_EQ(timesOf(100), 1);
}

TEST_F(Skills, SpendingASkillNotHeldRewritesTheFileUnchanged) {
    folder.writeSave("tb_user_skill.json", R"([{"sid":100,"lv":2,"state":2,"times":4}])");
    // Skill 103 is in the dictionary but not in the save. Spending it must not add a row or touch
    // that of 100.
    MyUtil::subActivateSkillNum(103, 1);
    EXPECT_EQ(folder.readSave("tb_user_skill.json"), R"([{"sid":100,"lv":2,"state":2,"times":4}])");
}

TEST_F(Skills, SpendingFromAnEmptyFileKeepsItEmpty) {
    // An empty array is a valid save with no skills, so the defaults must not come back.
    folder.writeSave("tb_user_skill.json", "[]");
    MyUtil::subActivateSkillNum(100, 1);
    EXPECT_EQ(folder.readSave("tb_user_skill.json"), "[]");
}

// Spends keep their buffers from one to the next, yet each reads the file afresh.
TEST_F(Skills, EachSpendReadsTheFileAfresh) {
    MyUtil::subActivateSkillNum(101, -4);
    EXPECT_EQ(timesOf(101), 5);
    // Replaces the file behind MyUtil's back. The next spend must give 9 - 1 = 8; a leftover
    // buffer would give 5 - 1 = 4.
    folder.writeSave("tb_user_skill.json", R"([{"sid":101,"lv":2,"state":2,"times":9}])");
    MyUtil::subActivateSkillNum(101, 1);
    EXPECT_EQ(folder.readSave("tb_user_skill.json"), R"([{"sid":101,"lv":2,"state":2,"times":8}])");
}

TEST_F(Skills, EquippingOneSkillUnequipsTheOthers) {
    folder.writeSave(
        "tb_user_skill.json",
        R"([{"sid":100,"lv":1,"state":2,"times":1},{"sid":102,"lv":3,"state":1,"times":2}])");
    // State 2 can belong to one skill only. Equipping 102 moves 100 from 2 down to 1, so it is
    // still owned.
    MyUtil::activateSkillBySid(102, 2);
    EXPECT_EQ(owned(), (std::vector<Owned>{{100, 1, 1, 1}, {102, 3, 2, 2}}));
    // Any other state is set on its own: 100 goes to 0 and 102 stays equipped.
    MyUtil::activateSkillBySid(100, 0);
    EXPECT_EQ(owned(), (std::vector<Owned>{{100, 1, 0, 1}, {102, 3, 2, 2}}));
}

TEST_F(Skills, DictionaryRecordCarriesTheUsesLastRead) {
    folder.writeSave("tb_user_skill.json", R"([{"sid":103,"lv":4,"state":2,"times":7}])");
    // Called for its side effect alone: reading the save copies level, state and uses into the
    // dictionary's records, which the lookup below returns.
    MyUtil::getUserSkillModel();
    const SkillModel* nova = MyUtil::getSkillModelById(103);
    EXPECT_EQ(nova->times, 7);
    EXPECT_EQ(nova->lv, 4);
    EXPECT_EQ(nova->state, 2);
}

TEST_F(Skills, RowWithAnUnknownSidIsSkipped) {
    const std::string text =
        R"([{"sid":555,"lv":1,"state":1,"times":1},{"sid":100,"lv":3,"state":2,"times":2}])";
    folder.writeSave("tb_user_skill.json", text);
    EXPECT_EQ(owned(), (std::vector<Owned>{{100, 3, 2, 2}}));
    // A sid that the dictionary does not know is skipped but does not count as damage, so no copy
    // is kept.
    EXPECT_FALSE(folder.hasSave("tb_user_skill.json.bad"));
}

// The damaged text and the skills that must be read from it.
struct DamagedSkillRowCase {
    const char* rows;
    std::vector<Owned> read;
};

// Readable in test names and failures.
void PrintTo(const DamagedSkillRowCase& c, std::ostream* out) {
    *out << c.rows;
}

class DamagedSkillRowTest : public Skills,
                            public ::testing::WithParamInterface<DamagedSkillRowCase> {};

// A damaged value reads as a fresh install's (level 1, owned, one use), the rest of the row
// stays, and the file is kept aside before a save replaces it.
TEST_P(DamagedSkillRowTest, ReadsAsAFreshInstallsAndTheFileIsKept) {
    folder.writeSave("tb_user_skill.json", GetParam().rows);
    // The first reading makes the .bad copy that the next line looks for.
    EXPECT_EQ(owned(), GetParam().read);
    EXPECT_EQ(folder.readSave("tb_user_skill.json.bad"), GetParam().rows);
    // Reads the damaged file once more and then replaces it with repaired values. Neither step may
    // add a second copy of the same text.
    MyUtil::saveUserSkillData(MyUtil::getUserSkillModel());
    EXPECT_EQ(owned(), GetParam().read);
    EXPECT_FALSE(folder.hasSave("tb_user_skill.json.bad.1"));
}

// In the first case level and state are missing and read as 1, while the 2 uses stay. In the
// second, values of the wrong type are replaced one by one. In the third, a bare number, a row
// without a sid and a row whose sid is a string are dropped, and the sound row stays.
INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedSkillRowTest,
    ::testing::Values(DamagedSkillRowCase{R"([{"sid":100,"times":2}])", {{100, 1, 1, 2}}},
                      DamagedSkillRowCase{R"([{"sid":100,"lv":"3","state":null,"times":[2]}])",
                                          {{100, 1, 1, 1}}},
                      DamagedSkillRowCase{R"([{"sid":101,"lv":2,"state":2,"times":5},7,{"lv":4},)"
                                          R"({"sid":"102","lv":1,"state":1,"times":1}])",
                                          {{101, 2, 2, 5}}}));

TEST_F(Skills, EmptySkillFileGivesNoSkillsWithoutWriting) {
    folder.writeSave("tb_user_skill.json", "[]");
    EXPECT_TRUE(owned().empty());
    EXPECT_EQ(folder.readSave("tb_user_skill.json"), "[]");
}

// A file that does not parse would leave the loadout page without a skill: the default skills
// stand in, as a fresh install's, and the file is kept aside unwritten.
TEST_F(Skills, ASkillFileThatDoesNotParseReadsAsTheDefaultSkills) {
    // One text is cut short, one is valid JSON but not an array, and one is empty. Each must lead
    // to the defaults.
    for (const char* damaged : {R"([{"sid":100,)", R"({"sid":100})", ""}) {
        SCOPED_TRACE(damaged);
        folder.writeSave("tb_user_skill.json", damaged);
        EXPECT_EQ(
            owned(),
            (std::vector<Owned>{
                {100, 1, 1, 1}, {101, 1, 1, 1}, {102, 1, 1, 1}, {103, 1, 1, 1}, {104, 1, 1, 1}}));
        // Reading alone leaves the damaged file as it is. Only a missing file is filled with
        // defaults.
        EXPECT_EQ(folder.readSave("tb_user_skill.json"), damaged);
    }
    // The second damaged text takes the next free name, so the first copy is not overwritten.
    EXPECT_EQ(folder.readSave("tb_user_skill.json.bad"), R"([{"sid":100,)");
    EXPECT_EQ(folder.readSave("tb_user_skill.json.bad.1"), R"({"sid":100})");
}

TEST_F(Skills, ASlotThatIsNotASkillIdReadsAsEmptyAndTheFileIsKept) {
    const std::string text = R"([101,"102",null])";
    folder.writeSave("tb_skill_state.json", text);
    // A slot given as the string "102" is not converted. It reads as 0, like null, and the slot
    // beside it stays.
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{101, 0, 0}));
    EXPECT_EQ(folder.readSave("tb_skill_state.json.bad"), text);
    // Here -1 is a number, so it is passed on unchanged and the file is not treated as damaged.
    folder.writeSave("tb_skill_state.json", "[101,0,-1]");
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{101, 0, -1}));
    EXPECT_FALSE(folder.hasSave("tb_skill_state.json.bad.1"));
}

TEST_F(Skills, SavedListIsWrittenInListOrder) {
    SkillModel a;
    a.sid = 104;
    a.lv = 2;
    a.state = 2;
    a.times = 9;
    SkillModel b;
    b.sid = 100;
    b.lv = 1;
    b.state = 0;
    b.times = 0;
    // The higher sid comes first and stays first: the writer does not sort.
    MyUtil::saveUserSkillData({a, b});
    EXPECT_EQ(folder.readSave("tb_user_skill.json"),
              R"([{"sid":104,"lv":2,"state":2,"times":9},{"sid":100,"lv":1,"state":0,"times":0}])");
    // An empty list overwrites the earlier rows; it does not leave the old file in place.
    MyUtil::saveUserSkillData({});
    EXPECT_EQ(folder.readSave("tb_user_skill.json"), "[]");
}

TEST_F(Skills, FirstReadingOfTheSlotsWritesThreeZeros) {
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{0, 0, 0}));
    // The slots are created by reading them, just as the skill save is.
    EXPECT_EQ(folder.readSave("tb_skill_state.json"), "[0,0,0]");
    MyUtil::saveSkillInfo({100, 0, 0});
    EXPECT_EQ(folder.readSave("tb_skill_state.json"), "[100,0,0]");
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{100, 0, 0}));
}

TEST_F(Skills, SlotsBeyondTheThirdAreNotSavedAndMissingOnesAreEmpty) {
    // The file has exactly three slots. A longer list is cut after the third and a shorter one
    // filled up with 0.
    MyUtil::saveSkillInfo({1, 2, 3, 4});
    EXPECT_EQ(folder.readSave("tb_skill_state.json"), "[1,2,3]");
    MyUtil::saveSkillInfo({7});
    EXPECT_EQ(folder.readSave("tb_skill_state.json"), "[7,0,0]");
}

TEST_F(Skills, ScrambledSlotsReadBack) {
    // Must be on before the save, so that writing and reading use the same form.
    MyUtil::isEncoding = true;
    MyUtil::saveSkillInfo({101, 102, 0});
    EXPECT_NE(folder.readSave("tb_skill_state.json"), "[101,102,0]");
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{101, 102, 0}));
}

TEST_F(Skills, UpgradeRowSumsTheFirstFourTimesAndValues) {
    folder.writeTable(
        "dic_skill_up.json",
        R"([{"sid":100,"time":"1","number":"1","val":"1"},)"
        R"({"sid":101,"time":"1.5;0.5;1;2;4","number":"1;x;3;4","val":"10;5;5;5;100"},)"
        R"({"sid":101,"time":"9","number":"9","val":"9"}])");
    const SkillUpModel model = MyUtil::getSkillUpModelBySid(101);
    // The first four times are running sums: 1.5, then 1.5 + 0.5 = 2, then 3, then 5. The fifth
    // value, 4, is taken as it stands. Sid 101 also has a second row, which is ignored, so here
    // the first match wins, unlike in the skill dictionary.
    EXPECT_EQ(model.time, (std::vector<float>{1.5f, 2.0f, 3.0f, 5.0f, 4.0f}));
    // The counts are not summed, and the unreadable x becomes 0 without shifting those after it.
    EXPECT_EQ(model.number, (std::vector<int>{1, 0, 3, 4}));
    // Summed like the times, 10 + 5 + 5 + 5 = 25 at the fourth place, and again the fifth stays as
    // written.
    EXPECT_EQ(model.val, (std::vector<int>{10, 15, 20, 25, 100}));
    // An unknown sid gives a model with empty lists, so callers have to check before they index.
    const SkillUpModel none = MyUtil::getSkillUpModelBySid(5);
    EXPECT_TRUE(none.time.empty() && none.number.empty() && none.val.empty());
}

TEST_F(Skills, GoldUpgradeListNegatesTypeTwo) {
    folder.writeTable("dic_skill_gold_up.json",
                      R"([{"gtype":1,"gold":500},{"gtype":2,"gold":200},{"gold":7}])");
    // The sign tells the kinds apart in one list: gtype 2 turns 200 into -200. A row without a
    // gtype keeps its positive amount.
    EXPECT_EQ(MyUtil::getSkillUpFunction(), (std::vector<int>{500, -200, 7}));
}

}  // namespace
