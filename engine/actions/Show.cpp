/*
 * Shows the target on update, whatever the time value; without settings to copy, a clone is just a
 * new instance.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    return Show::create();
}

void Show::update(float) {
    if (_target != nullptr) {
        _target->setVisible(true);
    }
}

}  // namespace engine
