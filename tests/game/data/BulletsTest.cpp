/*
 * Checks how dic_bullet.json becomes BulletModel records that are looked up by bulletid. Each test
 * writes the table into a fresh TableFolder and then calls getBulletById, whose first call reads
 * the file and whose later calls use the list kept in MyUtil::bulletList. That is why the file has
 * to be complete before the first lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableFolder.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

struct BulletCase {
    const char* row;
    int id;
    const char* image;
    int btype;
    float w;
    float h;
    int ptx;
};

// Only btype 1 adds ".png" to the image name, even to an empty one. An empty or absent ptx gives
// -1, but text that is not a number, such as "x", gives 0. Pieces of wh after the second are
// ignored.
const BulletCase kBulletCases[] = {
    {R"({"bulletid":1,"btype":1,"img":"b12","wh":"6;9","ptx":""})", 1, "b12.png", 1, 6, 9, -1},
    {R"({"bulletid":2,"btype":2,"img":"b12","wh":"6;9;4","ptx":"7"})", 2, "b12", 2, 6, 9, 7},
    {R"({"bulletid":3,"btype":3,"img":"b12","wh":" 2.5;-3","ptx":"x"})", 3, "b12", 3, 2.5f, -3, 0},
    // A short "wh" and absent members read as 0 and empty.
    {R"({"bulletid":4,"btype":1,"wh":"6"})", 4, ".png", 1, 6, 0, -1},
};

TEST(BulletsTest, ReadsCells) {
    TableFolder folder;
    std::string rows = "[";
    for (const BulletCase& c : kBulletCases) {
        rows += std::string(rows.size() > 1 ? "," : "") + c.row;
    }
    folder.writeTable("dic_bullet.json", rows + "]");

    for (const BulletCase& c : kBulletCases) {
        SCOPED_TRACE(c.row);
        const BulletModel* model = MyUtil::getBulletById(c.id);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->bulletid, c.id);
        EXPECT_EQ(model->image, c.image);
        EXPECT_EQ(model->btype, c.btype);
        EXPECT_FLOAT_EQ(model->w, c.w);
        EXPECT_FLOAT_EQ(model->h, c.h);
        EXPECT_EQ(model->ptx, c.ptx);
    }
}

TEST(BulletsTest, LaterRowReplacesEarlierAndUnknownIdGivesNull) {
    TableFolder folder;
    folder.writeTable("dic_bullet.json",
                      R"([{"bulletid":5,"btype":1,"img":"old","wh":"1;1","ptx":""},)"
                      R"({"bulletid":5,"btype":2,"img":"new","wh":"2;2","ptx":""}])");
    const BulletModel* model = MyUtil::getBulletById(5);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->image, "new");
    // The same pointer comes back because lookups hand out the stored record.
    EXPECT_EQ(MyUtil::getBulletById(5), model);
    EXPECT_EQ(MyUtil::getBulletById(6), nullptr);
}

TEST(BulletsTest, ObjectRootGivesEmptyTableForTheRun) {
    TableFolder folder;
    folder.writeTable("dic_bullet.json", R"({"bulletid":1,"btype":1,"img":"a","wh":"1;1"})");
    EXPECT_EQ(MyUtil::getBulletById(1), nullptr);
    // The file is now valid, but the first lookup already left an empty, non-null list, and that
    // counts as loaded.
    folder.writeTable("dic_bullet.json", R"([{"bulletid":1,"btype":1,"img":"a","wh":"1;1"}])");
    EXPECT_EQ(MyUtil::getBulletById(1), nullptr);
    ASSERT_NE(MyUtil::bulletList, nullptr);
    EXPECT_TRUE(MyUtil::bulletList->empty());
}

}  // namespace
