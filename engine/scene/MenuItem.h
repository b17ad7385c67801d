#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// The call-back of a menu item or button; the sender is the item.
using MenuCallback = std::function<void(RefCounted* sender)>;

// A tap target inside a menu. The plain item has no picture: its content size is whatever it is
// given. Activating an enabled item calls its call-back with the item as sender.
class MenuItem : public Node {
  public:
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);

    bool init() override;
    virtual bool initWithCallback(const MenuCallback& callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(const MenuCallback& callback) { callback_ = callback; }

    // The item's rect in its parent's space (ignoring rotation).
    Rect rect() const;

    void describeFields(DumpFields& fields) const override;

  protected:
    MenuItem() = default;

  private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
