#pragma once

// Screens that have no factory are constructed, then initialised, by their opener.
template <typename Screen>
Screen* constructAndInit() {
    auto* screen = new Screen();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}
