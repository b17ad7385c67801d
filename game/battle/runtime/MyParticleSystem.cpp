/*
 * Runs a pooled particle through its uses: made by id, started as an impact or a timed visual, and
 * returned to the free list of its id when the time is up. The impact and visual timers share
 * lifeElapsed and lifetime, so a use takes one of them; following a shot can be added to either.
 */
#include "game/battle/runtime/MyParticleSystem.h"

#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Elapsed.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/PooledNode.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"

MyParticleSystem* MyParticleSystem::createWithId(int id) {
    auto* particle = new MyParticleSystem();
    if (!particle->initWithId(id)) {
        particle->release();
        return nullptr;
    }
    particle->autorelease();
    return particle;
}

MyParticleSystem::~MyParticleSystem() = default;

bool MyParticleSystem::initWithId(int particleId) {
    const ParticleModel* model = MyUtil::getParticleModelById(particleId);
    if (model == nullptr || !initWithFile("animation/particle/" + model->info)) {
        return false;
    }
    // These are half sizes: 20 by 30 gives a box that starts at (-20, -30) and is 40 wide and 60
    // high.
    width = model->w;
    height = model->h;
    setScale(model->ratio);
    id = particleId;
    // Not scaled with the node.
    collisionRect.emplace_back(-width, -height, 2 * width, 2 * height);
    return true;
}

Bullet* MyParticleSystem::getTarget() {
    return target.get();
}

void MyParticleSystem::setTarget(Bullet* shot) {
    target = shot;
}

// Only the position is added, so the node's rotation does not turn the boxes. A box at (-20, -30)
// on a particle at (100, 200) starts at (80, 170).
const std::vector<engine::Rect>& MyParticleSystem::getRect() {
    rects.clear();
    for (const engine::Rect& box : collisionRect) {
        rects.emplace_back(box.origin + getPosition(), box.size);
    }
    return rects;
}

void MyParticleSystem::updateCanCollision(float interval, float seconds) {
    toggleElapsed = 0;
    lifeElapsed = 0;
    toggleInterval = interval;
    lifetime = seconds;
    canHit = true;
    schedule(schedule_selector(MyParticleSystem::checkCollision));
}

void MyParticleSystem::endPar(float seconds) {
    lifeElapsed = 0;
    lifetime = seconds;
    schedule(schedule_selector(MyParticleSystem::updateEnd));
}

void MyParticleSystem::followBullet(Bullet* shot) {
    target = shot;
    schedule(schedule_selector(MyParticleSystem::updatePosition));
}

// The id, size and boxes stay, since the free list is kept per id. Clearing the target also lets
// go of the followed shot.
void MyParticleSystem::resetForReuse() {
    resetPooledNode(this);
    target = nullptr;
    hitEnemies.clear();
    canHit = false;
    atk = 0;
    lifeElapsed = 0;
    toggleElapsed = 0;
}

void MyParticleSystem::checkCollision(float dt) {
    toggleElapsed += dt;
    lifeElapsed += dt;
    // With an interval of 0.2 the particle can hit until 0.2, cannot until 0.4, then can again.
    // Clearing the list lets the next open window hit the same enemies once more.
    if (hasReached(toggleElapsed, toggleInterval)) {
        toggleElapsed = 0;
        canHit = !canHit;
        hitEnemies.clear();
    }
    if (hasReached(lifeElapsed, lifetime)) {
        returnToPool();
    }
}

void MyParticleSystem::updateEnd(float dt) {
    lifeElapsed += dt;
    if (hasReached(lifeElapsed, lifetime)) {
        returnToPool();
    }
}

void MyParticleSystem::updatePosition(float /*dt*/) {
    if (target != nullptr) {
        setRotation(target->getRotation());
        setPosition(target->getPosition());
    }
}

void MyParticleSystem::returnToPool() {
    // Held: the lists below may hold the last references.
    const engine::RefPtr<MyParticleSystem> self(this);
    Global* pools = Global::getInstance();
    removeFromParentAndCleanup(false);
    pools->collisionParticles.eraseObject(this);
    pools->freeParticlesOf(id).pushBack(this);
    pools->runningParticles.eraseObject(this);
}
