#pragma once

#include <string>

namespace engine {

class EditBox;

class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;

    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    // After editingDidEnd, when the player confirmed the text.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace engine
