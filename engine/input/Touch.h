#pragma once

#include "engine/base/RefCounted.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger, in world coordinates (origin bottom-left of the design area).
class Touch : public RefCounted {
  public:
    static Touch* create(int id, const Vec2& location);

    // Moves the finger: the current location becomes the previous one.
    void moveTo(const Vec2& location);

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

  private:
    Touch(int id, const Vec2& location);

    int _id;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
