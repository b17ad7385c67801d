#pragma once

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

// A full-screen node with overridable touch and key handlers; a game layer binds them to its
// own listeners.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

  protected:
    Layer() = default;
};

}  // namespace engine
