/*
 * Checks how DictionaryTable reads packs from dic_buy1.json and rewards from dic_reward.json and
 * finds them by id. The tests write rows into a TableFolder, fetch the shared instance and look
 * records up through it. Packs and rewards use the same cell format for pnum and snum but keep
 * different amounts of it. Other tests fix what happens to duplicate ids, negative gold, unknown
 * ids, files that cannot be loaded and scrambled files.
 */
#include "game/data/DictionaryTable.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "TableFolder.h"

namespace {

using Pairs = std::map<int, int>;

// One cell text with the pairs a pack and a reward are each expected to make of it.
struct PairCellCase {
    const char* cell;
    Pairs inPack;
    Pairs inReward;
};

// Puts the same text into pnum and snum, so one case checks both columns. The id is pasted in as a
// bare JSON number.
std::string packRow(const std::string& id, const std::string& pnum) {
    return "{\"id\":" + id +
           ",\"gold\":0,\"amount\":1,\"name\":\"\",\"info1\":\"\",\"info2\":\"\"," +
           "\"info3\":\"\",\"pnum\":\"" + pnum + "\",\"snum\":\"" + pnum + "\"}";
}

std::string rewardRow(const std::string& id, const std::string& pnum) {
    return "{\"id\":" + id + ",\"time\":60,\"gold\":0,\"pnum\":\"" + pnum + "\",\"snum\":\"" +
           pnum + "\"}";
}

void PrintTo(const PairCellCase& c, std::ostream* out) {
    *out << '"' << c.cell << '"';
}

class PairCellTest : public ::testing::TestWithParam<PairCellCase> {};

// Both tables get the same cell, so a difference between pack and reward comes from the readers
// and not from the input.
TEST_P(PairCellTest, PacksKeepEveryPairRewardsOnlyTheLast) {
    TableFolder folder;
    folder.writeTable("dic_buy1.json", "[" + packRow("1", GetParam().cell) + "]");
    folder.writeTable("dic_reward.json", "[" + rewardRow("1", GetParam().cell) + "]");
    DictionaryTable* table = DictionaryTable::getInstance();
    const DicBuy* pack = table->getDicBuyModelByID(1);
    const DicReward* reward = table->getDicRewardModelByID(1);
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(pack->pnum, GetParam().inPack);
    EXPECT_EQ(pack->snum, GetParam().inPack);
    EXPECT_EQ(reward->pnum, GetParam().inReward);
    EXPECT_EQ(reward->snum, GetParam().inReward);
}

// A ',' separates pairs and a ';' splits id from count. A piece without a count is skipped, so in
// "102;3,abc" the last pair is still 102;3. A repeated id keeps its later count, pieces after the
// second are ignored, and a count that is not a number reads as 0: "9999;1;7, 5;x" gives {9999, 1}
// and {5, 0}.
INSTANTIATE_TEST_SUITE_P(
    Cells, PairCellTest,
    ::testing::Values(PairCellCase{"101;2,102;3", {{101, 2}, {102, 3}}, {{102, 3}}},
                      PairCellCase{"101;2,101;5", {{101, 5}}, {{101, 5}}},
                      PairCellCase{"101;2,", {{101, 2}}, {{101, 2}}}, PairCellCase{"101", {}, {}},
                      PairCellCase{"", {}, {}},
                      PairCellCase{"9999;1;7, 5;x", {{9999, 1}, {5, 0}}, {{5, 0}}},
                      PairCellCase{"102;3,abc", {{102, 3}}, {{102, 3}}},
                      // A reward takes nothing: a count below 0 reads as 0.
                      PairCellCase{"101;-4,102;-2147483648", {{101, 0}, {102, 0}}, {{102, 0}}}));

// The two rows with id 2 differ in each filled field, so a leftover from the first would show. Row
// 3 has a whole number as amount and no gold, which read as 6.0 and 0.
TEST(DictionaryTableTest, ReadsPackFieldsAndKeepsTheLaterDuplicate) {
    TableFolder folder;
    folder.writeTable("dic_buy1.json",
                      R"([{"id":2,"gold":1,"amount":1,"name":"old","info1":"old","info2":"",
                           "info3":"","pnum":"","snum":""},
                          {"id":2,"gold":5000,"amount":6.5,"name":"Starter","info1":"Title",
                           "info2":"two","info3":"three","pnum":"","snum":""},
                          {"id":3,"amount":6,"name":"","info1":"","info2":"","info3":"",
                           "pnum":"","snum":""}])");
    DictionaryTable* table = DictionaryTable::getInstance();
    const DicBuy* pack = table->getDicBuyModelByID(2);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getID(), 2);
    EXPECT_EQ(pack->getGold(), 5000);
    EXPECT_FLOAT_EQ(pack->getAmount(), 6.5f);
    EXPECT_EQ(pack->getName(), "Starter");
    EXPECT_EQ(pack->getInfo1(), "Title");
    EXPECT_EQ(pack->getInfo2(), "two");
    EXPECT_EQ(pack->getInfo3(), "three");
    const DicBuy* other = table->getDicBuyModelByID(3);
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other->getAmount(), 6.0f);
    EXPECT_EQ(other->getGold(), 0);
}

TEST(DictionaryTableTest, ReadsRewardFields) {
    TableFolder folder;
    folder.writeTable("dic_reward.json",
                      R"([{"id":1,"time":60,"gold":500,"pnum":"","snum":""},
                          {"id":1,"time":90,"gold":700,"pnum":"","snum":""}])");
    const DicReward* reward = DictionaryTable::getInstance()->getDicRewardModelByID(1);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getTime(), 90);
    EXPECT_EQ(reward->getGold(), 700);
}

// The reward uses the lowest int, which cannot be negated within int, so the result has to come
// from a comparison with 0 rather than from a change of sign.
TEST(DictionaryTableTest, GoldBelowZeroReadsAsNone) {
    TableFolder folder;
    folder.writeTable("dic_buy1.json", R"([{"id":1,"gold":-500,"pnum":"","snum":""}])");
    folder.writeTable("dic_reward.json", R"([{"id":1,"gold":-2147483648,"pnum":"","snum":""}])");
    DictionaryTable* table = DictionaryTable::getInstance();
    ASSERT_NE(table->getDicBuyModelByID(1), nullptr);
    ASSERT_NE(table->getDicRewardModelByID(1), nullptr);
    EXPECT_EQ(table->getDicBuyModelByID(1)->getGold(), 0);
    EXPECT_EQ(table->getDicRewardModelByID(1)->getGold(), 0);
}

// A failed lookup stores a null under the id it was asked for: five rows plus the entry for 7 make
// 6. Code that walks buyModels therefore has to expect null values and cannot take its size as the
// number of packs.
TEST(DictionaryTableTest, UnknownIdLeavesANullEntry) {
    TableFolder folder;
    std::string rows;
    for (int id = 1; id <= 5; ++id) {
        rows += (id > 1 ? "," : "") + packRow(std::to_string(id), "");
    }
    folder.writeTable("dic_buy1.json", "[" + rows + "]");
    DictionaryTable* table = DictionaryTable::getInstance();
    EXPECT_EQ(table->getDicBuyModelByID(7), nullptr);
    ASSERT_EQ(table->buyModels.count(7), 1u);
    EXPECT_EQ(table->buyModels.at(7), nullptr);
    EXPECT_EQ(table->buyModels.size(), 6u);
    EXPECT_NE(table->getDicBuyModelByID(5), nullptr);
}

TEST(DictionaryTableTest, EmptyTableIsNeverReadAgain) {
    // In order: no file, an empty array, an object instead of an array, and a row that is cut off.
    // None of them yields a record.
    const char* const unloadable[] = {nullptr, "[]", "{\"id\":1}", "[{\"id\":1,"};
    for (const char* text : unloadable) {
        SCOPED_TRACE(text == nullptr ? "missing" : text);
        TableFolder folder;
        DictionaryTable* table = DictionaryTable::getInstance();
        if (text != nullptr) {
            folder.writeTable("dic_reward.json", text);
        }
        EXPECT_EQ(table->getDicRewardModelByID(1), nullptr);
        // A good row 1 now exists, yet the lookup stays null, because the first attempt counts as
        // the load even though it found nothing.
        folder.writeTable("dic_reward.json", "[" + rewardRow("1", "") + "]");
        EXPECT_EQ(table->getDicRewardModelByID(1), nullptr);
        EXPECT_EQ(table->getDicRewardModelByID(2), nullptr);
    }
}

TEST(DictionaryTableTest, ScrambledTablesReadAsPlainOnes) {
    TableFolder folder;
    std::string text = "[" + rewardRow("4", "101;2") + "]";
    for (char& byte : text) {
        // XOR with the same key undoes itself, so reading the file with that key gives the plain
        // text back.
        byte = static_cast<char>(byte ^ GAME_SCRAMBLE_KEY);
    }
    folder.writeTable("dic_reward.json", text);
    // Has to be set before the table is read; otherwise the scrambled bytes would be parsed as
    // JSON and no reward would be found.
    MyUtil::isEncoding = true;
    const DicReward* reward = DictionaryTable::getInstance()->getDicRewardModelByID(4);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->pnum, (Pairs{{101, 2}}));
}

}  // namespace
