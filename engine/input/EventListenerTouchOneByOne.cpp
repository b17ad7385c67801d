/*
 * Creates touch listeners and keeps the list of touches each has claimed, which the dispatcher
 * consults before passing on moved, ended or cancelled.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) !=
           _claimedTouches.end();
}

// A touch is listed at most once, however often it is claimed.
void EventListenerTouchOneByOne::claim(const Touch* touch) {
    if (!hasClaimed(touch)) {
        _claimedTouches.push_back(touch);
    }
}

// Does nothing for a touch that was not claimed, so forgetTouch can call it on every touch
// listener.
void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    _claimedTouches.erase(std::remove(_claimedTouches.begin(), _claimedTouches.end(), touch),
                          _claimedTouches.end());
}

}  // namespace engine
