#include "BossPlane.h"

BossPlane* BossPlane::create() {
    auto* boss = new BossPlane();
    if (!boss->init()) {
        boss->release();
        return nullptr;
    }
    boss->autorelease();
    return boss;
}
