#include "game/app/ScreenBlocker.h"

#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace ScreenBlocker {

engine::Menu* create() {
    // The menu sits at the centre of the screen, so its item at (0, 0) covers all of it.
    engine::MenuItem* cover = engine::MenuItem::create();
    cover->setContentSize(engine::Director::getInstance()->getVisibleSize());
    return engine::Menu::create(cover, nullptr);
}

}  // namespace ScreenBlocker
