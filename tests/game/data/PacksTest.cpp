/*
 * Tests how MyUtil turns dic_buy.json into a catalogue of packs by id, splitting the gpsid cell of
 * each pack into reward items. The catalogue is built on the first getChargeMap call and then
 * kept, so each test creates its folder and writes the table before asking for it. The item tests
 * copy the values into plain entries, while the lifetime test looks at the items themselves.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TableFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "game/data/MyUtil.h"

namespace {

// A plain copy of an item's values, so that lists are compared by content and not by pointer.
struct Entry {
    int type;
    int pid;
    int num;
    bool highlight;
};

bool operator==(const Entry& a, const Entry& b) {
    return a.type == b.type && a.pid == b.pid && a.num == b.num && a.highlight == b.highlight;
}

// GoogleTest finds this through the argument's namespace, so it must stay beside Entry.
void PrintTo(const Entry& e, std::ostream* out) {
    *out << "{" << e.type << "," << e.pid << "," << e.num << "," << e.highlight << "}";
}

std::vector<Entry> contentsOf(const ChargeModel& pack) {
    std::vector<Entry> entries;
    for (const Items* item : pack.gpsid) {
        entries.push_back({item->type, item->pid, item->num, item->highlight});
    }
    return entries;
}

struct ContentsCase {
    const char* gpsid;
    std::vector<Entry> expected;
};

void PrintTo(const ContentsCase& c, std::ostream* out) {
    *out << '"' << c.gpsid << '"';
}

class PackContentsTest : public ::testing::TestWithParam<ContentsCase> {};

TEST_P(PackContentsTest, ReadsEntriesInOrder) {
    TableFolder folder;
    // The cell is pasted into the JSON text unescaped, so a case may not contain quotes or
    // backslashes.
    folder.writeTable("dic_buy.json",
                      std::string("[{\"id\":3,\"name\":\"n\",\"info1\":\"\",\"info2\":"
                                  "\"\",\"info3\":\"\",\"title\":\"t\",\"gpsid\":\"") +
                          GetParam().gpsid + "\"}]");
    auto* packs = MyUtil::getChargeMap();
    // Stops the test here if the pack is missing, as at(3) below would throw.
    ASSERT_EQ(packs->count(3), 1u);
    EXPECT_EQ(contentsOf(*packs->at(3)), GetParam().expected);
}

// Semicolons part the entries and commas the values. In the fifth case blanks are skipped, 7x
// reads as 7, a highlight of 5 counts as true and the empty entry between two semicolons adds
// nothing. The lone x of the sixth case adds no entry either.
INSTANTIATE_TEST_SUITE_P(
    Cells, PackContentsTest,
    ::testing::Values(ContentsCase{"1,1000,500,0;2,9999,1,1",
                                   {{1, 1000, 500, false}, {2, 9999, 1, true}}},
                      ContentsCase{"1,1000,500,0;", {{1, 1000, 500, false}}}, ContentsCase{"", {}},
                      ContentsCase{"1,0,2,1", {{1, 0, 2, true}}},
                      ContentsCase{" 1, -3,7x,5;;2,4,1,0", {{1, -3, 7, true}, {2, 4, 1, false}}},
                      // A short entry is a data error; its missing values read as 0.
                      ContentsCase{"1,5;x", {{1, 5, 0, false}}},
                      // A reward takes nothing: a count below 0 reads as 0.
                      ContentsCase{"1,1000,-500,0;2,100,-2147483648,0",
                                   {{1, 1000, 0, false}, {2, 100, 0, false}}},
                      ContentsCase{"2,1,3,1;2,2,3,0;2,3,3,0",
                                   {{2, 1, 3, true}, {2, 2, 3, false}, {2, 3, 3, false}}}));

TEST(PackCatalogueTest, ReadsEveryFieldAndKeepsTheLaterDuplicate) {
    TableFolder folder;
    folder.writeTable(
        "dic_buy.json",
        R"([{"id":4,"name":"old","gpsid":"","info1":"","info2":"","info3":"","title":""},
                          {"id":4,"name":"Pack","gpsid":"1,1,1,0","info1":"first line",
                           "info2":"second line","info3":"kept","col":3,"amount":6.0,"num":8,
                           "title":"pack4.png","gold":20000},
                          {"id":5,"name":"Five","gpsid":"","info1":"","info2":"","info3":"",
                           "title":"","amount":6}])");
    auto* packs = MyUtil::getChargeMap();
    ASSERT_EQ(packs->size(), 2u);
    // Nearly every field differs from the first row with id 4, so a value left over from that row
    // would show.
    const ChargeModel& pack = *packs->at(4);
    EXPECT_EQ(pack.name, "Pack");
    EXPECT_EQ(pack.info1, "first line");
    EXPECT_EQ(pack.info2, "second line");
    EXPECT_EQ(pack.info3, "kept");
    EXPECT_EQ(pack.col, 3);
    EXPECT_EQ(pack.num, 8);
    EXPECT_EQ(pack.title, "pack4.png");
    EXPECT_EQ(pack.gold, 20000);
    EXPECT_EQ(pack.amount, 6.0);
    // The table writes one amount as 6.0 and the other as 6; both must read as the same number.
    EXPECT_EQ(packs->at(5)->amount, pack.amount);
    EXPECT_EQ(packs->at(5)->col, 0);
}

TEST(PackCatalogueTest, ContentsOutliveTheAutoreleasePool) {
    TableFolder folder;
    folder.writeTable("dic_buy.json", R"([{"id":1,"gpsid":"1,1000,5,0;2,3,1,1"}])");
    const ChargeModel& pack = *MyUtil::getChargeMap()->at(1);
    // Releases the references that the pool still holds from loading. Items that the pack had not
    // retained would be destroyed here.
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(pack.gpsid.size(), 2u);
    for (const Items* item : pack.gpsid) {
        // Exactly one reference is left, the pack's own. A higher count would mean a leak.
        EXPECT_EQ(item->getReferenceCount(), 1u);
    }
    EXPECT_EQ(pack.gpsid.at(1)->pid, 3);
}

TEST(PackCatalogueTest, MissingFileStaysEmptyForTheRun) {
    TableFolder folder;
    // This first request already settles the catalogue as empty, so the table written next is not
    // picked up.
    EXPECT_TRUE(MyUtil::getChargeMap()->empty());
    folder.writeTable("dic_buy.json", R"([{"id":1,"gpsid":"1,1,1,0"}])");
    EXPECT_TRUE(MyUtil::getChargeMap()->empty());
    // The static member and the getter share one map.
    EXPECT_EQ(MyUtil::getChargeMap(), MyUtil::charingMap);
}

TEST(PackCatalogueTest, BrokenTextGivesAnEmptyCatalogue) {
    TableFolder folder;
    // The closing bracket is missing. The pack in front of it looks whole, yet it is not taken
    // over.
    folder.writeTable("dic_buy.json", R"([{"id":1,"gpsid":"1,1,1,0")");
    EXPECT_TRUE(MyUtil::getChargeMap()->empty());
}

}  // namespace
