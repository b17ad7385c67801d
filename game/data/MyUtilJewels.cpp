#include "game/data/MyUtilJewels.h"

#include <cstdlib>
#include <iterator>

#include "game/data/CacheReset.h"
#include "game/data/JewelArrange.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, std::vector<JewelArrange>>* MyUtilJewels::jewelArrangeList = nullptr;

namespace {

// rand() runs from 0 to 2^31 - 1; scaled in float arithmetic, its top values round up to 1.
constexpr float kRandScale = 1.0f / 2147483648.0f;

}  // namespace

void MyUtilJewels::getJewelArrange() {
    if (jewelArrangeList != nullptr) {
        return;
    }
    jewelArrangeList = new std::map<int, std::vector<JewelArrange>>();
    CacheReset::freeOnReset(jewelArrangeList);
    rapidjson::Document document;
    MyUtil::readJsonTable("dic_arrange.json", document);
    if (!document.IsArray()) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        (*jewelArrangeList)[MyUtil::getJsonInt(row, "id")] =
            JewelArrange::listFromCell(MyUtil::getJsonString(row, "idxy"));
    }
}

std::vector<JewelArrange> MyUtilJewels::getJewelArrangeVectorById(int /*id*/) {
    getJewelArrange();
    const int count = static_cast<int>(jewelArrangeList->size());
    if (count == 0) {
        return {};
    }
    const float draw = static_cast<float>(std::rand()) * kRandScale;
    int chosen = static_cast<int>(draw * static_cast<float>(count) + 1.0f);
    // A draw that rounds up to the count would name one past the last formation.
    if (chosen > count) {
        chosen = count;
    }
    // Picked by position, which is the id when the ids run from 1 without gaps, and still a
    // formation when they do not.
    return std::next(jewelArrangeList->begin(), chosen - 1)->second;
}
