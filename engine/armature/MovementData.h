#pragma once

#include <optional>
#include <string>

#include "engine/base/Rect.h"

namespace engine {

struct MovementData {
    std::string name;
    int frames = 0;
    bool loop = false;           // the export's own setting
    std::optional<Rect> bounds;  // replaces the armature's bounds while this movement plays
};

}  // namespace engine
