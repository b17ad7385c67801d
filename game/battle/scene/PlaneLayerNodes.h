#pragma once

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BaoZhaNode.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/PlaneLayer.h"

// Small node moves that several of the battle layer's subjects share.
namespace battle_nodes {

// The enemy-side shot off the scene with its vanish effect and back to its pool.
inline void vanishEnemyShot(PlaneLayer* layer, Bullet* shot) {
    const engine::RefPtr<Bullet> held(shot);
    layer->playBulletDel(shot->getPosition());
    shot->removeFromParent();
}

// An explosion armature back into the free pool and off the scene.
inline void returnBlast(BaoZhaNode* blast) {
    const engine::RefPtr<BaoZhaNode> held(blast);
    Global* pools = Global::getInstance();
    pools->freeBaoZhas.pushBack(blast);
    pools->usedBaoZhas.eraseObject(blast);
    blast->removeFromParent();
}

// The node on this layer, taken off whatever parent a pool left it on.
inline void addFreshChild(engine::Node* layer, engine::Node* child, int z) {
    if (child->getParent() != nullptr) {
        child->removeFromParent();
    }
    layer->addChild(child, z);
}

// Applies to every descendant, each child's subtree before its node.
template <typename Apply>
void depthFirst(engine::Node* node, const Apply& apply) {
    // A held copy: a paused or resumed callback may change the list while it is walked.
    const engine::Node::Children children = node->getChildren();
    for (engine::Node* child : children) {
        depthFirst(child, apply);
    }
    apply(node);
}

// The fighter's body display node; null while there is none.
inline engine::Node* fighterBody(const PlaneLayer& layer) {
    if (layer.myPlane == nullptr || layer.myPlane->host == nullptr) {
        return nullptr;
    }
    return layer.myPlane->host->getShowSprite();
}

// Where the fighter is for aiming and drops: the marker that follows its body, else the body.
inline engine::Vec2 planeMarker(PlaneLayer* layer) {
    if (layer->wingmanAnchor != nullptr) {
        return layer->wingmanAnchor->getPosition();
    }
    if (layer->myPlane != nullptr && layer->myPlane->host != nullptr) {
        return layer->myPlane->host->getShowSprite()->getPosition();
    }
    return engine::Vec2();
}

// A timer node on the parent: after the seconds it runs the step and removes itself, also when
// the step has paused it. Returns the node.
template <typename Step>
engine::Node* runAfter(engine::Node* parent, float seconds, Step step) {
    engine::Node* timer = engine::Node::create();
    parent->addChild(timer);
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create([timer, step] {
                                                  const engine::RefPtr<engine::Node> held(timer);
                                                  step();
                                                  timer->removeFromParent();
                                              })));
    return timer;
}

}  // namespace battle_nodes
