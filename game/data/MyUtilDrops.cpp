/*
 * Picks random drops: a kind from a weighted drop table, or an id that depends on which element
 * fighters the player owns. The tables are loaded once, on the first lookup, and shared
 * afterwards. Both picks draw from rand(), so they follow the process-wide seed and sequence.
 */
#include "game/data/MyUtilDrops.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/CacheReset.h"
#include "game/data/CellList.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "rapidjson/document.h"

std::map<int, PropDropModel*>* MyUtilDrops::propDropList = nullptr;

namespace {

// rand() scaled to [0, 1], as the game's random picks do it (RAND_MAX is 2^31 - 1).
constexpr float kRandScale = 4.656613e-10f;

// 1 to 100, and 101 for the few largest draws that the float product rounds up.
int drawPercent() {
    return static_cast<int>(static_cast<float>(std::rand()) * kRandScale * 100.0f + 1.0f);
}

// Gives 0 or 1, and 2 at the very top of the range, so callers test for zero or non-zero.
int drawCoin() {
    return static_cast<int>(static_cast<float>(std::rand()) * kRandScale * 2.0f);
}

// The first kind also takes whatever the weights leave over.
size_t pickWeighted(const std::vector<int>& weights, int draw) {
    long long left = draw;
    for (size_t i = 0; i < weights.size(); ++i) {
        left -= weights[i];
        if (left <= 0) {
            return i;
        }
    }
    return 0;
}

}  // namespace

void MyUtilDrops::getPropDropList() {
    if (propDropList != nullptr) {
        return;
    }
    propDropList = new std::map<int, PropDropModel*>();
    CacheReset::freeOnReset(propDropList);
    rapidjson::Document document;
    if (!MyUtil::readJsonTable("dic_pops.json", document) || !document.IsArray()) {
        return;
    }
    for (const rapidjson::Value& row : document.GetArray()) {
        auto* table = new PropDropModel();
        table->id = MyUtil::getJsonInt(row, "id");
        table->ids = CellList(MyUtil::getJsonString(row, "ids"), ';').ints();
        table->doss = CellList(MyUtil::getJsonString(row, "doss"), ';').ints();
        PropDropModel*& slot = (*propDropList)[table->id];
        delete slot;
        slot = table;
    }
}

PropDropModel* MyUtilDrops::getPropDropById(int id) {
    getPropDropList();
    const auto found = propDropList->find(id);
    return found == propDropList->end() ? nullptr : found->second;
}

int MyUtilDrops::getPropTypeById(int id) {
    const PropDropModel* table = getPropDropById(id);
    if (table == nullptr || table->ids.empty()) {
        return 0;
    }
    const size_t position = pickWeighted(table->doss, drawPercent());
    // A weight list longer than the id list can give a position past the ids; the first id is used
    // then.
    return position < table->ids.size() ? table->ids[position] : table->ids[0];
}

int MyUtilDrops::getShowId(bool flag) {
    const bool ownsElement1 = MyUtil::isExitFighterByElementId(1);
    const bool ownsElement5 = MyUtil::isExitFighterByElementId(5);
    // Drawn before the cases are told apart, so each call uses up one random number even when the
    // result does not depend on it.
    const int coin = drawCoin();
    if (ownsElement1 && ownsElement5) {
        if (!flag) {
            return 1000;
        }
        return coin != 0 ? 100 : 1000;
    }
    // Owning one of the two elements gives the id of the other.
    if (ownsElement1) {
        return 5;
    }
    if (ownsElement5) {
        return 1;
    }
    return coin != 0 ? 5 : 1;
}
