/*
 * Holds the one shared stack of spare buffers that walks reuse.
 */
#include "game/battle/runtime/LiveWalk.h"

namespace live_walk {

std::vector<std::vector<engine::RefCounted*>>& spareBuffers() {
    static std::vector<std::vector<engine::RefCounted*>> spares;
    return spares;
}

}  // namespace live_walk
