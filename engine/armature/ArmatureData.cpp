/*
 * Looks movements up by linear search, lists their names and turns frame counts into seconds.
 */
#include "engine/armature/ArmatureData.h"

namespace engine {

int ArmatureData::indexOfMovement(const std::string& movementName) const {
    for (std::size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ArmatureData::nameMovements() {
    movementNames.clear();
    movementNames.reserve(movements.size());
    for (const MovementData& movement : movements) {
        movementNames.push_back(movement.name);
    }
}

// 30 frames at a rate of 60 last 0.5 seconds. The rate must not be zero; the JSON reader accepts
// only rates above 0.
double ArmatureData::durationOf(const MovementData& movement) const {
    return static_cast<double>(movement.frames) / static_cast<double>(frameRate);
}

}  // namespace engine
