/*
 * Runs the bag of items through its life: dictionary rows become item records, the bag file
 * supplies their counts, and gifts or spending change a count and save the file again. Some calls
 * work on the bag in memory and others read the file afresh, and several tests rewrite the file
 * midway to tell the two apart. The last test ends a purchase at successive writes and checks that
 * gold and item still agree after a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TableFolder.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/SaveStore.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/MyUtil.h"
#include "support/SaveFaults.h"

namespace {

// Pid 100 and pid 1001 each have a row of type 1 and one of type 2, which makes the choice of type
// visible in lookups. Id 5 stands twice, so six rows give five records and the Alloy plate
// replaces the Old plate.
const char* const kItems = R"([
 {"id":1,"pid":100,"img":100,"name":"Falcon soul","ptype":1,"type":2,"price":50,"explain":"e1"},
 {"id":2,"pid":100,"img":7,"name":"Falcon badge","ptype":3,"type":1,"price":10,"explain":"e2"},
 {"id":3,"pid":1001,"img":2,"name":"Repair kit","ptype":2,"type":1,"price":150,"explain":"e3"},
 {"id":4,"pid":1001,"img":9,"name":"Kit skill","ptype":2,"type":2,"price":1,"explain":"e4"},
 {"id":5,"pid":1002,"img":3,"name":"Old plate","ptype":4,"type":1,"price":30,"explain":"e5"},
 {"id":5,"pid":1002,"img":4,"name":"Alloy plate","ptype":4,"type":1,"price":30,"explain":"e6"}
])";

class Bag : public ::testing::Test {
  protected:
    void SetUp() override { folder.writeTable("dic_item.json", kItems); }

    // Flattens the bag to pid, number, pid, number in bag order, so one comparison covers content,
    // counts and order. The call it makes also loads the bag from the file if the bag is still
    // empty.
    std::vector<int> counts() {
        std::vector<int> pairs;
        for (const PackageModel* item : MyUtil::getUserPackage()) {
            pairs.insert(pairs.end(), {item->pid, item->number});
        }
        return pairs;
    }

    TableFolder folder;
};

TEST_F(Bag, DictionaryFillsRecordsAndIcons) {
    const PackageModel* soul = MyUtil::getPackageModelById(100, 2);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->name, "Falcon soul");
    // The icon folder differs between items: img 100 of this one lies under images/skill, while
    // img 2 of the Repair kit lies under images/item.
    EXPECT_EQ(soul->icon, "images/skill/100.jpg");
    EXPECT_EQ(soul->ptype, 1);
    EXPECT_EQ(soul->price, 50);
    EXPECT_EQ(soul->explain, "e1");
    EXPECT_EQ(soul->number, 0);
    EXPECT_FALSE(soul->selected);
    EXPECT_EQ(MyUtil::getPackageModelById(1001, 1)->icon, "images/item/2.jpg");
    EXPECT_EQ(MyUtil::packageDic->size(), 5u);
}

TEST_F(Bag, LookupBelowPid1000AlwaysUsesTypeTwo) {
    // A badge of type 1 exists for pid 100, but the requested type is overridden and the soul
    // comes back. From pid 1001 on the type counts, so pid 1002 with type 2 finds nothing.
    EXPECT_EQ(MyUtil::getPackageModelById(100, 1)->name, "Falcon soul");
    EXPECT_EQ(MyUtil::getPackageModelById(1001, 2)->name, "Kit skill");
    EXPECT_EQ(MyUtil::getPackageModelById(1001, 1)->name, "Repair kit");
    EXPECT_EQ(MyUtil::getPackageModelById(1002, 1)->name, "Alloy plate");
    EXPECT_EQ(MyUtil::getPackageModelById(1002, 2), nullptr);
    EXPECT_EQ(MyUtil::getPackageModelById(555, 2), nullptr);
}

TEST_F(Bag, FirstGiftCreatesTheBagFile) {
    EXPECT_FALSE(folder.hasSave("tb_item.json"));
    EXPECT_EQ(MyUtil::getXHNumberByXHId(100), 0);
    // The amount is subtracted, so a negative one is a gift: 0 - (-10) gives 10. The new count
    // shows up both in the file and in the dictionary record.
    EXPECT_TRUE(MyUtil::subXingHun(100, -10));
    EXPECT_EQ(folder.readSave("tb_item.json"), R"([{"pid":100,"number":10}])");
    EXPECT_EQ(MyUtil::getXHNumberByXHId(100), 10);
    EXPECT_EQ(MyUtil::getPackageModelById(100, 2)->number, 10);
}

TEST_F(Bag, SpendingTheWholeCountKeepsTheEntryAtZero) {
    folder.writeSave("tb_item.json", R"([{"pid":1001,"number":2},{"pid":100,"number":5}])");
    // Going from 5 to 0 neither drops the entry nor moves it, so the order of the bag survives
    // spending.
    EXPECT_TRUE(MyUtil::subXingHun(100, 5));
    EXPECT_EQ(folder.readSave("tb_item.json"),
              R"([{"pid":1001,"number":2},{"pid":100,"number":0}])");
    EXPECT_EQ(counts(), (std::vector<int>{1001, 2, 100, 0}));
}

TEST_F(Bag, CountsNeverFallBelowZero) {
    folder.writeSave("tb_item.json", R"([{"pid":100,"number":3},{"pid":1002,"number":-4}])");
    // The stored -4 is raised to 0 on loading, before anything is spent.
    EXPECT_EQ(counts(), (std::vector<int>{100, 3, 1002, 0}));
    // Here 3 - 7 stops at 0. The next call spends an item the bag lacks, which appends it with
    // count 0 and still saves it.
    MyUtil::subXingHun(100, 7);
    MyUtil::subXingHun(1001, 2);
    EXPECT_EQ(counts(), (std::vector<int>{100, 0, 1002, 0, 1001, 0}));
    EXPECT_EQ(folder.readSave("tb_item.json"),
              R"([{"pid":100,"number":0},{"pid":1002,"number":0},{"pid":1001,"number":0}])");
}

TEST_F(Bag, ItemTheDictionaryLacksIsSkipped) {
    folder.writeSave("tb_item.json", R"([{"pid":777,"number":3},{"pid":100,"number":1}])");
    EXPECT_EQ(counts(), (std::vector<int>{100, 1}));
    // Giving an item without a dictionary row returns true although the bag does not change, so
    // true is no proof that something was added.
    EXPECT_TRUE(MyUtil::subXingHun(888, -1));
    EXPECT_EQ(counts(), (std::vector<int>{100, 1}));
}

TEST_F(Bag, BagIsReadFromTheFileOnlyWhileEmpty) {
    folder.writeSave("tb_item.json", R"([{"pid":100,"number":1}])");
    EXPECT_EQ(counts(), (std::vector<int>{100, 1}));
    folder.writeSave("tb_item.json", R"([{"pid":1001,"number":9}])");
    // The bag in memory is not empty, so the rewritten file is ignored here, while the count
    // lookup below reads the file and sees 9.
    EXPECT_EQ(counts(), (std::vector<int>{100, 1}));
    EXPECT_EQ(MyUtil::getXHNumberByXHId(1001), 9);
}

TEST_F(Bag, ByTypeFiltersTheBag) {
    folder.writeSave("tb_item.json",
                     R"([{"pid":100,"number":1},{"pid":1001,"number":2},{"pid":1002,"number":3}])");
    // The argument is matched against ptype, not type: the kit has ptype 2 and type 1.
    const std::vector<PackageModel*> kits = MyUtil::getUserPackageByType(2);
    ASSERT_EQ(kits.size(), 1u);
    EXPECT_EQ(kits[0]->pid, 1001);
    EXPECT_TRUE(MyUtil::getUserPackageByType(9).empty());
}

TEST_F(Bag, InfoByTypeCopiesWithoutTouchingTheBag) {
    folder.writeSave("tb_item.json", R"([{"pid":100,"number":1},{"pid":1002,"number":3}])");
    EXPECT_EQ(counts(), (std::vector<int>{100, 1, 1002, 3}));
    folder.writeSave("tb_item.json", R"([{"pid":100,"number":8},{"pid":1002,"number":6}])");
    // Type 0 selects the whole bag. The counts 8 and 6 come from the rewritten file and are
    // returned in records by value, so the bag in memory keeps 1 and 3.
    const std::vector<PackageModel> all = MyUtil::getUserPackageInfoByType(0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].number, 8);
    EXPECT_EQ(all[1].number, 6);
    const std::vector<PackageModel> plates = MyUtil::getUserPackageInfoByType(4);
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0].name, "Alloy plate");
    EXPECT_EQ(counts(), (std::vector<int>{100, 1, 1002, 3}));
}

TEST_F(Bag, EmptyOrDamagedFileIsAnEmptyBag) {
    folder.writeSave("tb_item.json", "[]");
    EXPECT_TRUE(MyUtil::getUserPackage().empty());
    // The bag is still empty after the first read, so the next call goes back to the file and
    // meets the cut-off text.
    folder.writeSave("tb_item.json", R"([{"pid":100,"numb)");
    EXPECT_TRUE(MyUtil::getUserPackage().empty());
    EXPECT_EQ(MyUtil::getXHNumberByXHId(100), 0);
    // This gift starts a new file, and the damaged text must still be found under the .bad name.
    MyUtil::subXingHun(1001, -1);
    EXPECT_EQ(folder.readSave("tb_item.json"), R"([{"pid":1001,"number":1}])");
    EXPECT_EQ(folder.readSave("tb_item.json.bad"), R"([{"pid":100,"numb)");
}

TEST_F(Bag, FailedSaveIsReported) {
    // A directory under the file's name makes the write fail.
    std::filesystem::create_directory(engine::FileUtils::getInstance()->getWritablePath() +
                                      "tb_item.json");
    const std::vector<int> before = counts();
    EXPECT_FALSE(MyUtil::subXingHun(100, -1));
    EXPECT_FALSE(MyUtil::subXingHun(1001, -2));
    EXPECT_FALSE(MyUtil::savePackage());
    // A refused save changes nothing in memory: the next save would write the change away.
    EXPECT_EQ(counts(), before);
}

TEST_F(Bag, BagListIsTheToolsList) {
    MyUtil::subXingHun(100, -2);
    ASSERT_EQ(Tools::getInstance()->userPackages.size(), 1u);
    // Compares addresses, not contents: the Tools list points at the dictionary's own record, so a
    // count changed through one is seen through the other.
    EXPECT_EQ(Tools::getInstance()->userPackages[0], MyUtil::getPackageModelById(100, 2));
}

}  // namespace

namespace {

// A purchase pays gold and gives an item: a kill after any durable write of it leaves the two
// files as they were before it, or both as after it.
TEST_F(Bag, AKillAfterAnyWriteOfAPurchaseLeavesItPaidAndGivenOrNeither) {
    const std::string goldBefore = R"({"goldNum":100})";
    const auto purchase = [] {
        MyUtil::addUserGold(-50);
        MyUtil::subXingHun(1001, -1);
    };
    const auto startOver = [&] {
        folder.writeSave("tb_user_info.json", goldBefore);
        folder.writeSave("tb_item.json", "[]");
    };
    startOver();
    // Writes are counted from 1, so 0 lets the purchase run to its end and yields the two files as
    // they should look afterwards. The checks below make sure both files really change; otherwise
    // before and after could not be told apart.
    ASSERT_EQ(runKilledAtWrite(0, purchase), 0);
    const std::string goldAfter = folder.readSave("tb_user_info.json");
    const std::string bagAfter = folder.readSave("tb_item.json");
    ASSERT_NE(goldAfter, goldBefore);
    ASSERT_NE(bagAfter, "[]");

    int killed = 0;
    // Moves the kill one write further each round until a round finishes normally. The bound of 20
    // merely keeps the loop from running on.
    for (int write = 1; write < 20; ++write) {
        startOver();
        const int exit = runKilledAtWrite(write, purchase);
        // The next launch: a store of its own opens the folder.
        engine::SaveStore::reset();
        const std::string gold = MyUtil::readSaveFile("tb_user_info.json");
        const std::string bag = MyUtil::readSaveFile("tb_item.json");
        // A mixed pair fails, such as gold paid while the bag is still empty.
        EXPECT_TRUE((gold == goldBefore && bag == "[]") || (gold == goldAfter && bag == bagAfter))
            << "killed after write " << write << ": " << gold << " " << bag;
        // Exit code 0 means the purchase had fewer writes than this round asked for, so there is
        // no later point left to try.
        if (exit == 0) {
            break;
        }
        EXPECT_EQ(exit, engine::DurableFile::kKilledExitCode);
        ++killed;
    }
    // The journal, then the two files.
    EXPECT_EQ(killed, 3);
}

}  // namespace
