#include "PlaneLayer.h"

std::unique_ptr<StageList> PlaneLayer::stageData;

namespace {

template <typename Apply>
void depthFirst(engine::Node* node, const Apply& apply) {
    // A held copy: a paused or resumed callback may change the list while it is walked.
    const engine::RefVector<engine::Node> children = node->getChildren();
    for (engine::Node* child : children) {
        depthFirst(child, apply);
    }
    apply(node);
}

}  // namespace

PlaneLayer* PlaneLayer::create(int stageId, float stagePower) {
    auto* layer = new PlaneLayer();
    if (!layer->init(stageId, stagePower)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaneLayer::init(int id, float power) {
    if (!engine::Layer::init()) {
        return false;
    }
    // The battle reads the script's last group at start; a script without groups is no stage.
    if (stageData == nullptr || stageData->empty()) {
        return false;
    }
    stageId = id;
    stagePower = power;
    enemyAtkK = 1.0f;
    rewardMultiplier = 1;
    setTag(kBattleTag);
    return true;
}

void PlaneLayer::pause(engine::Node* node) {
    if (node != nullptr) {
        depthFirst(node, [](engine::Node* each) { each->pause(); });
    }
}

void PlaneLayer::resume(engine::Node* node) {
    if (node != nullptr) {
        depthFirst(node, [](engine::Node* each) { each->resume(); });
    }
}

PlaneLayer::~PlaneLayer() {
    stageData.reset();
}
