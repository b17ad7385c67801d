#pragma once

namespace engine {
class Node;
}

// How windows, dialogs and the battle report back to whoever opened them. Mixed in as the second
// base of its implementers; every callback does nothing unless the implementer overrides it.
// A dialog keeps a plain, non-owning pointer to its owner's delegate.
class PlaneEventDelegate {
  public:
    // Asks the owner to close the window that holds `node`.
    virtual void closeAllLayer(engine::Node* node);
    // Something the owner shows has changed.
    virtual void updateShow();
    virtual void clickBigBtn();
    virtual void clickLeftBtn();
    virtual void clickRightBtn();
    // A result code; see PlaneEventCode.
    virtual void onResultValue(int code);
    // A plane was chosen in the in-battle chooser; `index` is its place there.
    virtual void choosePlaneIndex(int index);

  protected:
    PlaneEventDelegate() = default;
    PlaneEventDelegate(const PlaneEventDelegate&) = default;
    PlaneEventDelegate& operator=(const PlaneEventDelegate&) = default;
    // Implementers are never deleted through this interface.
    ~PlaneEventDelegate() = default;
};
