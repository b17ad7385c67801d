/*
 * Turns image file names or sprite frames into sprites and hands them to the base class as the
 * normal, selected and disabled pictures. The create overloads fill in what the caller left out
 * and meet in the four-argument one, which runs initWithNormalImage; the frame setters swap a
 * single picture later.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// The empty name is caught before Sprite::create, so leaving a picture out is not treated as a
// file that failed to load.
Node* spriteOf(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

}  // namespace

MenuItemImage* MenuItemImage::create() {
    return create("", "", "", MenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage) {
    // The empty third name means no disabled picture, and the empty call-back is one that
    // MenuItem::activate skips.
    return create(normalImage, selectedImage, "", MenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage) {
    return create(normalImage, selectedImage, disabledImage, MenuCallback());
}

// A lambda as third argument picks this overload and a string literal picks the one with a
// disabled image. A bare nullptr is ambiguous, since both parameter types can be built from it.
MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const MenuCallback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage,
                                     const MenuCallback& callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// Overridden so that a plain init() also takes the sprite set-up path, with no pictures and no
// call-back.
bool MenuItemImage::init() {
    return initWithNormalImage("", "", "", MenuCallback());
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage,
                                        const std::string& selectedImage,
                                        const std::string& disabledImage,
                                        const MenuCallback& callback) {
    // The three sprites are made while the arguments are evaluated, in no guaranteed order, so
    // none of them may depend on another.
    return initWithNormalSprite(spriteOf(normalImage), spriteOf(selectedImage),
                                spriteOf(disabledImage), callback);
}

// Each call makes a new sprite, so one frame can serve several items or several states of the same
// item.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) {
        setNormalImage(Sprite::createWithSpriteFrame(frame));
    }
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) {
        setSelectedImage(Sprite::createWithSpriteFrame(frame));
    }
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) {
        setDisabledImage(Sprite::createWithSpriteFrame(frame));
    }
}

}  // namespace engine
