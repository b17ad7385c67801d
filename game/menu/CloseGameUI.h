#pragma once

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

// The quit confirmation. While it is open the one scene's exitDialogOpen is set, so that no
// second one opens.
class CloseGameUI : public engine::Layer, public PlaneEventDelegate {
  public:
    // Null when the dialog cannot be built; the caller adds it.
    static CloseGameUI* create();
    bool init() override;
    // The menus' back key: opens the dialog on `owner` at `zOrder`, unless the key is another
    // one, a newcomer guide still runs or a quit confirmation is already open.
    static void openOnBackKey(engine::Node* owner, engine::EventKeyboard::KeyCode keyCode,
                              int zOrder);

    // Cancel: closes the dialog.
    void clickLeftBtn() override;
    // Quit: asks the host app to end; the dialog stays.
    void clickRightBtn() override;

  protected:
    CloseGameUI() = default;
};
