/*
 * Runs a live plane through a looping fire demo while its wingmen follow it. Two schedules drive
 * this: a per-frame one places the wingmen, and FireUpdate, once a second, raises the rating to 5,
 * starts the eruption and books initFireRating, which resets the plane and starts the climb again.
 * They meet in the plane's planeState, which the fire cycle writes and the wingmen's formation
 * reads. launchBullet gates the cycle: while it is false, a pending restart does nothing.
 */
#include "game/hangar/PlaneDisplayLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/CacheReset.h"
#include "game/data/MyUtil.h"

namespace {

// Plane 104 is built from the pieces of 101.
constexpr int kBorrowedPiecesPlane = 104;
// The player's own combination.
constexpr int kOwnCombination = 999;
constexpr int kLockZOrder = 15;
constexpr int kStandInZOrder = 10;
constexpr int kTrailFrames = 3;
constexpr int kEruptingState = 3;
constexpr int kSuperSkillState = 4;
constexpr int kHighestRating = 5;
constexpr float kClimbInterval = 1.0f;
constexpr float kEruptionTime = 5.0f;
constexpr float kGlideTime = 0.5f;
// Marks the glide's moves on the wingmen's show sprites.
constexpr int kGlideTag = 0x5247;
// The count of running actions of a wingman piece at which a new glide may start.
constexpr std::size_t kGlideActionCount = 5;
constexpr float kOrbitDegreesPerFrame = 6.0f;
constexpr float kOrbitRadiusX = 90.0f;
constexpr float kOrbitRadiusY = 40.0f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

}  // namespace

int PlaneDisplayLayer::s_planeM = CacheReset::initialValue(&PlaneDisplayLayer::s_planeM, 0);
int PlaneDisplayLayer::s_planeLJ = CacheReset::initialValue(&PlaneDisplayLayer::s_planeLJ, 0);
int PlaneDisplayLayer::s_planeSW = CacheReset::initialValue(&PlaneDisplayLayer::s_planeSW, 0);
int PlaneDisplayLayer::s_planeGD = CacheReset::initialValue(&PlaneDisplayLayer::s_planeGD, 0);

PlaneDisplayLayer* PlaneDisplayLayer::createWithFid(int fid, const engine::Vec2& position) {
    auto* layer = new PlaneDisplayLayer();
    if (!layer->initWithFid(fid, position)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A key never saved reads as 0, which counts as not chosen. The flags are static, so loading them
// for one preview changes them for every other.
void PlaneDisplayLayer::loadSwapFlags() {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    s_planeM = settings->getIntegerForKey("s_m", 0);
    s_planeLJ = settings->getIntegerForKey("s_lj", 0);
    s_planeSW = settings->getIntegerForKey("s_sw", 0);
    s_planeGD = settings->getIntegerForKey("s_gd", 0);
}

bool PlaneDisplayLayer::initWithFid(int fid, const engine::Vec2& position) {
    if (!engine::Layer::init()) {
        return false;
    }
    loadSwapFlags();
    m_num = fid;
    // The four pieces of a set are numbered 100 apart, so plane 102 gives 102, 202, 302 and 402.
    // Plane 104 gives 101, 201, 301 and 401, while m_num and the ownership check below keep 104.
    const int body = fid == kBorrowedPiecesPlane ? 101 : fid;
    planeFid = body;
    wingmanFid = body + 100;
    weaponsFid = body + 200;
    armorFid = body + 300;
    partFids = {planeFid, wingmanFid, weaponsFid, armorFid};
    myPlane = MyPlane::createEquipmentWithFids(partFids, position, false, 1);
    if (myPlane != nullptr) {
        addChild(myPlane);
        // Only the body and the wingmen are hidden when not chosen; an unchosen side weapon or
        // armour matters in startShoot, which then does not fire.
        if (fid == kOwnCombination) {
            myPlane->host->setVisible(s_planeM != 0);
            myPlane->leftWingman->setVisible(s_planeLJ != 0);
            myPlane->rightWingman->setVisible(s_planeLJ != 0);
        }
        const engine::Vec2 start = myPlane->host->getShowSprite()->getPosition();
        // Filled with the starting position, so the wingmen have something to trail from the first
        // frame on.
        positionQueue.assign(kTrailFrames, start);
        schedule(schedule_selector(PlaneDisplayLayer::updateWingPlanePosition));
        if (fid == kBorrowedPiecesPlane) {
            addStandIn(start);
        }
    }
    launchBullet = false;
    const auto* owned = MyUtil::getEquipmentsList(false);
    if (owned->find(fid) == owned->end()) {
        addLock(position);
    }
    return true;
}

void PlaneDisplayLayer::addStandIn(const engine::Vec2& position) {
    myPlane->setVisible(false);
    engine::Sprite* standIn = engine::Sprite::createWithSpriteFrameName("ps104_s.png");
    if (standIn != nullptr) {
        standIn->setPosition(position);
        addChild(standIn, kStandInZOrder);
    }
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
        // Either kind of end counts, whether the movement plays once or loops. The movement
        // started above may report here too, hence the check of the name: only the end of
        // pskey99_2 lifts the lock, and this class leaves playing it to the holder of
        // lockArmature.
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

// Needs a plane and, for the own combination, all four pieces: a single flag at 0 keeps it from
// firing. The demo begins at rating 1, and the first climb comes one interval later.
void PlaneDisplayLayer::startShoot() {
    if (myPlane == nullptr) {
        return;
    }
    if (m_num == kOwnCombination &&
        (s_planeM == 0 || s_planeLJ == 0 || s_planeSW == 0 || s_planeGD == 0)) {
        return;
    }
    schedule(schedule_selector(PlaneDisplayLayer::FireUpdate), kClimbInterval);
    // The preview climbs through every rating, each while the last one's shots still fly: its
    // shots are made ahead, as a battle's are.
    Tools::reserveShotFlights(myPlane->stockShots(Equipment::Ratings::Overlapping));
    myPlane->setFireRating(1);
    myPlane->OpenAtk();
    launchBullet = true;
}

// Raises the rating while it is 4 or less, then reads it again, so the tick that reaches 5 also
// starts the eruption. At 5 the climb stops itself and one restart is booked five seconds ahead. A
// running super skill keeps its state and gets no eruption on top, though the cycle still pauses
// and restarts.
void PlaneDisplayLayer::FireUpdate(float) {
    if (myPlane->getFireRating() <= 4 && launchBullet) {
        myPlane->ImproveFire();
    }
    const bool inSkill = myPlane->planeState == kSuperSkillState;
    if (!inSkill) {
        myPlane->planeState = 0;
    }
    if (myPlane->getFireRating() != kHighestRating) {
        return;
    }
    if (!inSkill) {
        myPlane->planeState = kEruptingState;
    }
    unschedule(schedule_selector(PlaneDisplayLayer::FireUpdate));
    if (!inSkill) {
        myPlane->GoBallistic();
    }
    if (launchBullet) {
        scheduleOnce(schedule_selector(PlaneDisplayLayer::initFireRating), kEruptionTime);
    }
}

// Ends the eruption and resumes the climb. The check comes first because the demo may have been
// closed during the wait. Under the super skill the rating still drops, but the state is kept and
// Recovery is not called.
void PlaneDisplayLayer::initFireRating(float) {
    if (!launchBullet) {
        return;
    }
    myPlane->MinimumFire();
    if (myPlane->planeState != kSuperSkillState) {
        myPlane->planeState = 0;
        myPlane->Recovery();
    }
    schedule(schedule_selector(PlaneDisplayLayer::FireUpdate), kClimbInterval);
}

void PlaneDisplayLayer::OpenAtk() {
    schedule(schedule_selector(PlaneDisplayLayer::FireUpdate), kClimbInterval);
}

void PlaneDisplayLayer::CloseAtk() {
    unschedule(schedule_selector(PlaneDisplayLayer::FireUpdate));
}

void PlaneDisplayLayer::closeShoot() {
    if (myPlane == nullptr) {
        return;
    }
    myPlane->setFireRating(1);
    launchBullet = false;
    unschedule(schedule_selector(PlaneDisplayLayer::FireUpdate));
    myPlane->CloseAtk();
    myPlane->host->Ordinary();
    myPlane->leftWingman->Ordinary();
    myPlane->rightWingman->Ordinary();
    myPlane->host->muzzle->setVisible(false);
    Global* pools = Global::getInstance();
    // The pools are global, so every laser in use is taken back, not just this preview's. Each
    // leaves myPlaneBullets as it joins the free list, so none is both flying and free. The list
    // is cleared after the loop, since erasing from it inside would upset the iteration.
    for (Bullet* laser : pools->unAvailableLasers) {
        laser->removeFromParent();
        pools->availableLasers.pushBack(laser);
        pools->myPlaneBullets.eraseObject(laser);
    }
    pools->unAvailableLasers.clear();
}

void PlaneDisplayLayer::refresh() {
    closeShoot();
    if (myPlane != nullptr) {
        myPlane->refresh();
    }
    startShoot();
}

// The demo stays stopped afterwards, so the caller has to start it again. Kind 1 is the body, 2
// the wingmen, 3 the side weapon and 4 the armour: fid 203 with kind 2 sets wingmanFid to 203.
// Another kind leaves the four ids as they were.
void PlaneDisplayLayer::refreshByFidAndTag(int fid, int kind) {
    closeShoot();
    if (myPlane == nullptr) {
        return;
    }
    myPlane->refreshByFidAndTag(fid, kind);
    int* pieces[] = {&planeFid, &wingmanFid, &weaponsFid, &armorFid};
    if (kind >= 1 && kind <= 4) {
        *pieces[kind - 1] = fid;
    }
}

void PlaneDisplayLayer::absoluteField() {
    if (myPlane != nullptr && myPlane->planeState != kSuperSkillState) {
        myPlane->absoluteField();
    }
}

int PlaneDisplayLayer::getPlaneFid() const {
    return planeFid;
}

int PlaneDisplayLayer::getWingmanFid() const {
    return wingmanFid;
}

int PlaneDisplayLayer::getWeaponsFid() const {
    return weaponsFid;
}

int PlaneDisplayLayer::getArmorFid() const {
    return armorFid;
}

int PlaneDisplayLayer::getNum() const {
    return m_num;
}

bool PlaneDisplayLayer::erupting() const {
    return myPlane->planeState == kEruptingState;
}

// Outside an eruption the wingmen trail the body. During one the body's piece id picks the
// movement: 100 and 101 gather them around a point 50 above it, 103 sends them round it, and
// others keep them beside it without delay.
void PlaneDisplayLayer::updateWingPlanePosition(float dt) {
    const engine::Vec2 body = myPlane->host->getShowSprite()->getPosition();
    // The oldest position leaves and the newest comes in, in place.
    const engine::Vec2 trailing = positionQueue.front();
    std::move(positionQueue.begin() + 1, positionQueue.end(), positionQueue.begin());
    positionQueue.back() = body;
    const int hostFid = myPlane->host->getFid();
    if (!erupting()) {
        // Opposite ends of the orbit, set again outside eruptions so that plane 103 begins each
        // one with its left wingman on the left.
        myPlane->leftOrbitAngle = 180;
        myPlane->rightOrbitAngle = 0;
        myPlane->leftWingman->setLocalZOrder(0);
        myPlane->rightWingman->setLocalZOrder(0);
        setWingPlanePositionByPlaneM(trailing);
    } else if (hostFid == 100 || hostFid == 101) {
        const engine::Vec2 point = body + engine::Vec2(0, 50);
        // The glide ends at the same tight spacing that setWingPlanePositionByPlaneM uses, so
        // clearing wingmenRegroup hands over without a jump as long as the body stays put. The
        // left glide alone clears the flag, as the right one lasts just as long.
        if (!myPlane->wingmenRegroup) {
            setWingPlanePositionByPlaneM(point);
        } else {
            const engine::Vec2 o = myPlane->rightWingman->getOffset();
            const float d = o.x * 0.5f + 5.0f;
            const std::size_t running = myPlane->leftWingman->getNumberOfRunningActions();
            engine::Node* left = myPlane->leftWingman->getShowSprite();
            // One glide at a time: moves started on every frame would add up past the formation.
            const bool gliding = left->getActionByTag(kGlideTag) != nullptr;
            if (!gliding && (running == 0 || running == kGlideActionCount)) {
                MyPlane* plane = myPlane;
                engine::Action* leftGlide = engine::Sequence::create(
                    engine::MoveTo::create(kGlideTime, engine::Vec2(point.x - d, point.y + o.y)),
                    engine::CallFunc::create([plane] { plane->wingmenRegroup = false; }));
                leftGlide->setTag(kGlideTag);
                left->runAction(leftGlide);
                engine::Action* rightGlide =
                    engine::MoveTo::create(kGlideTime, engine::Vec2(point.x + d, point.y + o.y));
                rightGlide->setTag(kGlideTag);
                myPlane->rightWingman->getShowSprite()->runAction(rightGlide);
            }
        }
    } else if (hostFid == 103) {
        // Scaled by the frame time, so the speed does not hang on the frame rate: 1/60 second
        // gives 6 degrees and 1/30 gives 12, one full orbit a second.
        const float step = dt * kOrbitDegreesPerFrame * 60.0f;
        myPlane->leftOrbitAngle =
            static_cast<int>(static_cast<float>(myPlane->leftOrbitAngle) + step);
        myPlane->rightOrbitAngle =
            static_cast<int>(static_cast<float>(myPlane->rightOrbitAngle) + step);
        for (Wingman* wingman : {myPlane->leftWingman, myPlane->rightWingman}) {
            const int degrees = wingman == myPlane->leftWingman ? myPlane->leftOrbitAngle
                                                                : myPlane->rightOrbitAngle;
            const float a = static_cast<float>(degrees) * kDegreesToRadians;
            wingman->getShowSprite()->setPosition(
                body + engine::Vec2(kOrbitRadiusX * std::cos(a), kOrbitRadiusY * std::sin(a)));
            // The upper half of the ellipse is the far side, so a wingman there sorts at -5 and on
            // the lower half at 5.
            wingman->setLocalZOrder(std::sin(a) >= 0 ? -5 : 5);
        }
    } else {
        setWingPlanePositionByPlaneM(body);
    }
}

// During an eruption, except for body 102, the distance is halved and 5 added: an offset of 60
// becomes 35. The right wingman's offset serves both sides, mirrored for the left.
void PlaneDisplayLayer::setWingPlanePositionByPlaneM(const engine::Vec2& point) {
    const engine::Vec2 o = myPlane->rightWingman->getOffset();
    const bool tight = erupting() && myPlane->host->getFid() != 102;
    const float d = tight ? o.x * 0.5f + 5.0f : o.x;
    myPlane->leftWingman->getShowSprite()->setPosition(point.x - d, point.y + o.y);
    myPlane->rightWingman->getShowSprite()->setPosition(point.x + d, point.y + o.y);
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
