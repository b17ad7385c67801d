/*
 * Converts one shake table row into a record, narrowing the time from double to float on the way.
 */
#include "game/data/ShakeModel.h"

#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

ShakeModel ShakeModel::fromRow(const rapidjson::Value& row) {
    ShakeModel model;
    model.id = MyUtil::getJsonInt(row, "id");
    model.time = static_cast<float>(MyUtil::getJsonDouble(row, "time"));
    model.range = MyUtil::getJsonInt(row, "range");
    return model;
}
