#pragma once

#include <string>

#include "engine/base/Color3B.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// A menu item shown by a label (any node; a Label's text can be changed through the item). It
// grows a little while selected and turns grey while disabled. Its content size is the label's.
class MenuItemLabel : public MenuItem {
  public:
    static constexpr int kZoomActionTag = 0xC05002;

    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, const MenuCallback& callback);
    virtual bool initWithLabel(Node* label, const MenuCallback& callback);

    // Null leaves the label as it was.
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    // Only when the label is a Label.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemLabel() = default;

  private:
    Node* label_ = nullptr;  // a child of this item
    Color3B colorBackup_ = Color3B::WHITE;
    Color3B disabledColor_ = Color3B(126, 126, 126);
    float originalScale_ = 1.0f;
};

}  // namespace engine
