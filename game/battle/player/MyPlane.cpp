#include "MyPlane.h"

MyPlane::MyPlane() : puppetRing(engine::Node::create()) {}

MyPlane* MyPlane::createEquipmentWithFids(const std::vector<int>& fids,
                                          const engine::Vec2& position, bool inBattle,
                                          int atkFactor) {
    (void)fids;
    (void)position;
    (void)atkFactor;
    auto* plane = new MyPlane();
    if (!plane->init()) {
        plane->release();
        return nullptr;
    }
    plane->autorelease();
    plane->fireRating = 1;
    plane->inBattle = inBattle;
    return plane;
}

bool MyPlane::init() {
    if (!engine::Node::init()) {
        return false;
    }
    planeState = 0;
    alive = true;
    lauchBullet = false;
    return true;
}

void MyPlane::addLive(float) {}
void MyPlane::subLive(float) {}
float MyPlane::getBlood() {
    return 0;
}
float MyPlane::getScore_k() {
    return 1;
}
float MyPlane::getAtk() {
    return 0;
}
float MyPlane::getAtk2() {
    return 0;
}
void MyPlane::OpenAtk() {}
void MyPlane::CloseAtk() {}
void MyPlane::setLauchBullet(bool on) {
    lauchBullet = on;
}
bool MyPlane::getLauchBullet() {
    return lauchBullet;
}
void MyPlane::setFireRating(int rating) {
    fireRating = rating;
}
int MyPlane::getFireRating() {
    return fireRating;
}
void MyPlane::ImproveFire() {}
void MyPlane::ReduceFire() {}
void MyPlane::HighestFire() {}
void MyPlane::MinimumFire() {}
void MyPlane::setAtk_k(float) {}
void MyPlane::GoBallistic() {}
void MyPlane::Recovery() {}
void MyPlane::refresh() {}
void MyPlane::setPlaneDirection(PlaneDricetion effect, int) {
    planeDirection = effect;
}
PlaneDricetion MyPlane::getPlaneDirection() {
    return planeDirection;
}
void MyPlane::refreshByFidAndTag(int, int) {}
void MyPlane::addMyPlaneByTag(int) {}
void MyPlane::startFireForParent() {}
void MyPlane::openSpecialShoot() {}
void MyPlane::closeSpecialShoot() {}
