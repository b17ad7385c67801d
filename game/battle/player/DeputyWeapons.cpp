/*
 * Runs the side weapon's fire timer and turns each tick into queued volleys. OpenAtk schedules
 * FireStarter, which lets tickBarrage choose the barrage, plays the muzzle effect and queues the
 * volleys; the queue later calls fireShot for each shot that is due. updateAtk must run after a
 * change of level or fire rating, because the ticks use the stored atk.
 */
#include "game/battle/player/DeputyWeapons.h"

#include "engine/armature/Armature.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/data/BarrageInfo.h"
#include "game/data/MyUtil.h"

namespace {

// The barrages of the super skills that switch this piece's fire.
constexpr Equipment::SkillBarrages kSkillBarrages = {301, 9202, 303, 2, 8234, 9303};
constexpr float kFirstTickDelay = 0.01f;

// The side weapon's shot step by the barrage's type.
void fireShot(Equipment& piece, const Equipment::QueuedShot& shot) {
    switch (shot.type) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 9:
        case 53:
            piece.ordinaryAndLocationBullet(shot.barrageId, shot.shot, shot.share);
            break;
        case 4:
            // The beam takes half of the whole volley's attack, not the share of one shot that the
            // ordinary bullets take.
            piece.laserBullet(shot.barrageId, shot.shot, shot.attack * 0.5f);
            break;
        case 52:
            piece.blastAni(shot.barrageId, shot.shot, shot.share);
            break;
        case 55:
            piece.openGDBullet(shot.barrageId, shot.shot, shot.attack);
            break;
        case 56:
            piece.openFollowBezierBullet(shot.barrageId, shot.shot, shot.share);
            break;
        default:
            break;
    }
}

}  // namespace

DeputyWeapons* DeputyWeapons::create() {
    auto* deputy = new DeputyWeapons();
    deputy->init();
    deputy->autorelease();
    return deputy;
}

DeputyWeapons* DeputyWeapons::createWithFid(int fid, int atkK) {
    DeputyWeapons* deputy = create();
    deputy->setFid(fid);
    deputy->atk_k = static_cast<float>(atkK);
    return deputy;
}

bool DeputyWeapons::init() {
    return true;
}

// Without a host visual the point falls back to the origin.
engine::Vec2 DeputyWeapons::getShootPoint() {
    const MyPlane* plane = getPlane();
    if (plane == nullptr || plane->host == nullptr || plane->host->getShowSprite() == nullptr) {
        return engine::Vec2();
    }
    return plane->host->getShowSprite()->getPosition();
}

void DeputyWeapons::OpenAtk() {
    scheduleFireTimer(schedule_selector(DeputyWeapons::FireStarter), kFirstTickDelay);
}

void DeputyWeapons::CloseAtk() {
    unschedule(schedule_selector(DeputyWeapons::FireStarter));
}

void DeputyWeapons::updateAtk() {
    atk = ratedAtk();
}

void DeputyWeapons::FireStarter(float) {
    QueuedShot volley;
    // A non-null result also proves that there is a plane, which is why the plane below is used
    // without a check.
    const BarrageInfo* barrage = tickBarrage(kSkillBarrages, atk * atk_k, volley);
    if (barrage == nullptr) {
        return;
    }
    // The speed divides the interval below.
    if (barrage->speed <= 0) {
        return;
    }
    MyPlane* plane = getPlane();
    plane->deputyMuzzleNames = barrage->effectNames.get();
    plane->deputyMuzzleParticles = barrage->effectParticles.get();
    playMuzzleParticle(*barrage, plane, getShootPoint());
    // The false leaves the volleys without a target; an interval of 120 at speed 600 spaces them
    // 0.2 seconds apart.
    queueVolleys(*barrage, volley, barrage->interval / barrage->speed, false, fireShot);
}
