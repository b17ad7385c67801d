#pragma once

namespace engine {
class Layer;
}

// The menus open these screens, whose classes are not built yet: each factory makes nothing
// today, so its opener adds nothing, as for any factory that fails. Building a screen replaces
// its factory call at the one place that calls it.
namespace LaterScreens {

// The super-skill loadout page.
engine::Layer* superSkillPage();

}  // namespace LaterScreens
