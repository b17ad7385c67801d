#pragma once

#include <memory>
#include <string>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/EnemyPlaneType.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/StageModel.h"

// What the battle fixtures share of their set-up.
namespace battle_setup {

// The exports of the pack's fighter 1 and its wingman, in all four variants, and of the shots
// and skills it fires.
inline void addFighterExports() {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    for (int variant = 1; variant <= 4; ++variant) {
        armatures->addArmatureFileInfo("animation/fighter/fighter1_" + std::to_string(variant) +
                                       ".ExportJson");
        armatures->addArmatureFileInfo("animation/fighter/wingman1_" + std::to_string(variant) +
                                       ".ExportJson");
    }
    for (const char* file :
         {"animation/barrage_tx/barrage_tx_a.ExportJson", "animation/skill/skill_a.ExportJson"}) {
        armatures->addArmatureFileInfo(file);
    }
}

// A battle layer of stage 1 on a script of one empty group.
template <typename Layer = PlaneLayer>
Layer* scriptlessLayer(float stagePower) {
    PlaneLayer::stageData = std::make_unique<StageList>();
    PlaneLayer::stageData->push_back(std::make_unique<StageModel>());
    return Layer::create(1, stagePower);
}

// A live, hittable enemy of the hit points on the layer's enemy layer, showing an empty node.
template <typename Enemy = EnemyPlane>
Enemy* spawnEnemy(PlaneLayer* layer, engine::Vec2 at, float hp, EnemyPlaneType type) {
    Enemy* enemy = Enemy::create();
    enemy->showNode = engine::Node::create();
    enemy->addChild(enemy->showNode);
    enemy->setPLayer(layer);
    enemy->setPosition(at);
    enemy->setPlaneType(type);
    enemy->setAttacked(true);
    enemy->maxHp = enemy->hp = hp;
    enemy->formAnimation = "-1";
    layer->lowerLayer->addChild(enemy);
    Global::getInstance()->enemyPlanes.pushBack(enemy);
    return enemy;
}

}  // namespace battle_setup
