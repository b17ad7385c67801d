/*
 * Places, aims and launches enemy bullets and returns them to their pools. A volley starts from a
 * ShotSetup; fire turns its index into a bullet record, and fireModel makes that record a live
 * bullet on the battle layer and in the enemy's list. The geometry helpers supply the start point
 * and the direction, and flight turns a rotation into a timed move. The recycle step has to come
 * last, because it undoes that listing, even when the enemy has gone in the meantime.
 */
#include "game/battle/runtime/EnemyShot.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/armature/Armature.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace enemy_shot {

// At rotation 45 theta is -135 degrees, directionOfAngle gives (-1, -1), and normalizing makes it
// about (-0.71, -0.71), down and left. Without normalizing, slanted shots would travel farther
// than the length asked for.
engine::Vec2 headingOf(float rotation) {
    const float theta = (-90.0f - rotation) * kRadiansPerDegree;
    return flight::directionOfAngle(theta).getNormalized();
}

// headingOf reverses this, as its theta becomes the atan2 angle again. A target straight below
// gives 90 - 90 = 0, one directly to the right gives -90.
float rotationToward(const engine::Vec2& from, const engine::Vec2& to) {
    return std::atan2(to.y - from.y, to.x - from.x) * -kDegreesPerRadian - 90;
}

float showScale(EnemyPlane& enemy) {
    return enemy.showNode != nullptr ? enemy.showNode->getScale() : 1.0f;
}

engine::Vec2 shotPoint(EnemyPlane& enemy, const engine::Vec2& offset, const engine::Vec2& base) {
    const engine::Vec2 relative(offset.x + base.x, offset.y - base.y);
    // Node rotation runs clockwise and the formula below counterclockwise, hence the minus: with
    // the enemy at 90, a relative point (10, 0) turns to (0, -10).
    const float angle = -enemy.getRotation() * kRadiansPerDegree;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const engine::Vec2 turned(relative.x * cosine - relative.y * sine,
                              relative.x * sine + relative.y * cosine);
    return turned * showScale(enemy) + enemy.getPosition();
}

ShotSetup volleySetup(BarrageInfo* barrage, float attack) {
    ShotSetup setup;
    setup.barrage = barrage;
    setup.attack = attack;
    setup.base = barrage->basePoints->front();
    setup.speed = barrage->speed;
    return setup;
}

// The shortest list decides: with five offsets but four delays, index 4 has no shot.
bool hasShot(const BarrageInfo& barrage, int index) {
    const auto has = [index](const auto& list) {
        return list != nullptr && index >= 0 && static_cast<std::size_t>(index) < list->size();
    };
    return has(barrage.offsets) && has(barrage.angles) && has(barrage.bulletIds) &&
           has(barrage.delays);
}

Bullet* fire(EnemyPlane& enemy, const ShotSetup& setup, BulletStatus status) {
    if (!hasShot(*setup.barrage, setup.index)) {
        return nullptr;
    }
    BulletModel* model =
        MyUtil::getBulletById(setup.barrage->bulletIds->at(static_cast<std::size_t>(setup.index)));
    return fireModel(enemy, model, setup.attack, status);
}

Bullet* fireModel(EnemyPlane& enemy, BulletModel* model, float attack, BulletStatus status) {
    PlaneLayer* layer = enemy.getPLayer();
    // Tested before a bullet is taken, so a call that fails here leaves the pool as it was.
    if (layer == nullptr || layer->upperLayer == nullptr || model == nullptr) {
        return nullptr;
    }
    Bullet* bullet = Bullet::reuseOrMake(
        enemy.getBulletByModel(model), model,
        [model] { return Bullet::createWithBulletModel(model); },
        [&enemy](Bullet* made) { enemy.addBulletByType(made->getType(), made); });
    if (bullet == nullptr) {
        return nullptr;
    }
    if (bullet->getType() != kSpriteKind) {
        if (auto* armature = dynamic_cast<engine::Armature*>(bullet->getShowSprite())) {
            armature->getAnimation()->play(model->image);
        }
    }
    // Assigned in place: a pooled bullet keeps the room of its earlier name.
    bullet->mName = model->image;
    bullet->setAtk(attack);
    bullet->setTag(kEnemyShotTag);
    bullet->setBulletType(status);
    layer->upperLayer->addChild(bullet);
    enemy.bullets.pushBack(bullet);
    return bullet;
}

engine::Node* aimNode(EnemyPlane& enemy) {
    PlaneLayer* layer = enemy.getPLayer();
    if (layer == nullptr || layer->myPlane == nullptr || layer->myPlane->host == nullptr) {
        return nullptr;
    }
    return layer->myPlane->host->getShowSprite();
}

engine::Vec2 aimPoint(EnemyPlane& enemy, const engine::Vec2& fallback) {
    engine::Node* node = aimNode(enemy);
    return node != nullptr ? node->getPosition() : fallback;
}

engine::FiniteTimeAction* flight(float rotation, float speed, float length) {
    // A name before :: is looked up among namespaces and types only, so this reaches the flight
    // namespace despite the function's name. At speed 300 a length of 900 takes 3 seconds.
    return engine::MoveBy::create(flight::secondsFor(length, speed), headingOf(rotation) * length);
}

engine::FiniteTimeAction* recycleStep(Bullet* bullet, EnemyPlane* enemy) {
    // The step holds no reference on the enemy: recycle only touches it while it is live. Kept
    // this small, the step's function needs no storage of its own.
    return engine::CallFunc::create([bullet, enemy] { recycle(bullet, enemy); });
}

void recycle(Bullet* bullet, EnemyPlane* enemy) {
    // Leaving the parent and the lists may drop their last references, so this one keeps the
    // bullet alive until it is pooled.
    const engine::RefPtr<Bullet> held(bullet);
    bullet->removeFromParent();
    Global* pools = Global::getInstance();
    if (pools->isEnemyLive(enemy)) {
        enemy->bullets.eraseObject(bullet);
    }
    pools->enemyDenfenseBullets.eraseObject(bullet);
    Tools::removeBulletWithType2(bullet, bullet->getType());
}

}  // namespace enemy_shot
