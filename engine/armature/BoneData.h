#pragma once

#include <string>
#include <vector>

#include "engine/armature/ColliderBody.h"

namespace engine {

struct BoneData {
    std::string name;
    std::vector<ColliderBody> colliderBodies;  // in body order; empty for a bone without colliders

    bool hasColliders() const { return !colliderBodies.empty(); }
};

}  // namespace engine
