/*
 * Carries one key press or release to the keyboard listeners, with the key and direction fixed at
 * construction.
 */
#pragma once

#include "engine/input/Event.h"

namespace engine {

class EventKeyboard : public Event {
  public:
    // The Android back key arrives as the escape code.
    enum class KeyCode {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_SCROLL_LOCK = 2,
        KEY_PRINT = 3,
        KEY_SYSREQ = 4,
        KEY_BREAK = 5,
        KEY_ESCAPE = 6,
        // The same value as KEY_ESCAPE, so the two compare equal and a switch can have a case for
        // just one of them.
        KEY_BACK = 6,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_BACK_TAB = 9,
        KEY_RETURN = 10,
        KEY_MENU = 15,
    };

    EventKeyboard(KeyCode keyCode, bool pressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }

  private:
    KeyCode _keyCode;
    bool _pressed;
};

using KeyCode = EventKeyboard::KeyCode;

}  // namespace engine
