#pragma once

#include "PlaneEventDelegate.h"
#include "engine/scene/Layer.h"

// The quit confirmation. While it is open the one scene's exitDialogOpen is set, so that no
// second one opens.
class CloseGameUI : public engine::Layer, public PlaneEventDelegate {
  public:
    // Null when the dialog cannot be built; the caller adds it.
    static CloseGameUI* create();
    bool init() override;

    // Cancel: closes the dialog.
    void clickLeftBtn() override;
    // Quit: asks the host app to end; the dialog stays.
    void clickRightBtn() override;

  protected:
    CloseGameUI() = default;
};
