/*
 * Fires the bomb skill's aimed barrages and opens and closes the skill around them. absolute100
 * stops ordinary fire and queues absoluting100, which starts the scene's shooting schedules;
 * finish100 stops them and takes the marks off the enemies. BombTouch fires barrages in two waves
 * at one enemy. Each barrage runs down from openBomb through fireBombVolley to fireBombShot, which
 * look its record up again by id because delayed actions lie between them.
 */
#include "game/battle/player/MyPlane.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "game/app/DesignSize.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/Equipment.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlaneSkills.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

// Negative, so a shot draws beneath any child of this node that sits at zero or above.
constexpr int kBombShotZ = -10;

}  // namespace

// The wait runs on the host's sprite under the skill step tag, so endAb can cancel the second half
// when the skill is cut short before it.
void MyPlane::absolute100() {
    setLauchBullet(false);
    enterSkillState();
    runSkillStep(engine::DelayTime::create(skill::kPieceMoveSeconds), &MyPlane::absoluting100);
}

void MyPlane::absoluting100() {
    wingAniLeave();
    // Does nothing without a battle layer, so the preview plays the same poses with no shooting
    // schedules.
    jinGanugAbAtk();
    scalePieces(skill::kSkillScale);
    // False means a skill with its own pose: after the ordinary pass the body goes on to that
    // pose, and the skill clock starts there.
    waitForSkillPose(false);
}

// Reached through finishAb, either when the clock runs out or early from endAb. Layer steps are
// skipped without a battle layer, while marks, targets, wingmen and fire are reset in both cases.
void MyPlane::finish100() {
    PlaneLayer* layer = battleLayer();
    if (layer != nullptr) {
        layer->unschedule(schedule_selector(PlaneLayer::huangFengShoot));
        layer->unschedule(schedule_selector(PlaneLayer::huangFengShoot2));
        scalePieces(Equipment::kBattleScale);
    }
    Global* pools = Global::getInstance();
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        engine::Node* mark = enemy != nullptr ? enemy->getHfClickAni() : nullptr;
        if (mark == nullptr) {
            continue;
        }
        // Detaching may drop the last reference the scene held, and the mark is still needed below
        // to find its armature.
        const engine::RefPtr<engine::Node> held(mark);
        mark->removeFromParent();
        enemy->setHfClickAni(nullptr);
        auto* armature = skill::armatureOf(mark);
        if (layer != nullptr && armature != nullptr) {
            // The pool takes the armature before the in-use list lets it go, so a list holds it
            // throughout. The check keeps it from entering the pool twice.
            if (!layer->huangFengPool.contains(armature)) {
                layer->huangFengPool.pushBack(armature);
            }
            layer->huangFengInUse.eraseObject(armature);
        }
    }
    // Emptied so that no target picked during this skill carries over into the next one.
    pools->huangFengTargets.clear();
    wingAniBack();
    setLauchBullet(true);
}

// The first wave goes out at once, and the second follows 0.2 seconds later if the enemy is still
// live.
void MyPlane::BombTouch(EnemyPlane* target) {
    // Both callbacks capture this reference, so the enemy object stays valid through the delay
    // even if the pools drop it.
    const engine::RefPtr<EnemyPlane> held(target);
    runAction(engine::Sequence::create(engine::CallFunc::create([this, held] {
                                           open9100(9100, held->getPosition());
                                           open9104(9104, held->getPosition());
                                       }),
                                       engine::DelayTime::create(0.2f),
                                       engine::CallFunc::create([this, held] {
                                           // The reference keeps the object but says nothing of
                                           // its state; an enemy lost during the wait gets no
                                           // second wave.
                                           if (!Global::getInstance()->isEnemyLive(held.get())) {
                                               return;
                                           }
                                           // The position is read again here, so the second wave
                                           // aims at where the enemy has moved to.
                                           open9101(9101, held->getPosition());
                                           open9103(9103, held->getPosition());
                                       })));
}

void MyPlane::open9100(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, host, false);
}

void MyPlane::open9101(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, deputy, false);
}

void MyPlane::open9102(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, deputy, false);
}

void MyPlane::open9103(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, deputy, false);
}

// The one wrapper that asks for all volleys; the others that fire send a single one.
void MyPlane::open9104(int barrageId, engine::Vec2 target) {
    openBomb(barrageId, target, deputy, true);
}

void MyPlane::open9105(int, engine::Vec2) {}

void MyPlane::openBomb(int barrageId, engine::Vec2 target, Equipment* piece, bool allVolleys) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    // Speed and count both serve as divisors further down, so a record with zero in either is
    // refused here.
    if (barrage == nullptr || barrage->speed <= 0 || barrage->count < 1) {
        return;
    }
    // The muzzle effects are kept per piece, not per barrage, so a later barrage from the same
    // piece replaces them.
    if (piece == host) {
        hostMuzzleNames = barrage->effectNames.get();
        hostMuzzleParticles = barrage->effectParticles.get();
    } else {
        deputyMuzzleNames = barrage->effectNames.get();
        deputyMuzzleParticles = barrage->effectParticles.get();
    }
    if (!allVolleys) {
        fireBombVolley(barrageId, target, piece);
        return;
    }
    // Seconds between volleys. An interval of 60 at speed 300 gives 0.2, so three volleys start at
    // 0, 0.2 and 0.4 seconds; the cast keeps the fraction.
    const double spacing = static_cast<double>(barrage->interval) / barrage->speed;
    // Each volley is an action of its own. The target is captured as a point, so later volleys do
    // not follow an enemy that moves.
    for (int volley = 0; volley < barrage->count; ++volley) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(spacing * volley)),
            engine::CallFunc::create(
                [this, barrageId, target, piece] { fireBombVolley(barrageId, target, piece); })));
    }
}

void MyPlane::fireBombVolley(int barrageId, engine::Vec2 target, Equipment* piece) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    if (barrage == nullptr || !barrage->offsets || !barrage->delays) {
        return;
    }
    // The shorter list sets the limit, so an offset without a delay is not fired and neither list
    // is read past its end.
    const std::size_t entries = std::min(barrage->offsets->size(), barrage->delays->size());
    for (std::size_t entry = 0; entry < entries; ++entry) {
        const int index = static_cast<int>(entry);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(barrage->delays->at(entry)),
            engine::CallFunc::create([this, barrageId, index, target, piece] {
                fireBombShot(barrageId, index, target, piece);
            })));
    }
}

void MyPlane::fireBombShot(int barrageId, int entry, engine::Vec2 target, Equipment* piece) {
    const BarrageInfo* barrage = MyUtil::getBarrageById(barrageId);
    const auto at = static_cast<std::size_t>(entry);
    // The entry was bounded by offsets and delays only, so the bullet list needs its own range
    // check.
    if (barrage == nullptr || !barrage->bulletIds || at >= barrage->bulletIds->size() ||
        barrage->count < 1 || barrage->speed <= 0) {
        return;
    }
    BulletModel* model = MyUtil::getBulletById(barrage->bulletIds->at(at));
    Bullet* shot = model != nullptr ? host->takeBullet(model) : nullptr;
    if (shot == nullptr) {
        return;
    }
    const float s = host->getShowSprite()->getScale();
    const engine::Vec2 q = host->getShootPoint();
    const engine::Vec2 o = barrage->offsets->at(at);
    const engine::Vec2 base = barrage->basePoints && !barrage->basePoints->empty()
                                  ? barrage->basePoints->front()
                                  : engine::Vec2();
    // Offset and base point are scaled with the host, then moved to its muzzle; base y is
    // subtracted while base x is added. With offset (10, 20), base (4, 6), scale 0.5 and muzzle
    // (100, 200), the shot starts at (107, 207).
    shot->setPosition((o.x + base.x) * s + q.x, (o.y - base.y) * s + q.y);
    if (shot->getType() != 1) {
        if (engine::Armature* armature = skill::armatureOf(shot->getShowSprite())) {
            armature->getAnimation()->play(model->image);
        }
    }
    // Relative to the battle scale, so a host at that scale fires shots at scale 1.
    shot->setScale(s / Equipment::kBattleScale);
    shot->setMName(model->image);
    // A node can have only one parent, so a shot still attached is taken off first; false leaves
    // its actions and schedules alone.
    if (shot->getParent() != nullptr) {
        shot->removeFromParentAndCleanup(false);
    }
    addChild(shot, kBombShotZ);
    shot->setTag(piece->getTag());
    const auto entries = static_cast<float>(barrage->offsets->size());
    // A full barrage shares out eight times the piece's attack. With attack 100, two volleys and
    // four entries, each shot gets 800 / 8 = 100; a barrage fired as a single volley deals only
    // its share of the total.
    shot->setAtk(piece->getSteadyAtk() * 8 / (static_cast<float>(barrage->count) * entries));
    shot->setBulletType(BULLET_AIMED);
    // Measured from the shot's own start, so this must follow setPosition. Shots from different
    // offsets converge on the target.
    engine::Vec2 toward = target - shot->getPosition();
    const float length = toward.length();
    // Stretched to one design height, so near and far targets give the same flight length and the
    // shot passes through the target. A shot already on the target flies straight up instead of
    // dividing by zero.
    toward = length > 0 ? toward * (kDesignHeight / length) : engine::Vec2(0, kDesignHeight);
    // Turns the mathematical angle into clockwise degrees from upright: straight up is 90 and
    // gives 0, right is 0 and gives 90.
    shot->setRotation(90 - std::atan2(toward.y, toward.x) * flight::kDegreesPerRadian);
    // Distance over speed gives the duration, so the shot moves at the barrage's speed whatever
    // its direction.
    shot->runAction(
        engine::Sequence::create(engine::MoveBy::create(kDesignHeight / barrage->speed, toward),
                                 engine::CallFunc::create([shot] {
                                     shot->removeFromParent();
                                     Tools::removeBulletWithType(shot, shot->getType());
                                 })));
}
