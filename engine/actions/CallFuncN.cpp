/*
 * Hands the current target to the stored function, if there is one.
 */
#include "engine/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::clone() const {
    return CallFuncN::create(_function);
}

void CallFuncN::update(float) {
    if (_function) {
        _function(_target);
    }
}

}  // namespace engine
