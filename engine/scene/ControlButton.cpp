/*
 * Turns touches into button states and events, and shows the background that fits the state. A
 * touch handler first updates the flags, where setHighlighted also starts the zoom, and then sends
 * an event to the matching bindings. The state is not stored but worked out from the flags by
 * getState. Whatever changes a flag, a background or the preferred size calls needsLayout, which
 * picks the visible sprite and sets the button's size.
 */
#include "engine/scene/ControlButton.h"

#include <algorithm>

#include "engine/actions/ScaleTo.h"
#include "engine/base/DumpFields.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchForwarding.h"

namespace engine {

namespace {

constexpr float kZoomDuration = 0.05f;
constexpr float kZoomScale = 1.1f;
// Also the order of sending when one call carries several events.
constexpr ControlButton::EventType kEveryEvent[] = {
    ControlButton::EventType::TOUCH_DOWN,       ControlButton::EventType::DRAG_INSIDE,
    ControlButton::EventType::DRAG_OUTSIDE,     ControlButton::EventType::DRAG_ENTER,
    ControlButton::EventType::DRAG_EXIT,        ControlButton::EventType::TOUCH_UP_INSIDE,
    ControlButton::EventType::TOUCH_UP_OUTSIDE, ControlButton::EventType::TOUCH_CANCEL,
};

const char* stateName(ControlButton::State state) {
    switch (state) {
        case ControlButton::State::HIGH_LIGHTED:
            return "highlighted";
        case ControlButton::State::DISABLED:
            return "disabled";
        case ControlButton::State::SELECTED:
            return "selected";
        default:
            return "normal";
    }
}

}  // namespace

ControlButton* ControlButton::create() {
    return create(nullptr);
}

ControlButton* ControlButton::create(Scale9Sprite* backgroundSprite) {
    auto* button = new ControlButton();
    if (!button->initWithBackgroundSprite(backgroundSprite)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool ControlButton::init() {
    return initWithBackgroundSprite(nullptr);
}

bool ControlButton::initWithBackgroundSprite(Scale9Sprite* backgroundSprite) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    enabled_ = true;
    selected_ = false;
    highlighted_ = false;
    pushed_ = false;
    zoomOnTouchDown_ = true;
    // The normal background doubles as the fallback for states that have none of their own.
    setBackgroundSpriteForState(backgroundSprite, State::NORMAL);

    TouchForwarding::listenFor(this);
    return true;
}

void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, State state) {
    auto found = backgrounds_.find(state);
    Scale9Sprite* previous = found == backgrounds_.end() ? nullptr : found->second;
    // Setting the same sprite again must stop here, as it would otherwise be added as a child
    // twice and then removed as the previous one.
    if (previous == sprite) {
        return;
    }
    if (sprite != nullptr) {
        addChild(sprite);
        backgrounds_[state] = sprite;
    } else {
        // Null takes the state's background away, and the state falls back to the normal one.
        backgrounds_.erase(state);
    }
    if (previous != nullptr) {
        removeChild(previous, true);
    }
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
    // A null frame changes nothing, unlike a null sprite, which clears the state's background.
    if (frame != nullptr) {
        setBackgroundSpriteForState(Scale9Sprite::createWithSpriteFrame(frame), state);
    }
}

Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) const {
    auto found = backgrounds_.find(state);
    return found == backgrounds_.end() ? nullptr : found->second;
}

// Null only when neither the current state nor the normal one has a sprite.
Scale9Sprite* ControlButton::getBackgroundSprite() const {
    Scale9Sprite* own = getBackgroundSpriteForState(getState());
    return own != nullptr ? own : getBackgroundSpriteForState(State::NORMAL);
}

void ControlButton::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    needsLayout();
}

// Disabled outranks selected, and selected outranks highlighted: a selected button under a finger
// still reports SELECTED.
ControlButton::State ControlButton::getState() const {
    if (!enabled_) {
        return State::DISABLED;
    }
    if (selected_) {
        return State::SELECTED;
    }
    return highlighted_ ? State::HIGH_LIGHTED : State::NORMAL;
}

void ControlButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void ControlButton::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    // A zoom still running is stopped first, so that a quick press and release does not leave two
    // actions pulling the scale towards 1.1 and 1 at once.
    stopActionByTag(kZoomActionTag);
    needsLayout();
    if (zoomOnTouchDown_) {
        // Only a highlighted button that is enabled and not selected grows; in the other cases the
        // action brings the scale back to 1. With zooming off, the scale is left as it is.
        const float scale = highlighted_ && enabled_ && !selected_ ? kZoomScale : 1.0f;
        Action* zoom = ScaleTo::create(kZoomDuration, scale);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void ControlButton::needsLayout() {
    // One positive dimension is enough for the preferred size to be used, and then both of its
    // dimensions apply.
    const bool hasPreferred = preferredSize_.width > 0.0f || preferredSize_.height > 0.0f;
    Scale9Sprite* shown = getBackgroundSprite();
    if (hasPreferred) {
        setContentSize(preferredSize_);
    } else if (shown != nullptr) {
        // Without a preferred size the button takes the size of the sprite on show, so its size
        // can change with its state. With no sprite either, the content size stays as it was.
        setContentSize(shown->getContentSize());
    }
    const Size& size = getContentSize();
    for (auto& [state, sprite] : backgrounds_) {
        if (hasPreferred) {
            sprite->setPreferredSize(preferredSize_);
        }
        // Hidden sprites are placed too, but only the one on show is made visible.
        sprite->setPosition(size.width / 2, size.height / 2);
        sprite->setVisible(sprite == shown);
    }
}

void ControlButton::addTargetWithActionForControlEvents(RefCounted* target, const Handler& handler,
                                                        EventType events) {
    if (handler) {
        // Bindings add up: the same target and handler registered twice are called twice. The
        // target is what removal matches by; the handler itself is given the button and the event.
        bindings_.push_back(Binding{target, handler, static_cast<int>(events)});
    }
}

void ControlButton::removeTargetWithActionForControlEvents(RefCounted* target, EventType events) {
    const int removed = static_cast<int>(events);
    for (Binding& binding : bindings_) {
        if (binding.target == target) {
            // Clears just the given events. A binding for TOUCH_DOWN and TOUCH_CANCEL that loses
            // TOUCH_CANCEL still hears TOUCH_DOWN; one left with no events is erased below.
            binding.events &= ~removed;
        }
    }
    bindings_.erase(std::remove_if(bindings_.begin(), bindings_.end(),
                                   [](const Binding& binding) { return binding.events == 0; }),
                    bindings_.end());
}

void ControlButton::sendActionsForControlEvents(EventType events) {
    // Handlers may remove the button or change the bindings.
    RefPtr<ControlButton> self = this;
    // Looping over a copy keeps the iteration valid when a handler adds or removes bindings; such
    // a change counts from the next send.
    const std::vector<Binding> bindings = bindings_;
    for (EventType event : kEveryEvent) {
        if ((static_cast<int>(events) & static_cast<int>(event)) == 0) {
            continue;
        }
        // For each event the bindings run in the order they were added, before the next event is
        // looked at.
        for (const Binding& binding : bindings) {
            if ((binding.events & static_cast<int>(event)) != 0) {
                binding.handler(this, event);
            }
        }
    }
}

bool ControlButton::isTouchInside(Touch* touch) const {
    const Node* parent = getParent();
    if (parent == nullptr) {
        return false;
    }
    // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space and not the button's. A button without a parent therefore has no inside, and a touch
    // that ends on it is sent as TOUCH_UP_OUTSIDE.
    return getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

bool ControlButton::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !TouchForwarding::isShownWithAncestors(this) || !isTouchInside(touch)) {
        return false;
    }
    pushed_ = true;
    setHighlighted(true);
    // Sent last: the handler sees the flags already set, and no member is used afterwards, since
    // the handler may have dropped the button.
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch, Event*) {
    // A button disabled or selected during the press loses its highlight without a drag event. The
    // push is kept, so dragging is followed again if the button becomes usable before the touch
    // ends.
    if (!enabled_ || !pushed_ || selected_) {
        if (highlighted_) {
            setHighlighted(false);
        }
        return;
    }
    const bool inside = isTouchInside(touch);
    // The highlight remembers whether the last move was inside. A finger that slides out gives
    // DRAG_EXIT once and then DRAG_OUTSIDE for each move; coming back gives DRAG_ENTER once and
    // then DRAG_INSIDE.
    if (inside && !highlighted_) {
        setHighlighted(true);
        sendActionsForControlEvents(EventType::DRAG_ENTER);
    } else if (inside) {
        sendActionsForControlEvents(EventType::DRAG_INSIDE);
    } else if (highlighted_) {
        setHighlighted(false);
        sendActionsForControlEvents(EventType::DRAG_EXIT);
    } else {
        sendActionsForControlEvents(EventType::DRAG_OUTSIDE);
    }
}

void ControlButton::onTouchEnded(Touch* touch, Event*) {
    RefPtr<ControlButton> self = this;
    pushed_ = false;
    setHighlighted(false);
    // Only the place where the finger lifts decides: a touch that left the button and came back
    // still ends as TOUCH_UP_INSIDE.
    sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE
                                                     : EventType::TOUCH_UP_OUTSIDE);
}

void ControlButton::onTouchCancelled(Touch*, Event*) {
    RefPtr<ControlButton> self = this;
    pushed_ = false;
    setHighlighted(false);
    // A cancelled touch sends neither of the touch-up events, so a handler bound to
    // TOUCH_UP_INSIDE does not run.
    sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

void ControlButton::describeFields(DumpFields& fields) const {
    fields.add("state", stateName(getState()));
    fields.add("preferredSize", preferredSize_);
}

}  // namespace engine
