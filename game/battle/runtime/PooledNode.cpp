/*
 * Returns a pooled node to a neutral state, stopping its actions even when it has no parent.
 */
#include "game/battle/runtime/PooledNode.h"

#include "engine/scene/Node.h"

void resetPooledNode(engine::Node* node) {
    node->removeFromParentAndCleanup(false);
    node->cleanup();
    node->setVisible(true);
    node->setOpacity(255);
    node->setRotation(0);
    node->setRotationSkewX(0);
    node->setRotationSkewY(0);
}
