#pragma once

#include "engine/scene/Node.h"
#include "game/app/PlaneEventDelegate.h"

// Warns that the chosen fighter is weaker than the stage recommends. Reports the answer to its
// owner (left: get stronger, right: fight anyway) and then removes itself.
class HintUpLevel : public engine::Node, public PlaneEventDelegate {
  public:
    static constexpr int kFrameZOrder = -1;

    // Null when the node cannot be initialised.
    static HintUpLevel* create();

    bool init() override;
    void clickLeftBtn() override;
    void clickRightBtn() override;

    // Receives the answer; not owned, set by the owner right after creation.
    PlaneEventDelegate* delegate = nullptr;

  protected:
    HintUpLevel() = default;

  private:
    void answer(int code);
};
