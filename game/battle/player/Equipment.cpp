/*
 * Fires the barrages of a piece of the player's plane. A fire tick picks a barrage with
 * tickBarrage, queueVolleys stores its volleys, and runQueue counts their waits down and passes
 * each due shot to a dispatch function, which calls a bullet method here. The bullet methods check
 * that the piece may fire, take a bullet from the pools in Global or make one, and start its
 * flight, mostly through Tools. The piece must be a child of a MyPlane, since permission to fire,
 * fire rating, scale and the parent for new bullets come from it.
 */
#include "game/battle/player/Equipment.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/Random.h"
#include "engine/core/Scheduler.h"
#include "game/app/DesignSize.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/MyParticleSystem.h"
#include "game/battle/runtime/NewLaser.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kSuperSkillState = 4;
constexpr int kFinalThorStage = 5;
// Negative orders draw the shots behind the plane, and the trails, lower still, behind the shots.
constexpr int kShotZOrder = -10;
constexpr int kTrailZOrder = -15;
// The aimed shot's flight, the longest of the straight ones (see Tools::playAction2).
constexpr float kLongestShotFlight = 1000.0f;
// A laser beam is this long in segments of this height.
constexpr float kLaserReach = 3416.0f;
constexpr double kLaserSegmentHeight = 179.65;
constexpr double kBlastColumnStep = 0.4166666666666667;
constexpr float kBlastColumnSpacing = 211.0f;
constexpr int kBlastColumnLength = 4;
constexpr float kBlastFlightTime = 0.5f;

// Null for a plain sprite bullet, so callers skip the animation for it.
engine::Armature* armatureOf(Bullet* bullet) {
    if (bullet->getType() == kSpriteKind) {
        return nullptr;
    }
    return dynamic_cast<engine::Armature*>(bullet->getShowSprite());
}

// The angle from atan2 runs counter-clockwise from the +x axis, while a node's rotation runs
// clockwise and the art points up. A target straight above gives 90 and so rotation 0; one
// straight to the right gives 0 and so rotation 90.
float facingRotation(const engine::Vec2& from, const engine::Vec2& to) {
    return -(std::atan2(to.y - from.y, to.x - from.x) * flight::kDegreesPerRadian) + 90.0f;
}

// A trail particle off the screen and back to the free list of its id.
void returnTrail(MyParticleSystem* trail) {
    Global* pools = Global::getInstance();
    trail->removeFromParent();
    pools->freeParticlesOf(trail->getId()).pushBack(trail);
    pools->runningParticles.eraseObject(trail);
}

}  // namespace

Equipment::~Equipment() = default;

// Reads one shot from three parallel lists, so an index past the shortest of them is refused, as
// is a bullet id without a record. On false the contents of shot must not be used, because offset
// and angle may already be overwritten.
bool Equipment::shotAt(const BarrageInfo& barrage, int index, Shot& shot) {
    if (index < 0 || !barrage.offsets || !barrage.angles || !barrage.bulletIds) {
        return false;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at >= barrage.offsets->size() || at >= barrage.angles->size() ||
        at >= barrage.bulletIds->size()) {
        return false;
    }
    shot.offset = (*barrage.offsets)[at];
    shot.angle = (*barrage.angles)[at];
    shot.model = MyUtil::getBulletById((*barrage.bulletIds)[at]);
    return shot.model != nullptr;
}

engine::Vec2 Equipment::startOffsetOf(const BarrageInfo& barrage) {
    if (!barrage.basePoints || barrage.basePoints->empty()) {
        return engine::Vec2();
    }
    return barrage.basePoints->front();
}

// Counts offsets alone; shotAt can still refuse an index within this count when another list is
// shorter.
int Equipment::shotCountOf(const BarrageInfo& barrage) {
    return barrage.offsets ? static_cast<int>(barrage.offsets->size()) : 0;
}

// A parameter that the record leaves out reads as 0.
float Equipment::paramOf(const BarrageInfo& barrage, std::size_t index) {
    return index < barrage.barParams.size() ? barrage.barParams[index] : 0.0f;
}

// Without a delay of its own a shot leaves together with its volley.
float Equipment::delayOf(const BarrageInfo& barrage, int shot) {
    const auto at = static_cast<std::size_t>(shot);
    return barrage.delays && shot >= 0 && at < barrage.delays->size() ? (*barrage.delays)[at]
                                                                      : 0.0f;
}

bool Equipment::isParticleId(int id) {
    // Every id of the particle table has a free list once the battle has set them up; the table
    // is asked only for an id without one.
    return Global::getInstance()->freeParticles.count(id) != 0 ||
           MyUtil::getParticleModelById(id) != nullptr;
}

// Splits the attack over every shot of every volley: attack 120 with count 2 and 3 offsets gives
// 20 each. A barrage without shots gives 0 instead of a division by zero.
float Equipment::volleyShare(const BarrageInfo& barrage, float attack) {
    const int shots = barrage.count * shotCountOf(barrage);
    return shots > 0 ? attack / static_cast<float>(shots) : 0.0f;
}

void Equipment::playMovement(Bullet* bullet, const std::string& movement) {
    if (engine::Armature* armature = armatureOf(bullet)) {
        armature->getAnimation()->play(movement);
    }
}

void Equipment::playOn(engine::Node* visual, const std::string& movement) {
    if (auto* armature = dynamic_cast<engine::Armature*>(visual)) {
        armature->getAnimation()->play(movement);
    }
}

bool Equipment::init() {
    return true;
}

void Equipment::OpenAtk() {}

void Equipment::CloseAtk() {}

void Equipment::refresh() {}

engine::Vec2 Equipment::getShootPoint() {
    engine::Node* visual = getShowSprite();
    return visual != nullptr ? visual->getPosition() : engine::Vec2();
}

// Null while the piece has no parent or hangs under a node that is not a MyPlane.
MyPlane* Equipment::getPlane() const {
    return dynamic_cast<MyPlane*>(getParent());
}

// Normally the barrage must be listed in the piece's record. With skillMayFireOthers, the super
// skill state lets any barrage through, because tickBarrage then chooses skill barrages that need
// not be in that list.
bool Equipment::passesBarrageGate(int barrageId, bool skillMayFireOthers) const {
    const MyPlane* plane = getPlane();
    const FighterModel* record = MyUtil::getWPById(fid);
    if (plane == nullptr || record == nullptr) {
        return false;
    }
    if (skillMayFireOthers && plane->planeState == kSuperSkillState) {
        return true;
    }
    return std::find(record->bLv.begin(), record->bLv.end(), barrageId) != record->bLv.end();
}

// The permission is checked when the shot leaves, not when it is queued, so shots still waiting
// are dropped if the plane stops firing in between.
const BarrageInfo* Equipment::firingShot(int barrageId, int index, Shot& shot) const {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    if (!mayFire(barrageId) || barrage == nullptr || !shotAt(*barrage, index, shot)) {
        return nullptr;
    }
    return barrage;
}

bool Equipment::mayFire(int barrageId) const {
    // The gate returns true only when there is a plane, so the order of the two operands matters:
    // the right one dereferences it.
    return passesBarrageGate(barrageId, true) && getPlane()->lauchBullet;
}

// Sprite bullets and the others have separate pools. The choice here must match addBulletByType,
// or a bullet would be looked for in one pool and booked in the other.
Bullet* Equipment::getBulletByModel(BulletModel* model) {
    Global* pools = Global::getInstance();
    return model->btype == kSpriteKind ? pools->getAvailableBulletSingle0()
                                       : pools->getAvailableBulletSingle();
}

void Equipment::addBulletByType(int type, Bullet* bullet) {
    Global* pools = Global::getInstance();
    if (type == kSpriteKind) {
        pools->addUnAvailableBullet0(bullet);
    } else {
        pools->addUnAvailableBullet(bullet);
    }
}

// The attack without the fire rating's increase, which ratedAtk adds.
float Equipment::getSteadyAtk() {
    const FighterModel* record = MyUtil::getWPById(fid);
    if (record == nullptr) {
        return 0;
    }
    return static_cast<float>(record->atk + MyUtil::getPlaneUpDataByIdAndLevel(record->fid, level));
}

// Offers reuseOrMake a pooled bullet first, then a source of bullets made ahead, and a step that
// books a made bullet in the pool of its kind.
Bullet* Equipment::takeBullet(BulletModel* model) {
    return Bullet::reuseOrMake(
        getBulletByModel(model), model,
        [model] { return Global::getInstance()->madeAheadShot(model); },
        [this](Bullet* made) { addBulletByType(made->getType(), made); });
}

// Uses the pool of the non-sprite bullets whatever the model's btype, which is why the blasts go
// back through removeUnAvailableBullet.
Bullet* Equipment::takeArmatureShot(BulletModel* model) {
    Global* pools = Global::getInstance();
    return Bullet::reuseOrMake(
        pools->getAvailableBulletSingle(), model,
        [pools, model] { return pools->madeAheadShot(model); },
        [pools](Bullet* made) { pools->addUnAvailableBullet(made); });
}

// Estimates how many bullets of each model can be out at once and adds that to shots, so that
// calls for several pieces accumulate.
void Equipment::addShotsInFlight(std::map<BulletModel*, std::size_t>& shots,
                                 Ratings ratings) const {
    const FighterModel* record = MyUtil::getWPById(fid);
    if (record == nullptr) {
        return;
    }
    std::map<BulletModel*, std::size_t> most;
    for (const int barrageId : record->bLv) {
        const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
        if (barrage == nullptr || barrage->interval <= 0 || barrage->count <= 0) {
            continue;
        }
        // A launch every interval / speed seconds, each shot out for distance / speed seconds.
        const auto launches =
            static_cast<std::size_t>(std::ceil(kLongestShotFlight / barrage->interval)) + 1;
        std::map<BulletModel*, std::size_t> ofBarrage;
        Shot shot;
        for (int index = 0; shotAt(*barrage, index, shot); ++index) {
            ofBarrage[shot.model] += launches * static_cast<std::size_t>(barrage->count);
        }
        for (const auto& [model, count] : ofBarrage) {
            // Overlapping ratings may have bullets out together, so their counts add up; otherwise
            // the largest barrage covers the others.
            most[model] = ratings == Ratings::Overlapping ? most[model] + count
                                                          : std::max(most[model], count);
        }
    }
    for (const auto& [model, count] : most) {
        shots[model] += count;
    }
}

// Estimates how many muzzle particles of each id can play at once. Only the first particle of a
// barrage counts, as it is the one that playMuzzleParticle shows, and the barrage that needs most
// of an id decides.
void Equipment::addMuzzlesInFlight(std::map<int, std::size_t>& muzzles,
                                   const std::function<float(int)>& lifeOf) const {
    const FighterModel* record = MyUtil::getWPById(fid);
    if (record == nullptr) {
        return;
    }
    std::map<int, std::size_t> most;
    for (const int barrageId : record->bLv) {
        const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
        if (barrage == nullptr || barrage->interval <= 0 || barrage->speed <= 0 ||
            !barrage->effectParticles || barrage->effectParticles->empty() ||
            !isParticleId(barrage->effectParticles->front())) {
            continue;
        }
        const int id = barrage->effectParticles->front();
        const float period = barrage->interval / barrage->speed;
        // A life of 1.2 seconds with a launch every 0.5 gives ceil(2.4) + 1 = 4. A negative life
        // counts as 0 and still leaves one.
        const auto playing =
            static_cast<std::size_t>(std::ceil(std::max(lifeOf(id), 0.0f) / period)) + 1;
        most[id] = std::max(most[id], playing);
    }
    for (const auto& [id, count] : most) {
        muzzles[id] += count;
    }
}

// Chooses the barrage for this tick and fills in volley; the caller adds nothing but the queueing.
// The fire rating decides, unless the super skill state replaces the barrage for one of the two
// fids named in skill. Null means that nothing fires, and volley is then left as it was.
const BarrageInfo* Equipment::tickBarrage(const SkillBarrages& skill, float attack,
                                          QueuedShot& volley) {
    const MyPlane* plane = getPlane();
    if (plane == nullptr || !plane->lauchBullet) {
        return nullptr;
    }
    int barrageId = ratingBarrageId();
    if (plane->planeState == kSuperSkillState) {
        if (fid == skill.plainFid) {
            barrageId = skill.plainBarrage;
        } else if (fid == skill.stagedFid && plane->thorStage <= kFinalThorStage) {
            // Raised before the share is worked out, so both attack values of the volley carry the
            // stage's bonus.
            attack = staged(attack, plane->thorStage);
            barrageId = plane->thorStage <= skill.earlyLastStage ? skill.early : skill.late;
        }
    }
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    if (barrage == nullptr) {
        return nullptr;
    }
    volley.barrageId = barrageId;
    volley.type = barrage->barType;
    // The share is for one shot and the attack below is for the whole volley; the dispatch
    // function chooses which of them a bullet method gets.
    volley.share = volleyShare(*barrage, attack);
    volley.attack = attack;
    return barrage;
}

// Sets what does not depend on the place of launch. The caller still has to set position and
// status and add the bullet to the plane.
Bullet* Equipment::dressShot(BulletModel* model, float atk) {
    Bullet* bullet = takeBullet(model);
    if (bullet == nullptr) {
        return nullptr;
    }
    playMovement(bullet, model->image);
    bullet->setMName(model->image);
    bullet->setTag(getTag());
    bullet->setAtk(atk);
    return bullet;
}

// Shots grow and shrink with the body's visual; without one they keep scale 1.
float Equipment::hostScale() const {
    const MyPlane* plane = getPlane();
    if (plane == nullptr || plane->host == nullptr || plane->host->getShowSprite() == nullptr) {
        return 1.0f;
    }
    return plane->host->getShowSprite()->getScale();
}

void Equipment::addToPlane(Bullet* bullet) {
    if (bullet->getParent() != nullptr) {
        // A node can have only one parent, so a reused bullet that is still attached has to leave
        // first. Leaving without cleanup keeps its actions and timers.
        bullet->removeFromParentAndCleanup(false);
    }
    getParent()->addChild(bullet, kShotZOrder);
}

// Returns the point used, so that the caller aims from the same place even if the visual moves
// later.
engine::Vec2 Equipment::launchFromShootPoint(Bullet* bullet, BulletStatus status) {
    const engine::Vec2 shoot = getShootPoint();
    bullet->setPosition(shoot);
    bullet->setScale(hostScale());
    addToPlane(bullet);
    bullet->setBulletType(status);
    return shoot;
}

// Launches one bullet whose barrage type sets both its status and the Tools flight it gets. The
// starting place is the shoot point plus the barrage's base point plus the shot's own offset.
void Equipment::ordinaryAndLocationBullet(int barrageId, int index, float atk) {
    Shot shot;
    const BarrageInfo* barrage = firingShot(barrageId, index, shot);
    if (barrage == nullptr) {
        return;
    }
    Bullet* bullet = dressShot(shot.model, atk);
    if (bullet == nullptr) {
        return;
    }
    bullet->setPosition(getShootPoint() + startOffsetOf(*barrage) + shot.offset);
    // The attack of all shots in one volley together: 3 offsets at 20 each give 60.
    bullet->volleyAtk = static_cast<float>(shotCountOf(*barrage)) * atk;
    bullet->setScale(hostScale());
    addToPlane(bullet);
    // The right wingman turns its angles the other way, so a shot at 15 leaves at -15. The offset
    // above is not mirrored.
    const float angle = getTag() == MyPlane::kRightWingmanTag ? -shot.angle : shot.angle;
    const float speed = barrage->speed;
    bullet->setBulletType(static_cast<BulletStatus>(barrage->barType));
    switch (barrage->barType) {
        case 1:
        case 5:
            Tools::playAction(bullet, angle, speed);
            break;
        case 2:
            Tools::playAction2(bullet, angle, speed);
            break;
        case 3:
            Tools::playAction3(bullet, angle, speed, barrage->z);
            break;
        case 6:
            Tools::playActionJc(bullet, angle, speed, static_cast<int>(paramOf(*barrage, 1)));
            break;
        case 9:
            // Undoes the split of volleyShare and takes a third of the total: with count 2 and 3
            // offsets, a share of 20 becomes 20 * 2 * 3 / 3 = 40.
            bullet->setAtk(bullet->getAtk() * static_cast<float>(barrage->count) *
                           static_cast<float>(shotCountOf(*barrage)) / 3.0f);
            if (getPlane()->inBattle) {
                Global::getInstance()->denfenseBullets.pushBack(bullet);
            }
            Tools::playAction(bullet, angle, speed);
            break;
        case 53:
            // Replaces the position set above, so this type starts at the shoot point itself
            // without base point or offset.
            bullet->setPosition(getShootPoint());
            bullet->particleId = static_cast<int>(paramOf(*barrage, 3));
            bullet->hitInterval = paramOf(*barrage, 2);
            bullet->particleAtkFactor = paramOf(*barrage, 1);
            Tools::playActionJG1(bullet, angle, speed, static_cast<int>(paramOf(*barrage, 0)),
                                 MyUtil::getBarrageById(barrageId), index);
            break;
        case 57:
            bullet->setSPEED2(speed);
            bullet->setCollisionCount(3);
            bullet->schedule(schedule_selector(Bullet::checkTSRotated2));
            bullet->schedule(schedule_selector(Bullet::checkTSRotated));
            Tools::playAction(bullet, angle, speed);
            break;
        case 58:
            Tools::playAction58(bullet, angle, speed, static_cast<int>(paramOf(*barrage, 1)));
            break;
        default:
            break;
    }
}

// Builds a beam out of stacked segments that are children of the piece's visual, so the beam moves
// with it. Each segment gets the full atk that was passed in.
void Equipment::laserBullet(int barrageId, int index, float atk) {
    Shot shot;
    const BarrageInfo* barrage = firingShot(barrageId, index, shot);
    engine::Node* visual = getShowSprite();
    if (barrage == nullptr || visual == nullptr || barrage->interval <= 0) {
        return;
    }
    // The interval sets the number of segments here: 60 gives ceil(3416 / 180) = 19. A zero
    // interval was turned away above because it divides.
    const int segments = static_cast<int>(std::ceil(kLaserReach / (barrage->interval * 3.0f)));
    Global* pools = Global::getInstance();
    BulletModel* model = shot.model;
    for (int i = 0; i < segments; ++i) {
        Bullet* laser = pools->getAvailableLaserSingle();
        if (laser != nullptr) {
            laser->changByBulletModel(model);
        } else {
            laser = Bullet::createWithBulletModel(model);
            if (laser == nullptr) {
                return;
            }
            // A segment from the pool is already booked; only a new one has to be added.
            pools->addUnAvailableLaser(laser);
        }
        laser->setBulletType(BULLET_LASER);
        laser->updateCanCollision();
        laser->setTag(getTag());
        laser->setAtk(atk);
        if (engine::Armature* armature = armatureOf(laser)) {
            armature->getAnimation()->play(model->image + "_1");
            armature->getAnimation()->setMovementEventCallFunc(
                [model](engine::Armature* beam, engine::MovementEventType type,
                        const std::string& movement) {
                    // The movement started above is the image name plus "_1", so these two names
                    // stand for the images j200_1 and j200_2. When their opening movement ends,
                    // the plain one follows and loops.
                    if (type == engine::MovementEventType::COMPLETE &&
                        (movement == "j200_1_1" || movement == "j200_2_1")) {
                        beam->getAnimation()->play(model->image, 0, 1);
                    }
                });
        }
        laser->setMName(model->image);
        if (laser->getParent() != nullptr) {
            laser->removeFromParentAndCleanup(false);
        }
        visual->addChild(laser, kShotZOrder);
        // Segments are 179.65 apart, so the third one sits at 359.3.
        laser->setPosition(0, static_cast<float>(static_cast<double>(i) * kLaserSegmentHeight));
        // Outside battle a laser ends the piece's fire. In battle, type 4 closes and reopens it,
        // which starts the fire timer afresh. Both calls are virtual and do nothing in this class,
        // so they matter for pieces that override them.
        if (!getPlane()->inBattle) {
            CloseAtk();
        } else if (barrage->barType == 4) {
            CloseAtk();
            OpenAtk();
        }
        Tools::playAction4(laser, model->image);
    }
}

// Keeps a single standing beam instead of firing new bullets: the first call creates it and later
// calls only refresh its attack and rating.
void Equipment::woodLaserBullet(int barrageId, float atk) {
    engine::Node* visual = getShowSprite();
    if (!mayFire(barrageId) || visual == nullptr) {
        return;
    }
    MyPlane* plane = getPlane();
    // A beam that has left the visual, or belongs to an earlier visual, cannot be refreshed, so a
    // new one is made.
    if (!woodBeam || woodBeam->getParent() != visual) {
        const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
        if (barrage == nullptr || !barrage->bulletIds || barrage->bulletIds->empty()) {
            return;
        }
        BulletModel* model = MyUtil::getBulletById(barrage->bulletIds->front());
        NewLaser* beam = NewLaser::createWithIdAndParent(barrageId, visual);
        if (beam == nullptr || model == nullptr) {
            return;
        }
        beam->setBulletType(BULLET_BEAM);
        beam->updateCanCollision();
        beam->setMName(model->image);
        visual->addChild(beam, kShotZOrder);
        if (plane->inBattle) {
            Global::getInstance()->myPlaneBullets.pushBack(beam);
        } else {
            Tools::changeAllCas(beam);
        }
        beam->setTag(getTag());
        woodBeam = beam;
    }
    // Done on every call, so that a change of attack or fire rating reaches a beam that already
    // stands.
    woodBeam->setAtk(atk);
    woodBeam->ramapgeById(barrageId, plane->getFireRating());
}

// First of the blast's steps: the bullet flies for half a second to its point, explodeBlast swaps
// it for an explosion, and when that animation completes, blastBullet lays a row of blast columns.
void Equipment::blastAni(int barrageId, int index, float atk) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    Shot shot;
    // Passing false means that the super skill state does not open this gate; the barrage must be
    // in the record's list.
    if (!passesBarrageGate(barrageId, false) || !getPlane()->lauchBullet || barrage == nullptr ||
        !shotAt(*barrage, index, shot)) {
        return;
    }
    Bullet* bullet = takeArmatureShot(shot.model);
    if (bullet == nullptr) {
        return;
    }
    bullet->setRotation(0);
    bullet->setScale(hostScale() / kBattleScale);
    bullet->setPosition(getShootPoint());
    playMovement(bullet, shot.model->image);
    bullet->setMName(shot.model->image);
    bullet->setBulletType(BULLET_BLAST);
    addToPlane(bullet);
    bullet->setTag(getTag());
    if (getPlane()->inBattle) {
        Global::getInstance()->tempMissiles.pushBack(bullet);
    }
    // Remembered on the bullet because the columns, which are placed much later, are flipped by
    // it.
    bullet->blastMirrored = shot.offset.x > 0;
    const engine::Vec2 point = shot.offset + startOffsetOf(*barrage) + getShootPoint();
    // The reference keeps the bullet alive until the callback has run, even if something detaches
    // it during the flight.
    engine::RefPtr<Bullet> flown(bullet);
    BulletModel* model = shot.model;
    bullet->runAction(
        engine::Sequence::create(engine::MoveTo::create(kBlastFlightTime, point),
                                 engine::CallFunc::create([this, flown, model, barrageId, atk] {
                                     explodeBlast(flown.get(), model, barrageId, atk);
                                 })));
}

// Replaces the arrived bullet with an explosion of the same model. Without a parent or a bullet
// for the explosion, the blast ends here, but the flown bullet still goes back to its pool.
void Equipment::explodeBlast(Bullet* flown, BulletModel* model, int barrageId, float atk) {
    Global* pools = Global::getInstance();
    const engine::Vec2 at = flown->getPosition();
    pools->tempMissiles.eraseObject(flown);
    const std::string name = flown->getMName() + "_1";
    const bool mirrored = flown->blastMirrored;
    Bullet* blast = getParent() != nullptr ? takeArmatureShot(model) : nullptr;
    if (blast != nullptr) {
        blast->setPosition(at);
        blast->setScale(hostScale() / kBattleScale);
        if (engine::Armature* armature = armatureOf(blast)) {
            armature->getAnimation()->play(name);
            // The callback runs when the animation ends, so it holds a reference to the piece for
            // that long.
            engine::RefPtr<Equipment> piece(this);
            armature->getAnimation()->setMovementEventCallFunc(
                [piece, blast, barrageId, mirrored, atk](
                    engine::Armature*, engine::MovementEventType type, const std::string&) {
                    if (type != engine::MovementEventType::COMPLETE) {
                        return;
                    }
                    // Leaving the parent and the pool's list can drop the last references to the
                    // blast, whose own armature is running this callback. This one keeps it alive
                    // to the end of the callback.
                    engine::RefPtr<Bullet> held(blast);
                    piece->blastBullet(barrageId, blast->getPosition(), mirrored, atk);
                    blast->removeFromParentAndCleanup(true);
                    Global::getInstance()->removeUnAvailableBullet(blast);
                });
        }
        blast->setMName(name);
        blast->setBulletType(BULLET_BLAST);
        addToPlane(blast);
    }
    // The flown bullet is returned last, so takeArmatureShot above could not hand out the same
    // bullet for the explosion while its name and position were still in use.
    flown->removeFromParentAndCleanup(true);
    pools->removeUnAvailableBullet(flown);
}

// Lays four columns upward from origin, at about 0, 0.42, 0.83 and 1.25 seconds, each 211 above
// the one before. The gate does not look at lauchBullet, so a blast on its way still finishes
// after the plane stops firing.
void Equipment::blastBullet(int barrageId, engine::Vec2 origin, bool mirrored, float atk) {
    if (!passesBarrageGate(barrageId, true)) {
        return;
    }
    double delay = 0;
    for (int step = 0; step < kBlastColumnLength; ++step) {
        // The actions run on the piece itself, so they end with it and the captured pointer does
        // not outlive it.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(delay)),
            engine::CallFunc::create([this, barrageId, origin, mirrored, atk, step] {
                placeBlastColumn(
                    barrageId,
                    origin + engine::Vec2(0, kBlastColumnSpacing * static_cast<float>(step)),
                    mirrored, atk);
            })));
        delay += kBlastColumnStep;
    }
}

// Every column uses the first shot's model, whichever shot started the blast.
void Equipment::placeBlastColumn(int barrageId, engine::Vec2 at, bool mirrored, float atk) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    Shot shot;
    // Checked again because the call comes after a delay, in which the piece may have left the
    // plane.
    if (barrage == nullptr || !shotAt(*barrage, 0, shot) || getParent() == nullptr) {
        return;
    }
    Bullet* blast = takeArmatureShot(shot.model);
    if (blast == nullptr) {
        return;
    }
    blast->setScale(hostScale());
    // Half a turn about the vertical axis shows the column as its mirror image.
    blast->setRotationSkewY(mirrored ? 180.0f : 0.0f);
    blast->setTag(getTag());
    blast->setBulletType(BULLET_BLAST_FRAGMENT);
    blast->setAtk(atk);
    blast->setPosition(at);
    playMovement(blast, shot.model->image + "_2");
    blast->setMName(shot.model->image);
    Tools::playAction52(blast);
    addToPlane(blast);
}

// Puts a particle behind the bullet and links the two through the bullet's target. The bullet must
// already have its position and a visual, since both are read here. Null when no particle of the
// id is to be had.
MyParticleSystem* Equipment::attachTrail(Bullet* bullet, int trailId) {
    MyParticleSystem* trail = Global::getInstance()->getParticleFromFreeVectorById(trailId);
    if (trail == nullptr) {
        return nullptr;
    }
    const float height = bullet->getShowSprite()->getContentSize().height;
    // The trail starts three eighths of the visual's height below the bullet's position: a height
    // of 80 puts it 30 lower.
    trail->setPosition(bullet->getPosition() + engine::Vec2(0, -3.0f / 8.0f * height));
    bullet->particleId = trailId;
    getParent()->addChild(trail, kTrailZOrder);
    bullet->target = trail;
    bullet->lastPosition = bullet->getPosition();
    return trail;
}

// Shots 0 to 3 follow curved lanes, and shot 4 flies straight at the target, or up when there is
// none. Higher indexes do not fire.
void Equipment::BezierBullet(int barrageId, int index, float atk, EnemyPlane* target,
                             bool mirrored) {
    Shot shot;
    const BarrageInfo* barrage = firingShot(barrageId, index, shot);
    if (barrage == nullptr || index > 4 || !isParticleId(shot.model->ptx)) {
        return;
    }
    Bullet* bullet = dressShot(shot.model, atk);
    if (bullet == nullptr) {
        return;
    }
    const engine::Vec2 shoot = getShootPoint();
    const engine::Vec2 start = startOffsetOf(*barrage);
    // The base point's y is subtracted here, unlike in ordinaryAndLocationBullet. Shoot point
    // (100, 200), base point (10, 20) and offset (5, 0) give (115, 180).
    bullet->setPosition(shot.offset.x + shoot.x + start.x, shot.offset.y + shoot.y - start.y);
    addToPlane(bullet);
    bullet->setBulletType(BULLET_BEZIER);
    MyParticleSystem* trail = attachTrail(bullet, shot.model->ptx);
    if (trail == nullptr) {
        return;
    }
    const float height = bullet->getShowSprite()->getContentSize().height;
    const engine::Vec2 pos = bullet->getPosition();
    const int side = mirrored ? -1 : 1;
    const float speed = barrage->speed;
    struct Lane {
        float distance;
        int lateral;
    };
    // Pairs of lanes left and right of the path; mirroring flips the sign, so lane 1 goes from -50
    // to 50.
    static const Lane lanes[] = {{100, 50}, {100, -50}, {150, 88}, {150, -88}};
    if (index < 4) {
        const Lane& lane = lanes[index];
        const Tools::ActionList flight = Tools::getActionVectorByDisAndNumber(
            pos, lane.distance, lane.lateral * side, bullet, speed, trail, target, 5 - index, index,
            shot.model->ptx);
        bullet->runAction(engine::Sequence::create(flight.data(), flight.size()));
        return;
    }
    engine::Vec2 travel(0, kDesignHeight);
    if (target != nullptr) {
        // Only the direction comes from the target. The length is the design height, so the bullet
        // flies on past where the target stood.
        travel = (target->getPosition() - pos).getNormalized() * kDesignHeight;
        const float theta = std::atan2(travel.y, travel.x);
        bullet->setRotation(-(theta * flight::kDegreesPerRadian) + 90.0f);
        // Moves the trail behind the bullet along the new direction, at the same three eighths of
        // the height that attachTrail used straight down.
        trail->setPosition(pos - engine::Vec2(std::cos(theta), std::sin(theta)) *
                                     (height * 3.0f * 0.125f));
    }
    const float duration = travel.length() / speed;
    // Read at launch, so the bullet goes back to the pool for the kind it had when it was fired.
    const int kind = bullet->getType();
    bullet->runAction(engine::Sequence::create(engine::MoveBy::create(duration, travel),
                                               engine::CallFunc::create([bullet, kind] {
                                                   bullet->removeFromParent();
                                                   Tools::removeBulletWithType(bullet, kind);
                                               })));
    // The trail makes the same move over the same time, which keeps it at its distance from the
    // bullet, and then returns itself.
    trail->runAction(
        engine::Sequence::create(engine::MoveBy::create(duration, travel),
                                 engine::CallFunc::create([trail] { returnTrail(trail); })));
}

// Starts at the shoot point and leaves the curve to Tools, with an aim point worked out from the
// barrage.
void Equipment::BezierBullet2(int barrageId, int index, float atk, bool mirrored,
                              EnemyPlane* target) {
    Shot shot;
    const BarrageInfo* barrage = firingShot(barrageId, index, shot);
    if (barrage == nullptr || !isParticleId(shot.model->ptx)) {
        return;
    }
    Bullet* bullet = dressShot(shot.model, atk);
    if (bullet == nullptr) {
        return;
    }
    const engine::Vec2 shoot = launchFromShootPoint(bullet, BULLET_BEZIER2);
    MyParticleSystem* trail = attachTrail(bullet, shot.model->ptx);
    if (trail == nullptr) {
        return;
    }
    const engine::Vec2 start = startOffsetOf(*barrage);
    const float side = mirrored ? -1.0f : 1.0f;
    // Mirroring reflects x about the shoot point: with shoot x 100, base point 10 and offset 30
    // the aim is at 140, or at 60 when mirrored. The y is the same either way.
    const engine::Vec2 aim(shoot.x + side * (start.x + shot.offset.x),
                           shoot.y - start.y + shot.offset.y);
    Tools::objectBeatEnemyWithBezierLine(bullet, target, shot.angle, mirrored, trail,
                                         barrage->speed, aim);
}

// Fires a guided bullet only if an enemy is inside a band above the shoot point; otherwise the
// shot is skipped.
void Equipment::openGDBullet(int barrageId, int index, float atk) {
    Shot shot;
    const BarrageInfo* barrage = firingShot(barrageId, index, shot);
    if (barrage == nullptr) {
        return;
    }
    const engine::Vec2 shoot = getShootPoint();
    const float halfWidth = paramOf(*barrage, 1);
    // With shoot x 200 and a half width of 50 the band runs from 150 to 250, and upward from the
    // shoot point by twice the third parameter.
    searchBand.assign(
        1, engine::Rect(shoot.x - halfWidth, shoot.y, 2 * halfWidth, 2 * paramOf(*barrage, 2)));
    EnemyPlane* target = nullptr;
    for (EnemyPlane* enemy : Global::getInstance()->enemyPlanes) {
        if (Tools::collsionPosition(searchBand, enemy->getRect()).hit) {
            // The first enemy in the list's order wins, which need not be the nearest.
            target = enemy;
            break;
        }
    }
    if (target == nullptr) {
        return;
    }
    Bullet* bullet = Global::getInstance()->getGDBullet(shot.model);
    if (bullet == nullptr) {
        return;
    }
    const engine::Vec2 start = startOffsetOf(*barrage);
    bullet->setPosition(shot.offset.x + shoot.x + start.x, shot.offset.y + shoot.y - start.y);
    bullet->lastPosition = bullet->getPosition();
    bullet->target = target;
    bullet->setMName(shot.model->image);
    bullet->setScale(hostScale());
    addToPlane(bullet);
    bullet->setTag(getTag());
    bullet->setAtk(atk);
    bullet->setBulletType(BULLET_GUIDED);
    bullet->checkGDBulletWithSpeed(barrage->speed / 60.0f);
    bullet->hitInterval = paramOf(*barrage, 3);
    // Needs the bullet's final position, so it comes after that has been set.
    bullet->setRotation(facingRotation(bullet->getPosition(), target->getPosition()));
}

void Equipment::openFollowBezierBullet(int barrageId, int index, float atk) {
    Shot shot;
    const BarrageInfo* barrage = firingShot(barrageId, index, shot);
    if (barrage == nullptr) {
        return;
    }
    if (barrage->count * shotCountOf(*barrage) <= 0) {
        return;
    }
    Bullet* bullet = dressShot(shot.model, volleyShare(*barrage, atk));
    if (bullet == nullptr) {
        return;
    }
    const engine::Vec2 shoot = launchFromShootPoint(bullet, BULLET_FOLLOW_BEZIER);
    bullet->lastPosition = shoot;
    bullet->setSPEED2(barrage->speed);
    // The bullet itself starts at the shoot point; of the offset, only the sign of x is used, as a
    // flag for the curve.
    Tools::objectBeatEnemyWithBezierLine4(
        bullet, shoot, shot.angle, shot.offset.x > 0, barrage->speed,
        shoot + engine::Vec2(0, paramOf(*barrage, 2)), getPlane()->inBattle);
}

// Seconds that a bullet needs to fly its own length: a height of 60 at speed 600 takes 0.1. It
// poses a shared measuring bullet as the barrage's first model and reads its bounding box; 0 when
// there is nothing to measure or no speed.
double Equipment::bulletLengthTime(const BarrageInfo& barrage) {
    Tools* tools = Tools::getInstance();
    if (tools->measureBullets.empty() || !barrage.bulletIds || barrage.bulletIds->empty() ||
        barrage.speed == 0) {
        return 0;
    }
    Bullet* measure = tools->measureBullets.front();
    const BulletModel* first = MyUtil::getBulletById(barrage.bulletIds->front());
    if (first != nullptr && first->btype != kSpriteKind) {
        playMovement(measure, first->image);
    }
    if (measure->getShowSprite() == nullptr) {
        return 0;
    }
    return measure->getShowSprite()->getBoundingBox().size.height / barrage.speed;
}

// Queues all volleys of a barrage at once, the first without a wait: spacing 0.2 and count 3 give
// waits of 0, 0.2 and 0.4 seconds.
void Equipment::queueVolleys(const BarrageInfo& barrage, const QueuedShot& volley, double spacing,
                             bool pickTargets, ShotDispatch dispatch) {
    Global* pools = Global::getInstance();
    for (int v = 0; v < barrage.count; ++v) {
        Pending pending;
        pending.wait = spacing * v;
        // Only the address is stored, so the barrage must outlive its queued shots; a temporary
        // copy must not be passed in.
        pending.barrage = &barrage;
        pending.shot = volley;
        pending.dispatch = dispatch;
        if (pickTargets && !pools->enemyPlanes.empty()) {
            const int last = static_cast<int>(pools->enemyPlanes.size()) - 1;
            // Chosen once for each volley, so all its shots go for the same enemy, while other
            // volleys may draw another.
            pending.shot.target = pools->enemyPlanes.at(
                static_cast<std::size_t>(engine::Random::getInstance().nextInt(0, last)));
        }
        pendingVolleys.push_back(std::move(pending));
    }
    // Once started, runQueue stays scheduled, and later volleys join the running queue.
    if (!isScheduled(schedule_selector(Equipment::runQueue))) {
        schedule(schedule_selector(Equipment::runQueue));
    }
}

// Turns due volleys into single shots and fires the shots that are due. Both lists are compacted
// in place: entries still waiting move down to kept, which preserves their order, and the resize
// drops the rest.
void Equipment::runQueue(float dt) {
    constexpr double kEpsilon = 1e-6;
    Global* pools = Global::getInstance();
    // Shots first, then the volleys that come now; a shot due in the same frame as its volley
    // fires at once, the volley's left-over time counting towards its delay.
    for (Pending& pending : pendingShots) {
        pending.wait -= dt;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingVolleys.size(); ++i) {
        Pending& volley = pendingVolleys[i];
        volley.wait -= dt;
        // The small tolerance lets a wait that rounding left just above zero count as due instead
        // of costing another frame.
        if (volley.wait > kEpsilon) {
            if (kept != i) {
                pendingVolleys[kept] = std::move(volley);
            }
            ++kept;
            continue;
        }
        for (int s = 0; s < shotCountOf(*volley.barrage); ++s) {
            Pending shot = volley;
            // The volley's wait is zero or slightly negative here: at -0.01, a delay of 0.05
            // leaves 0.04. This frame's dt is already in it, so new shots must not join the
            // countdown above.
            shot.wait = volley.wait + delayOf(*volley.barrage, s);
            shot.shot.shot = s;
            pendingShots.push_back(std::move(shot));
        }
    }
    pendingVolleys.resize(kept);
    kept = 0;
    for (std::size_t i = 0; i < pendingShots.size(); ++i) {
        Pending& pending = pendingShots[i];
        if (pending.wait > kEpsilon) {
            if (kept != i) {
                pendingShots[kept] = std::move(pending);
            }
            ++kept;
            continue;
        }
        // The enemy may have gone since the volley was queued. The shot still fires, but without a
        // target.
        if (pending.shot.target && !pools->isEnemyLive(pending.shot.target)) {
            pending.shot.target = nullptr;
        }
        // pending refers into pendingShots, so a dispatch function must not add to that list.
        // Calling queueVolleys is possible, as it adds to pendingVolleys, whose pass is over.
        pending.dispatch(*this, pending.shot);
    }
    pendingShots.resize(kept);
}

// Shows only the first particle of the barrage, where an id of 0 means none. The point must be in
// the coordinates of parent.
void Equipment::playMuzzleParticle(const BarrageInfo& barrage, engine::Node* parent,
                                   engine::Vec2 point) {
    if (parent == nullptr || !barrage.effectParticles || barrage.effectParticles->empty() ||
        barrage.effectParticles->front() == 0) {
        return;
    }
    const int id = barrage.effectParticles->front();
    if (!isParticleId(id)) {
        return;
    }
    MyParticleSystem* particle = Global::getInstance()->getParticleFromFreeVectorById(id);
    if (particle == nullptr) {
        return;
    }
    particle->endPar(particle->getDuration());
    particle->resetSystem();
    particle->setPosition(point);
    parent->addChild(particle);
}

// A piece without a plane counts as rating 1, the lowest that the tables here accept.
int Equipment::fireRating() const {
    const MyPlane* plane = getPlane();
    return plane != nullptr ? plane->fireRating : 1;
}

// Ratings start at 1 and the list at 0, so rating 3 reads the third entry. A missing record or a
// rating outside the list gives 0.
int Equipment::ratingBarrageId() const {
    const FighterModel* record = MyUtil::getWPById(fid);
    const int rating = fireRating();
    if (record == nullptr || rating < 1 || static_cast<std::size_t>(rating) > record->bLv.size()) {
        return 0;
    }
    return record->bLv[static_cast<std::size_t>(rating - 1)];
}

// The period is fixed at the rating of this moment: an interval of 120 at speed 600 ticks every
// 0.2 seconds. After a change of rating the timer has to be scheduled again to follow it. Without
// a barrage or a positive speed no timer starts.
void Equipment::scheduleFireTimer(engine::SEL_SCHEDULE tick, float delay) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(ratingBarrageId());
    if (barrage == nullptr || barrage->speed <= 0) {
        return;
    }
    schedule(tick, barrage->interval / barrage->speed, engine::REPEAT_FOREVER, delay);
}

// Base attack and level growth, raised by the rating's percentage: 200 with an increase of 15
// gives 230. Without an entry for the rating the increase is 0.
float Equipment::ratedAtk() const {
    const FighterModel* record = MyUtil::getWPById(fid);
    if (record == nullptr) {
        return 0;
    }
    const int base = record->atk + MyUtil::getPlaneUpDataByIdAndLevel(record->fid, level);
    const std::vector<int>* increases = MyUtil::getAddtionById(record->fid);
    const int rating = fireRating();
    int increase = 0;
    if (increases != nullptr && rating >= 1 &&
        static_cast<std::size_t>(rating) <= increases->size()) {
        increase = (*increases)[static_cast<std::size_t>(rating - 1)];
    }
    return static_cast<float>(1.0 + increase / 100.0) * static_cast<float>(base);
}

// Each stage adds half of the attack: 100 stays 100 at stage 0 and becomes 250 at stage 3.
float Equipment::staged(float atk, int stage) {
    return static_cast<float>(atk * (1.0 + 0.5 * stage));
}
