#pragma once

#include <string>

#include "engine/scene/Node.h"

// An icon that every few seconds wiggles, hops and makes the badge beneath it pulse, forever,
// coming back to rest at the end of each cycle.
class CustomIcon : public engine::Node {
  public:
    static constexpr float kBadgeOffsetY = -25.0f;
    static constexpr int kBadgeZOrder = 2;
    // One wiggle-and-hop cycle, in seconds.
    static constexpr float kCycleDuration = 5.49f;

    // Null when the node cannot be initialised.
    static CustomIcon* createWithParam(const std::string& iconFrame, const std::string& badgeFrame);

    virtual bool initWithParam(const std::string& iconFrame, const std::string& badgeFrame);

  protected:
    CustomIcon() = default;
};
