/*
 * Builds the visual of the fighter's body and fires from it on two independent timers. The fire
 * timer runs the inherited tick, whose queued shots come back through fireShot; the special timer
 * spreads its barrage over one or two mirrored sides with delayed actions. Both record their
 * muzzle effects in the same fields of the plane, so the later tick replaces the earlier one's.
 * The visual must be built before either timer runs, as the shots read its scale and the muzzle
 * hangs on it.
 */
#include "game/battle/player/HostPlane.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/MyPlaneSkills.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kFinalThorStage = 5;
// The barrages each body fires beside its super skill.
constexpr int kCatchSpecialBarrage = 9000;
constexpr int kPuppetSpecialBarrage = 9203;
constexpr int kArmourSpecialBarrage = 9304;

// The special barrage of the body, or 0 for a body without one.
int specialBarrageOf(int fid) {
    // openSpecialShoot takes the timer's interval from this mapping and specialBarrage takes the
    // shots from it, so the two stay on the same barrage.
    switch (fid) {
        case skill::kCatchBody:
            return kCatchSpecialBarrage;
        case skill::kPuppetBody:
            return kPuppetSpecialBarrage;
        case skill::kArmourBody:
            return kArmourSpecialBarrage;
        default:
            return 0;
    }
}
// The barrages of the super skills that switch this piece's fire.
constexpr Equipment::SkillBarrages kSkillBarrages = {101, 9200, 103, 5, 9300, 9300};
constexpr float kFirstTickDelay = 0.01f;
constexpr int kOverlayZOrder = 100;

// The body's shot step by the barrage's type.
void fireShot(Equipment& piece, const Equipment::QueuedShot& shot) {
    // Bullets get the shared-out attack, while a laser shot gets half of the whole attack: 100
    // gives 50 for each. The type 8 shot passes no shot index and carries the whole attack. Types
    // not listed fire nothing.
    switch (shot.type) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
            piece.ordinaryAndLocationBullet(shot.barrageId, shot.shot, shot.share);
            break;
        case 4:
            piece.laserBullet(shot.barrageId, shot.shot, shot.attack * 0.5f);
            break;
        case 8:
            piece.woodLaserBullet(shot.barrageId, shot.attack);
            break;
        default:
            break;
    }
}

}  // namespace

HostPlane* HostPlane::create() {
    auto* host = new HostPlane();
    host->init();
    host->autorelease();
    return host;
}

HostPlane* HostPlane::createWithFid(int fid, int atkK) {
    HostPlane* host = create();
    // The id has to be set first, because buildVisual looks up the record by it.
    host->setFid(fid);
    host->buildVisual();
    host->atk_k = static_cast<float>(atkK);
    return host;
}

bool HostPlane::init() {
    return true;
}

void HostPlane::buildVisual() {
    const FighterModel* record = MyUtil::getWPById(fid);
    const std::string name = record != nullptr ? record->anin : std::string();
    engine::Armature* visual = engine::Armature::create(name);
    showSprite = visual;
    addChild(showSprite);
    // The muzzle is a child of the visual, so it follows its position and scale and leaves with it
    // on a refresh. It stays hidden until a barrage names an effect.
    muzzle = engine::Armature::create("barrage_tx_a");
    muzzle->setVisible(false);
    showSprite->addChild(muzzle);
    engine::Armature* overlay = engine::Armature::create(name);
    overlay->getAnimation()->play("anin_100");
    showSprite->addChild(overlay, kOverlayZOrder);
    // The listener belongs to one armature, so each new visual needs its own.
    setStateChaining();
}

void HostPlane::setStateChaining() {
    // The mirrored names must stay off for the body: it plays anin_12 in AbsolutingToOrdinary, and
    // with them on, the end of that movement would start Erupting.
    chainStates(false);
}

void HostPlane::refresh() {
    // The position is read before the old visual goes; without one, the offset places the first
    // visual. Only the position is carried over, not the scale or the running movement.
    const engine::Vec2 position = showSprite != nullptr ? showSprite->getPosition() : offset;
    if (auto* visual = dynamic_cast<engine::Armature*>(showSprite)) {
        visual->getAnimation()->setMovementEventCallFunc(nullptr);
    }
    if (showSprite != nullptr) {
        showSprite->removeFromParent();
    }
    buildVisual();
    showSprite->setPosition(position);
}

void HostPlane::OrdinaryToAbsolute() {
    playOn(showSprite, "anin_10");
}

void HostPlane::Absoluting() {
    playOn(showSprite, "anin_11");
}

void HostPlane::AbsolutingToOrdinary() {
    playOn(showSprite, "anin_12");
}

void HostPlane::OpenAtk() {
    scheduleFireTimer(schedule_selector(HostPlane::FireStarter), kFirstTickDelay);
}

const Equipment::SkillBarrages& HostPlane::skillBarrages() const {
    return kSkillBarrages;
}

void HostPlane::showMuzzle(const BarrageInfo& barrage) {
    MyPlane* plane = getPlane();
    // Both fields are set even when the barrage has no effects, so those of the previous barrage
    // do not linger.
    plane->hostMuzzleNames = barrage.effectNames.get();
    plane->hostMuzzleParticles = barrage.effectParticles.get();
    // A first name of "0" means no effect, and names after the first are not played here.
    if (barrage.effectNames && !barrage.effectNames->empty() &&
        barrage.effectNames->front() != "0") {
        muzzle->setVisible(true);
        muzzle->getAnimation()->play(barrage.effectNames->front(), -1, 0);
    }
}

void HostPlane::queueShots(const BarrageInfo& barrage, const QueuedShot& volley) {
    // Volleys follow one another by a bullet's length: if that takes 0.05 seconds, the third
    // starts after 0.1. No targets are picked, as fireShot does not read them.
    queueVolleys(barrage, volley, bulletLengthTime(barrage), false, fireShot);
}

void HostPlane::openSpecialShoot() {
    const BarrageInfo* barrage = MyUtil::getBarrageById(specialBarrageOf(fid));
    // The speed is the divisor of the interval below, so zero must not get through. An interval of
    // 300 at speed 600 ticks every half second.
    if (barrage == nullptr || barrage->speed <= 0) {
        return;
    }
    schedule(schedule_selector(HostPlane::specialShoot), barrage->interval / barrage->speed);
}

void HostPlane::closeSpecialShoot() {
    unschedule(schedule_selector(HostPlane::specialShoot));
}

int HostPlane::specialBarrage(float& attack, int& sides) {
    MyPlane* plane = getPlane();
    if (plane == nullptr) {
        return 0;
    }
    switch (fid) {
        case skill::kCatchBody:
            attack = plane->getAtk2() * 2;
            sides = 2;
            break;
        case skill::kPuppetBody:
            attack = atk * atk_k;
            sides = 1;
            break;
        case skill::kArmourBody:
            // The timer may already run at an earlier stage; its ticks then give 0 and leave the
            // attack and sides untouched.
            if (plane->thorStage != kFinalThorStage) {
                return 0;
            }
            attack = getSteadyAtk() * 3.5f;
            sides = 2;
            break;
        default:
            return 0;
    }
    return specialBarrageOf(fid);
}

void HostPlane::specialShoot(float) {
    // A call made while the timer is not scheduled fires nothing.
    if (!isScheduled(schedule_selector(HostPlane::specialShoot))) {
        return;
    }
    float attack = 0;
    int sides = 0;
    const int barrageId = specialBarrage(attack, sides);
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    if (barrage == nullptr) {
        return;
    }
    MyPlane* plane = getPlane();
    plane->hostMuzzleNames = barrage->effectNames.get();
    plane->hostMuzzleParticles = barrage->effectParticles.get();
    const int shots = shotCountOf(*barrage);
    // The share is worked out once and used for each side, so a second side doubles the total: at
    // 10 a shot, 5 shots a side deliver 100 instead of 50.
    const float share = volleyShare(*barrage, attack);
    for (int side = 0; side < sides; ++side) {
        for (int shot = 0; shot < shots; ++shot) {
            // Closing the timer does not cancel shots already waiting here. They keep the share of
            // their tick, but look the barrage up again by id when they fire.
            runAction(engine::Sequence::create(
                engine::DelayTime::create(delayOf(*barrage, shot)),
                engine::CallFunc::create([this, barrageId, shot, side, share] {
                    fireSpecialShot(barrageId, shot, side, share);
                })));
        }
    }
}

void HostPlane::fireSpecialShot(int barrageId, int shot, int side, float attack) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    Shot pattern;
    // The checks are repeated because the delay has passed since the tick, and the piece may have
    // left its parent meanwhile.
    if (barrage == nullptr || getParent() == nullptr || !shotAt(*barrage, shot, pattern)) {
        return;
    }
    Bullet* bullet = takeBullet(pattern.model);
    if (bullet == nullptr) {
        return;
    }
    const float sign = side == 0 ? 1.0f : -1.0f;
    const float scale = showSprite->getScale();
    const engine::Vec2 start = startOffsetOf(*barrage);
    const engine::Vec2 point = getShootPoint();
    // Side 1 mirrors x around the shoot point. With offset (20, 30), start (5, 10), scale 0.75 and
    // point (100, 200), side 0 lands at x 118.75, side 1 at 81.25, and both at y 215, since the
    // start's y is subtracted.
    bullet->setPosition((pattern.offset.x * sign + start.x * sign) * scale + point.x,
                        (pattern.offset.y - start.y) * scale + point.y);
    playMovement(bullet, pattern.model->image);
    // At the battle scale of 0.75 the bullet gets scale 1; in a preview at 1 it grows to about
    // 1.33.
    bullet->setScale(scale / kBattleScale);
    bullet->setMName(pattern.model->image);
    addToPlane(bullet);
    bullet->setTag(getTag());
    bullet->setAtk(attack);
    // The angle flips with the side: 15 becomes -15 on side 0 and stays 15 on side 1.
    const float angle = side == 0 ? -pattern.angle : pattern.angle;
    const float speed = barrage->speed;
    switch (barrage->barType) {
        case 1:
            bullet->setBulletType(BULLET_PLAIN);
            Tools::playAction(bullet, angle, speed);
            break;
        case 2:
            bullet->setBulletType(BULLET_AIMED);
            Tools::playAction2(bullet, angle, speed);
            break;
        case 6:
            bullet->setBulletType(BULLET_DISTANCE);
            // Index 1 is the second type parameter, cut to a whole number, and 0 when the barrage
            // has fewer.
            Tools::playActionJc(bullet, angle, speed, static_cast<int>(paramOf(*barrage, 1)));
            break;
        default:
            break;
    }
}
