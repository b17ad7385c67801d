#pragma once

#include <cstddef>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/FreeLists.h"
#include "engine/base/RefVector.h"

namespace engine {

// The children of a sequence or a spawn, kept in the engine's free lists.
using ActionList = RefVector<FiniteTimeAction, FreeListAllocator<FiniteTimeAction*>>;

// Appends the actions up to the first null, so a trailing nullptr may end the list.
void appendActions(ActionList& list, FiniteTimeAction* const* actions, std::size_t count);
// Appends a deep copy of each action.
void appendClones(ActionList& list, const ActionList& originals);

}  // namespace engine
