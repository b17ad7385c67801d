#include "DeputyWeapons.h"

#include "HostPlane.h"
#include "MyPlane.h"

DeputyWeapons* DeputyWeapons::create() {
    auto* deputy = new DeputyWeapons();
    if (!deputy->init()) {
        deputy->release();
        return nullptr;
    }
    deputy->autorelease();
    return deputy;
}

engine::Vec2 DeputyWeapons::getShootPoint() {
    auto* plane = dynamic_cast<MyPlane*>(getParent());
    if (plane == nullptr || plane->host == nullptr) {
        return engine::Vec2();
    }
    return plane->host->getShootPoint();
}
