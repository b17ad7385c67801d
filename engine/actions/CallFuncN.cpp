#include "engine/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* action = new CallFuncN();
    action->_function = function;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::clone() const {
    return CallFuncN::create(_function);
}

void CallFuncN::update(float) {
    if (_function) {
        _function(_target);
    }
}

}  // namespace engine
