#include "PlaneDisplayLayer.h"

#include "MyUtil.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"

namespace {

// Plane 104 is built from the pieces of 101.
constexpr int kBorrowedPiecesPlane = 104;
constexpr int kLockZOrder = 15;

}  // namespace

PlaneDisplayLayer* PlaneDisplayLayer::createWithFid(int fid, const engine::Vec2& position) {
    auto* layer = new PlaneDisplayLayer();
    if (!layer->initWithFid(fid, position)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaneDisplayLayer::initWithFid(int fid, const engine::Vec2& position) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_num = fid;
    const int body = fid == kBorrowedPiecesPlane ? 101 : fid;
    partFids = {body, body + 100, body + 200, body + 300};
    launchBullet = false;
    const auto* owned = MyUtil::getEquipmentsList(false);
    if (owned->find(fid) == owned->end()) {
        addLock(position);
    }
    return true;
}

void PlaneDisplayLayer::addLock(const engine::Vec2& position) {
    engine::Armature* lock = engine::Armature::create("gd_ui_eff_a");
    if (lock == nullptr) {
        return;
    }
    lock->setPosition(position);
    lock->getAnimation()->play("pskey99_1");
    lock->getAnimation()->setMovementEventCallFunc([this](engine::Armature* armature,
                                                          engine::MovementEventType type,
                                                          const std::string& movement) {
        const bool ended = type == engine::MovementEventType::COMPLETE ||
                           type == engine::MovementEventType::LOOP_COMPLETE;
        if (!ended || movement != "pskey99_2") {
            return;
        }
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
        armature->removeFromParent();
        lockArmature = nullptr;
    });
    addChild(lock, kLockZOrder);
    lockArmature = lock;
}

bool PlaneDisplayLayer::getLaunchBullet() const {
    return launchBullet;
}

void PlaneDisplayLayer::setLaunchBullet(bool launch) {
    launchBullet = launch;
}

int PlaneDisplayLayer::getM_NUM() const {
    return m_num;
}

void PlaneDisplayLayer::setM_NUM(int fid) {
    m_num = fid;
}
