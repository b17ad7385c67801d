#pragma once

#include <string>

#include "engine/resources/SpriteFrame.h"
#include "engine/scene/MenuItemSprite.h"

namespace engine {

// A menu item whose pictures are sprites made from image files or sprite frames. An empty file
// name gives no picture of that kind; a missing file gives none either and is recorded.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const MenuCallback& callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const MenuCallback& callback);

    bool init() override;
    virtual bool initWithNormalImage(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage,
                                     const MenuCallback& callback);

    // A null frame leaves the picture as it was.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

  protected:
    MenuItemImage() = default;
};

}  // namespace engine
