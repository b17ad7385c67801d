/*
 * Checks how dic_plane.json becomes GPlane records that are found by planeid. The tests write the
 * table into a TableFolder, look planes up through MyUtil and, where size matters, inspect
 * MyUtil::planeList directly. The image folder and extension are not in the file but follow from
 * the dir cell.
 */
#include <gtest/gtest.h>

#include <string>

#include "TableFolder.h"
#include "game/data/GPlane.h"
#include "game/data/MyUtil.h"

namespace {

struct PlaneCase {
    int dir;
    const char* ratio;
    const char* wh;
    const char* folder;
    const char* extension;
    float expectedRatio;
    float w;
    float h;
};

TEST(EnemyPlanesTest, ReadsCellsAndKindFolders) {
    // Kind 1 uses "normal" with .png, 2 and 3 use "enemy", and 4 and 5 use "boss", both with
    // .ExportJson. Kinds 0 and 6 lie just outside that range and get empty strings. In wh a third
    // piece is ignored and a missing second one reads as 0.
    const PlaneCase cases[] = {
        {1, "1", "30;40", "normal", ".png", 1, 30, 40},
        {2, "0.75", "30;40;50", "enemy", ".ExportJson", 0.75f, 30, 40},
        {3, "2", "12.5;8", "enemy", ".ExportJson", 2, 12.5f, 8},
        {4, "1.2", "300;220", "boss", ".ExportJson", 1.2f, 300, 220},
        {5, "1", "1;2", "boss", ".ExportJson", 1, 1, 2},
        {6, "1", "1;2", "", "", 1, 1, 2},
        {0, "1", "7", "", "", 1, 7, 0},
    };
    TableFolder folder;
    std::string rows = "[";
    for (const PlaneCase& c : cases) {
        // The plane id is the kind plus 10.
        rows += std::string(rows.size() > 1 ? "," : "") +
                "{\"planeid\":" + std::to_string(c.dir + 10) + ",\"img\":\"e" +
                std::to_string(c.dir) + "\",\"dir\":" + std::to_string(c.dir) +
                ",\"ratio\":" + c.ratio + ",\"bomb\":3,\"anin\":\"\",\"wh\":\"" + c.wh + "\"}";
    }
    folder.writeTable("dic_plane.json", rows + "]");

    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(c.dir);
        const GPlane* plane = MyUtil::getPlaneById(c.dir + 10);
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->planeid, c.dir + 10);
        EXPECT_EQ(plane->img, "e" + std::to_string(c.dir));
        EXPECT_EQ(plane->dir, c.dir);
        EXPECT_EQ(plane->folder, c.folder);
        EXPECT_EQ(plane->extension, c.extension);
        EXPECT_FLOAT_EQ(plane->ratio, c.expectedRatio);
        EXPECT_EQ(plane->bomb, 3);
        EXPECT_EQ(plane->anin, "");
        EXPECT_FLOAT_EQ(plane->w, c.w);
        EXPECT_FLOAT_EQ(plane->h, c.h);
        // The rows carry no hp, so the field has to start at 0 and not be left unset.
        EXPECT_EQ(plane->hp, 0);
    }
}

TEST(EnemyPlanesTest, LaterRowReplacesEarlierAndLookupsShareTheRecord) {
    TableFolder folder;
    folder.writeTable(
        "dic_plane.json",
        R"([{"planeid":1,"img":"old","dir":1,"ratio":1,"bomb":1,"anin":"","wh":"1;1"},)"
        R"({"planeid":1,"img":"new","dir":2,"ratio":1,"bomb":1,"anin":"fly",)"
        R"("wh":"1;1"}])");
    GPlane* plane = MyUtil::getPlaneById(1);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->img, "new");
    EXPECT_EQ(plane->anin, "fly");
    // Lookups return the stored, writable record, so a change made through one pointer is seen by
    // later lookups.
    EXPECT_EQ(MyUtil::getPlaneById(1), plane);
    EXPECT_EQ(MyUtil::getPlaneById(2), nullptr);
    // The duplicate row replaced its predecessor, and the failed lookup of id 2 added no entry.
    EXPECT_EQ(MyUtil::planeList->size(), 1u);
}

// The text breaks off inside the first row. The result is an empty list, not null, with no
// half-read plane 1 in it.
TEST(EnemyPlanesTest, BrokenFileGivesEmptyTable) {
    TableFolder folder;
    folder.writeTable("dic_plane.json", R"([{"planeid":1,)");
    EXPECT_EQ(MyUtil::getPlaneById(1), nullptr);
    ASSERT_NE(MyUtil::planeList, nullptr);
    EXPECT_TRUE(MyUtil::planeList->empty());
}

}  // namespace
