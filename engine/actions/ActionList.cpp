/*
 * Fills child lists from raw arrays or by cloning another list.
 */
#include "engine/actions/ActionList.h"

namespace engine {

void appendActions(ActionList& list, FiniteTimeAction* const* actions, std::size_t count) {
    std::size_t taken = 0;
    while (taken < count && actions[taken] != nullptr) {
        ++taken;
    }
    // Counting up to the null first lets one reserve cover the whole append: {a, b, null, c} takes
    // two, and c is not looked at.
    list.reserve(list.size() + taken);
    for (std::size_t i = 0; i < taken; ++i) {
        list.pushBack(actions[i]);
    }
}

void appendClones(ActionList& list, const ActionList& originals) {
    list.reserve(list.size() + originals.size());
    for (FiniteTimeAction* action : originals) {
        list.pushBack(action->clone());
    }
}

}  // namespace engine
