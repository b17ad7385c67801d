#pragma once

namespace engine {
class Menu;
}

// A menu holding one picture-less item as large as the screen: added under a screen's own
// controls, it takes every touch before anything below the screen sees it.
namespace ScreenBlocker {

engine::Menu* create();

}  // namespace ScreenBlocker
