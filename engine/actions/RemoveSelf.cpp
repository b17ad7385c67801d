/*
 * Takes the target out of its parent on update, handing over the stored clean-up choice.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(_cleanup);
}

void RemoveSelf::update(float) {
    if (_target != nullptr) {
        // With clean-up this stops the action from inside its own update, so nothing follows the
        // call.
        _target->removeFromParentAndCleanup(_cleanup);
    }
}

}  // namespace engine
