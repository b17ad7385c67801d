#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class RefCounted;
}

class ChooseBgLayer;

// The chapter chooser's overlay on the start page: a back button that leaves the chooser and a
// start button that opens the next stage to play, both built a second after init.
class ChooseStage : public engine::Layer {
  public:
    enum ButtonTag : int {
        kBackButtonTag = 1,
        kStartButtonTag = 2,
    };

    ChooseStage() = default;

    bool init() override;
    virtual ChooseBgLayer* getDelegate() const { return delegate; }
    virtual void setDelegate(ChooseBgLayer* chooser) { delegate = chooser; }

    void showUI(float dt);
    void addUI();
    void callback1(engine::RefCounted* sender);
    // Called after a plane pack was credited; nothing to show here.
    void addPlaneLiBao(bool credited);

    // The chooser it serves; not owned.
    ChooseBgLayer* delegate = nullptr;
};
