#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item shown by pictures: the normal one, and optionally one while selected and one while
// disabled (each falls back to the normal one). Its content size is the normal picture's.
class MenuItemSprite : public MenuItem {
  public:
    // Tags of the pictures among the item's children.
    static constexpr int kNormalTag = 1;
    static constexpr int kSelectedTag = 2;
    static constexpr int kDisabledTag = 3;

    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite,
                                  Node* disabledSprite = nullptr);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite,
                                  const MenuCallback& callback);
    static MenuItemSprite* create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                  const MenuCallback& callback);

    virtual bool initWithNormalSprite(Node* normalSprite, Node* selectedSprite,
                                      Node* disabledSprite, const MenuCallback& callback);

    // Null leaves no picture of that kind; a new one replaces the old child.
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;

    void updateImagesVisibility();

  private:
    void replaceImage(Node*& slot, Node* image, int tag);

    // Children of this item, so owned by the tree.
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace engine
