/*
 * Turns one row of the missile table into a MissileInfo value, splitting the combined "xy" cell at
 * ';', so "320;888" gives x 320 and y 888.
 */
#include "game/data/MissileInfo.h"

#include "game/data/CellList.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

MissileInfo MissileInfo::fromRow(const rapidjson::Value& row) {
    MissileInfo info;
    info.mid = MyUtil::getJsonInt(row, "mid");
    info.type = MyUtil::getJsonInt(row, "type");
    info.direction = MyUtil::getJsonInt(row, "direction");
    // Read through the integer getter, so the delay is in whole seconds, while sp and att can
    // carry fractions.
    info.dytime = static_cast<float>(MyUtil::getJsonInt(row, "dytime"));
    info.sp = static_cast<float>(MyUtil::getJsonDouble(row, "sp"));
    info.att = static_cast<float>(MyUtil::getJsonDouble(row, "att"));
    // The line coordinates are whole points: a fraction in the file is cut off.
    const CellList xy(MyUtil::getJsonString(row, "xy"), ';');
    info.x = static_cast<float>(xy.intAt(0));
    info.y = static_cast<float>(xy.intAt(1));
    return info;
}
