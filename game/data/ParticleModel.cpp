/*
 * Turns one particle table row into a model; the "wh" cell packs two numbers, so "40;25" gives w
 * 40 and h 25.
 */
#include "game/data/ParticleModel.h"

#include "game/data/CellList.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

ParticleModel ParticleModel::fromRow(const rapidjson::Value& row) {
    ParticleModel model;
    model.id = MyUtil::getJsonInt(row, "id");
    model.info = MyUtil::getJsonString(row, "info");
    model.ratio = static_cast<float>(MyUtil::getJsonDouble(row, "ratio"));
    const CellList wh(MyUtil::getJsonString(row, "wh"), ';');
    model.w = wh.floatAt(0);
    model.h = wh.floatAt(1);
    return model;
}
