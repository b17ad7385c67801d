#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine {

class Event;
class Touch;

// A button drawn by a nine-slice background per state (normal, highlighted, disabled, selected;
// each falls back to the normal one). Its content size is the preferred size once set, else the
// background's. A touch is taken only when the button and every ancestor are visible, it is
// enabled and the touch is inside it; releasing inside reports TOUCH_UP_INSIDE.
class ControlButton : public Node {
  public:
    enum class State { NORMAL = 1, HIGH_LIGHTED = 2, DISABLED = 4, SELECTED = 8 };
    // Flags; several may be combined with `|` when adding a handler.
    enum class EventType {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
    };
    using Handler = std::function<void(RefCounted* sender, EventType event)>;

    static constexpr int kZoomActionTag = 0xCCCB01;

    static ControlButton* create();
    static ControlButton* create(Scale9Sprite* backgroundSprite);
    bool init() override;
    virtual bool initWithBackgroundSprite(Scale9Sprite* backgroundSprite);

    // Null removes the state's own background.
    void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);
    Scale9Sprite* getBackgroundSpriteForState(State state) const;
    // The background on show.
    Scale9Sprite* getBackgroundSprite() const;

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    bool isPushed() const { return pushed_; }
    State getState() const;

    // The target only identifies the handler for removal; it is not retained.
    void addTargetWithActionForControlEvents(RefCounted* target, const Handler& handler,
                                             EventType events);
    void removeTargetWithActionForControlEvents(RefCounted* target, EventType events);
    void sendActionsForControlEvents(EventType events);

    bool isTouchInside(Touch* touch) const;
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void describeFields(DumpFields& fields) const override;

  protected:
    ControlButton() = default;

    void needsLayout();

  private:
    struct Binding {
        RefCounted* target;
        Handler handler;
        int events;
    };

    std::map<State, Scale9Sprite*> backgrounds_;  // children of this button
    std::vector<Binding> bindings_;
    Size preferredSize_;
    bool zoomOnTouchDown_ = true;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool pushed_ = false;
};

inline ControlButton::EventType operator|(ControlButton::EventType a, ControlButton::EventType b) {
    return static_cast<ControlButton::EventType>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace engine
