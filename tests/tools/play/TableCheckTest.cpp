/*
 * Damages copies of the built content pack in one place at a time and checks that TableCheck and
 * ScreenAssetCheck name the file, row and field at fault. The add functions build a list of
 * TableDamage entries, each an edit with the start of the message it must cause, and the list
 * becomes the parameters of one test. For each test the fixture copies the pack to a scratch
 * folder, points the game's file lookup at it and empties the lookup caches; only then is the
 * damage written and the check run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "ScreenAssetCheck.h"
#include "TableCheck.h"
#include "TableRows.h"
#include "engine/resources/FileUtils.h"
#include "engine/testing/Host.h"
#include "game/data/MyUtil.h"
#include "game/data/PackageModel.h"
#include "game/data/Scrambler.h"
#include "game/data/SkillModel.h"
#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace {

using Edit = std::function<void(rapidjson::Document&)>;

// One table of the built pack damaged, and the start of what the check must say.
struct TableDamage {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    std::string name;
    // The table's file, relative to the pack's "json" folder.
    std::string file;
    // Runs inside the test, long after the list was built, so it has to own a copy of what it
    // needs or point to string literals.
    Edit edit;
    // Only a beginning: the test compares with StartsWith, so an entry may stop before wording
    // that varies.
    std::string message;
};

// GoogleTest finds this through the namespace of TableDamage and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const TableDamage& damage, std::ostream* out) {
    *out << damage.name;
}

std::string readText(const std::string& path) {
    // Binary mode keeps scrambled bytes as they are. A file that cannot be opened gives an empty
    // text, which the callers' assertions on the content then catch.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name the game reads a table by.
std::string tableName(const std::string& file) {
    // Tables whose file name begins with dic_buy1 or dic_reward are read with the folder in front,
    // so messages say "json/dic_buy1.json" but plain "dic_buy.json".
    return file.rfind("dic_buy1", 0) == 0 || file.rfind("dic_reward", 0) == 0 ? "json/" + file
                                                                              : file;
}

Edit setText(const char* key, int id, const char* field, std::string text) {
    // The text is captured by value, but key and field stay pointers, so callers must pass strings
    // that last, such as literals.
    return [=](rapidjson::Document& table) {
        // With the allocator given, the document keeps its own copy of the text.
        rowWhere(table, key, id)[field].SetString(text.c_str(), table.GetAllocator());
    };
}

Edit setWhole(const char* key, int id, const char* field, int value) {
    return [=](rapidjson::Document& table) { rowWhere(table, key, id)[field].SetInt(value); };
}

Edit removeRows(const char* key, std::vector<int> ids) {
    return [=](rapidjson::Document& table) {
        for (int id : ids) {
            // Erasing moves the later rows up, so each id is looked up afresh rather than by a
            // remembered position.
            table.Erase(&rowWhere(table, key, id));
        }
    };
}

// Every field the first row of each checked table gives, missing and of the wrong type.
void addFieldDamages(std::vector<TableDamage>& damages) {
    // Each of these tables must be a list with at least one row, since the fields to damage are
    // taken from row 1.
    const char* const files[] = {"dic_item.json",           "dic_skill.json",    "dic_fighter.json",
                                 "dic_gold_up.json",        "dic_plane_up.json", "dic_star_up.json",
                                 "dic_fighter_growup.json", "dic_buy.json",      "dic_buy1.json",
                                 "dic_reward.json",         "dic_zp.json",       "dic_day.json",
                                 "dic_endless_Buff.json",   "dic_honor.json",    "dic_gk.json"};
    for (const std::string file : files) {
        rapidjson::Document plain;
        // This runs while the parameters are made, before any scratch folder exists, so it reads
        // the plain, unscrambled tables.
        const std::string text = readText(PLAIN_CONTENT_DIR "/json/" + file);
        plain.Parse(text.c_str(), text.size());
        // A failure here leaves only this function; the other damages are still added.
        ASSERT_TRUE(plain.IsArray() && !plain.Empty()) << file;
        const std::string row = tableName(file) + " row 1";
        const std::string stem = file.substr(0, file.find('.'));
        // The cases follow the table itself: a field added to row 1 brings two more tests without
        // a change here.
        for (const auto& member : plain[0].GetObject()) {
            const std::string key = member.name.GetString();
            const bool isText = member.value.IsString();
            damages.push_back(
                {stem + "_" + key + "_missing", file,
                 [key](rapidjson::Document& table) { table[0].RemoveMember(key.c_str()); },
                 row + " has no \"" + key + "\""});
            damages.push_back({stem + "_" + key + "_of_the_wrong_type", file,
                               [key, isText](rapidjson::Document& table) {
                                   // The type is swapped: a text becomes the number 5, anything
                                   // else becomes the text "5". The key is captured as a string of
                                   // its own because the parsed table is gone when the edit runs.
                                   rapidjson::Value& value = table[0][key.c_str()];
                                   if (isText) {
                                       value.SetInt(5);
                                   } else {
                                       value.SetString("5", table.GetAllocator());
                                   }
                               },
                               row + "'s \"" + key + "\" is not "});
        }
        // An empty list and, below, an object in place of the list must both give the same message
        // as a table that is not there.
        damages.push_back({stem + "_without_rows", file,
                           [](rapidjson::Document& table) { table.SetArray(); },
                           tableName(file) + " is missing or holds no rows"});
        damages.push_back({stem + "_not_a_list", file,
                           [](rapidjson::Document& table) { table.SetObject(); },
                           tableName(file) + " is missing or holds no rows"});
    }
}

// A reward triple of a row (type, id and count in three fields) damaged each way that matters.
void addTripleDamages(std::vector<TableDamage>& damages, const std::string& file, int id,
                      const char* idField, const std::string& row) {
    struct Way {
        const char* name;
        const char* field;
        int value;
        std::string message;
    };
    // The values sit just outside what is allowed: types 0 and 3 lie on either side of item (1)
    // and skill (2), and a count has to be at least 1.
    const Way ways[] = {
        {"type_0", "type", 0, " has the reward type 0"},
        {"type_3", "type", 3, " has the reward type 3"},
        {"count_0", "num", 0, " has a count of 0"},
        {"count_negative", "num", -4, " has a count of -4"},
    };
    const std::string stem = file.substr(0, file.find('.'));
    for (const Way& way : ways) {
        damages.push_back({stem + "_" + way.name, file, setWhole("id", id, way.field, way.value),
                           row + way.message});
    }
    damages.push_back({stem + "_unknown_item", file,
                       [id, idField](rapidjson::Document& table) {
                           // The type is set together with the id, so the case does not depend on
                           // what the row grants: type 1 sends 4242 to the item table, type 2
                           // below to the skill table.
                           rowWhere(table, "id", id)["type"].SetInt(1);
                           rowWhere(table, "id", id)[idField].SetInt(4242);
                       },
                       row + " names item 4242, which dic_item.json lacks"});
    damages.push_back({stem + "_unknown_skill", file,
                       [id, idField](rapidjson::Document& table) {
                           rowWhere(table, "id", id)["type"].SetInt(2);
                           rowWhere(table, "id", id)[idField].SetInt(4242);
                       },
                       row + " names skill 4242, which dic_skill.json lacks"});
}

// A "pnum" or "snum" cell of a gift table damaged each way that matters.
void addPairDamages(std::vector<TableDamage>& damages, const std::string& file, int id,
                    const std::string& row) {
    const std::string stem = file.substr(0, file.find('.'));
    const std::string pnum = row + "'s \"pnum\"";
    const std::string snum = row + "'s \"snum\"";
    // A cell is written as id;count, so "100;0" is item 100 with a count of 0. The kind comes from
    // the field, pnum for items and snum for skills, not from a type number.
    const struct {
        const char* name;
        const char* field;
        const char* cell;
        std::string message;
    } ways[] = {
        {"item_count_0", "pnum", "100;0", pnum + " has a count of 0"},
        {"item_count_negative", "pnum", "100;-2", pnum + " has a count of -2"},
        {"unknown_item", "pnum", "4242;1", pnum + " names item 4242, which dic_item.json lacks"},
        {"item_without_count", "pnum", "100", pnum + " has \"100\", not an id and a count"},
        {"item_count_of_words", "pnum", "100;two", pnum + " has \"100;two\", not an id"},
        {"skill_count_0", "snum", "100;0", snum + " has a count of 0"},
        {"unknown_skill", "snum", "4242;1", snum + " names skill 4242, which dic_skill.json lacks"},
    };
    for (const auto& way : ways) {
        damages.push_back(
            {stem + "_" + way.name, file, setText("id", id, way.field, way.cell), way.message});
    }
}

void addCatalogueDamages(std::vector<TableDamage>& damages) {
    // An entry of gpsid begins with type, id and count, and has four numbers in all: "1,103,0,1"
    // is item 103 with a count of 0. Entries are separated by semicolons, and these cases replace
    // the whole cell with a single one.
    const std::string pack = "dic_buy.json row 5's \"gpsid\" entry 1";
    const struct {
        const char* name;
        const char* gpsid;
        std::string message;
    } ways[] = {
        {"type_0", "0,103,1,1", pack + " has the reward type 0"},
        {"type_3", "3,103,1,1", pack + " has the reward type 3"},
        {"count_0", "1,103,0,1", pack + " has a count of 0"},
        {"count_negative", "1,103,-1,1", pack + " has a count of -1"},
        {"unknown_item", "1,4242,1,1", pack + " names item 4242, which dic_item.json lacks"},
        {"unknown_skill", "2,4242,1,1", pack + " names skill 4242, which dic_skill.json lacks"},
        // The stand-in id belongs to the skill cell's pack only.
        {"stand_in_elsewhere", "2,0,1,1", pack + " names skill 0, which dic_skill.json lacks"},
        {"three_numbers", "1,103,1", pack + " is \"1,103,1\", not four whole numbers"},
        {"words", "1,revive,1,1", pack + " is \"1,revive,1,1\", not four whole numbers"},
    };
    for (const auto& way : ways) {
        damages.push_back({std::string("dic_buy_") + way.name, "dic_buy.json",
                           setText("id", 5, "gpsid", way.gpsid), way.message});
    }
    // Each pack is removed in a case of its own, so every id listed here is shown to be required
    // by itself.
    for (int opened : {1, 2, 3, 7, 9, 10, 12, 13, 14, 17, 21, 30}) {
        damages.push_back(
            {"dic_buy_without_pack_" + std::to_string(opened), "dic_buy.json",
             removeRows("id", {opened}),
             "dic_buy.json has no pack " + std::to_string(opened) + ", which a screen opens"});
    }
}

// What the pack shipped with before it agreed with itself, each a damage the check names.
void addMismatches(std::vector<TableDamage>& damages) {
    damages.push_back({"gift_row_three_sells_the_result_pack", "dic_buy.json",
                       [](rapidjson::Document& table) {
                           // Title, rewards and amount of pack 12 are all overwritten, and the
                           // message expected is the one about the title.
                           rapidjson::Value& pack = rowWhere(table, "id", 12);
                           pack["info1"].SetString("Double your rewards");
                           pack["gpsid"].SetString("1,1000,2000,0;2,9999,1,0;");
                           pack["amount"].SetInt(2);
                       },
                       "json/dic_buy1.json row 3 (\"Starter pack III\") sells dic_buy.json row "
                       "12 (pack 12, \"Double your rewards\"), whose title differs"});
    // The title of pack 11 is left alone here, so the difference in rewards is what has to be
    // reported.
    damages.push_back({"gift_row_sells_other_rewards", "dic_buy.json",
                       setText("id", 11, "gpsid", "1,1000,5000,0;1,101,2,0;2,101,1,0"),
                       "json/dic_buy1.json row 2 (\"Starter pack II\") sells dic_buy.json row "
                       "11 (pack 11, \"Starter pack II\"), which grants other rewards"});
    // Here the gift row changes and the pack stays. The expected text ends at "whose price",
    // leaving the figures open.
    damages.push_back(
        {"gift_row_at_another_price", "dic_buy1.json",
         [](rapidjson::Document& table) { rowWhere(table, "id", 1)["amount"].SetDouble(2.5); },
         "json/dic_buy1.json row 1 (\"Starter pack I\") sells dic_buy.json row 10 "
         "(pack 10, \"Starter pack I\"), whose price"});
    damages.push_back({"gift_without_new_player_row_3", "dic_buy1.json", removeRows("id", {3}),
                       "json/dic_buy1.json has no new-player pack 3, which sells dic_buy.json "
                       "pack 12"});
    damages.push_back({"gift_without_vip_row", "dic_buy1.json", removeRows("id", {10}),
                       "json/dic_buy1.json has no VIP daily pack 10"});
    damages.push_back({"skill_uses_grant_a_random_skill", "dic_buy.json",
                       setText("id", 3, "gpsid", "2,9999,1,1"),
                       "dic_buy.json row 3 (pack 3) grants no skill of id 0"});
    for (int piece : {200, 300, 400, 103}) {
        damages.push_back({"no_star_soul_of_piece_" + std::to_string(piece), "dic_item.json",
                           [piece](rapidjson::Document& table) {
                               // The whole table is walked because the search is by pid, not by
                               // id, and each row with that pid must lose type 2 for the star soul
                               // to be missing.
                               for (rapidjson::Value& row : table.GetArray()) {
                                   if (row["pid"].GetInt() == piece) {
                                       row["type"].SetInt(1);
                                   }
                               }
                           },
                           "dic_item.json has no star soul (type 2, pid " + std::to_string(piece) +
                               ") for piece " + std::to_string(piece)});
    }
    damages.push_back({"item_of_type_3", "dic_item.json", setWhole("id", 6, "type", 3),
                       "dic_item.json row 6 has the item type 3"});
    damages.push_back({"prize_grade_6", "dic_zp.json", setWhole("id", 2, "ztype", 6),
                       "dic_zp.json row 2 has the grade 6"});
    // Both rows go in one edit, which leaves the wheel table without a prize of grade 4.
    damages.push_back({"no_prize_of_grade_4", "dic_zp.json", removeRows("id", {9, 10}),
                       "dic_zp.json has no prize of grade 4"});
    damages.push_back({"six_sign_in_days", "dic_day.json", removeRows("id", {7}),
                       "dic_day.json has 6 days, not 7"});
    // The row is found by its id and then that same id is overwritten. The message still says row
    // 2, which is the place in the list, and that place calls for day 2.
    damages.push_back({"sign_in_days_out_of_order", "dic_day.json", setWhole("id", 2, "id", 9),
                       "dic_day.json row 2 has the day 9"});
    damages.push_back({"online_gifts_out_of_order", "dic_reward.json", setWhole("id", 2, "id", 7),
                       "json/dic_reward.json row 2 has the id 7"});
    damages.push_back({"buff_of_type_8", "dic_endless_Buff.json", setWhole("id", 1, "type", 8),
                       "dic_endless_Buff.json row 1 has the buff type 8"});
}

std::vector<TableDamage> allDamages() {
    std::vector<TableDamage> damages;
    addFieldDamages(damages);
    // The number 5 finds the row by id, while the last argument is the text expected in the
    // message; the two have to be changed together.
    addTripleDamages(damages, "dic_zp.json", 5, "pid", "dic_zp.json row 5");
    addTripleDamages(damages, "dic_day.json", 3, "pid", "dic_day.json row 3");
    addPairDamages(damages, "dic_buy1.json", 1, "json/dic_buy1.json row 1");
    addPairDamages(damages, "dic_reward.json", 2, "json/dic_reward.json row 2");
    addCatalogueDamages(damages);
    addMismatches(damages);
    return damages;
}

// The checks on a copy of the built pack with one file damaged, read as the game reads it.
class TableCheckTest : public ::testing::TestWithParam<TableDamage> {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tables-XXXXXX").string();
        // mkdtemp writes the real folder name over the X characters in place, so pattern holds the
        // path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        // Each test gets its own copy, so a damage never reaches the built pack or another test.
        std::filesystem::copy(CONTENT_DIR, scratch, std::filesystem::copy_options::recursive);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(scratch);
        files->addSearchPath("json");
        // The tables in the copy are scrambled, so the game's reader has to unscramble them.
        MyUtil::isEncoding = true;
        // Records cached by an earlier test would otherwise answer for this test's tables.
        forgetLookups();
    }

    void TearDown() override {
        // Clears the records read from the damaged copy, so that tests run later in the same
        // process do not meet them.
        forgetLookups();
        std::error_code ignored;
        // The form with an error code does not throw, so a folder that cannot be removed does not
        // fail the test.
        std::filesystem::remove_all(scratch, ignored);
    }

    // The check looks items and skills up as the game does, through caches the process keeps.
    static void forgetLookups() {
        forget(MyUtil::packageDic);
        forget(MyUtil::skillDic);
    }

    // Takes the pointer by reference so that the null set at the end reaches the game's own
    // variable; a second call then finds null and returns.
    template <typename Record>
    static void forget(std::map<int, Record*>*& cache) {
        if (cache == nullptr) {
            return;
        }
        // The map holds bare pointers, so the records have to be deleted one by one before the map
        // itself.
        for (auto& entry : *cache) {
            delete entry.second;
        }
        delete cache;
        cache = nullptr;
    }

    void damage(const TableDamage& damage) const { edit("json/" + damage.file, damage.edit); }

    // The file of the pack, relative to its root, with its JSON edited.
    void edit(const std::string& file, const Edit& change) const {
        const std::string path = scratch + "/" + file;
        std::string text = readText(path);
        // The same call works both ways: here it makes the file readable, and before the writing
        // below it scrambles the text again.
        Scrambler::apply(text);
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        // Stops before anything is written when the text is not JSON, for instance when the file
        // was not found and the text is empty.
        ASSERT_FALSE(document.HasParseError()) << file;
        change(document);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        std::string damaged(buffer.GetString(), buffer.GetSize());
        Scrambler::apply(damaged);
        // The old content is cut off first, so a shorter table leaves no remains of the longer
        // one.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
    }

    engine::testing::Host host;
    std::string scratch;
};

// A plain test on a parameterized fixture: it has no parameter, so GetParam must not be called
// here. It also shows that the messages in the damage tests come from the damage.
TEST_F(TableCheckTest, TheShippedTablesAreWhole) {
    EXPECT_EQ(TableCheck::firstDamaged(), "");
}

TEST_P(TableCheckTest, NamesTheFileRowAndFieldOfTheDamage) {
    damage(GetParam());
    EXPECT_THAT(TableCheck::firstDamaged(), ::testing::StartsWith(GetParam().message));
}

using ScreenAssetCheckTest = TableCheckTest;

TEST_F(ScreenAssetCheckTest, TheShippedScreensFindTheirFramesAndTexts) {
    EXPECT_EQ(ScreenAssetCheck::firstMissing(), "");
}

TEST_F(ScreenAssetCheckTest, AFrameNoSheetHoldsIsNamedWithTheScreenThatNamesIt) {
    const std::string sheet = scratch + "/images/ui/main_ui100.plist";
    // The sprite sheet is edited as plain text, without the scrambler that the JSON tables go
    // through.
    std::string text = readText(sheet);
    const std::string key = "<key>mui_jj_yes1.png</key>";
    // Without this check a missing key would make replace throw instead of giving a clear failure.
    ASSERT_NE(text.find(key), std::string::npos);
    text.replace(text.find(key), key.size(), "<key>gone.png</key>");
    std::ofstream(sheet, std::ios::binary | std::ios::trunc) << text;
    const std::string missing = ScreenAssetCheck::firstMissing();
    // Start and end are compared separately, which leaves open which source file under game/ is
    // named.
    EXPECT_THAT(missing, ::testing::StartsWith("frame \"mui_jj_yes1.png\" (named by game/"));
    EXPECT_THAT(missing, ::testing::EndsWith(") is in no sprite sheet of the pack"));
}

TEST_F(ScreenAssetCheckTest, AFrameATableNamesIsNamedWithItsRow) {
    // The frame name comes from a table cell this time, so the message has to give the row and
    // field in place of a source file.
    edit("json/dic_buy.json", setText("id", 3, "title", "pack_title99.png"));
    EXPECT_EQ(ScreenAssetCheck::firstMissing(),
              "frame \"pack_title99.png\" (named by dic_buy.json row 3's \"title\") is in no "
              "sprite sheet of the pack");
}

TEST_F(ScreenAssetCheckTest, ATextKeyTheTextTableLacksIsNamedWithTheScreenThatNamesIt) {
    // The text table is one object of key and text, not a list of rows, so the member is removed
    // from the document itself.
    edit("json/dic_my.json", [](rapidjson::Document& texts) { texts.RemoveMember("xhslbz"); });
    EXPECT_EQ(ScreenAssetCheck::firstMissing(),
              "text key \"xhslbz\" (named by game/hangar/EvolutionCell.cpp) is missing from "
              "dic_my.json");
}

// Makes one test for each damage and uses its name as the suffix, so a failing test shows which
// table and damage it was.
INSTANTIATE_TEST_SUITE_P(Damages, TableCheckTest, ::testing::ValuesIn(allDamages()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
