/*
 * Turns one touch at a time into selecting, unselecting and activating menu items. A touch that
 * begins on an item moves the menu from WAITING to TRACKING_TOUCH; moves then shift the selection,
 * and an end, a cancel or leaving the scene goes through endTracking back to WAITING. The handlers
 * hold a reference to the menu while they call into items, because that code may release it.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchForwarding.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray(RefVector<MenuItem>());
}

Menu* Menu::createWithArray(const RefVector<MenuItem>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu* Menu::createWithItem(MenuItem* item) {
    RefVector<MenuItem> items;
    if (item != nullptr) {
        items.pushBack(item);
    }
    return createWithArray(items);
}

bool Menu::init() {
    return initWithArray(RefVector<MenuItem>());
}

bool Menu::initWithArray(const RefVector<MenuItem>& items) {
    if (!Layer::init()) {
        return false;
    }
    enabled_ = true;
    state_ = State::WAITING;
    const Size visible = Director::getInstance()->getVisibleSize();
    setPosition(visible.width / 2, visible.height / 2);
    for (MenuItem* item : items) {
        addChild(item);
    }

    TouchForwarding::listenFor(this);
    return true;
}

// The stored reference keeps the item alive but not in the menu. Once its parent is no longer this
// menu, callers get null and leave the item alone.
MenuItem* Menu::liveSelectedItem() const {
    return selectedItem_ && selectedItem_->getParent() == this ? selectedItem_.get() : nullptr;
}

MenuItem* Menu::getItemForTouch(Touch* touch) const {
    const Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    // Children are walked from last to first, so where items overlap the later one wins.
    for (auto it = children.end(); it != children.begin();) {
        auto* item = dynamic_cast<MenuItem*>(*--it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // The location is converted into the item's own space, where its area starts at zero
        // whatever its position in the menu.
        const Rect area(Vec2::ZERO, item->getContentSize());
        if (area.containsPoint(item->convertToNodeSpace(location))) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // Requiring WAITING means a second finger is refused while the first is still tracked.
    if (state_ != State::WAITING || !enabled_ || !TouchForwarding::isShownWithAncestors(this)) {
        return false;
    }
    MenuItem* item = getItemForTouch(touch);
    if (item == nullptr) {
        return false;
    }
    RefPtr<Menu> self = this;
    selectedItem_ = item;
    state_ = State::TRACKING_TOUCH;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH) {
        return;
    }
    RefPtr<Menu> self = this;
    MenuItem* current = getItemForTouch(touch);
    MenuItem* previous = liveSelectedItem();
    if (current == previous) {
        return;
    }
    if (previous != nullptr) {
        previous->unselected();
    }
    // When the finger slides off, this becomes null but the state stays TRACKING_TOUCH, so sliding
    // onto an item again selects it.
    selectedItem_ = current;
    if (current != nullptr) {
        current->selected();
    }
}

// The menu is reset before unselected() runs, so an override of that method already finds it
// waiting. The local reference keeps the item alive after the member is cleared.
RefPtr<MenuItem> Menu::endTracking() {
    RefPtr<MenuItem> item = liveSelectedItem();
    selectedItem_ = nullptr;
    state_ = State::WAITING;
    if (item) {
        item->unselected();
    }
    return item;
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (state_ != State::TRACKING_TOUCH) {
        return;
    }
    // The item's call-back may remove the item, the menu or the menu's parent.
    RefPtr<Menu> self = this;
    // The item was chosen by the last began or moved event; the end position is not tested again.
    // With no item selected, nothing is activated.
    if (RefPtr<MenuItem> item = endTracking()) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (state_ != State::TRACKING_TOUCH) {
        return;
    }
    RefPtr<Menu> self = this;
    endTracking();
}

// Ending the tracking here keeps an item from staying selected and leaves the menu ready for a new
// touch if it is entered again.
void Menu::onExit() {
    if (state_ == State::TRACKING_TOUCH) {
        endTracking();
    }
    Layer::onExit();
}

}  // namespace engine
