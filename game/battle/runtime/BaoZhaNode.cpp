#include "BaoZhaNode.h"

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
