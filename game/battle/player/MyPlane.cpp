#include "MyPlane.h"

MyPlane* MyPlane::create() {
    auto* plane = new MyPlane();
    if (!plane->init()) {
        plane->release();
        return nullptr;
    }
    plane->autorelease();
    return plane;
}

bool MyPlane::init() {
    if (!engine::Node::init()) {
        return false;
    }
    fireRating = 1;
    return true;
}
