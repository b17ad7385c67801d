#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/EditBoxDelegate.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class EditBox;
}

// The nickname dialog: an input box with a dice button that draws a random name, and a confirm
// button that stores an acceptable name under "username" and closes; a refused name leaves the
// dialog open behind a tip.
class ShowInputName : public engine::Layer,
                      public PlaneEventDelegate,
                      public engine::EditBoxDelegate {
  public:
    // Longest acceptable name, in UTF-8 bytes.
    static constexpr std::size_t kMaxNameBytes = 18;
    // How far the dialog rises while the keyboard is up.
    static constexpr float kKeyboardLift = 100;

    bool init() override;
    // Confirm: stores an acceptable name and closes, or shows the refusal tip.
    void clickBigBtn() override;
    // Close: nothing is saved.
    void closeAllLayer(engine::Node* node) override;
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    // 1 to 18 bytes and not, as a whole, one of the blocked names.
    static bool checkName(std::string name);

    // Belongs to the frame's tree.
    engine::EditBox* editBox = nullptr;

  private:
    void drawRandomName();
};
