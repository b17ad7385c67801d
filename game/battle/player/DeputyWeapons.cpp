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
    std::vector<float> starts;
    const float step = barrage->interval / barrage->speed;
    float at = 0;
    for (int volley = 0; volley < barrage->count; ++volley) {
        starts.push_back(at);
        at += step;
    }
    const int type = barrage->barType;
    const float share = attack / static_cast<float>(barrage->count * shotCountOf(*barrage));
    queueVolleys(*barrage, starts, false,
                 [this, barrageId, type, share, attack](int shot, EnemyPlane*) {
                     switch (type) {
                         case 1:
                         case 2:
                         case 3:
                         case 6:
                         case 9:
                         case 53:
                             ordinaryAndLocationBullet(barrageId, shot, share);
                             break;
                         case 4:
                             laserBullet(barrageId, shot, attack * 0.5f);
                             break;
                         case 52:
                             blastAni(barrageId, shot, share);
                             break;
                         case 55:
                             openGDBullet(barrageId, shot, attack);
                             break;
                         case 56:
                             openFollowBezierBullet(barrageId, shot, share);
                             break;
                         default:
                             break;
                     }
                 });
}
