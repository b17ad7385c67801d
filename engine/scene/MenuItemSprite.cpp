/*
 * Shows a menu item through up to three child pictures and switches between them by visibility.
 * The create overloads end in initWithNormalSprite, which fills the slots through the same setters
 * callers use later. Each setter swaps the child through replaceImage and then calls
 * updateImagesVisibility, as do the overrides that change the selected or enabled state, so the
 * visible picture follows both the pictures and the state.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite,
                                       Node* disabledSprite) {
    return create(normalSprite, selectedSprite, disabledSprite, MenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite,
                                       const MenuCallback& callback) {
    // With no disabled picture the item keeps showing its normal one while disabled.
    return create(normalSprite, selectedSprite, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite,
                                       Node* disabledSprite, const MenuCallback& callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normalSprite, Node* selectedSprite,
                                          Node* disabledSprite, const MenuCallback& callback) {
    if (!MenuItem::initWithCallback(callback)) {
        return false;
    }
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    if (normalImage_ != nullptr) {
        setContentSize(normalImage_->getContentSize());
    }
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    // Setting the same picture again must stop here: addChild would refuse it, as it already has a
    // parent, and the removal below would then take it off the item.
    if (image == slot) {
        return;
    }
    if (image != nullptr) {
        addChild(image, 0, tag);
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image, kNormalTag);
    // Clearing the normal picture leaves the item with its previous size.
    if (normalImage_ != nullptr) {
        setContentSize(normalImage_->getContentSize());
    }
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image, kDisabledTag);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The base class changes the state first, because the visibility is worked out from
    // isSelected() and isEnabled().
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled takes precedence over selected, and a state without its own picture falls through
    // to the normal one. For an item that is selected but disabled, with only a normal and a
    // selected picture, both flags are false and the normal one shows.
    const bool showDisabled = !isEnabled() && disabledImage_ != nullptr;
    const bool showSelected = isEnabled() && isSelected() && selectedImage_ != nullptr;
    if (normalImage_ != nullptr) {
        normalImage_->setVisible(!showDisabled && !showSelected);
    }
    if (selectedImage_ != nullptr) {
        selectedImage_->setVisible(showSelected);
    }
    if (disabledImage_ != nullptr) {
        disabledImage_->setVisible(showDisabled);
    }
}

}  // namespace engine
