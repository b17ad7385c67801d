/*
 * Fills the pools of pickups and effects, places them on the battle layer, moves the pickups and
 * pays out what they give. On each call propMove lets loose jewels and power-ups drift, marks
 * those near the fighter as attracted, then pulls the attracted ones in; propFindPlane does the
 * pulling for power-ups and hands a touched one to applyPowerUp. The flags attracted, taken and
 * collected carry a pickup from one stage to the next and keep it from being paid out twice. Nodes
 * move between a free and an in-use list, so whatever takes one must also see to its return.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <algorithm>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/Color4B.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/battle/player/Chains.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Cordon.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/EnemyShot.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/IronBallPlane.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/PropSprite.h"
#include "game/battle/runtime/PropSprite2.h"
#include "game/battle/runtime/Shake.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/data/ClampedInt.h"
#include "game/data/GPlane.h"
#include "game/data/MissileInfo.h"
#include "game/data/MyUtil.h"
#include "game/data/PassInfo.h"
#include "game/data/ShakeModel.h"
#include "game/data/StageInfo.h"

#include "engine/resources/Animation.h"
#include "game/battle/runtime/PooledNode.h"
#include "game/battle/scene/PlaneLayerNodes.h"

namespace {

// Draw order on the layer: pickups lie under explosions, the playMultTow effect above those, and
// the vanish effect above all three.
constexpr int kPickupZ = 15;
constexpr int kBlastZ = 17;
constexpr int kDoubleScoreZ = 18;
constexpr int kVanishZ = 20;
constexpr float kBlastSeconds = 0.8f;

constexpr int kFreePowerUps = 10;
constexpr int kFreeSmallJewels = 50;
constexpr int kFreeMiddleJewels = 20;
constexpr int kFreeLargeJewels = 10;
constexpr int kFreeBlasts = 10;
// Counts both the vanish sprites and their animate actions, since each effect takes one of either.
constexpr int kFreeVanishes = 100;

constexpr float kShotSoundSeconds = 0.05f;
constexpr float kJewelFrameSeconds = 0.016f;
constexpr float kLostBelowY = -20;
constexpr float kJewelPullRange = 180;
constexpr float kJewelCatchRange = 30;
constexpr float kJewelBaseStep = 20;
constexpr float kPowerUpPullRange = 130;
constexpr float kPowerUpCatchRange = 15;
constexpr float kPowerUpStep = 10;
constexpr float kBounceKeep = 0.3f;
constexpr int kTopRating = 5;
constexpr float kReturnSeconds = 0.1f;
constexpr float kHealShare = 0.2f;

// Rests on the jewel kinds being the last values of PropType, from PROP_JEWEL_SMALL upwards.
bool isJewelKind(PropType kind) {
    return kind >= PROP_JEWEL_SMALL;
}

// The attracted step of a jewel kind: slower for the later batches of a drop.
float jewelStep(int dropIndex) {
    // The integer division makes batches of two: drop indexes 0 and 1 step 20 points, 2 and 3 step
    // 19, 4 and 5 step 18.
    return kJewelBaseStep - static_cast<float>(dropIndex / 2);
}

engine::Vec2 towards(engine::Vec2 from, engine::Vec2 to, float step) {
    // The step has the same length at any distance. Callers pull only from outside the catch
    // range, so the direction is never a zero vector.
    engine::Vec2 direction = to - from;
    direction.normalize();
    return from + direction * step;
}

// Off the scene, into the free pool, out of the in-use list.
void returnPowerUp(PropSprite* pickup) {
    // Needed because removal from the parent comes before the free list takes its reference.
    const engine::RefPtr<PropSprite> held(pickup);
    Global* pools = Global::getInstance();
    pickup->removeFromParent();
    pools->freePropSprites.pushBack(pickup);
    pools->usedPropSprites.eraseObject(pickup);
}

// Hidden now, back to the pool after the pickup's short afterglow. The step runs on the pickup
// itself, so it dies with the pickup's next reset or removal.
void returnPowerUpSoon(PropSprite* pickup) {
    // The pickup stays in the in-use list for this tenth of a second; its taken flag makes
    // propMove and propFindPlane pass over it meanwhile.
    pickup->setVisible(false);
    pickup->runAction(
        engine::Sequence::create(engine::DelayTime::create(kReturnSeconds),
                                 engine::CallFunc::create([pickup] { returnPowerUp(pickup); })));
}

// The pickup rides on the body's armature, unturned, while it waits to go back.
void mountOnBody(PropSprite* pickup, engine::Node* body) {
    const engine::RefPtr<PropSprite> held(pickup);
    pickup->removeFromParent();
    body->setRotation(0);
    // The position now counts from the body, so zero puts the pickup on the body's origin and it
    // follows the fighter without further moves.
    pickup->setPosition(engine::Vec2());
    body->addChild(pickup);
    // Must come after the change of parent, because the removal above would end a step already
    // running on the pickup.
    returnPowerUpSoon(pickup);
}

// A free list of the layer's armatures: the first free one or a new one, listed as in use.
engine::Armature* takeArmature(engine::RefVector<engine::Armature>& free,
                               engine::RefVector<engine::Armature>& inUse, const char* name) {
    engine::Armature* armature = nullptr;
    if (free.empty()) {
        armature = engine::Armature::create(name);
    } else {
        armature = free.front();
        resetPooledNode(armature);
    }
    // Listed as in use before it leaves the free list, so one of the lists holds it throughout.
    // For a new armature the erase finds nothing.
    inUse.pushBack(armature);
    free.eraseObject(armature);
    return armature;
}

void raisePickupShield(PlaneLayer& layer) {
    MyPlane* myPlane = layer.myPlane;
    engine::Armature* shield = myPlane->shieldArmature;
    // The flags are set even when there is no shield armature, so the shield's state does not
    // depend on its picture.
    myPlane->shieldActive = true;
    myPlane->shieldBlinking = false;
    if (shield != nullptr) {
        shield->stopAllActions();
        shield->getAnimation()->play("skill101_1");
        shield->setVisible(true);
    }
    // The clock starts again from zero: a second shield pickup renews the time and does not add to
    // it.
    layer.shieldElapsed = 0;
}

// What the touched power-up gives, and its way back to the pool.
void applyPowerUp(PlaneLayer& layer, PropSprite* pickup, engine::Node* body) {
    MyPlane* myPlane = layer.myPlane;
    // Read before any case changes the rating, so it tells whether the fighter was at the top when
    // it touched the pickup.
    const bool atTop = myPlane->getFireRating() >= kTopRating;
    switch (pickup->propType) {
        case PROP_FIRE_UP:
            if (atTop) {
                // Back to the pool once, here: a late return could take the node from its
                // next drop.
                layer.refreshLaser();
                AudioUtil::playEffect("porp_1", false, 1, 0, 1);
                returnPowerUp(pickup);
                // Pulls a rating above the top back to 5, since atTop is also true for higher
                // values.
                myPlane->setFireRating(kTopRating);
            } else {
                myPlane->setFireRating(myPlane->getFireRating() + 1);
                // Read again after the raise: from 4 the fighter reaches 5 and gets the mounted
                // pickup and the other sound, from 3 it reaches 4 and the pickup just fades out.
                if (myPlane->getFireRating() == kTopRating) {
                    layer.refreshLaser();
                    AudioUtil::playEffect("porp_2", false, 1, 0, 1);
                    mountOnBody(pickup, body);
                } else {
                    AudioUtil::playEffect("porp_1", false, 1, 0, 1);
                    returnPowerUpSoon(pickup);
                }
            }
            // Any fire pickup restarts this clock, also one taken at the top rating.
            layer.eruptElapsed = 0;
            return;
        case PROP_FULL_FIRE:
            if (atTop) {
                AudioUtil::playEffect("porp_1", false, 1, 0, 1);
                returnPowerUp(pickup);
            } else {
                AudioUtil::playEffect("porp_2", false, 1, 0, 1);
                mountOnBody(pickup, body);
            }
            layer.refreshLaser();
            myPlane->setFireRating(kTopRating);
            layer.eruptElapsed = 0;
            return;
        case PROP_SHIELD:
            AudioUtil::playEffect("porp_3", false, 1, 0, 1);
            returnPowerUpSoon(pickup);
            raisePickupShield(layer);
            return;
        case PROP_HEAL:
            AudioUtil::playEffect("porp_4", false, 1, 0, 1);
            // A fifth of the full hit points, not of the missing ones: 100 for a maximum of 500.
            // The progress display is refreshed after the change so that it shows the new value.
            myPlane->addLive(myPlane->maxHp * kHealShare);
            layer.updateMyPlaneLiveProgress();
            returnPowerUpSoon(pickup);
            return;
        case PROP_CHEST:
            AudioUtil::playEffect("porp_3_1", false, 1, 0, 1);
            layer.addBaoXiangNum(1);
            returnPowerUpSoon(pickup);
            return;
        default:
            // A jewel kind gives nothing here; it must not stay frozen where it was touched.
            returnPowerUpSoon(pickup);
            return;
    }
}

}  // namespace

void PlaneLayer::initFreeProp() {
    Global* pools = Global::getInstance();
    for (int n = 0; n < kFreePowerUps; ++n) {
        pools->freePropSprites.pushBack(PropSprite::createFreeProp());
    }
    struct JewelPool {
        PropType kind;
        int count;
        // A reference, so that the loop below fills Global's own list and not a copy of it.
        PoolList<PropSprite2>& free;
    };
    for (const JewelPool& pool :
         {JewelPool{PROP_JEWEL_SMALL, kFreeSmallJewels, pools->freeJewels6},
          JewelPool{PROP_JEWEL_MIDDLE, kFreeMiddleJewels, pools->freeJewels7},
          JewelPool{PROP_JEWEL_LARGE, kFreeLargeJewels, pools->freeJewels8}}) {
        for (int n = 0; n < pool.count; ++n) {
            pool.free.pushBack(PropSprite2::createFreePropByType(pool.kind));
        }
    }
}

void PlaneLayer::initBaoZaFreeA() {
    Global* pools = Global::getInstance();
    for (int n = 0; n < kFreeBlasts; ++n) {
        pools->freeBaoZhas.pushBack(BaoZhaNode::create());
    }
    // One cached animation serves all the animate actions made in the loop.
    engine::Animation* vanish = Global::cacheVanishAnimation();
    for (int n = 0; n < kFreeVanishes; ++n) {
        pools->freeBulletDelSprites.pushBack(Global::createBulletDelSprite());
        pools->freeBulletDels.pushBack(engine::Animate::create(vanish));
    }
}

void PlaneLayer::addPropSpriteByType(PropType kind, engine::Vec2 at, bool boosted, int n) {
    PropSprite* pickup = Global::getInstance()->getPropSpriteFormFree();
    // With no free pickup the drop is left out without notice; the jewel version below does the
    // same.
    if (pickup == nullptr) {
        return;
    }
    PropSprite::createPropWithData(at, kind, pickup, boosted, n);
    battle_nodes::addFreshChild(this, pickup, kPickupZ);
}

void PlaneLayer::addPropSprite2ByType(PropType kind, engine::Vec2 at, bool boosted, int n) {
    // The overload with a kind draws from that kind's own jewels, which is why the kind is not
    // passed on to createPropWithData.
    PropSprite2* jewel = Global::getInstance()->getPropSpriteFormFree(kind);
    if (jewel == nullptr) {
        return;
    }
    PropSprite2::createPropWithData(at, jewel, boosted, n);
    battle_nodes::addFreshChild(this, jewel, kPickupZ);
}

void PlaneLayer::playBaoZa(int kind, engine::Vec2 at) {
    // Played before a node is sought, so the explosion is heard even when no node is free to show
    // it.
    AudioUtil::playEffect("bomb1", false, 1, 0, 1);
    BaoZhaNode* blast = Global::getInstance()->getBaoZhaFormFree();
    if (blast == nullptr) {
        return;
    }
    blast->setPosition(at);
    // Kinds count from 1 and animations from 0: kind 1 plays index 0 and kind 4 index 3. Kind 99
    // also plays index 3, and 0 or less falls back to index 0.
    blast->getArmature()->getAnimation()->playWithIndex(kind == 99 ? 3 : std::max(kind - 1, 0));
    battle_nodes::addFreshChild(this, blast, kBlastZ);
    // The node returns after a fixed 0.8 seconds, whatever the length of the animation it plays.
    blast->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBlastSeconds),
        engine::CallFunc::create([blast] { battle_nodes::returnBlast(blast); })));
}

void PlaneLayer::playMultTow(engine::Vec2 at) {
    BaoZhaNode* blast = Global::getInstance()->getBaoZhaFormFree();
    if (blast == nullptr) {
        return;
    }
    blast->setPosition(at);
    blast->setScale(0.65f);
    blast->getArmature()->getAnimation()->play("bomb10");
    battle_nodes::addFreshChild(this, blast, kDoubleScoreZ);
    blast->runAction(engine::Sequence::create(engine::DelayTime::create(kBlastSeconds),
                                              engine::CallFunc::create([blast] {
                                                  // Back to full size before the node is pooled,
                                                  // because playBaoZa draws from the same pool and
                                                  // sets no scale of its own.
                                                  blast->setScale(1);
                                                  battle_nodes::returnBlast(blast);
                                              })));
}

void PlaneLayer::playBulletDel(engine::Vec2 at) {
    Global* pools = Global::getInstance();
    engine::Animate* vanish = pools->getBulletDelFree();
    engine::Sprite* sprite = pools->getBulletDelSpriteFree();
    if (vanish == nullptr || sprite == nullptr) {
        return;
    }
    sprite->setPosition(at);
    battle_nodes::addFreshChild(this, sprite, kVanishZ);
    // The pooled animate action is itself the first step of the sequence, so it is busy until the
    // callback after it hands back both the action and the sprite.
    sprite->runAction(
        engine::Sequence::create(vanish, engine::CallFunc::create([vanish, sprite] {
                                     const engine::RefPtr<engine::Sprite> held(sprite);
                                     Global* free = Global::getInstance();
                                     // The contains checks keep an entry from being listed as free
                                     // twice and then given to two effects at once.
                                     if (!free->freeBulletDels.contains(vanish)) {
                                         free->freeBulletDels.pushBack(vanish);
                                     }
                                     free->usedBulletDels.eraseObject(vanish);
                                     if (!free->freeBulletDelSprites.contains(sprite)) {
                                         free->freeBulletDelSprites.pushBack(sprite);
                                     }
                                     free->usedBulletDelSprites.eraseObject(sprite);
                                     sprite->removeFromParent();
                                 })));
}

void PlaneLayer::propMove(float dt) {
    // Without a living fighter nothing moves: jewels and power-ups stay where they are until a
    // later call finds one.
    if (myPlane == nullptr || !myPlane->alive || myPlane->host == nullptr) {
        return;
    }
    if (myPlane->getLauchBullet()) {
        shotSoundClock += dt;
        // The clock runs only while the fighter shoots and drops its remainder at each sound. With
        // a dt of 0.016 it stands at 0.048 after three calls, so the sound comes on every fourth.
        if (shotSoundClock >= kShotSoundSeconds) {
            shotSoundClock = 0;
            AudioUtil::playEffect("planeshoot0", false, 1, 0, 1);
        }
    }
    Global* pools = Global::getInstance();
    const engine::Vec2 fighter = myPlane->host->getShowSprite()->getPosition();
    // Lost jewels are removed during this walk, so it goes through forEachStillListed and not
    // through a plain loop over the list.
    forEachStillListed(pools->usedJewels, [&](PropSprite2* jewel) {
        if (jewel->attracted) {
            return;
        }
        // Jewel speeds are given per 0.016 seconds: a dt of 0.032 moves the jewel by twice its
        // velocity.
        jewel->setPosition(jewel->getPosition() +
                           engine::Vec2(jewel->vx, jewel->vy) * (dt / kJewelFrameSeconds));
        // Falling is a negative vy. The test comes before the change, so the speed may pass the
        // limit by one step: with a limit of 10 and a gravity of 1 it settles at 11.
        if (-jewel->vy <= jewel->maxFallSpeed) {
            jewel->vy -= jewel->gravity;
        }
        // Tested before the attraction, so a jewel that has just gone back to its pool is not
        // marked as attracted.
        if (jewel->getPositionY() <= kLostBelowY) {
            pools->removeJewel(jewel);
        } else if (sprintGroupsLeft != 0 ||
                   jewel->getPosition().distance(fighter) <= kJewelPullRange) {
            // Set when the fighter is within 180 points, or at any distance while sprintGroupsLeft
            // is not 0. The second jewel walk below starts to pull it in this same call.
            jewel->attracted = true;
        }
    });
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A plain loop will do here, since nothing in its body takes a pickup off the list.
    for (PropSprite* pickup : pools->usedPropSprites) {
        if (pickup->attracted || pickup->taken) {
            continue;
        }
        engine::Vec2 at = pickup->getPosition() + engine::Vec2(pickup->vx, pickup->vy);
        const engine::Size size = pickup->armature->getContentSize();
        const auto bounce = [](float& position, float& velocity, float low, float high) {
            if (position < low || position > high) {
                position = position < low ? low : high;
                // The speed turns round and is scaled by a random factor: when unitRandom gives
                // 0.5, a speed of 10 comes back as -8.
                velocity = -static_cast<float>((unitRandom() + kBounceKeep) * velocity);
            }
        };
        // The position is the pickup's centre, so the limits lie half its size inside the screen
        // edges.
        bounce(at.x, pickup->vx, size.width / 2, visible.width - size.width / 2);
        bounce(at.y, pickup->vy, size.height / 2, visible.height - size.height / 2);
        pickup->setPosition(at);
        if (at.distance(fighter) <= kPowerUpPullRange) {
            pickup->attracted = true;
        }
    }
    forEachStillListed(pools->usedJewels, [&](PropSprite2* jewel) {
        if (!jewel->attracted || jewel->collected) {
            return;
        }
        if (jewel->getPosition().distance(fighter) < kJewelCatchRange) {
            // Read before collectJewel, which gives the jewel back to its pool. A middle jewel at
            // a multiplier of 2 adds 200 to the score.
            const float points = static_cast<float>(jewelPoints(jewel->propType));
            collectJewel(jewel);
            score = ClampedInt::sum(score, ClampedInt::fromFloat(points * scoreMultiplier));
            updateScoreSpriteByNum();
        } else {
            // The jewel is at least 30 points away here and the step is 20 at most for indexes
            // from 0 up, so it cannot jump past the fighter.
            jewel->setPosition(towards(jewel->getPosition(), fighter, jewelStep(jewel->dropIndex)));
        }
    });
    // Comes after the drift loop, so a power-up marked as attracted there is already pulled in
    // this call.
    propFindPlane();
}

// Any kind but small and middle counts as large, both here and in jewelTally.
int PlaneLayer::jewelPoints(PropType kind) {
    switch (kind) {
        case PROP_JEWEL_SMALL:
            return 50;
        case PROP_JEWEL_MIDDLE:
            return 100;
        default:
            return 200;
    }
}

void PlaneLayer::collectJewel(PropSprite2* jewel) {
    jewel->collected = true;
    int& tally = jewelTally(jewel->propType);
    // Counts credited by value may have taken the tally to its top already.
    tally = ClampedInt::sum(tally, 1);
    AudioUtil::playEffect("shuijing", false, 1, 0, 1);
    // Last, because the tally above still reads the kind from the jewel.
    Global::getInstance()->removeJewel(jewel);
}

// Returns the counter itself, so callers change the member by writing through the reference.
int& PlaneLayer::jewelTally(PropType kind) {
    switch (kind) {
        case PROP_JEWEL_SMALL:
            return jewelTally1;
        case PROP_JEWEL_MIDDLE:
            return jewelTally2;
        default:
            return jewelTally3;
    }
}

void PlaneLayer::creditJewels(PropType kind, int count) {
    int& tally = jewelTally(kind);
    tally = ClampedInt::sum(tally, count);
    // Worked out in double so that a large count cannot overflow an int; the sum is brought into
    // range only once, at the end. Three middle jewels at a multiplier of 2 add 600.
    const double points = static_cast<double>(jewelPoints(kind)) * count * scoreMultiplier;
    score = ClampedInt::fromFloat(static_cast<double>(score) + points);
    updateScoreSpriteByNum();
}

void PlaneLayer::propFindPlane() {
    if (myPlane == nullptr || myPlane->host == nullptr) {
        return;
    }
    engine::Node* body = myPlane->host->getShowSprite();
    const engine::Vec2 fighter = body->getPosition();
    // applyPowerUp may take the pickup off this list at once, so the walk must stand changes to
    // it.
    forEachStillListed(Global::getInstance()->usedPropSprites, [&](PropSprite* pickup) {
        if (!pickup->attracted || pickup->taken) {
            return;
        }
        if (pickup->getPosition().distance(fighter) >= kPowerUpCatchRange) {
            // A jewel kind may also travel as a PropSprite; it then keeps the pace of jewels
            // instead of the fixed 10 points.
            const float step =
                isJewelKind(pickup->propType) ? jewelStep(pickup->dropIndex) : kPowerUpStep;
            pickup->setPosition(towards(pickup->getPosition(), fighter, step));
            return;
        }
        // Set before the effect is applied: most pickups stay listed for a moment longer and would
        // otherwise give their effect again on the next call.
        pickup->taken = true;
        applyPowerUp(*this, pickup, body);
    });
}

engine::Armature* PlaneLayer::getArmatureFromExsit() {
    return takeArmature(hitSparkPool, hitSparksInUse, "barrage_tx_a");
}

// Serves the bursts of blast shots, whose completion callback puts the armature back into
// missileHitPool.
engine::Armature* PlaneLayer::getArmatureFromExsit2() {
    return takeArmature(missileHitPool, missileHitsInUse, "pb_class_a");
}

void PlaneLayer::changeBulletToGold() {
    forEachStillListed(Global::getInstance()->enemyBullets, [this](Bullet* shot) {
        // The cast cuts off the fraction: a draw of 0.2 gives a small jewel, 0.5 a middle one and
        // 0.9 a large one. The enemy shots themselves are not removed here.
        const auto kind =
            static_cast<PropType>(PROP_JEWEL_SMALL + static_cast<int>(3 * unitRandom()));
        addPropSprite2ByType(kind, shot->getPosition(), false, 0);
    });
}

void PlaneLayer::addJewel(int kind) {
    // Kinds 1 to 3 stand for small, middle and large, so 2 adds 100 points; other values are
    // ignored. Only the score changes, not the jewel tallies.
    if (kind >= 1 && kind <= 3) {
        addScore(jewelPoints(static_cast<PropType>(PROP_JEWEL_SMALL + kind - 1)));
    }
}

void PlaneLayer::addBaoXiangNum(int) {}
void PlaneLayer::baoXiangDiaoluo() {}
