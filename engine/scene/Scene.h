#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a running tree: the visible size, anchor ignored.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace engine
