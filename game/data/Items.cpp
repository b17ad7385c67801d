/*
 * Creates entries in two steps, giving null when init fails; the result is autoreleased, so
 * whoever keeps it must hold a reference.
 */
#include "game/data/Items.h"

Items* Items::create() {
    auto* record = new Items();
    if (!record->init()) {
        delete record;
        return nullptr;
    }
    record->autorelease();
    return record;
}

Items::~Items() = default;
