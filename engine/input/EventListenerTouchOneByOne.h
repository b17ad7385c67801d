#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// One touch at a time: a began that returns true claims the touch, and moved, ended and
// cancelled then come to this listener.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    bool hasClaimed(const Touch* touch) const;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    void claim(const Touch* touch);
    void unclaim(const Touch* touch);

    bool _swallowTouches = false;
    std::vector<const Touch*> _claimedTouches;
};

}  // namespace engine
