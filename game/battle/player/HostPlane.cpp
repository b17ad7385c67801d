#include "HostPlane.h"

HostPlane* HostPlane::create() {
    auto* host = new HostPlane();
    if (!host->init()) {
        host->release();
        return nullptr;
    }
    host->autorelease();
    return host;
}
