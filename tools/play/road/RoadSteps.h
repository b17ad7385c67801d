#pragma once

#include <functional>
#include <string>

namespace engine::testing {
class Host;
}

// How a stretch of a road moves on: frames stepped and watched under the road's frame limit,
// notes in the log, and the failure that ends the road.
class RoadSteps {
  public:
    virtual ~RoadSteps() = default;

    // Steps and watches frame by frame until `done` holds, running `eachFrame` (when given)
    // before every frame; false, as a failure, when the frame limit comes first or an asset goes
    // missing in strict mode.
    virtual bool stepUntil(const std::function<bool()>& done, const std::string& timeoutMessage,
                           const std::function<void()>& eachFrame = nullptr) = 0;
    virtual void note(const std::string& text) = 0;
    // Ends the road as a failure; always false.
    virtual bool fail(const std::string& message) = 0;
    virtual engine::testing::Host& host() = 0;
};
