/*
 * Invokes the stored function on update; an empty one is skipped.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::clone() const {
    return CallFunc::create(_function);
}

void CallFunc::update(float) {
    if (_function) {
        _function();
    }
}

}  // namespace engine
