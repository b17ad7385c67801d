// Stage scripts and fleets: the input is a stage script or the fleet table; the groups it gives
// are walked, with the fleets they name.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "engine/testing/Host.h"
#include "game/data/MyUtil.h"
#include "game/data/StageModel.h"

namespace {

// Each fleet entry's id is looked up as a fleet id in turn, so an entry may name its own fleet or
// one the table does not hold. The results are dropped.
void walkFleets() {
    MyUtil::getFleetListInfo();
    // The loader has to run first, because this loop dereferences fleetList without a null test.
    for (const auto& fleet : *MyUtil::fleetList) {
        const PassInfoList* entries = MyUtil::getFleetById(fleet.first);
        if (entries != nullptr) {
            for (const auto& entry : *entries) {
                MyUtil::getFleetById(entry->id);
            }
        }
    }
}

void walkStage() {
    // The returned pointer owns the groups, so they are freed when the function returns.
    const std::unique_ptr<StageList> groups = MyUtil::getStageListInfo("stage/stage01.json");
    if (groups == nullptr) {
        return;
    }
    for (const auto& group : *groups) {
        if (group->fleetIds != nullptr) {
            for (const int fleet : *group->fleetIds) {
                MyUtil::getFleetById(fleet);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    // The lowest bit picks the kind: 3 writes a fleet table, 4 a stage script. Both take their
    // text from what is left of the input.
    const bool fleets = (input.pick() & 1) != 0;
    const std::string text = input.rest();
    engine::testing::Host host;
    FuzzFolder::startInput();
    if (fleets) {
        FuzzFolder::writeResource("json/fleet.json", text);
        walkFleets();
    } else {
        FuzzFolder::writeResource("stage/stage01.json", text);
        walkStage();
    }
    return 0;
}
