#include "DeputyWeapons.h"

#include "BarrageInfo.h"
#include "HostPlane.h"
#include "MyPlane.h"
#include "MyUtil.h"
#include "engine/armature/Armature.h"

namespace {

constexpr int kSuperSkillState = 4;
constexpr int kFinalThorStage = 5;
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

int DeputyWeapons::currentBarrage(float& attack) const {
    const MyPlane* plane = getPlane();
    if (plane->planeState == kSuperSkillState) {
        if (fid == 301) {
            return 9202;
        }
        if (fid == 303 && plane->thorStage <= kFinalThorStage) {
            attack = staged(attack, plane->thorStage);
            return plane->thorStage <= 2 ? 8234 : 9303;
        }
    }
    return ratingBarrageId();
}

void DeputyWeapons::FireStarter(float) {
    float attack = atk * atk_k;
    MyPlane* plane = getPlane();
    if (plane == nullptr || !plane->getLauchBullet()) {
        return;
    }
    const int barrageId = currentBarrage(attack);
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    if (barrage == nullptr || barrage->speed <= 0) {
        return;
    }
    plane->deputyMuzzleNames = barrage->effectNames.get();
    plane->deputyMuzzleParticles = barrage->effectParticles.get();
    playMuzzleParticle(*barrage, plane, getShootPoint());
    QueuedShot volley;
    volley.barrageId = barrageId;
    volley.type = barrage->barType;
    volley.share = volleyShare(*barrage, attack);
    volley.attack = attack;
    queueVolleys(*barrage, volley, barrage->interval / barrage->speed, false, fireShot);
}
