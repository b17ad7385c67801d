#include "LiveWalk.h"

namespace live_walk {

std::vector<std::vector<engine::RefCounted*>>& spareBuffers() {
    static std::vector<std::vector<engine::RefCounted*>> spares;
    return spares;
}

namespace {
unsigned long changes = 0;
}  // namespace

unsigned long changeCount() {
    return changes;
}

void noteChange() {
    ++changes;
}

}  // namespace live_walk
