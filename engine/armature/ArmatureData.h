#pragma once

#include <string>
#include <vector>

#include "engine/armature/BoneData.h"
#include "engine/armature/MovementData.h"
#include "engine/base/Rect.h"

namespace engine {

// Everything one export says about its armature. Shared, read-only, by the store and by every
// armature made from it, so that live armatures outlast the removal of their export.
struct ArmatureData {
    static constexpr float kDefaultFrameRate = 60.0f;

    std::string name;
    float frameRate = kDefaultFrameRate;
    Rect bounds;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;
    // The movements' names in order, shared by every armature of the data.
    std::vector<std::string> movementNames;

    // Fills movementNames from the movements.
    void nameMovements();

    // The first movement of that name, or -1.
    int indexOfMovement(const std::string& movementName) const;
    // Seconds the movement lasts at the export's frame rate.
    double durationOf(const MovementData& movement) const;
};

}  // namespace engine
