#pragma once

#include "engine/scene/Node.h"

// One entry of a pack's contents. A node only so that packs can share it by reference count.
class Items final : public engine::Node {
  public:
    static Items* create();
    ~Items() override;

    int type = 0;
    // 0: the opening dialog's default reward id; 9999: a random pick on delivery.
    int pid = 0;
    int num = 0;
    bool highlight = false;

  private:
    Items() = default;
};
