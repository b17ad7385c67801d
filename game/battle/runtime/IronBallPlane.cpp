/*
 * Builds the two kinds of enemy that firing patterns launch and carries out their deaths. Both
 * creators go through make, and both inits fill the shared state from the plane record before they
 * set their own health, rotation, steps and type. On death the steps left choose the path: with
 * one or more, the ball gives way to two faster halves on the live list; with none, it explodes,
 * fires its barrage and stays hidden for a while before it is removed. The inits leave the death
 * barrage and its attack at zero, and split hands the current values on to the halves.
 */
#include "game/battle/runtime/IronBallPlane.h"

#include <cmath>

#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/GPlane.h"
#include "game/data/MyUtil.h"

namespace {

constexpr float kBallHp = 1000;
constexpr int kScore = 100;
constexpr int kSplits = 2;
// Applied again at each split: a ball launched at 100 has halves at 150, and their halves fly at
// 225.
constexpr float kSplitSpeedUp = 1.5f;
constexpr float kRemoveAfterDeath = 3;
constexpr float kFramesPerSecond = 60;

}  // namespace

template <typename Init>
IronBallPlane* IronBallPlane::make(Init&& init) {
    auto* enemy = new IronBallPlane();
    // A failed init drops the single reference that new gave, so the unfinished enemy is destroyed
    // here and the caller gets null.
    if (!init(enemy)) {
        enemy->release();
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}

IronBallPlane* IronBallPlane::createIronBallPlane(int planeId, float angle, float speed, int step,
                                                  PlaneLayer* layer) {
    return make([&](IronBallPlane* ball) {
        return ball->initIronBall(planeId, angle, speed, step, layer);
    });
}

IronBallPlane* IronBallPlane::createMissilePlane(int planeId, float rotation, float speed, int hp,
                                                 PlaneLayer* layer) {
    return make([&](IronBallPlane* missile) {
        return missile->initMissilePlane(planeId, rotation, speed, hp, layer);
    });
}

bool IronBallPlane::setUpFromRecord(int planeId, float launchAngle, float launchSpeed,
                                    PlaneLayer* layer) {
    if (!EnemyPlane::init()) {
        return false;
    }
    GPlane* record = MyUtil::getPlaneById(planeId);
    // Without a record there is no image, size or explosion to copy, so creation fails as a whole.
    if (record == nullptr) {
        return false;
    }
    showNode = FrameSprite::orEmpty(record->img + record->extension);
    addChild(showNode);
    waveCounter = 0;
    // No bar, no second form.
    hpBarShown = true;
    formChanged = true;
    explosionType = record->bomb;
    propId = 0;
    jewelCount6 = 0;
    jewelCount7 = 0;
    jewelCount8 = 0;
    score = kScore;
    hpBarCount = 0;
    formAnimation = kNoSecondForm;
    planeOutType = 0;
    // The ratio scales the sprite alone, not this node, so the collision box below takes the
    // record's width and height unscaled.
    showNode->setScale(record->ratio);
    rectCollision = {engine::Rect(0, 0, record->w, record->h)};
    // The parameter hides the member of the same name, hence the explicit this.
    this->planeId = record->planeid;
    pLayer = layer;
    angle = launchAngle;
    speed = launchSpeed;
    return true;
}

bool IronBallPlane::initIronBall(int planeId, float launchAngle, float launchSpeed, int splits,
                                 PlaneLayer* layer) {
    if (!setUpFromRecord(planeId, launchAngle, launchSpeed, layer)) {
        return false;
    }
    maxHp = kBallHp;
    hp = kBallHp;
    setRotation(0);
    // The cast cuts off the fraction: a draw of 0.3 gives 0 and turns one way, a draw of 0.7 gives
    // 1 and turns the other.
    const float turn = static_cast<int>(2 * unitRandom()) == 1 ? 360.0f : -360.0f;
    // A draw of 0.5 makes a full turn last 4.5 seconds. The spin runs on the sprite, so the
    // rotation of the node itself stays 0.
    const float seconds = 3 + 3 * static_cast<float>(unitRandom());
    showNode->runAction(engine::RepeatForever::create(engine::RotateBy::create(seconds, turn)));
    const float radians = launchAngle * flight::kRadiansPerDegree;
    // Angle 0 points straight down: at speed 120 the velocity is (0, -2) points per frame, and at
    // angle 90 it is (-2, 0).
    velocity =
        engine::Vec2(std::sin(radians), std::cos(radians)) * (-launchSpeed / kFramesPerSecond);
    step = splits;
    planeType = ENEMY_IRON_BALL;
    return true;
}

bool IronBallPlane::initMissilePlane(int planeId, float rotation, float launchSpeed, int hitPoints,
                                     PlaneLayer* layer) {
    if (!setUpFromRecord(planeId, rotation, launchSpeed, layer)) {
        return false;
    }
    maxHp = static_cast<float>(hitPoints);
    hp = maxHp;
    setRotation(rotation);
    // With no steps, the first death goes straight to explode.
    step = 0;
    planeType = ENEMY_STONE;
    return true;
}

void IronBallPlane::planeDie() {
    // The live list may hold the last reference.
    const engine::RefPtr<IronBallPlane> self(this);
    // A ball with step 2 gives two balls with step 1 and then four with step 0; those last four
    // explode and fire.
    if (step >= 1) {
        split();
    } else {
        explode();
    }
}

void IronBallPlane::split() {
    Global* pools = Global::getInstance();
    for (int k = 0; k < kSplits; ++k) {
        // The halves use the record with the next plane id and leave in opposite directions: angle
        // 30 gives 30 and 210. When that record does not exist the result is null and the half is
        // skipped.
        IronBallPlane* half =
            createIronBallPlane(planeId + 1, angle + 180.0f * static_cast<float>(k),
                                speed * kSplitSpeedUp, step - 1, pLayer);
        if (half == nullptr) {
            continue;
        }
        // Replaces the full health set by the init: a ball of 1000 gives halves of 500, and those
        // give 250.
        half->maxHp = maxHp / 2;
        half->hp = half->maxHp;
        half->setPosition(getPosition());
        half->deathBarrage = deathBarrage;
        half->deathAttack = deathAttack;
        if (pLayer != nullptr && pLayer->lowerLayer != nullptr) {
            pLayer->lowerLayer->addChild(half);
        }
        pools->enemyPlanes.pushBack(half);
    }
    // Either call may drop a reference to this ball; the one held in planeDie keeps it valid until
    // split returns.
    pools->enemyPlanes.eraseObject(this);
    removeFromParent();
}

void IronBallPlane::explode() {
    // Has to come before the delayed removal at the end, which is an action too and would be
    // stopped with the rest.
    stopAllActions();
    AudioUtil::playEffect("bomb1", false, 1, 0, 1);
    if (pLayer != nullptr) {
        pLayer->playBaoZa(explosionType, getPosition());
    }
    firesAfterLeaving = true;
    normalShoot(MyUtil::getBarrageById(static_cast<int>(deathBarrage)),
                static_cast<float>(deathAttack));
    // The enemy leaves the live list at once, but the hidden node stays with its parent for
    // kRemoveAfterDeath seconds.
    setVisible(false);
    Global::getInstance()->enemyPlanes.eraseObject(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveAfterDeath),
                                       engine::RemoveSelf::create()));
}
