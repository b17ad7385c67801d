/*
 * Creates autoreleased touches and tracks their movement; all three locations start equal, so the
 * delta is zero until the first move.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    Touch* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

Touch::Touch(int id, const Vec2& location)
    : _id(id), _location(location), _previousLocation(location), _startLocation(location) {}

void Touch::moveTo(const Vec2& location) {
    _previousLocation = _location;
    _location = location;
}

}  // namespace engine
