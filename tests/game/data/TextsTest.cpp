/*
 * Checks MyUtil's text and tip lookups against small JSON tables, then RandomPick's scaling of a
 * draw to an index. Each lookup test builds a TableFolder first, because its constructor clears
 * the caches; the tables must be written before the first lookup reads them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "TableFolder.h"
#include "game/data/MyUtil.h"
#include "game/data/RandomPick.h"

namespace {

TEST(Texts, LaterRowOfARepeatedKeyWins) {
    TableFolder folder;
    folder.writeTable("dic_my.json", R"({"ok":"first","other":"x","ok":"second"})");
    EXPECT_EQ(MyUtil::getChineseByKey("ok"), "second");
    EXPECT_EQ(MyUtil::getChineseByKey("other"), "x");
}

TEST(Texts, UnknownKeyGivesAnEmptyText) {
    TableFolder folder;
    folder.writeTable("dic_my.json", R"({"ok":"yes"})");
    EXPECT_EQ(MyUtil::getChineseByKey("nope"), "");
    // The failed lookup must leave the map at its one row, so it may not insert an empty entry as
    // operator[] would.
    EXPECT_EQ(MyUtil::mapChinese->size(), 1u);
}

TEST(Texts, SecondTableIsReadOnlyByItsOwnLookup) {
    TableFolder folder;
    folder.writeTable("dic_my.json", R"({"k":"one"})");
    folder.writeTable("dic_my2.json", R"({"k":"two"})");
    EXPECT_EQ(MyUtil::getChineseByKey("k"), "one");
    // Still null here: the second table is loaded by its own first lookup, not alongside the first
    // table.
    EXPECT_EQ(MyUtil::mapChinese2, nullptr);
    EXPECT_EQ(MyUtil::getChineseByKey2("k"), "two");
    EXPECT_EQ(MyUtil::getChineseByKey("k"), "one");
}

TEST(Texts, TableOfOneTipAlwaysGivesIt) {
    TableFolder folder;
    folder.writeTable("dic_tips.json", R"([{"id":1,"txt":"Only tip"}])");
    std::srand(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(MyUtil::getRandomTip(), "Only tip");
    }
}

TEST(Texts, EveryTipIsPickedInTime) {
    TableFolder folder;
    folder.writeTable("dic_tips.json", R"([{"txt":"a"},{"txt":"b","id":2},{"txt":"c"}])");
    std::srand(1);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(MyUtil::getRandomTip());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST(Texts, NoTipTableGivesAnEmptyTip) {
    TableFolder folder;
    EXPECT_EQ(MyUtil::getRandomTip(), "");
    // A missing table still leaves a vector behind, only an empty one. The assertion stops the
    // test before the next line would dereference null.
    ASSERT_NE(MyUtil::tipsVector, nullptr);
    EXPECT_TRUE(MyUtil::tipsVector->empty());
}

struct DrawCase {
    int draw;
    size_t count;
    size_t index;
};

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.draw << " of " << c.count;
}

class RandomPickTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(RandomPickTest, ScalesTheDrawInSinglePrecision) {
    EXPECT_EQ(RandomPick::indexForDraw(GetParam().draw, GetParam().count), GetParam().index);
}

// Floats just below 2^31 are 128 apart, so 2147483600 rounds up to 2^31 and would scale to 7 of 7;
// the expected index is the last one, 6. Likewise 536870911 rounds to 2^29, exactly a quarter,
// giving index 1 of 4, while 536870848 is exact and stays at 0.
INSTANTIATE_TEST_SUITE_P(Draws, RandomPickTest,
                         ::testing::Values(DrawCase{0, 4, 0}, DrawCase{536870848, 4, 0},
                                           DrawCase{536870911, 4, 1}, DrawCase{1073741824, 3, 1},
                                           DrawCase{2147483520, 4, 3}, DrawCase{2147483647, 4, 3},
                                           DrawCase{2147483647, 1, 0}, DrawCase{2147483600, 7, 6}));

}  // namespace
