/*
 * Holds the enabled and selected flags and the call-back of a tap target. A menu switches the
 * selected flag as the finger moves and calls activate on release, which runs the call-back only
 * if the item is enabled at that moment.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/DumpFields.h"
#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create() {
    return create(MenuCallback());
}

MenuItem* MenuItem::create(const MenuCallback& callback) {
    auto* item = new MenuItem();
    if (!item->initWithCallback(callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::init() {
    return initWithCallback(MenuCallback());
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    // Calling an empty std::function would throw, so an item without a call-back does nothing.
    if (!enabled_ || !callback_) {
        return;
    }
    // The call-back may remove the item or replace its own call-back.
    RefPtr<MenuItem> self = this;
    // The copy keeps the captured values alive while they are in use, even if setCallback
    // overwrites the member.
    MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

// Example: a 100 x 40 item at (200, 50) with a middle anchor gives an origin of (150, 30). Scale
// is not applied.
Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    const Vec2& anchor = getAnchorPoint();
    return Rect(getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y,
                size.width, size.height);
}

void MenuItem::describeFields(DumpFields& fields) const {
    // Only states that differ from the defaults are written.
    if (!enabled_) {
        fields.add("enabled", false);
    }
    if (selected_) {
        fields.add("selected", true);
    }
}

}  // namespace engine
