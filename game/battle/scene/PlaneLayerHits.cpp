/*
 * Decides what enemy fire and enemy bodies do to the player's plane, and clears shots away.
 * collisionDetectionMyPlane is the path for fire: shields wipe it out, invulnerability lets it
 * pass, and otherwise shots, war missiles, life missiles and blasts are tried in that order until
 * one hits. For damage from fire, enemyDamage sets the amount and myPlaneTakes subtracts it; then
 * survivedHit starts the blinking spell or gameOver ends the battle. Shots move between the scene,
 * the flying lists and the pools in Global, so a reference is held while one changes place.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "game/app/DesignSize.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/PlaneDricetion.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/MyParticleSystem.h"
#include "game/battle/runtime/PropType.h"
#include "game/battle/runtime/Shake.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/battle/scene/PlaneLayerCollide.h"
#include "game/battle/scene/PlaneLayerNodes.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

// Half sides of the two hit squares: ramming and shields use 80 by 80, while shots and missiles
// against the unshielded plane use only 12 by 12 and must come much closer.
constexpr float kBodyHalf = 40;
constexpr float kFireHalf = 6;
constexpr int kShieldSkill = 101;
constexpr int kUntouchableFid = 102;
constexpr int kDropArmourKind = 3;
constexpr int kStatusTimerTag = 97;
constexpr int kStatusParticleZ = 17;
constexpr float kStatusParticleSeconds = 0.5f;
constexpr float kBlinkStep = 0.07f;
constexpr int kBlinks = 5;
constexpr int kBubbleModel = 301;
constexpr int kBubbleZ = 300;
constexpr int kEllipseTag = 512;
constexpr float kEllipseFocus = 201.74242f;
constexpr float kEllipseReach = 480;

// Null when the plane or its host is missing. bodyPosition turns that into the origin, but
// survivedHit and captureMyPlane need a plane with a host.
engine::Node* hostVisual(PlaneLayer& layer) {
    return layer.myPlane != nullptr && layer.myPlane->host != nullptr
               ? layer.myPlane->host->getShowSprite()
               : nullptr;
}

void hideMuzzle(MyPlane* plane) {
    if (plane->host->muzzle != nullptr) {
        plane->host->muzzle->setVisible(false);
    }
}

// The shields: the pickup shield or a running shield skill in a slot.
bool shielded(PlaneLayer& layer) {
    return layer.myPlane->shieldActive || layer.isOpneSkillById(kShieldSkill);
}

// The plane's square of the half size around its body, in a buffer of the size's own.
const std::vector<engine::Rect>& squareAround(PlaneLayer& layer, float half,
                                              std::vector<engine::Rect>& buffer) {
    // A body at (200, 300) with a half size of 40 gives the rectangle from (160, 260), 80 wide and
    // high. The next call for the same size overwrites the buffer, so the result holds for the
    // current check only.
    const engine::Vec2 at = collide::bodyPosition(layer);
    buffer.assign(1, engine::Rect(at.x - half, at.y - half, 2 * half, 2 * half));
    return buffer;
}

// The enemy shot back to its pool after leaving the scene, out of the shootable list too.
void retireEnemyShot(Bullet* shot) {
    // The scene may hold the last reference; this one keeps the shot valid until the pool has
    // taken it.
    const engine::RefPtr<Bullet> held(shot);
    shot->removeFromParent();
    Tools::removeBulletWithType2(shot, shot->getType());
    Global::getInstance()->enemyDenfenseBullets.eraseObject(shot);
}

void retireLifeMissile(Bullet* missile) {
    const engine::RefPtr<Bullet> held(missile);
    Global* pools = Global::getInstance();
    pools->removeRunningLifeMissile(missile);
    pools->flyingLifeMissiles.eraseObject(missile);
    missile->removeFromParent();
}

// Enemy fire wiped out by the shields: they cost nothing and stop any number of shots.
void shieldsStopFire(PlaneLayer& layer) {
    Global* pools = Global::getInstance();
    const std::vector<engine::Rect>& box = collide::bodyBox(layer);
    collide::walkListed(pools->enemyBullets, [&layer, &box](Bullet* shot) {
        const BulletStatus type = shot->getBulletType();
        // Laser beams, and blinking shots that cannot hit at the moment, go through the shield
        // untouched. Other shots that touch the body box are removed, and the walk goes on.
        if (type == BULLET_ENEMY_LASER || (type == BULLET_BLINK && !shot->canHit) ||
            !layer.collsionPosition(shot->getRect(), box).hit) {
            return collide::Walk::Next;
        }
        layer.playBulletDel(shot->getPosition());
        retireEnemyShot(shot);
        return collide::Walk::Next;
    });
    collide::walkListed(pools->flyingLifeMissiles, [&layer, &box](Bullet* missile) {
        if (layer.collsionPosition(missile->getRect(), box).hit) {
            layer.playBaoZa(1, missile->getPosition());
            retireLifeMissile(missile);
        }
        return collide::Walk::Next;
    });
}

// The bubble of a capture shot settles on the plane's body.
void captureMyPlane(PlaneLayer& layer, Bullet* bubble) {
    const engine::RefPtr<Bullet> held(bubble);
    MyPlane* plane = layer.myPlane;
    engine::Node* body = hostVisual(layer);
    layer.boss1Skill();
    layer.clearMyAllBullet();
    plane->setLauchBullet(false);
    hideMuzzle(plane);
    // The new list takes the bubble before the enemy list lets it go. Once out of enemyBullets it
    // cannot hit again, and clearAllBullet does not send it to a pool while it sits on the plane.
    Tools::getInstance()->shieldBullets.pushBack(bubble);
    Global::getInstance()->enemyBullets.eraseObject(bubble);
    plane->planeState = collide::kCapturedState;
    bubble->stopAllActions();
    if (BulletModel* model = MyUtil::getBulletById(kBubbleModel)) {
        bubble->changByBulletModel(model);
    }
    bubble->setOpacity(0);
    bubble->setScale(0);
    // The move lasts 1 second, as long as the two half-second steps below, so the bubble arrives
    // when the callback puts it onto the body.
    bubble->runAction(engine::MoveTo::create(1, body->getPosition()));
    const engine::RefPtr<engine::Node> heldBody(body);
    bubble->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.5f), engine::FadeIn::create(0.5f)),
        engine::ScaleTo::create(0.5f, 1.0f), engine::CallFunc::create([bubble, heldBody] {
            // Leaving the parent may drop the last reference, so one is held until the body has
            // taken the bubble as its child. From then on (0, 0) is the body's own origin, no
            // longer the layer's.
            const engine::RefPtr<Bullet> onBody(bubble);
            heldBody->stopAllActions();
            bubble->stopAllActions();
            bubble->removeFromParent();
            heldBody->addChild(bubble, kBubbleZ);
            bubble->setPosition(0, 0);
            heldBody->runAction(Shake::create(5, 2));
        })));
}

// The enemy laser beam hurts once per beam; with the drop armour a lucky roll keeps the rating
// and, outside the eruption, drops a fire-up.
void beamHit(PlaneLayer& layer, Bullet* beam) {
    MyPlane* plane = layer.myPlane;
    engine::Node* body = hostVisual(layer);
    // Marked before the damage, so enemyShotsHit skips this beam for this body in later frames;
    // the beam itself stays in flight.
    beam->addHitEnemy(body);
    if (!collide::myPlaneTakes(layer, collide::enemyDamage(layer, beam->getAtk()))) {
        layer.gameOver();
        return;
    }
    bool keepRating = false;
    if (plane->armourKind == kDropArmourKind) {
        // Gives a whole number from 1 to 100 for a random value from 0 to just under 1: 0.295
        // becomes 30, which an armourChance of 30 still passes.
        const int roll = static_cast<int>(unitRandom() * 100 + 1);
        if (plane->armourChance >= roll) {
            keepRating = true;
            if (plane->planeState != collide::kEruptingState) {
                layer.addPropSpriteByType(PROP_FIRE_UP, body->getPosition(), false, 0);
            }
        }
    }
    collide::survivedHit(layer, keepRating);
}

// Enemy shots against the unshielded plane; true on the frame's one hit.
bool enemyShotsHit(PlaneLayer& layer) {
    const std::vector<engine::Rect>& box = collide::fireBox(layer);
    return collide::walkListed(Global::getInstance()->enemyBullets, [&layer, &box](Bullet* shot) {
        const BulletStatus type = shot->getBulletType();
        if (!layer.collsionPosition(shot->getRect(), box).hit ||
            (type == BULLET_ENEMY_LASER && shot->hasHit(hostVisual(layer))) ||
            (type == BULLET_BLINK && !shot->canHit)) {
            return collide::Walk::Next;
        }
        switch (type) {
            case BULLET_STATUS_EFFECT1:
            case BULLET_STATUS_EFFECT2:
            case BULLET_STATUS_EFFECT3:
                // diaoXue has already returned the shot to its pool when changePlaneStateByBullet
                // reads it, so pooling must leave followTime, toggleInterval and particleId as
                // they are. If the hit was fatal, the second call does nothing.
                layer.diaoXue(shot);
                layer.changePlaneStateByBullet(shot);
                break;
            case BULLET_CAPTURE:
                captureMyPlane(layer, shot);
                break;
            case BULLET_ENEMY_LASER:
                beamHit(layer, shot);
                break;
            default:
                layer.diaoXue(shot);
                break;
        }
        return collide::Walk::Stop;
    });
}

bool warMissilesHit(PlaneLayer& layer) {
    const engine::Rect& box = collide::fireBox(layer).front();
    for (EnemyMissile* missile : layer.warMissiles) {
        if (!missile->getCollsionRect().intersectsRect(box)) {
            continue;
        }
        const engine::RefPtr<EnemyMissile> held(missile);
        collide::hurtMyPlane(layer, collide::enemyDamage(layer, missile->getAtk()));
        // Erasing from the list being walked works only because the return follows at once; the
        // loop must not go on after it.
        layer.warMissiles.eraseObject(missile);
        missile->removeFromParent();
        return true;
    }
    return false;
}

bool lifeMissilesHit(PlaneLayer& layer) {
    const std::vector<engine::Rect>& box = collide::fireBox(layer);
    for (Bullet* missile : Global::getInstance()->flyingLifeMissiles) {
        if (!layer.collsionPosition(missile->getRect(), box).hit) {
            continue;
        }
        const engine::RefPtr<Bullet> held(missile);
        collide::hurtMyPlane(layer, collide::enemyDamage(layer, missile->getAtk()));
        retireLifeMissile(missile);
        return true;
    }
    return false;
}

// The spin and knock-back of status 2: one turn a second for s seconds, pushed down and aside.
void spinMyPlane(MyPlane* plane, engine::Node* body, float seconds) {
    const bool left = static_cast<int>(unitRandom() * 2) == 1;
    const float turn = (left ? -360.0f : 360.0f) * seconds;
    const engine::Vec2 at = body->getPosition();
    // A random share of the room below, less a margin of 25: at y 425 a random value of 0.5 pushes
    // the plane down by 200. Under y 25 the figure turns negative and is clamped to 0, so the push
    // never goes upward.
    const float down =
        std::clamp(std::trunc(static_cast<float>(unitRandom()) * (at.y - 25)), 0.0f, 200.0f);
    // Positive means left, since the move negates it. At x 225 a random value of 0.5 gives 100 to
    // the left. To the right the figure is negative and limited to 150. A plane inside the margins
    // stays at least 25 from either side.
    const float aside =
        left ? std::min(std::trunc(static_cast<float>(unitRandom()) * (at.x - 25)), 200.0f)
             : std::max(std::trunc(static_cast<float>(unitRandom()) * (at.x + 25 - kDesignWidth)),
                        -150.0f);
    body->runAction(engine::RotateBy::create(seconds, turn));
    body->runAction(engine::MoveBy::create(seconds, engine::Vec2(-aside, -down)));
    plane->setLauchBullet(false);
    hideMuzzle(plane);
    for (Wingman* wingman : {plane->leftWingman, plane->rightWingman}) {
        if (wingman != nullptr && wingman->getShowSprite() != nullptr) {
            wingman->getShowSprite()->runAction(engine::RotateBy::create(seconds, turn));
        }
    }
}

}  // namespace

// Ramming trades life against life. With 100 points left, an enemy of 30 costs the plane 30 and
// dies; a second one of 70 then wins, because a tie goes against the plane, and is itself charged
// those 70. No blinking spell starts here, so several enemies can be paid for in one walk. Boss
// parts are ignored, and touching the boss itself ends the battle at any amount of life.
void PlaneLayer::checkMyPlaneWithEnemy() {
    if (myPlane->shieldActive || myPlane->hitInvulnerable ||
        myPlane->planeState == collide::kSkillState || isOpneSkillById(kShieldSkill)) {
        return;
    }
    const std::vector<engine::Rect>& box = collide::bodyBox(*this);
    collide::walkListed(Global::getInstance()->enemyPlanes, [this, &box](EnemyPlane* enemy) {
        if (enemy->getPlaneType() == ENEMY_BOSS_PART ||
            !collsionPosition(enemy->getRect(), box).hit) {
            return collide::Walk::Next;
        }
        if (enemy->getPlaneType() == ENEMY_BOSS) {
            myPlane->armor->setblood(0);
            updateMyPlaneLiveProgress();
            gameOver();
            return collide::Walk::Stop;
        }
        const float blood = myPlane->getBlood();
        if (blood > enemy->hp) {
            myPlane->subLive(enemy->hp);
            updateMyPlaneLiveProgress();
            enemy->planeDie();
            return collide::Walk::Next;
        }
        enemy->subLive(blood);
        myPlane->armor->setblood(0);
        updateMyPlaneLiveProgress();
        gameOver();
        return collide::Walk::Stop;
    });
}

void PlaneLayer::collisionDetectionMyPlane() {
    if (shielded(*this)) {
        // The return also skips the war missile and blast checks, so under a shield neither of
        // these is handled here.
        shieldsStopFire(*this);
        return;
    }
    // Fire passes through a plane in its blinking spell, or in the skill state of fighter 102, and
    // stays in flight.
    if (myPlane->hitInvulnerable || (myPlane->planeState == collide::kSkillState &&
                                     myPlane->host->getFid() == kUntouchableFid)) {
        return;
    }
    // The chain stops at the first list that lands a hit, so one call costs the plane one hit at
    // most, and the blast check runs only if none did.
    if (enemyShotsHit(*this) || warMissilesHit(*this) || lifeMissilesHit(*this)) {
        return;
    }
    checkMissileBlastWithMyPlane();
}

void PlaneLayer::puppetCollisionEnemyBullet() {
    static std::vector<engine::Rect> guardRects;
    for (Bullet* shot : Global::getInstance()->enemyBullets) {
        for (EnemyPlane* puppet : myPlane->puppets) {
            // The guards' rectangles, read in place: the accessor hands out a copy.
            guardRects.assign(puppet->rectCollision.begin(), puppet->rectCollision.end());
            const engine::Vec2 at = puppet->convertToWorldSpaceAR(engine::Vec2());
            for (engine::Rect& rect : guardRects) {
                // The puppet's rectangles are relative to its own position, so they are shifted to
                // world coordinates before the test.
                rect.origin += at;
            }
            if (!collsionPosition(shot->getRect(), guardRects).hit) {
                continue;
            }
            const engine::RefPtr<Bullet> heldShot(shot);
            const engine::RefPtr<EnemyPlane> heldPuppet(puppet);
            // One shot is absorbed per call. The return below is also needed because losing a
            // puppet changes the list that the inner loop is walking.
            const bool destroyed = puppet->subLive(collide::enemyDamage(*this, shot->getAtk()));
            shot->removeFromParent();
            Tools::removeBulletWithType2(shot, shot->getType());
            if (destroyed) {
                myPlane->puppets.eraseObject(puppet);
                Tools* tools = Tools::getInstance();
                tools->setAngelTimes(tools->getAngelTimes() - 1);
                myPlane->upPuppet();
            }
            return;
        }
    }
}

// The attack is read before the shot goes back to its pool, and gameOver comes last, when the shot
// has left the scene. A fatal hit skips survivedHit, so no blinking starts on a dead plane.
void PlaneLayer::diaoXue(Bullet* bullet) {
    const engine::RefPtr<Bullet> held(bullet);
    const bool alive = collide::myPlaneTakes(*this, collide::enemyDamage(*this, bullet->getAtk()));
    if (alive) {
        collide::survivedHit(*this, false);
    }
    retireEnemyShot(bullet);
    if (!alive) {
        gameOver();
    }
}

void PlaneLayer::changePlaneStateByBullet(Bullet* bullet) {
    if (myPlane == nullptr || !myPlane->alive) {
        return;
    }
    const float seconds = bullet->followTime;
    // A new status replaces the running one; without this the older timer would end the new effect
    // early.
    myPlane->stopActionByTag(kStatusTimerTag);
    PlaneDricetion status = DIRECTION_NORMAL;
    switch (bullet->getBulletType()) {
        case BULLET_STATUS_EFFECT1:
            status = DIRECTION_REVERSED;
            break;
        case BULLET_STATUS_EFFECT3:
            status = DIRECTION_HALF;
            // The particle id travels in the toggle interval of the status shot.
            if (MyParticleSystem* particle = Global::getInstance()->getParticleFromFreeVectorById(
                    static_cast<int>(bullet->toggleInterval))) {
                particle->setPosition(bullet->getPosition());
                battle_nodes::addFreshChild(this, particle, kStatusParticleZ);
                particle->endPar(kStatusParticleSeconds);
            }
            break;
        case BULLET_STATUS_EFFECT2:
            status = DIRECTION_FROZEN;
            spinMyPlane(myPlane, hostVisual(*this), seconds);
            break;
        default:
            return;
    }
    myPlane->setPlaneDirection(status, bullet->particleId);
    const engine::RefPtr<MyPlane> plane(myPlane);
    engine::Action* timer = engine::Sequence::create(
        engine::DelayTime::create(seconds), engine::CallFunc::create([this, plane] {
            plane->setPlaneDirection(DIRECTION_NORMAL, 0);
            // A plane that died meanwhile stays silent.
            if (plane->alive && !gameIsOver) {
                plane->setLauchBullet(true);
            }
        }));
    timer->setTag(kStatusTimerTag);
    myPlane->runAction(timer);
}

void PlaneLayer::clearAllBullet() {
    Global* pools = Global::getInstance();
    // Returning to the pools leaves the flying lists alone, so they are walked as they stand.
    for (Bullet* shot : pools->enemyBullets) {
        battle_nodes::vanishEnemyShot(this, shot);
        removeBulletWithType2(shot, shot->getType());
    }
    pools->enemyBullets.clear();
    pools->enemyDenfenseBullets.clear();
    for (Bullet* missile : pools->flyingLifeMissiles) {
        battle_nodes::vanishEnemyShot(this, missile);
        pools->removeRunningLifeMissile(missile);
    }
    pools->flyingLifeMissiles.clear();
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        // The enemies keep lists of their own shots. These are emptied too, or they would still
        // refer to shots that the pools can hand out again.
        enemy->bullets.clear();
        enemy->lifeMissiles.clear();
    }
}

void PlaneLayer::clearMyAllBullet() {
    Global::getInstance()->clearMyAllBullet();
}

void PlaneLayer::removeBulletWithType1(Bullet* bullet, int kind) {
    Global::getInstance()->removeBulletWithType1(bullet, kind);
}

void PlaneLayer::removeBulletWithType2(Bullet* bullet, int /*kind*/) {
    // By the shot's own kind, whatever the caller names, so a shot never joins a foreign pool.
    Global* pools = Global::getInstance();
    // Type 1 goes to availableBullets3 and the rest to availableBullets2. The pool takes the shot
    // before the unavailable lists drop it, and both are cleared of it, whichever one held it.
    const bool sprite = bullet->getType() == 1;
    (sprite ? pools->availableBullets3 : pools->availableBullets2).pushBack(bullet);
    pools->unAvailableBullets2.eraseObject(bullet);
    pools->unAvailableBullets3.eraseObject(bullet);
}

float PlaneLayer::getEnemyAtk(int n) {
    return collide::enemyDamage(*this, static_cast<float>(n));
}

bool PlaneLayer::isEllipseContanisPos(engine::Vec2 p) {
    const engine::Node* centre = getChildByTag(kEllipseTag);
    if (centre == nullptr) {
        return false;
    }
    const engine::Vec2 c = centre->getPosition();
    // Points below the centre count as inside at any distance; only the upper part is a true
    // ellipse, reaching 240 sideways and about 130 upward. Straight above the centre, at 100 the
    // two distances add up to about 450 and pass, at 140 to about 491 and fail.
    if (c.y > p.y) {
        return true;
    }
    return p.distance(engine::Vec2(c.x - kEllipseFocus, c.y)) +
               p.distance(engine::Vec2(c.x + kEllipseFocus, c.y)) <=
           kEllipseReach;
}

namespace collide {

engine::Vec2 bodyPosition(PlaneLayer& layer) {
    engine::Node* body = hostVisual(layer);
    return body != nullptr ? body->getPosition() : engine::Vec2();
}

const std::vector<engine::Rect>& bodyBox(PlaneLayer& layer) {
    static std::vector<engine::Rect> buffer;
    return squareAround(layer, kBodyHalf, buffer);
}

const std::vector<engine::Rect>& fireBox(PlaneLayer& layer) {
    static std::vector<engine::Rect> buffer;
    return squareAround(layer, kFireHalf, buffer);
}

// The attack figure divides: with enemyAtkK 2 and stagePower 1000, an attack of 50 gives 40 and
// one of 100 gives 20. Fractions are cut off first, so 0.9 becomes 0 and does no damage. The
// negated test also turns away negative values and NaN.
float enemyDamage(const PlaneLayer& layer, float attack) {
    const float divisor = std::trunc(attack);
    if (!(divisor >= 1)) {
        return 0;
    }
    return layer.enemyAtkK * (layer.stagePower / divisor);
}

bool myPlaneTakes(PlaneLayer& layer, float damage) {
    layer.myPlane->subLive(damage);
    layer.updateMyPlaneLiveProgress();
    return layer.myPlane->alive;
}

void survivedHit(PlaneLayer& layer, bool keepRating) {
    MyPlane* plane = layer.myPlane;
    plane->hitInvulnerable = true;
    if (!keepRating) {
        // During an eruption the rating to be restored afterwards is lowered instead of the
        // current one. Neither goes below 1 here.
        if (plane->planeState == kEruptingState) {
            if (plane->eruptRestoreRating > 1) {
                --plane->eruptRestoreRating;
            }
        } else if (plane->getFireRating() > 1) {
            plane->setFireRating(plane->getFireRating() - 1);
        }
    }
    const engine::RefPtr<MyPlane> held(plane);
    // Five blinks of 0.07 seconds out and 0.07 seconds in keep the plane invulnerable for 0.7
    // seconds. The flag is cleared by the callback at the end, so the action has to run through.
    hostVisual(layer)->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(engine::FadeOut::create(kBlinkStep),
                                                        engine::FadeIn::create(kBlinkStep)),
                               kBlinks),
        engine::CallFunc::create([held] { held->hitInvulnerable = false; })));
}

void hurtMyPlane(PlaneLayer& layer, float damage) {
    if (myPlaneTakes(layer, damage)) {
        survivedHit(layer, false);
    } else {
        layer.gameOver();
    }
}

}  // namespace collide
