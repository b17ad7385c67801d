/*
 * Checks how barrage rows, whose cells pack lists into strings, are taken apart into the vectors
 * of BarrageInfo, and how the two barrage files are joined into one list. Rows are built as text,
 * written to a TableFolder and then looked up by id or read from the whole list. The tables have
 * to be in place before the first lookup. The parameterized suite at the end varies the state of
 * both files and compares the ids that remain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TableFolder.h"
#include "game/data/BarrageInfo.h"
#include "game/data/MyUtil.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Points = std::vector<std::pair<float, float>>;

// Turns the points into pairs, which gtest can compare and print without help from the engine's
// type.
Points pointsOf(const std::vector<engine::Vec2>& points) {
    Points out;
    for (const engine::Vec2& p : points) {
        out.emplace_back(p.x, p.y);
    }
    return out;
}

// Builds one row in which the cells not under test hold plain values. The extra text goes in just
// before the closing brace, so it has to bring its own leading comma.
std::string row(int id, const std::string& xyridt, const std::string& barType,
                const std::string& extra = "") {
    return "{\"barrageid\":" + std::to_string(id) + ",\"xyz\":\"0;0;0\",\"xyridt\":\"" + xyridt +
           "\",\"barType\":\"" + barType + "\",\"cis\":\"1,60,600\",\"tx\":\"0,0\"" + extra + "}";
}

// One row and what it must parse into. Offsets, angles, bulletIds and delays run in parallel, with
// one element for each shot.
struct BarrageCase {
    std::string row;
    int id;
    int barType;
    std::vector<float> barParams;
    Points offsets;
    std::vector<float> angles;
    std::vector<int> bulletIds;
    std::vector<float> delays;
    Points turns;
};

TEST(BarragesTest, ReadsShotsTypesAndTurns) {
    // A semicolon parts the shots in xyridt, and a shot holds x, y, direction, bullet id and
    // delay. So 10,20,30,101,0.1 becomes offset (10, -20), angle -30, bullet 101 and delay 0.1. In
    // barType the number before the semicolon is the type and the rest are its parameters; an
    // empty rest gives the single parameter 0.
    const std::vector<BarrageCase> cases = {
        // Offsets' y and the directions are negated; the delays stay as they are.
        {row(1, "10,20,30,101,0.1;-10,20,-30,101,0.2", "1;"),
         1,
         1,
         {0},
         {{10, -20}, {-10, -20}},
         {-30, 30},
         {101, 101},
         {0.1f, 0.2f},
         {}},
        // "rd" is read for type 7 only.
        {row(2, "0,0,0,102,0;0,0,0,102,0", "7;0.5,1", ",\"rd\":\"90,80;270,40\""),
         2,
         7,
         {0.5f, 1},
         {{0, 0}, {0, 0}},
         {0, 0},
         {102, 102},
         {0, 0},
         {{90, 80}, {270, 40}}},
        {row(3, "0,0,0,102,0", "1;0.5", ",\"rd\":\"90,80\""),
         3,
         1,
         {0.5f},
         {{0, 0}},
         {0},
         {102},
         {0},
         {}},
        // A type without its parameter part reads one parameter 0; a short item reads zeros.
        {row(4, "5", "12"), 4, 12, {0}, {{5, 0}}, {0}, {0}, {0}, {}},
    };
    TableFolder folder;
    std::string rows = "[";
    for (const BarrageCase& c : cases) {
        // The text starts as a lone bracket, so a length above 1 means a row is already there and
        // a comma is due.
        rows += (rows.size() > 1 ? "," : "") + c.row;
    }
    folder.writeTable("barrage.json", rows + "]");

    for (const BarrageCase& c : cases) {
        SCOPED_TRACE(c.row);
        const BarrageInfo* info = MyUtil::getBarrageById(c.id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->barrageid, c.id);
        EXPECT_EQ(info->barType, c.barType);
        EXPECT_THAT(info->barParams, ElementsAreArray(c.barParams));
        EXPECT_EQ(pointsOf(*info->offsets), c.offsets);
        EXPECT_THAT(*info->angles, ElementsAreArray(c.angles));
        EXPECT_EQ(*info->bulletIds, c.bulletIds);
        EXPECT_THAT(*info->delays, ElementsAreArray(c.delays));
        EXPECT_EQ(pointsOf(info->turns), c.turns);
    }
}

TEST(BarragesTest, ReadsBaseVolleysAndMuzzleEffects) {
    TableFolder folder;
    folder.writeTable("barrage.json",
                      R"([{"barrageid":7,"xyz":"5;-7;1","xyridt":"0,0,0,101,0","barType":"1;0",)"
                      R"("cis":"3,60,600","tx":"fx_a,4;fx_b,5"},)"
                      R"({"barrageid":8,"xyz":"0;0;0","xyridt":"0,0,0,101,0","barType":"1;0",)"
                      R"("cis":"1,60,600","tx":"0,0"}])");
    // The cell 3,60,600 is read as count, interval and speed, and the third part of xyz becomes z.
    // The effect cell is split into two parallel lists, so fx_a goes with particle 4 and fx_b with
    // 5.
    const BarrageInfo* info = MyUtil::getBarrageById(7);
    ASSERT_NE(info, nullptr);
    // The base point keeps the file's y: the firing code subtracts or adds it.
    EXPECT_EQ(pointsOf(*info->basePoints), (Points{{5, -7}}));
    EXPECT_EQ(info->z, 1);
    EXPECT_EQ(info->count, 3);
    EXPECT_FLOAT_EQ(info->interval, 60);
    EXPECT_FLOAT_EQ(info->speed, 600);
    // Volleys of one launch start interval / speed seconds apart: 0, 0.1 and 0.2 s.
    EXPECT_FLOAT_EQ(2 * info->interval / info->speed, 0.2f);
    EXPECT_THAT(*info->effectNames, ElementsAre("fx_a", "fx_b"));
    EXPECT_THAT(*info->effectParticles, ElementsAre(4, 5));

    const BarrageInfo* none = MyUtil::getBarrageById(8);
    ASSERT_NE(none, nullptr);
    // The cell 0,0 does not give empty lists but one name "0" with particle 0, so code that walks
    // them has to treat 0 as no effect.
    EXPECT_THAT(*none->effectNames, ElementsAre("0"));
    EXPECT_THAT(*none->effectParticles, ElementsAre(0));
}

TEST(BarragesTest, SecondFileWinsAndUnknownIdGivesNull) {
    TableFolder folder;
    // Id 2 stands twice in this file and the later row, with bullet 102, is kept. Id 1 is defined
    // again in the second file, whose bullet 103 replaces 101.
    folder.writeTable("barrage.json", "[" + row(1, "0,0,0,101,0", "1;") + "," +
                                          row(2, "0,0,0,101,0", "1;") + "," +
                                          row(2, "0,0,0,102,0", "1;") + "]");
    folder.writeTable("barrage_a.json", "[" + row(1, "0,0,0,103,0", "2;") + "]");
    ASSERT_NE(MyUtil::getBarrageById(1), nullptr);
    EXPECT_THAT(*MyUtil::getBarrageById(1)->bulletIds, ElementsAre(103));
    ASSERT_NE(MyUtil::getBarrageById(2), nullptr);
    EXPECT_THAT(*MyUtil::getBarrageById(2)->bulletIds, ElementsAre(102));
    EXPECT_EQ(MyUtil::getBarrageById(3), nullptr);
}

// The text of both files and the ids that must remain. An empty string means that the file is not
// written at all, which differs from the text of an empty array.
struct JoinCase {
    const char* name;
    std::string first;
    std::string second;
    std::vector<int> ids;
};

// Found by gtest when it prints a parameter, so a failure shows the case name and not the raw
// struct.
void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << c.name;
}

class BarrageJoinTest : public ::testing::TestWithParam<JoinCase> {};

// Each file is read on its own: a blemish in one file never costs the other file's barrages.
TEST_P(BarrageJoinTest, KeepsEveryReadableFile) {
    TableFolder folder;
    if (!GetParam().first.empty()) {
        folder.writeTable("barrage.json", GetParam().first);
    }
    if (!GetParam().second.empty()) {
        folder.writeTable("barrage_a.json", GetParam().second);
    }
    // Loads the whole list without asking for an id, so the ids found below come from the files
    // alone.
    MyUtil::getBarrageListInfo();
    std::vector<int> ids;
    for (const auto& entry : *MyUtil::barrageList) {
        ids.push_back(entry.first);
    }
    EXPECT_EQ(ids, GetParam().ids);
}

const std::string kFirst = "[" + row(1, "0,0,0,101,0", "1;") + "]";
const std::string kSecond = "[" + row(2, "0,0,0,101,0", "1;") + "]";

// Line breaks, a byte order mark or a leading blank must not cost any rows. A broken first file or
// a second file whose root is an object loses its own rows and leaves the other file's in place.
// The lambda names the tests, so case names are limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BarrageJoinTest,
    ::testing::Values(
        JoinCase{"WellFormed", kFirst, kSecond, {1, 2}},
        JoinCase{"TrailingLineBreaks", kFirst + "\n", kSecond + "\r\n", {1, 2}},
        JoinCase{"ByteOrderMarks", "\xEF\xBB\xBF" + kFirst, "\xEF\xBB\xBF" + kSecond, {1, 2}},
        JoinCase{"LeadingBlank", kFirst, " " + kSecond, {1, 2}},
        JoinCase{"FirstEmptyArray", "[]", kSecond, {2}},
        JoinCase{"SecondEmptyArray", kFirst, "[]", {1}}, JoinCase{"SecondMissing", kFirst, "", {1}},
        JoinCase{"FirstMissing", "", kSecond, {2}},
        JoinCase{"FirstBroken", "[{\"barrageid\":1,", kSecond, {2}},
        JoinCase{"SecondIsObject", kFirst, row(2, "0,0,0,101,0", "1;"), {1}}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

}  // namespace
