/*
 * Checks how stage records are saved and read back by mode, where mode 1 has its own file and the
 * other modes tried here share one. A TableFolder is created first in each test; the tests then
 * save through MyUtil and inspect the raw text, or plant raw text and read it through MyUtil.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

// Flattens the records to four numbers each, so one vector comparison checks both the fields and
// the record order.
std::vector<int> fieldsOf(const std::vector<UserPassInfo>& records) {
    std::vector<int> fields;
    for (const UserPassInfo& r : records) {
        fields.insert(fields.end(), {r.gkid, r.gkstar, r.maxScore, r.gl});
    }
    return fields;
}

TEST(StageRecords, NoFileReadsAsNoStagePassed) {
    TableFolder folder;
    EXPECT_TRUE(MyUtil::getUserPassInfoByType(0).empty());
    EXPECT_TRUE(MyUtil::getUserPassInfoByType(1).empty());
}

TEST(StageRecords, EmptyListIsWrittenAsEmptyArray) {
    TableFolder folder;
    MyUtil::saveUserPassDataByType({}, 0);
    EXPECT_EQ(folder.readSave("tb_gk_user.json"), "[]");
    EXPECT_TRUE(MyUtil::getUserPassInfoByType(0).empty());
}

TEST(StageRecords, RecordsRoundTripInOrderInTheCompactForm) {
    TableFolder folder;
    MyUtil::saveUserPassDataByType({{2, 3, 12000, 105}, {1, -1, 0, 0}}, 1);
    EXPECT_EQ(folder.readSave("tb_gk_hard.json"),
              R"([{"gkid":2,"gkstar":3,"maxScore":12000,"gl":105},)"
              R"({"gkid":1,"gkstar":-1,"maxScore":0,"gl":0}])");
    EXPECT_FALSE(folder.hasSave("tb_gk_user.json"));
    EXPECT_EQ(fieldsOf(MyUtil::getUserPassInfoByType(1)),
              (std::vector<int>{2, 3, 12000, 105, 1, -1, 0, 0}));
}

TEST(StageRecords, AnyModeButOneIsTheNormalFile) {
    TableFolder folder;
    MyUtil::saveUserPassDataByType({{5, 1, 10, 0}}, 2);
    EXPECT_TRUE(folder.hasSave("tb_gk_user.json"));
    EXPECT_EQ(fieldsOf(MyUtil::getUserPassInfoByType(0)), (std::vector<int>{5, 1, 10, 0}));
    EXPECT_EQ(fieldsOf(MyUtil::getUserPassInfoByType(-3)), (std::vector<int>{5, 1, 10, 0}));
}

TEST(StageRecords, AbsentMembersReadAsZeroAndOthersAreIgnored) {
    TableFolder folder;
    // The first record lacks gl and the second lacks everything, but both still count, so eight
    // numbers come back.
    folder.writeSave("tb_gk_user.json", R"([{"gkid":4,"gkstar":2,"maxScore":900,"x":7},{}])");
    EXPECT_EQ(fieldsOf(MyUtil::getUserPassInfoByType(0)),
              (std::vector<int>{4, 2, 900, 0, 0, 0, 0, 0}));
}

TEST(StageRecords, ScrambledFileReadsBack) {
    TableFolder folder;
    MyUtil::isEncoding = true;
    MyUtil::saveUserPassDataByType({{1, 3, 5000, 1}}, 0);
    // A plain JSON list starts with a bracket, so another first character shows that the text was
    // scrambled.
    EXPECT_NE(folder.readSave("tb_gk_user.json").front(), '[');
    EXPECT_EQ(fieldsOf(MyUtil::getUserPassInfoByType(0)), (std::vector<int>{1, 3, 5000, 1}));
}

TEST(StageRecords, DamagedFileReadsAsEmptyAndIsKeptAside) {
    TableFolder folder;
    folder.writeSave("tb_gk_user.json", R"([{"gkid":1,"gkstar":3)");
    EXPECT_TRUE(MyUtil::getUserPassInfoByType(0).empty());
    // Saving after the failed read must not lose the damaged text, which is expected under the
    // .bad name.
    MyUtil::saveUserPassDataByType({{1, 1, 1, 0}}, 0);
    EXPECT_EQ(folder.readSave("tb_gk_user.json.bad"), R"([{"gkid":1,"gkstar":3)");
}

}  // namespace
