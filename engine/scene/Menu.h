#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class EventListenerTouchOneByOne;

// A full-screen layer at the centre of the screen that hands touches to its items. A touch is
// taken only when the menu and every ancestor are visible, the menu is enabled, and a visible,
// enabled item is under it; otherwise it passes through. Began selects the item, moved
// re-targets, ended unselects and then activates the item under the finger.
class Menu : public Layer {
  public:
    enum class State { WAITING, TRACKING_TOUCH };

    static Menu* create();
    // Items up to the first null, as a list of items ending in null is commonly written.
    template <typename... More>
    static Menu* create(MenuItem* item, More... more) {
        RefVector<MenuItem> items;
        for (MenuItem* each : {item, static_cast<MenuItem*>(more)...}) {
            if (each == nullptr) {
                break;
            }
            items.pushBack(each);
        }
        return createWithArray(items);
    }
    static Menu* createWithArray(const RefVector<MenuItem>& items);
    static Menu* createWithItem(MenuItem* item);

    bool init() override;
    virtual bool initWithArray(const RefVector<MenuItem>& items);

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

  protected:
    Menu() = default;

    // The topmost visible, enabled item under the touch, or null.
    MenuItem* getItemForTouch(Touch* touch) const;

  private:
    // The selected item, unless it has left the menu since.
    MenuItem* liveSelectedItem() const;
    // Back to waiting: unselects the tracked item and hands it back, kept alive (null if none).
    RefPtr<MenuItem> endTracking();

    RefPtr<MenuItem> selectedItem_;
    State state_ = State::WAITING;
    bool enabled_ = true;
};

}  // namespace engine
