/*
 * Follows the two leaderboards from the shipped table, the saved files or a server reply into
 * MyUtil's cached lists, and back to disk when a reply is accepted. A saved list takes the place
 * of the table, and the top list falls back on the first rows of the rank table when it has no
 * save. A reply is applied as a whole or not at all. The remaining tests cover random names and
 * blocked names, which are comma-separated lists held in tables.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

// Row i gets score 1000 - i and isVIP i % 2, so row 2 has 998 and 0 and the values tell rows
// apart. A count of 0 gives "[]", a table that exists but has no rows.
std::string rankRows(int count) {
    std::string rows;
    for (int i = 1; i <= count; ++i) {
        rows += std::string(i > 1 ? "," : "") + "{\"deviceID\":\"dev" + std::to_string(i) +
                "\",\"nickName\":\"p" + std::to_string(i) +
                "\",\"score\":" + std::to_string(1000 - i) + ",\"isVIP\":" + std::to_string(i % 2) +
                ",\"ROWNUM\":" + std::to_string(i) + "}";
    }
    return "[" + rows + "]";
}

std::vector<std::string> nicknames(const std::vector<PlayerInfo>& list) {
    std::vector<std::string> names;
    for (const PlayerInfo& player : list) {
        names.push_back(player.nickName);
    }
    return names;
}

// Drops the cached lists, as a new process would.
void forgetLeaderboards() {
    // The pointers have to be cleared after the deletes, since a null list is what makes the next
    // getter load again. References obtained from the getters earlier are dangling from here on.
    delete MyUtil::rankList;
    delete MyUtil::rankTopList;
    MyUtil::rankList = nullptr;
    MyUtil::rankTopList = nullptr;
}

TEST(RankListTest, ReadsTheTableWhileNothingIsSaved) {
    TableFolder folder;
    folder.writeTable("dic_rank.json", rankRows(4));
    const std::vector<PlayerInfo>& ranks = *MyUtil::getRankListInfo();
    ASSERT_EQ(ranks.size(), 4u);
    EXPECT_EQ(ranks[1].deviceID, "dev2");
    EXPECT_EQ(ranks[1].nickName, "p2");
    EXPECT_EQ(ranks[1].score, 998);
    EXPECT_EQ(ranks[1].isVIP, 0);
    EXPECT_EQ(ranks[1].ROWNUM, 2);
}

TEST(RankListTest, SavedListWinsOverTheTable) {
    TableFolder folder;
    folder.writeTable("dic_rank.json", rankRows(4));
    // The saved row replaces the four table rows instead of being merged with them. It has no
    // isVIP member, which therefore reads as 0.
    folder.writeSave("tb_rank.json",
                     R"([{"score":5,"nickName":"saved","ROWNUM":9,"deviceID":"d"}])");
    const std::vector<PlayerInfo>& ranks = *MyUtil::getRankListInfo();
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].nickName, "saved");
    EXPECT_EQ(ranks[0].ROWNUM, 9);
    EXPECT_EQ(ranks[0].isVIP, 0);
}

TEST(RankListTest, DamagedSaveIsKeptAndReadsAsNoRows) {
    TableFolder folder;
    folder.writeTable("dic_rank.json", rankRows(4));
    folder.writeSave("tb_rank.json", "[{\"nickName\":");
    // A damaged save does not fall back on the table: the list stays empty although four table
    // rows are available.
    EXPECT_TRUE(MyUtil::getRankListInfo()->empty());
    EXPECT_EQ(folder.readSave("tb_rank.json.bad"), "[{\"nickName\":");
}

// A negative rankRows means that no table is written, which is different from 0, where the table
// is present but empty.
struct TopCase {
    int rankRows;
    std::vector<std::string> expected;
};

void PrintTo(const TopCase& c, std::ostream* out) {
    if (c.rankRows < 0) {
        *out << "no rank table";
    } else {
        *out << c.rankRows << " rank rows";
    }
}

class TopListDefaultTest : public ::testing::TestWithParam<TopCase> {};

TEST_P(TopListDefaultTest, TakesTheFirstRowsOfTheRankTable) {
    TableFolder folder;
    if (GetParam().rankRows >= 0) {
        folder.writeTable("dic_rank.json", rankRows(GetParam().rankRows));
    }
    const std::vector<PlayerInfo>& top = *MyUtil::getRankTopListInfo();
    EXPECT_EQ(nicknames(top), GetParam().expected);
    for (const PlayerInfo& player : top) {
        // The default top list holds full rank rows, device id included. A top list loaded from
        // its own save has no device id.
        EXPECT_FALSE(player.deviceID.empty()) << "copies of the rank rows";
    }
}

// At most three rows are taken. A shorter table gives what it has, and an empty or absent one
// gives an empty list.
INSTANTIATE_TEST_SUITE_P(RankRows, TopListDefaultTest,
                         ::testing::Values(TopCase{5, {"p1", "p2", "p3"}},
                                           TopCase{3, {"p1", "p2", "p3"}}, TopCase{2, {"p1", "p2"}},
                                           TopCase{0, {}}, TopCase{-1, {}}));

TEST(TopListTest, SavedTopListKeepsOnlyTopFields) {
    TableFolder folder;
    folder.writeTable("dic_rank.json", rankRows(5));
    // The saved row carries a device id and a ROWNUM as well, to show that these two are ignored
    // when the top list is loaded.
    folder.writeSave("tb_rank_top.json",
                     R"([{"nickName":"a","score":3,"isVIP":1,"deviceID":"x","ROWNUM":4}])");
    const std::vector<PlayerInfo>& top = *MyUtil::getRankTopListInfo();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].nickName, "a");
    EXPECT_EQ(top[0].score, 3);
    EXPECT_EQ(top[0].isVIP, 1);
    EXPECT_EQ(top[0].deviceID, "");
    EXPECT_EQ(top[0].ROWNUM, 0);
}

TEST(UpdateRankListTest, ReplacesAndSavesBothListsInKeyOrder) {
    TableFolder folder;
    folder.writeTable("dic_rank.json", rankRows(5));
    // Loads the top list before the reply arrives, so the update has to replace a cached list and
    // not merely fill an empty one.
    MyUtil::getRankTopListInfo();
    MyUtil::updateRankList(
        R"([{"data1":[{"isVIP":1,"score":900,"nickName":"top"}],
             "data2":[{"ROWNUM":7,"isVIP":0,"score":50,"nickName":"me","deviceID":"dev-me"}]}])");
    EXPECT_EQ(nicknames(*MyUtil::getRankTopListInfo()), (std::vector<std::string>{"top"}));
    EXPECT_EQ(nicknames(*MyUtil::getRankListInfo()), (std::vector<std::string>{"me"}));
    // The members of the reply come in a different order. The saves are written in a fixed order,
    // so their text can be compared exactly.
    EXPECT_EQ(folder.readSave("tb_rank_top.json"), R"([{"nickName":"top","score":900,"isVIP":1}])");
    EXPECT_EQ(folder.readSave("tb_rank.json"),
              R"([{"deviceID":"dev-me","nickName":"me","score":50,"isVIP":0,"ROWNUM":7}])");
}

TEST(UpdateRankListTest, MissingTopListSavesAnEmptyOne) {
    TableFolder folder;
    // An absent data1 counts as an empty top list and is saved as "[]". It does not make the reply
    // invalid, whereas a data1 of the wrong type does.
    MyUtil::updateRankList(R"([{"data2":[{"nickName":"me","deviceID":"d","score":1}]}])");
    EXPECT_TRUE(MyUtil::getRankTopListInfo()->empty());
    EXPECT_EQ(folder.readSave("tb_rank_top.json"), "[]");
    EXPECT_EQ(nicknames(*MyUtil::getRankListInfo()), (std::vector<std::string>{"me"}));
}

TEST(UpdateRankListTest, NicknamesWithQuotesAndBackslashesRoundTrip) {
    // Holds a quote, a backslash, a backslash followed by a quote, a three-byte UTF-8 character, a
    // slash and a tab. If the writer did not escape them, the save would break or read back
    // changed.
    const std::string tricky = "a\"b\\c\\\"\xE4\xB8\xAD/\t";
    TableFolder folder;
    MyUtil::isEncoding = true;
    MyUtil::updateRankList(R"([{"data1":[{"nickName":"a\"b\\c\\\"中/\t","score":1,"isVIP":0}],
                                "data2":[{"nickName":"a\"b\\c\\\"中/\t","deviceID":"q\"d",
                                          "score":2,"isVIP":1,"ROWNUM":1}]}])");
    // Forces the getters to read the saves. Otherwise they would return the lists still in memory
    // and the files would go untested.
    forgetLeaderboards();
    const std::vector<PlayerInfo>& ranks = *MyUtil::getRankListInfo();
    const std::vector<PlayerInfo>& top = *MyUtil::getRankTopListInfo();
    ASSERT_EQ(ranks.size(), 1u);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(ranks[0].nickName, tricky);
    EXPECT_EQ(ranks[0].deviceID, "q\"d");
    EXPECT_EQ(top[0].nickName, tricky);
    // A .bad copy would mean that the saved text could not be parsed.
    EXPECT_FALSE(folder.hasSave("tb_rank.json.bad"));
}

class MalformedReplyTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedReplyTest, ChangesNothingAndWritesNothing) {
    TableFolder folder;
    folder.writeTable("dic_rank.json", rankRows(4));
    // Loads the defaults first, so that a reply which wrongly cleared or replaced a list would be
    // noticed.
    MyUtil::getRankTopListInfo();
    MyUtil::updateRankList(GetParam());
    EXPECT_EQ(nicknames(*MyUtil::getRankTopListInfo()),
              (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(MyUtil::getRankListInfo()->size(), 4u);
    // A rejected reply must leave no save either, because a saved list would hide the table on the
    // next start.
    EXPECT_FALSE(folder.hasSave("tb_rank.json"));
    EXPECT_FALSE(folder.hasSave("tb_rank_top.json"));
}

// Several replies are partly good: a valid data1 beside a data2 of 5, or a valid row followed by
// the number 3. They must be turned down entirely, so the whole reply has to be checked before
// either list changes.
INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedReplyTest,
    ::testing::Values("", "not json", "{}", "[]", "[1]", "[[]]", R"({"data1":[],"data2":[]})",
                      R"([{"data1":[{"nickName":"x"}],"data2":5}])", R"([{"data1":{},"data2":[]}])",
                      R"([{"data2":[{"nickName":"x"},3]}])", R"([{"data1":[],"data2":[]})"));

TEST(UpdateRankListTest, RowsWithMissingMembersReadAsBlank) {
    TableFolder folder;
    // A row that is an object is accepted even when its members are absent or mistyped. The number
    // 7 is not taken as a name, nor the string "9" as a score.
    MyUtil::updateRankList(R"([{"data1":[{}],"data2":[{"nickName":7,"score":"9"}]}])");
    ASSERT_EQ(MyUtil::getRankListInfo()->size(), 1u);
    const PlayerInfo& row = MyUtil::getRankListInfo()->front();
    EXPECT_EQ(row.nickName, "");
    EXPECT_EQ(row.score, 0);
    EXPECT_EQ(folder.readSave("tb_rank_top.json"), R"([{"nickName":"","score":0,"isVIP":0}])");
}

TEST(RandomNameTest, JoinsOneSurnameAndOneGivenNameDirectly) {
    TableFolder folder;
    // The first row lists surnames and the second given names, so the order of the rows matters.
    folder.writeTable("dic_name.json", R"([{"name":"Swift,Bold"},{"name":"Fox,Star,Wing"}])");
    const std::vector<std::string> surnames{"Swift", "Bold"};
    const std::vector<std::string> given{"Fox", "Star", "Wing"};
    std::srand(7);
    for (int draw = 0; draw < 50; ++draw) {
        const std::string name = MyUtil::getRandomName();
        bool matched = false;
        for (const std::string& s : surnames) {
            for (const std::string& g : given) {
                matched = matched || name == s + g;
            }
        }
        EXPECT_TRUE(matched) << name;
    }
}

TEST(RandomNameTest, PicksByTheGamesScaling) {
    TableFolder folder;
    folder.writeTable("dic_name.json", R"([{"name":"A,B,C,D"},{"name":"w,x,y,z"}])");
    // The same seed is used twice: first to learn the two numbers, then to let getRandomName draw
    // them again. This works only if it takes the surname with its first rand() call and the given
    // name with its second, and draws nothing else before them.
    std::srand(11);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(11);
    const std::string name = MyUtil::getRandomName();
    const auto pick = [](int drawn) {
        // Repeats the scaling in float so that rounding matches. For example, 1073741824 /
        // 2147483648 * 4 is 2, which picks "C" or "y".
        return static_cast<int>(static_cast<float>(drawn) / 2147483648.0f * 4.0f);
    };
    EXPECT_EQ(name, std::string(1, "ABCD"[pick(first)]) + "wxyz"[pick(second)]);
}

TEST(RandomNameTest, TrailingCommaGivesADrawableEmptyEntry) {
    TableFolder folder;
    folder.writeTable("dic_name.json", R"([{"name":"A,"},{"name":"x"}])");
    // Called for its side effect: the first draw loads the lists, so xing can be inspected below.
    MyUtil::getRandomName();
    ASSERT_EQ(*MyUtil::xing, (std::vector<std::string>{"A", ""}));
    std::srand(3);
    bool sawEmpty = false;
    for (int draw = 0; draw < 100 && !sawEmpty; ++draw) {
        // The name is just "x" when the empty surname is drawn. With two surnames to choose from,
        // a hundred draws are practically certain to include it.
        sawEmpty = MyUtil::getRandomName() == "x";
    }
    EXPECT_TRUE(sawEmpty);
}

TEST(RandomNameTest, MissingListsGiveNoCrash) {
    // The null entry stands for no table at all. The others lack one list or both, hold an empty
    // one, or have an object where the rows' array should be.
    const char* const tables[] = {nullptr, "[]", R"([{"name":"Solo"}])", R"([{"x":1},{"name":""}])",
                                  "{}"};
    for (const char* text : tables) {
        SCOPED_TRACE(text == nullptr ? "missing" : text);
        // Declared inside the loop so that each pass gets its own folder and no table from the
        // previous case is left in it.
        TableFolder folder;
        if (text != nullptr) {
            folder.writeTable("dic_name.json", text);
        }
        const std::string name = MyUtil::getRandomName();
        EXPECT_TRUE(name.empty() || name == "Solo") << name;
    }
}

TEST(BlockedNamesTest, SplitsTheListAtCommas) {
    TableFolder folder;
    // This table is a single object and not an array of rows. The double comma gives an empty
    // entry, which is kept in the list.
    folder.writeTable("dic_mg_name.json", R"({"name":"admin,gm,,sys"})");
    EXPECT_EQ(*MyUtil::getPBNames(), (std::vector<std::string>{"admin", "gm", "", "sys"}));
    // The getter returns the cached list itself, so callers must not delete it.
    EXPECT_EQ(MyUtil::getPBNames(), MyUtil::pbNames);
}

TEST(BlockedNamesTest, MissingTableGivesAnEmptyList) {
    TableFolder folder;
    // The getter gives a list to look at even without a table, so callers can loop over it without
    // a null check.
    EXPECT_TRUE(MyUtil::getPBNames()->empty());
}

}  // namespace
