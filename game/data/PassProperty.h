#pragma once

#include <memory>
#include <string>
#include <vector>

// One stage of the stage road. Copies share the three boss-preview lists (the reader makes them
// once); everything else is copied by value.
struct PassProperty {
    template <typename T>
    using SharedList = std::shared_ptr<std::vector<T>>;

    int gkid = 0;
    int gktype = 0;
    int kid = 0;
    std::string name;
    int combat = 0;
    int btype = 0;
    std::vector<int> rewardIds;
    std::vector<int> rewardCounts;
    std::vector<int> rewardOdds;
    std::string explain;
    float spotX = 0.0f;
    float spotY = 0.0f;
    // A link line runs from this stage's spot to the next stage's; (linkX, linkY) is its midpoint.
    bool linked = false;
    float linkX = 0.0f;
    float linkY = 0.0f;
    float lineR = 0.0f;
    SharedList<int> bossPlaneIds = std::make_shared<std::vector<int>>();
    SharedList<std::string> bossMovements = std::make_shared<std::vector<std::string>>();
    SharedList<float> bossScales = std::make_shared<std::vector<float>>();
};
