#include "EnemyPlane.h"

#include "Chains.h"

EnemyPlane* EnemyPlane::create() {
    auto* enemy = new EnemyPlane();
    if (!enemy->init()) {
        enemy->release();
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}

bool EnemyPlane::init() {
    if (!engine::Node::init()) {
        return false;
    }
    attacked = true;
    planeType = ENEMY_ORDINARY;
    return true;
}

EnemyPlane::~EnemyPlane() = default;

Chains* EnemyPlane::getChain() {
    return chain.get();
}

void EnemyPlane::setChain(Chains* node) {
    chain = node;
}
