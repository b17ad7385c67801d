#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* action = new CallFunc();
    action->_function = function;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(_function);
}

void CallFunc::update(float) {
    if (_function) {
        _function();
    }
}

}  // namespace engine
