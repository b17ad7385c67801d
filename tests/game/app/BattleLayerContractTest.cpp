/*
 * Pins two promises of PlaneLayer: it cannot be created without a stage that has groups, and its
 * resume reaches children before their parent. The first test swaps the static stageData and looks
 * at what create returns. The second builds a small tree of nodes that write their label to a
 * shared list when resumed, then compares that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"

namespace {

// Records the order in which resume reaches the nodes.
class TracedNode : public engine::Node {
  public:
    // The node is autoreleased, so it must be added to a parent to stay alive. The trace is only
    // borrowed and has to outlive every resume of the node.
    static TracedNode* create(std::string label, std::vector<std::string>* trace) {
        auto* node = new TracedNode(std::move(label), trace);
        node->init();
        node->autorelease();
        return node;
    }
    void resume() override {
        trace_->push_back(label_);
        engine::Node::resume();
    }

  private:
    TracedNode(std::string label, std::vector<std::string>* trace)
        : label_(std::move(label)), trace_(trace) {}

    std::string label_;
    std::vector<std::string>* trace_;
};

using BattleLayerContractTest = ScreensFixture;

TEST_F(BattleLayerContractTest, CreationNeedsAStageWithGroups) {
    // No stage data has been set at this point, so creation fails whatever the stage number.
    EXPECT_EQ(PlaneLayer::create(1, 10.0f), nullptr);
    PlaneLayer::stageData = MyUtil::getStageListInfo("stage/stage03.json");
    // Stage data that was requested is not enough: this stage gives no battle either.
    EXPECT_EQ(PlaneLayer::create(3, 10.0f), nullptr);

    PlaneLayer::stageData = MyUtil::getStageListInfo("stage/stage01.json");
    PlaneLayer* battle = PlaneLayer::create(1, 250.0f);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getTag(), PlaneLayer::kBattleTag);
    EXPECT_EQ(battle->stageId, 1);
    EXPECT_FLOAT_EQ(battle->stagePower, 250.0f);
    EXPECT_FLOAT_EQ(battle->enemyAtkK, 1.0f);
    EXPECT_EQ(battle->rewardMultiplier, 1);
}

TEST_F(BattleLayerContractTest, ResumeReachesEverySubtreeBeforeItsNode) {
    std::vector<std::string> trace;
    TracedNode* root = TracedNode::create("root", &trace);
    TracedNode* a = TracedNode::create("a", &trace);
    TracedNode* b = TracedNode::create("b", &trace);
    a->addChild(TracedNode::create("a1", &trace));
    a->addChild(TracedNode::create("a2", &trace));
    root->addChild(a);
    root->addChild(b);
    scene->addChild(root);
    // Entering the scene resumes every node once.
    trace.clear();

    PlaneLayer::pause(root);
    // The casts give the list one element type. The nodes checked are the root, a child and a
    // grandchild (a2), so the pause must go all the way down.
    for (engine::Node* node : {static_cast<engine::Node*>(root), static_cast<engine::Node*>(a),
                               a->getChildren().at(1)}) {
        EXPECT_TRUE(node->isPaused());
    }
    PlaneLayer::resume(root);
    // Children come in the order they were added, each before its parent: a1 and a2, then a, then
    // the leaf b, and root last.
    EXPECT_EQ(trace, (std::vector<std::string>{"a1", "a2", "a", "b", "root"}));
    EXPECT_FALSE(root->isPaused());
    EXPECT_FALSE(a->getChildren().at(0)->isPaused());
}

}  // namespace
