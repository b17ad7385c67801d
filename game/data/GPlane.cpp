/*
 * Builds a plane by value from one table row. The kind in `dir` selects the folder and file
 * extension, and the other fields are copied from their cells. Hit points are not read and stay 0.
 */
#include "game/data/GPlane.h"

#include "game/data/BulletModel.h"
#include "game/data/CellList.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

namespace {

// Inclusive upper ends of the kind ranges: 3 is still an enemy, 4 is the first boss, and 6 matches
// no branch, leaving folder and extension empty.
constexpr int kLastEnemyKind = 3;
constexpr int kLastBossKind = 5;

}  // namespace

GPlane GPlane::fromRow(const rapidjson::Value& row) {
    GPlane plane;
    plane.dir = MyUtil::getJsonInt(row, "dir");
    if (plane.dir == kSpriteKind) {
        plane.folder = "normal";
        plane.extension = ".png";
    } else if (plane.dir > kSpriteKind && plane.dir <= kLastEnemyKind) {
        plane.folder = "enemy";
        plane.extension = ".ExportJson";
    } else if (plane.dir > kLastEnemyKind && plane.dir <= kLastBossKind) {
        plane.folder = "boss";
        plane.extension = ".ExportJson";
    }
    plane.anin = MyUtil::getJsonString(row, "anin");
    plane.ratio = static_cast<float>(MyUtil::getJsonDouble(row, "ratio"));
    plane.bomb = MyUtil::getJsonInt(row, "bomb");
    plane.img = MyUtil::getJsonString(row, "img");
    plane.planeid = MyUtil::getJsonInt(row, "planeid");
    // Width and height share one cell: "40;60" gives 40 and 60, while "40" alone gives a height of
    // 0.
    const CellList wh(MyUtil::getJsonString(row, "wh"), ';');
    plane.w = wh.floatAt(0);
    plane.h = wh.floatAt(1);
    return plane;
}
