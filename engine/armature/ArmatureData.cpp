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

double ArmatureData::durationOf(const MovementData& movement) const {
    return static_cast<double>(movement.frames) / static_cast<double>(frameRate);
}

}  // namespace engine
