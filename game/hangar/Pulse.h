#pragma once

namespace engine {
class Action;
}

// The scale pulses the hangar's screens run on what they want noticed.
namespace Pulse {

// A beckoning throb that never ends (up to 1.15, down to 0.9, back to 1), as on a ready button.
engine::Action* beckon();
// One quick swell to 1.25 and back, as on a figure that just changed.
engine::Action* swell();

}  // namespace Pulse
