/*
 * Builds an explosion node around one armature and clears what the last user left before it is
 * used again.
 */
#include "game/battle/runtime/BaoZhaNode.h"

#include "game/battle/runtime/PooledNode.h"

#include "engine/armature/Armature.h"

BaoZhaNode* BaoZhaNode::create() {
    auto* blast = new BaoZhaNode();
    if (!blast->init()) {
        blast->release();
        return nullptr;
    }
    blast->armature = engine::Armature::create("bomb_tx_a");
    blast->addChild(blast->armature);
    blast->autorelease();
    return blast;
}

void BaoZhaNode::resetForReuse() {
    resetPooledNode(this);
    setScale(1);
    // The old handler may refer to a former user, so it must not outlast the reuse.
    armature->getAnimation()->setMovementEventCallFunc(nullptr);
    hitMarker = false;
}
