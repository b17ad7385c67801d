/*
 * A listener with one call-back for keys going down and one for keys coming up; the dispatcher
 * skips whichever is left empty.
 */
#pragma once

#include <functional>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
