/*
 * Runs a menu item around one child node, showing selection through scale and the disabled state
 * through colour. The item changes its own scale and colour, and the cascade flags set at init
 * pass the colour down to the label. The zoom methods share originalScale_ as the resting scale
 * and kZoomActionTag to find a zoom still in progress.
 */
#include "engine/scene/MenuItemLabel.h"

#include "engine/actions/ScaleTo.h"
#include "engine/scene/Label.h"

namespace engine {

namespace {

constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;

}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label) {
    return create(label, MenuCallback());
}

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback) {
    if (!MenuItem::initWithCallback(callback)) {
        return false;
    }
    originalScale_ = 1.0f;
    colorBackup_ = Color3B::WHITE;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == nullptr || label == label_) {
        return;
    }
    addChild(label);
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2::ZERO);
    if (label_ != nullptr) {
        removeChild(label_, true);
    }
    label_ = label;
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(label_)) {
        label->setString(text);
        // The size was copied in setLabel, so it is copied again once the text has changed.
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::activate() {
    if (isEnabled()) {
        // Drops every action on the item, not just the zoom, so that none goes on changing the
        // scale restored next.
        stopAllActions();
        setScale(originalScale_);
        MenuItem::activate();
    }
}

void MenuItemLabel::selected() {
    if (!isEnabled()) {
        return;
    }
    MenuItem::selected();
    // During a zoom the current scale is a passing value, so the stored resting scale is kept.
    // Caught at 1.1 on the way back to 1.0, the target is still 1.2 and not 1.32.
    if (Action* running = getActionByTag(kZoomActionTag)) {
        stopAction(running);
    } else {
        originalScale_ = getScale();
    }
    Action* zoom = ScaleTo::create(kZoomDuration, originalScale_ * kZoomFactor);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) {
        return;
    }
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomDuration, originalScale_);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // The colour is saved only on a real change of state; a second disable would otherwise store
    // the disabled colour as the backup.
    if (isEnabled() != enabled) {
        if (enabled) {
            setColor(colorBackup_);
        } else {
            colorBackup_ = getColor();
            setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
