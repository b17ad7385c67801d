/*
 * Reads one bullet row, completing the picture name and unpacking the size cell.
 */
#include "game/data/BulletModel.h"

#include "game/data/CellList.h"
#include "game/data/CellNumber.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

BulletModel BulletModel::fromRow(const rapidjson::Value& row) {
    BulletModel model;
    model.bulletid = MyUtil::getJsonInt(row, "bulletid");
    model.btype = MyUtil::getJsonInt(row, "btype");
    model.image = MyUtil::getJsonString(row, "img");
    // Other kinds keep the bare text, since it names a movement and not a picture.
    if (model.btype == 1) {
        model.image += ".png";
    }
    const CellList wh(MyUtil::getJsonString(row, "wh"), ';');
    model.w = wh.floatAt(0);
    model.h = wh.floatAt(1);
    const std::string ptx = MyUtil::getJsonString(row, "ptx");
    // Empty text is caught before the conversion, so a missing trail becomes -1.
    model.ptx = ptx.empty() ? -1 : CellNumber::toInt(ptx);
    return model;
}
