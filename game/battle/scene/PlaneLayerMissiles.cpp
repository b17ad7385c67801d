/*
 * Settles the collisions of the battle layer that involve missiles, blast shots, defence shots and
 * explosions. Four of the five checks walk two of Global's lists through collide::walkOverlaps,
 * and their callbacks answer whether the walk goes on with the next inner entry or the next outer
 * one. A node that leaves play must come off its list as well as off the scene, so a RefPtr often
 * holds it until the last step. A blast shot's burst outlives its check: an armature event starts
 * a timer node, which fires the follow-up shots.
 */
#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BaoZhaNode.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/battle/scene/PlaneLayerCollide.h"
#include "game/battle/scene/PlaneLayerNodes.h"

namespace {

constexpr int kFollowUpShots = 4;
// The wait before each follow-up shot but the first, which gets 0: the four leave 0, 5/12, 10/12
// and 15/12 of a second after the burst completes.
constexpr float kFollowUpDelay = 5.0f / 12.0f;
constexpr float kFollowUpRise = 211;
constexpr int kFollowUpZ = -10;
// Half extents of an explosion's hit box, which is centred on its position and so measures 31 by
// 50 points.
constexpr float kBlastHalfWidth = 15.5f;
constexpr float kBlastHalfHeight = 25;

// A life missile's hit points less the shot's attack, truncated toward zero and held inside the
// range of an int.
int hpAfterHit(int hp, float attack) {
    // A double holds every int exactly, which a float does not. 10 hit points less 2.5 leave 7; a
    // remainder of 0.5 becomes 0, which the caller counts as shot down.
    const double left = std::trunc(static_cast<double>(hp) - static_cast<double>(attack));
    // Written as a negation so that a NaN lands here too; converting one to int would be
    // undefined.
    if (!(left > INT_MIN)) {
        return INT_MIN;
    }
    // A negative attack raises the result, so the upper end needs its bound before the cast as
    // well.
    return left < INT_MAX ? static_cast<int>(left) : INT_MAX;
}

// Whether the shot hits the life missile it overlaps, by the rules of its type.
bool hitsLifeMissile(PlaneLayer& layer, Bullet* shot, const std::vector<engine::Rect>& rects,
                     Bullet* missile) {
    switch (shot->getBulletType()) {
        // A laser stays in play after a hit, so its hit list keeps it from hitting the same
        // missile again at the next check.
        case BULLET_LASER:
            if (!shot->canHit || shot->hasHit(missile)) {
                return false;
            }
            shot->addHitEnemy(missile);
            return true;
        // The beam uses no hit list here: it may hit at every check, as long as canHit is set and
        // the height found for this missile equals the beam length of its tag.
        case BULLET_BEAM:
            return shot->canHit && layer.needHeight(rects, missile->getRect()) ==
                                       collide::beamLengthOf(layer, shot->getTag());
        case BULLET_PIERCING:
        case BULLET_BLAST_FRAGMENT:
            if (shot->hasHit(missile)) {
                return false;
            }
            shot->addHitEnemy(missile);
            return true;
        case BULLET_IMPACT:
            return true;
        default:
            return collide::consumedOnHit(shot->getBulletType());
    }
}

// The missile shot down: its explosion, back to its pool, out of the flying list.
void destroyLifeMissile(PlaneLayer& layer, Bullet* missile) {
    // Leaving the lists and the parent may drop the last reference; this one keeps the missile
    // alive to the end of the function.
    const engine::RefPtr<Bullet> held(missile);
    layer.playBaoZa(1, missile->getPosition());
    Global* pools = Global::getInstance();
    pools->removeRunningLifeMissile(missile);
    pools->flyingLifeMissiles.eraseObject(missile);
    missile->removeFromParent();
}

// Follow-up shot i of a burst blast shot: a piercing shot standing 211 x i points above the blast.
struct FollowUp {
    // Copies of the blast shot's values, since the shot itself is consumed before the burst
    // completes and these are needed.
    engine::Vec2 at;
    int tag = 0;
    float attack = 0;
    bool mirrored = false;
};

void fireFollowUp(PlaneLayer& layer, const FollowUp& shot, const std::string& name, int index) {
    Global* pools = Global::getInstance();
    Bullet* bullet = pools->getAvailableBulletSingle();
    // With no pooled bullet to give, a new one is made and registered with the pools.
    if (bullet == nullptr) {
        bullet = Bullet::createWithArmatureName("pb_class_a");
        pools->addUnAvailableBullet(bullet);
    }
    // Set in both cases, since a reused bullet may still be turned from its last flight.
    bullet->setRotationSkewY(shot.mirrored ? 180 : 0);
    bullet->setTag(shot.tag);
    bullet->setBulletType(BULLET_BLAST_FRAGMENT);
    bullet->setAtk(shot.attack);
    // Index 0 stands on the blast itself, index 3 stands 633 points above it.
    bullet->setPosition(shot.at + engine::Vec2(0, kFollowUpRise * static_cast<float>(index)));
    if (auto* armature = dynamic_cast<engine::Armature*>(bullet->getShowSprite())) {
        armature->getAnimation()->play(name + "_2");
    }
    bullet->setMName(name);
    Tools::playAction52(bullet);
    battle_nodes::addFreshChild(&layer, bullet, kFollowUpZ);
}

// The burst of a blast shot at its position; the four follow-up shots when it completes.
void burstBlast(PlaneLayer& layer, Bullet* blast) {
    // Taking the armature lists it in missileHitsInUse; the completion callback below is what
    // moves it back to missileHitPool.
    engine::Armature* burst = layer.getArmatureFromExsit2();
    if (burst == nullptr) {
        return;
    }
    const FollowUp shot{blast->getPosition(), blast->getTag(), blast->getAtk(),
                        blast->blastMirrored};
    const std::string name = blast->getMName();
    battle_nodes::addFreshChild(&layer, burst, blast->getZOrder());
    burst->setPosition(shot.at);
    PlaneLayer* owner = &layer;
    burst->getAnimation()->setMovementEventCallFunc(
        [owner, shot, name](engine::Armature* armature, engine::MovementEventType type,
                            const std::string&) {
            // The callback hears other movement events too; only the completed one may fire the
            // shots and return the armature.
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            const engine::RefPtr<engine::Armature> held(armature);
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
            // The delays run on a node of their own because the burst armature goes back to its
            // pool at once.
            engine::Node* timer = engine::Node::create();
            owner->addChild(timer);
            // Nine steps: four pairs of a delay and a shot, then the removal of the timer node.
            std::array<engine::FiniteTimeAction*, 2 * kFollowUpShots + 1> steps{};
            for (int index = 0; index < kFollowUpShots; ++index) {
                steps[2 * index] = engine::DelayTime::create(index == 0 ? 0 : kFollowUpDelay);
                steps[2 * index + 1] = engine::CallFunc::create(
                    [owner, shot, name, index] { fireFollowUp(*owner, shot, name, index); });
            }
            steps.back() = engine::RemoveSelf::create();
            timer->runAction(engine::Sequence::create(steps.data(), steps.size()));
            armature->removeFromParent();
            // The check keeps the armature from standing in the free list twice, where two bursts
            // could be handed the same one.
            if (!owner->missileHitPool.contains(armature)) {
                owner->missileHitPool.pushBack(armature);
            }
            owner->missileHitsInUse.eraseObject(armature);
        });
    burst->getAnimation()->play(name + "_1");
}

}  // namespace

void PlaneLayer::checkMyBulletWithLifeMissile() {
    Global* pools = Global::getInstance();
    collide::walkOverlaps(
        pools->myPlaneBullets, pools->flyingLifeMissiles,
        [](Bullet* shot) {
            // The same types that hitsLifeMissile knows, so its default case decides only for
            // types that consumedOnHit accepts.
            const BulletStatus type = shot->getBulletType();
            return collide::consumedOnHit(type) || type == BULLET_IMPACT || type == BULLET_LASER ||
                   type == BULLET_BEAM || type == BULLET_PIERCING || type == BULLET_BLAST_FRAGMENT;
        },
        [this, pools](Bullet* shot, const std::vector<engine::Rect>& rects, Bullet* missile) {
            const HitPoint hit = collsionPosition(rects, missile->getRect());
            // The overlap is tested first because hitsLifeMissile writes to the hit list; the
            // other order would mark missiles that were never touched.
            if (!hit.hit || !hitsLifeMissile(*this, shot, rects, missile)) {
                return collide::Walk::Next;
            }
            const BulletStatus type = shot->getBulletType();
            collsionWithInformation(shot, hit.point);
            // A shot of these types may be listed among the defence shots too and must leave that
            // list before it is consumed.
            if (collide::consumedOnHit(type)) {
                pools->denfenseBullets.eraseObject(shot);
            }
            if (type == BULLET_IMPACT && myPlane != nullptr) {
                Tools::launchImpactParticle(shot, myPlane, shot->hitInterval);
            }
            missile->setHp(hpAfterHit(missile->getHp(), shot->getAtk()));
            if (missile->getHp() <= 0) {
                destroyLifeMissile(*this, missile);
            }
            if (type == BULLET_BEZIER || type == BULLET_BEZIER2) {
                collide::returnTrail(shot);
            }
            // Laser, beam, piercing and fragment shots go on to the next missile; the others are
            // spent on this one.
            if (!collide::consumedOnHit(type) && type != BULLET_IMPACT) {
                return collide::Walk::Next;
            }
            collide::consumeShot(shot);
            return collide::Walk::NextOuter;
        });
}

void PlaneLayer::CheckDenfenseBullets() {
    Global* pools = Global::getInstance();
    collide::walkOverlaps(pools->denfenseBullets, pools->enemyBullets, collide::everyEntry,
                          [this](Bullet*, const std::vector<engine::Rect>& rects, Bullet* shot) {
                              const BulletStatus type = shot->getBulletType();
                              // These three types pass through a defence shot unharmed. Other
                              // enemy shots vanish on touch, while the defence shot stays and can
                              // clear several in one walk.
                              if (type == BULLET_ENEMY_LASER || type == BULLET_DEFENCE ||
                                  type == BULLET_RESERVED ||
                                  !collsionPosition(rects, shot->getRect()).hit) {
                                  return collide::Walk::Next;
                              }
                              battle_nodes::vanishEnemyShot(this, shot);
                              Tools::removeBulletWithType2(shot, shot->getType());
                              return collide::Walk::Next;
                          });
}

void PlaneLayer::checkTempMissileWithEnemy() {
    Global* pools = Global::getInstance();
    collide::walkOverlaps(
        pools->tempMissiles, pools->enemyPlanes, collide::everyEntry,
        [this, pools](Bullet* blast, const std::vector<engine::Rect>& rects, EnemyPlane* enemy) {
            if (!collsionPosition(rects, enemy->getRect()).hit) {
                return collide::Walk::Next;
            }
            const engine::RefPtr<Bullet> held(blast);
            // The burst reads position, tag, attack, name and z-order from the blast shot, so it
            // must start before the shot is consumed.
            burstBlast(*this, blast);
            pools->tempMissiles.eraseObject(blast);
            collide::consumeShot(blast);
            return collide::Walk::NextOuter;
        });
}

void PlaneLayer::CheckEnemyDenfenseBullets() {
    Global* pools = Global::getInstance();
    collide::walkOverlaps(
        pools->enemyDenfenseBullets, pools->myPlaneBullets, collide::everyEntry,
        [this, pools](Bullet* target, const std::vector<engine::Rect>& rects, Bullet* shot) {
            const BulletStatus type = shot->getBulletType();
            if (type == BULLET_LASER || type == BULLET_PIERCING || type == BULLET_BEAM ||
                !collsionPosition(rects, shot->getRect()).hit) {
                return collide::Walk::Next;
            }
            const engine::RefPtr<Bullet> heldTarget(target);
            playBulletDel(shot->getPosition());
            collide::consumeShot(shot);
            // Any shot that gets this far is used up, but only a defence shot takes the target
            // with it. Otherwise the walk goes on with the same target.
            if (type != BULLET_DEFENCE) {
                return collide::Walk::Next;
            }
            pools->enemyDenfenseBullets.eraseObject(target);
            Tools::removeBulletWithType2(target, target->getType());
            pools->denfenseBullets.eraseObject(shot);
            target->removeFromParent();
            return collide::Walk::NextOuter;
        });
}

bool PlaneLayer::checkMissileBlastWithMyPlane() {
    const engine::Rect& plane = collide::fireBox(*this).front();
    for (BaoZhaNode* blast : Global::getInstance()->missileBlasts) {
        const engine::Vec2 at = blast->getPosition();
        const engine::Rect box(at.x - kBlastHalfWidth, at.y - kBlastHalfHeight, 2 * kBlastHalfWidth,
                               2 * kBlastHalfHeight);
        if (blast->hitMarker || !box.intersectsRect(plane)) {
            continue;
        }
        const engine::RefPtr<BaoZhaNode> held(blast);
        // Marks the explosion as spent, so it hurts the fighter once however many checks it
        // overlaps.
        blast->hitMarker = true;
        // A divisor of 0 is no valid blast: it takes nothing.
        const float damage = blast->damageDivisor > 0
                                 ? stagePower / static_cast<float>(blast->damageDivisor) * enemyAtkK
                                 : 0;
        // With a stagePower of 600, a divisor of 3 and an enemyAtkK of 1.5 the fighter takes 300.
        // The return right after it means at most one explosion counts per call, and the list is
        // not walked further once the damage has run.
        collide::hurtMyPlane(*this, damage);
        return true;
    }
    return false;
}
