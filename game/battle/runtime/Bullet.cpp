/*
 * Builds shots around a show node, works out their collision rectangles and drives their motions.
 * A motion is started by a method that stores its parameters and schedules a per-frame step; the
 * step moves or turns the shot and unschedules itself or takes the shot off the scene when it is
 * done. Motions share target, SPEED, SPEED2, omega and lastPosition, so the firing code sets those
 * first and combines steps with care. Straight flights are actions instead, and one with a recycle
 * step at its end returns the shot to the pools.
 */
#include "game/battle/runtime/Bullet.h"

#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/app/DesignSize.h"
#include "game/app/FrameSprite.h"
#include "game/battle/runtime/ColliderBounds.h"
#include "game/battle/runtime/Elapsed.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/PooledNode.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/BulletModel.h"

namespace {

constexpr int kArmatureKindA = 2;
constexpr int kArmatureKindB = 3;
// A shot with this tag keeps its collider boxes at their exported size, whatever its scale.
constexpr int kUnscaledTag = 305;
constexpr float kHomingTurnTime = 0.3f;

// Where a node stands: an enemy says so itself (boss parts report their own point).
engine::Vec2 positionOf(engine::Node* node) {
    if (auto* enemy = dynamic_cast<EnemyPlane*>(node)) {
        return enemy->getPosition();
    }
    return node->getPosition();
}

// The angle of the direction from one point to another, counter-clockwise from +x.
float angleTo(const engine::Vec2& from, const engine::Vec2& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

}  // namespace

Bullet::Bullet() = default;

Bullet::~Bullet() = default;

template <typename Init>
Bullet* Bullet::make(Init&& init) {
    // The new object starts with one reference. A failed init gives it back and returns null;
    // success leaves it to the autorelease pool, so a caller that keeps the shot must add it to a
    // parent or retain it.
    auto* bullet = new Bullet();
    if (!init(bullet)) {
        bullet->release();
        return nullptr;
    }
    bullet->autorelease();
    return bullet;
}

Bullet* Bullet::createWithBulletModel(BulletModel* model) {
    return make([model](Bullet* bullet) { return bullet->initWithModel(model); });
}

Bullet* Bullet::createWithSpriteFrameName(const char* frameName) {
    return make([frameName](Bullet* bullet) {
        if (!bullet->initNode()) {
            return false;
        }
        bullet->type = kSpriteKind;
        // With no model there is no size: the collision rectangle has no area until the sizes are
        // set.
        bullet->widthB = 0;
        bullet->heightB = 0;
        bullet->setShowNode(FrameSprite::orEmpty(frameName));
        return true;
    });
}

Bullet* Bullet::createWithArmatureName(const char* armatureName) {
    return make([armatureName](Bullet* bullet) {
        if (!bullet->initNode()) {
            return false;
        }
        const std::string name(armatureName);
        bullet->type = name == "pb_class_a" ? kArmatureKindA : kArmatureKindB;
        bullet->setShowNode(engine::Armature::create(name));
        return true;
    });
}

bool Bullet::initNode() {
    if (!engine::Node::init()) {
        return false;
    }
    // Lets a fade or opacity set on the shot reach its show node.
    setCascadeOpacityEnabled(true);
    bulletType = BULLET_PLAIN;
    hitEnemies.clear();
    return true;
}

// The pointer is set before the boxes are taken, because takeColliderBoxes reads it. Unlike
// setShowSprite, this also adds the node as a child.
void Bullet::setShowNode(engine::Node* node) {
    showSprite = node;
    addChild(node);
    takeColliderBoxes();
}

void Bullet::takeColliderBoxes() {
    colliderBoxes.clear();
    auto* armature = dynamic_cast<engine::Armature*>(showSprite);
    armatureShown = armature != nullptr;
    if (armatureShown) {
        for (const engine::BoneData& bone : armature->getBones()) {
            for (const engine::ColliderBody& body : bone.colliderBodies) {
                colliderBoxes.push_back(boundsOfVertices(body.getVertexList()));
            }
        }
    }
    // getRect clears and refills this list, and clearing keeps the capacity, so collision passes
    // need no allocation. A sprite needs room for one rectangle.
    rects.reserve(armatureShown ? colliderBoxes.size() : 1);
}

bool Bullet::initWithModel(BulletModel* model) {
    if (model == nullptr || !initNode()) {
        return false;
    }
    type = model->btype;
    // These are half sizes: getRect doubles them, so a w of 10 gives a rectangle 20 wide at scale
    // 1.
    widthB = model->w;
    heightB = model->h;
    if (type == kSpriteKind) {
        setShowNode(FrameSprite::orEmpty(model->image));
    } else {
        setShowNode(engine::Armature::create(type == kArmatureKindA ? "pb_class_a" : "pb_class_b"));
    }
    Tools::changeAllCas(this);
    return true;
}

EnemyPlane* Bullet::getFollowedEnemy() {
    return followedEnemy.get();
}

void Bullet::setFollowedEnemy(EnemyPlane* enemy) {
    followedEnemy = enemy;
}

// Only a sprite shot with a model changes its size and frame; an armature shot keeps its look. The
// hit list is emptied in both cases. Attack and speeds are left to the caller.
void Bullet::changByBulletModel(BulletModel* model) {
    if (type == kSpriteKind && model != nullptr) {
        widthB = model->w;
        heightB = model->h;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(showSprite)) {
            sprite->setSpriteFrame(model->image);
        }
    }
    hitEnemies.clear();
}

// Attack, the speeds, mName, OFFSET and lastPosition are not assigned here, so the next user must
// set the ones its motion reads.
void Bullet::resetForReuse() {
    resetPooledNode(this);
    if (showSprite != nullptr) {
        showSprite->setOpacity(255);
        showSprite->setVisible(true);
        if (auto* armature = dynamic_cast<engine::Armature*>(showSprite)) {
            // A callback left by the previous user would otherwise fire during the next one's
            // animation.
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
        }
    }
    setScale(1);
    bulletType = BULLET_PLAIN;
    canHit = true;
    hitEnemies.clear();
    bounceSpent = false;
    collisionCount = 0;
    // Both targets are held references; dropping them keeps a pooled shot from holding an enemy in
    // memory.
    target = nullptr;
    followedEnemy = nullptr;
    omega = 0;
    followTime = 0;
    followElapsed = 0;
    correctElapsed = 0;
    toggleElapsed = 0;
}

const std::vector<engine::Rect>& Bullet::getRect() {
    rects.clear();
    const float scale = getScale();
    engine::Vec2 offset = getPosition();
    // These shots are placed relative to their parent, so its position is added: a parent at (100,
    // 200) and a shot at (0, 50) give an offset of (100, 250). The parent's scale and rotation are
    // not applied.
    const bool besideParent =
        bulletType == BULLET_LASER || (type == kSpriteKind && bulletType == BULLET_BEAM);
    if (besideParent && getParent() != nullptr) {
        offset += getParent()->getPosition();
    }
    if (type == kSpriteKind) {
        // Centred on the shot and not rotated with it: half sizes 10 and 20 at scale 0.5 and
        // position (100, 200) give a 10 by 20 rectangle from (95, 190).
        rects.emplace_back(-widthB * scale + offset.x, -heightB * scale + offset.y,
                           2 * widthB * scale, 2 * heightB * scale);
        return rects;
    }
    if (!armatureShown) {
        return rects;
    }
    // The box is a copy, so the stored one stays unscaled for the next call. It grows around its
    // own centre, not the shot's origin: at scale 2, a box from x 20 to 40 becomes 10 to 50.
    for (engine::Rect box : colliderBoxes) {
        if (getTag() != kUnscaledTag) {
            const float halfWidth = box.size.width / 2 * scale;
            const float halfHeight = box.size.height / 2 * scale;
            box = engine::Rect(box.getMidX() - halfWidth, box.getMidY() - halfHeight, 2 * halfWidth,
                               2 * halfHeight);
        }
        box.origin += offset;
        rects.push_back(box);
    }
    return rects;
}

// Other statuses are left alone. The shot starts able to hit, and checkCollision then flips it at
// each interval: a beam is open until 0.1 s, closed until 0.2 s, then open again.
void Bullet::updateCanCollision() {
    if (bulletType != BULLET_BEAM && bulletType != BULLET_LASER) {
        return;
    }
    toggleInterval = bulletType == BULLET_BEAM ? 0.1f : 0.15f;
    toggleElapsed = 0;
    canHit = true;
    schedule(schedule_selector(Bullet::checkCollision));
}

void Bullet::checkCollision(float dt) {
    toggleElapsed += dt;
    if (hasReached(toggleElapsed, toggleInterval)) {
        toggleElapsed = 0;
        canHit = !canHit;
        // Emptied at each flip, so a target that stays in the ray can be hit again in the next
        // open window.
        hitEnemies.clear();
    }
}

void Bullet::recycle() {
    // Leaving the parent may drop the last other reference, and the shot is still needed for the
    // pool call.
    const engine::RefPtr<Bullet> self(this);
    removeFromParent();
    Tools::removeBulletWithType(this, getType());
}

// The recycle step belongs to the same action as the move, so stopAllActions cancels both. Without
// it the shot stays at the end of its path until something else ends it.
void Bullet::flyStraight(float rotation, float distance, float duration, bool recycleAtEnd) {
    engine::MoveBy* move = engine::MoveBy::create(duration, flight::heading(rotation) * distance);
    if (recycleAtEnd) {
        runAction(engine::Sequence::create(move, engine::CallFunc::create([this] { recycle(); })));
    } else {
        runAction(move);
    }
}

void Bullet::followSencondsWithTarget(engine::Node* node, float seconds) {
    followTime = seconds;
    target = node;
    followElapsed = 0;
    schedule(schedule_selector(Bullet::checkRotation));
}

void Bullet::checkRotation(float dt) {
    if (followElapsed <= followTime) {
        if (target != nullptr && target->isRunning()) {
            const float theta = angleTo(getPosition(), positionOf(target));
            // The angle runs counter-clockwise from +x and rotation runs clockwise, hence the
            // minus sign. A target straight below has an angle of -90 and gives rotation 0, which
            // suits an image that points down.
            setRotation(-theta * flight::kDegreesPerRadian - 90);
        }
        // Time runs on while the target is off the scene, so the step still ends on schedule.
        followElapsed += dt;
        return;
    }
    unschedule(schedule_selector(Bullet::checkRotation));
    followElapsed = 0;
}

// mName must be set before this call, since the movement name is built from it. The view is
// centred on the shot with its top edge at the shot's origin.
void Bullet::openList() {
    constexpr float kLayerHeight = 748.5f;
    auto* view = engine::ScrollView::create(engine::Size(500, 900));
    view->setTouchEnabled(false);
    view->setPosition(-250, -900);
    addChild(view);
    listView = view;
    engine::Layer* layers[2] = {engine::Layer::create(), engine::Layer::create()};
    for (engine::Layer* layer : layers) {
        layer->setContentSize(engine::Size(500, kLayerHeight));
        for (int i = 1; i <= 5; ++i) {
            engine::Armature* effect = engine::Armature::create("pb_class_b");
            effect->getAnimation()->play(mName + "_3");
            // Five effects 149.7 apart fill exactly one layer height, 748.5, so two stacked layers
            // continue the same pattern.
            effect->setPosition(250, 149.7f * static_cast<float>(i));
            layer->addChild(effect);
        }
        view->addChild(layer);
    }
    listLayerA = layers[0];
    listLayerB = layers[1];
    listLayerB->setPositionY(kLayerHeight);
    schedule(schedule_selector(Bullet::addEffects));
}

void Bullet::addEffects(float /*dt*/) {
    const float height = listLayerA->getContentSize().height;
    listLayerA->setPositionY(listLayerA->getPositionY() - SPEED / 60);
    listLayerB->setPositionY(listLayerA->getPositionY() + height);
    // Once A has slid a full height, B stands at about 0 with the same picture, so A can take its
    // place unnoticed. At SPEED 600 the layers move 10 points a frame and this happens after 75
    // frames.
    if (listLayerA->getPositionY() <= -height) {
        listLayerA->setPositionY(0);
    }
}

void Bullet::followSencondsWithEnemy(EnemyPlane* enemy, float seconds) {
    followedEnemy = enemy;
    followTime = seconds;
    followElapsed = 0;
    schedule(schedule_selector(Bullet::checkRotation2));
}

void Bullet::checkRotation2(float dt) {
    // The held reference keeps the pointer valid after the enemy's death, so being live is asked
    // of the battle's list. A dead enemy ends the turning at once, before the time is up.
    if (followElapsed <= followTime && Global::getInstance()->isEnemyLive(followedEnemy)) {
        const float theta = angleTo(getPosition(), followedEnemy->getPosition());
        // For an image that points up: an enemy straight above has an angle of 90 and gives
        // rotation 0.
        setRotation(-theta * flight::kDegreesPerRadian + 90);
        followElapsed += dt;
        return;
    }
    unschedule(schedule_selector(Bullet::checkRotation2));
    followElapsed = 0;
}

void Bullet::addTargetAndOffset(engine::Node* node, engine::Vec2 offset) {
    target = node;
    OFFSET = offset;
    schedule(schedule_selector(Bullet::startFollow));
}

void Bullet::startFollow(float /*dt*/) {
    if (target != nullptr && target->isRunning()) {
        // Stops any move still running, which would pull the shot away from its node.
        stopAllActions();
        setPosition(positionOf(target) + OFFSET);
        return;
    }
    // Letting go of the node too: it may hold this shot in its own list.
    target = nullptr;
    removeFromParent();
}

// SPEED and omega must be set before the first step.
void Bullet::followTargetToShoot(engine::Node* node) {
    target = node;
    schedule(schedule_selector(Bullet::updatePositon));
}

void Bullet::updatePositon(float /*dt*/) {
    // Checked in each frame, since the target can die or leave the scene while the shot is
    // turning.
    const bool validTarget = Global::getInstance()->isEnemyLive(target) && target->isRunning();
    if (!validTarget) {
        target = nullptr;
        unschedule(schedule_selector(Bullet::updatePositon));
        stopAllActions();
        // The shot goes on along its present heading. SPEED is in points per frame, so 60 times it
        // is the speed per second: at SPEED 15 the 900 points take one second.
        flyStraight(getRotation(), 900, flight::secondsFor(900, SPEED * 60), true);
        return;
    }
    stopAllActions();
    engine::Vec2 toTarget = positionOf(target) - getPosition();
    toTarget.normalize();
    const float bearing = flight::facing(toTarget);
    // The turn is a fixed sixtieth of omega per frame and does not depend on the frame time.
    float turned = getRotation() + omega / 60;
    if (turned > 360) {
        turned -= 360;
    } else if (turned < -360) {
        turned += 360;
    }
    // A shot that cannot turn still locks when it already points at its target.
    constexpr float kAimedWithin = 0.01f;
    // The window is one turning step wide, so a shot cannot step over its bearing and circle. The
    // comparisons shifted by 360 catch the wrap: with omega 300 the window is 5, and 358 against a
    // bearing of 2 is 4 apart and locks.
    const float window = std::max(std::fabs(omega / 60), kAimedWithin);
    const bool locked = std::fabs(turned - bearing) < window ||
                        std::fabs(turned - bearing - 360) < window ||
                        std::fabs(turned + 360 - bearing) < window;
    if (locked) {
        unschedule(schedule_selector(Bullet::updatePositon));
        setRotation(bearing);
        // Once locked, the shot no longer follows the target: it runs straight for a screen height
        // at one and a half times its speed.
        engine::MoveBy* move = engine::MoveBy::create(
            flight::secondsFor(kDesignHeight, SPEED * 60 * 1.5f), toTarget * kDesignHeight);
        runAction(engine::Sequence::create(move, engine::CallFunc::create([this] { recycle(); })));
        return;
    }
    if (omega == 0) {
        // Never turning toward it, the shot would fly on for ever: it gives the target up.
        target = nullptr;
        unschedule(schedule_selector(Bullet::updatePositon));
        flyStraight(getRotation(), 900, flight::secondsFor(900, SPEED * 60), true);
        return;
    }
    setRotation(turned);
    setPosition(getPosition() + flight::heading(turned) * SPEED);
}

void Bullet::checkEnemy(float /*dt*/) {
    const PoolList<EnemyPlane>& enemies = Global::getInstance()->enemyPlanes;
    if (enemies.empty()) {
        return;
    }
    const int last = static_cast<int>(enemies.size()) - 1;
    EnemyPlane* enemy =
        enemies.at(static_cast<std::size_t>(engine::Random::getInstance().nextInt(0, last)));
    // One random pick per call; if that enemy cannot be attacked now, the shot flies on and the
    // next call tries again.
    if (enemy == nullptr || !enemy->getAttacked()) {
        return;
    }
    // Ends the straight flight, with any recycle step that was waiting at its end.
    stopAllActions();
    const float theta = angleTo(getPosition(), enemy->getPosition());
    // updateRotation would overwrite the rotation that homing sets in each frame.
    unschedule(schedule_selector(Bullet::updateRotation));
    unschedule(schedule_selector(Bullet::checkEnemy));
    // Spreads the turn over kHomingTurnTime: a shot pointing up with an enemy to its right needs
    // 90 degrees, so omega is 300, or 5 degrees a frame for 18 frames. The target's own movement
    // changes the actual time.
    omega = ((90 - theta * flight::kDegreesPerRadian) - getRotation()) / kHomingTurnTime;
    target = enemy;
    schedule(schedule_selector(Bullet::updatePositon));
}

void Bullet::openCorrectRotation(float seconds) {
    // Here hitInterval holds how long the correction lasts.
    hitInterval = seconds;
    correctElapsed = 0;
    schedule(schedule_selector(Bullet::correctRotation));
}

void Bullet::correctRotation(float dt) {
    updateRotation(dt);
    correctElapsed += dt;
    if (hasReached(correctElapsed, hitInterval)) {
        correctElapsed = 0;
        unschedule(schedule_selector(Bullet::correctRotation));
    }
}

void Bullet::updateRotation(float /*dt*/) {
    const engine::Vec2 now = getPosition();
    const float rotation = -angleTo(lastPosition, now) * flight::kDegreesPerRadian + 90;
    lastPosition = now;
    // Two equal points have an angle of 0 and so give 90; skipping that value keeps a shot that
    // has not moved from being turned.
    if (rotation != 90) {
        setRotation(rotation);
    }
}

// lastPosition must hold the starting point, as checkJZGD measures the distance flown from it.
// updateRotation must not run alongside: it moves lastPosition along with the shot, and the
// distance would not build up.
void Bullet::checkGDBulletWithSpeed(float speed) {
    SPEED = speed;
    SPEED2 = speed;
    schedule(schedule_selector(Bullet::checkJZGD));
}

void Bullet::checkJZGD(float /*dt*/) {
    setPosition(getPosition() + flight::heading(getRotation()) * SPEED2);
    if (getPosition().distance(lastPosition) >= kDesignHeight) {
        // Held for the same reason as in recycle; this shot goes back through the list of running
        // GD bullets instead.
        const engine::RefPtr<Bullet> self(this);
        removeFromParent();
        Global::getInstance()->removeRunningGDBullet(this);
    }
}

void Bullet::checkTSRotated(float /*dt*/) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 at = getPosition();
    // The sides are tested first, so a shot in a corner turns as at a side edge.
    if (at.x <= 0 || at.x >= visible.width) {
        turnAtEdge(true, false);
    } else if (at.y <= 0) {
        turnAtEdge(false, true);
    } else if (at.y >= visible.height) {
        turnAtEdge(false, false);
    }
}

void Bullet::turnAtEdge(bool sideEdge, bool bottomEdge) {
    // Counted before the turn: a count of 3 gives two ordinary bounces, and the third is the last.
    --collisionCount;
    // A shot that had no bounces left when it met the edge ends here as well.
    const bool lastBounce = collisionCount <= 0;
    // Each new leg may hit the same enemies again.
    hitEnemies.clear();
    const float rotation = getRotation();
    float turned;
    if (sideEdge) {
        // Mirrors the heading left to right: 30 becomes -30.
        turned = -rotation;
    } else if (lastBounce && bottomEdge) {
        // Mirrors the heading upward: 120, pointing down to the right, has a swing of -60 and
        // becomes 60, pointing up to the right.
        const float swing = rotation > 0 ? 2 * (90 - rotation) : 2 * (90 + rotation);
        turned = rotation + std::trunc(swing);
    } else {
        turned = rotation > 0 ? rotation + 95 : rotation - 95;
    }
    setRotation(turned);
    // Moves by an offset add up, so the old flight must stop before the new one starts.
    stopAllActions();
    if (!lastBounce) {
        // The shot is still at or beyond the edge and would be turned again in the next frame.
        // checkTSRotated2 switches the edge test back on once the shot is inside the screen.
        unschedule(schedule_selector(Bullet::checkTSRotated));
        // SPEED2 counts as points per second here, while checkJZGD uses it per frame.
        flyStraight(turned, 1200, flight::secondsFor(1200, SPEED2), false);
        return;
    }
    bounceSpent = true;
    unschedule(schedule_selector(Bullet::checkTSRotated));
    // With both edge tests off, nothing turns the shot back: it leaves the screen and is recycled
    // at the end of its path.
    unschedule(schedule_selector(Bullet::checkTSRotated2));
    flyStraight(turned, kDesignHeight, flight::secondsFor(kDesignHeight, SPEED2), true);
}

void Bullet::checkTSRotated2(float /*dt*/) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 at = getPosition();
    // The strict comparisons are the exact opposite of the edge tests in checkTSRotated, so the
    // test is not switched on where it would fire at once.
    const bool inside = at.x > 0 && at.x < visible.width && at.y > 0 && at.y < visible.height;
    if (inside && !isScheduled(schedule_selector(Bullet::checkTSRotated))) {
        schedule(schedule_selector(Bullet::checkTSRotated));
    }
}

void Bullet::blinkShoot(float a, float b, float c) {
    if (showSprite == nullptr) {
        return;
    }
    // Runs on the show node, so the stopAllActions calls of the motions do not cut the blink
    // short. Hits stop after the 0.2 s fade-out and return before the fade-in: with a 300, b 600
    // and c 600, the shot cannot hit from 0.7 s to 1.7 s.
    showSprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(flight::secondsFor(a, c)), engine::FadeOut::create(0.2f),
        engine::CallFunc::create([this] { canHit = false; }),
        engine::DelayTime::create(flight::secondsFor(b, c)),
        engine::CallFunc::create([this] { canHit = true; }), engine::FadeIn::create(0.2f)));
}
