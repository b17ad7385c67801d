/*
 * Frames are stepped by hand while a node with a running action is removed, paused or dropped, and
 * the tests check whether the action ends, waits or dies with it. The fixture puts one node in a
 * running scene, and the delayed call appends the frame number to a shared list, so an empty list
 * means the call never ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Director;
using engine::Node;
using engine::RefPtr;
using engine::Sequence;
using engine::Vec2;
using engine::testing::Host;

class NodeActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // A call half a second from now that records its frame.
    void runDelayedCall() {
        node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                             frames.push_back(
                                                 Director::getInstance()->getTotalFrames());
                                         })));
    }

    // Members are destroyed in reverse order, so the node's reference is given up while the host
    // still exists.
    Host host;
    engine::Scene* scene = nullptr;
    // This reference keeps the node alive between its removal from the scene and its return.
    RefPtr<Node> node;
    std::vector<uint64_t> frames;
};

TEST_F(NodeActionsTest, RemovalWithCleanupStopsAPendingCall) {
    runDelayedCall();
    host.step(10);
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    scene->addChild(node);
    host.step(60);
    EXPECT_TRUE(frames.empty());
}

// The half-second delay needs 30 frames in the scene. 10 pass before the removal, the 30 outside
// do not count, and 20 more after the return make frame 60.
TEST_F(NodeActionsTest, RemovalWithoutCleanupPausesUntilReAdded) {
    runDelayedCall();
    host.step(10);
    node->removeFromParentAndCleanup(false);
    host.step(30);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    host.step(30);
    EXPECT_EQ(frames, (std::vector<uint64_t>{60}));
}

TEST_F(NodeActionsTest, PausedNodeHoldsItsActionsAndResumes) {
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    host.step(30);
    node->pause();
    host.step(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->resume();
    host.step(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, NodeThatDiesWithARunningActionTakesItAlong) {
    runDelayedCall();
    node->removeFromParentAndCleanup(false);
    // This drops the last reference, since the scene gave up its own in the line before.
    node = nullptr;
    host.step(60);
    EXPECT_TRUE(frames.empty());
}

}  // namespace
