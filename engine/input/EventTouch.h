/*
 * Carries one touch and its phase to event listeners; it holds a plain pointer to the touch and
 * neither retains nor releases it.
 */
#pragma once

#include "engine/input/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
  public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), _code(code), _touch(touch) {}

    EventCode getEventCode() const { return _code; }
    Touch* getTouch() const { return _touch; }

  private:
    EventCode _code;
    Touch* _touch;
};

}  // namespace engine
