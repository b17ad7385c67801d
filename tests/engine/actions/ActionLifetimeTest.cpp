/*
 * Checks when actions run, wait, restart and end as their node is paused, removed, added again or
 * destroyed. The usual probe is noteFrame() from the fixture, an action that appends the current
 * frame number to firedFrames; frames count from 1 at the first host.step(), and sixty make a
 * second. A test therefore proves a pause by a late number and a cancellation by an empty list.
 * Tests that take the node out of the scene and use it afterwards hold a RefPtr to it, because the
 * scene's own reference goes with the removal.
 */
#include <functional>
#include <utility>
#include <vector>

#include "ActionsFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

using ActionLifetimeTest = ActionsFixture;

// The call fires in the frame that completes the delay: 0.5 s puts it in the 30th frame that the
// sequence gets, 0.1 s in the 6th.
Sequence* delayedCall(float delay, FiniteTimeAction* call) {
    return Sequence::create(DelayTime::create(delay), call, nullptr);
}

// The action is registered at once, but its time stands still until the node is in the running
// scene: 40 frames waiting plus 30 running give frame 70.
TEST_F(ActionLifetimeTest, ANodeOutsideTheSceneWaitsUntilItEnters) {
    RefPtr<Node> outside = Node::create();
    outside->runAction(delayedCall(0.5f, noteFrame()));
    EXPECT_EQ(outside->getNumberOfRunningActions(), 1u);
    host.step(40);
    EXPECT_TRUE(firedFrames.empty());

    scene->addChild(outside);
    host.step(30);
    EXPECT_EQ(firedFrames, std::vector<uint64_t>{70});
}

// The delay keeps the 10 frames it had before the pause and needs 20 more: 10 + 100 + 20 = 130.
TEST_F(ActionLifetimeTest, APausedNodeHoldsItsActionsAndGoesOnWhenResumed) {
    node->runAction(delayedCall(0.5f, noteFrame()));
    host.step(10);
    node->pause();
    host.step(100);
    EXPECT_TRUE(firedFrames.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->resume();
    host.step(20);
    EXPECT_EQ(firedFrames, std::vector<uint64_t>{130});
}

// The pause belongs to the node, so it also holds actions added later. The call is instant and
// fires in the first frame after resuming, the 6th.
TEST_F(ActionLifetimeTest, AnActionRunOnAPausedNodeWaitsToo) {
    node->pause();
    node->runAction(noteFrame());
    host.step(5);
    EXPECT_TRUE(firedFrames.empty());
    node->resume();
    host.step(1);
    EXPECT_EQ(firedFrames, std::vector<uint64_t>{6});
}

// Cleanup reaches the children too. Adding the node back and waiting 60 frames, twice the delay,
// shows that the calls were dropped and not merely held.
TEST_F(ActionLifetimeTest, RemovalWithCleanupCancelsAPendingCall) {
    RefPtr<Node> keep = node;
    node->runAction(delayedCall(0.5f, noteFrame()));
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(delayedCall(0.5f, noteFrame()));
    host.step(10);

    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    scene->addChild(node);
    host.step(60);
    EXPECT_TRUE(firedFrames.empty());
}

// Without cleanup the sequence stays registered and keeps its progress: 10 frames before the
// removal, 60 outside and 20 after the return make frame 90.
TEST_F(ActionLifetimeTest, RemovalWithoutCleanupOnlyPausesUntilAddedAgain) {
    RefPtr<Node> keep = node;
    node->runAction(delayedCall(0.5f, noteFrame()));
    host.step(10);
    node->removeFromParentAndCleanup(false);
    host.step(60);
    EXPECT_TRUE(firedFrames.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    host.step(20);
    EXPECT_EQ(firedFrames, std::vector<uint64_t>{90});
}

// The removal cleans up the node while its own sequence is in the middle of a step. The rest of
// the sequence must be dropped at once, or noteFrame() would still fire in frame 1.
TEST_F(ActionLifetimeTest, ACallBackMayRemoveItsOwnNode) {
    node->runAction(Sequence::create(CallFunc::create([this] { node->removeFromParent(); }),
                                     noteFrame(), nullptr));
    host.step(3);
    EXPECT_TRUE(firedFrames.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Here the running action belongs to the child, and the cleanup comes from above. The parent's own
// call, due in frame 6, must be gone as well.
TEST_F(ActionLifetimeTest, ACallBackMayRemoveTheParentOfItsNode) {
    Node* parent = node;
    Node* child = Node::create();
    parent->addChild(child);
    child->runAction(CallFunc::create([parent] { parent->removeFromParent(); }));
    parent->runAction(delayedCall(0.1f, noteFrame()));
    host.step(10);
    EXPECT_TRUE(firedFrames.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// RemoveSelf cleans up by default, so the step behind it, which would run in the same frame, does
// not happen.
TEST_F(ActionLifetimeTest, RemoveSelfEndsTheSequenceThatRanIt) {
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), noteFrame(), nullptr));
    host.step(10);
    EXPECT_TRUE(firedFrames.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionLifetimeTest, RemoveSelfWithoutCleanupLeavesTheRestPaused) {
    RefPtr<Node> keep = node;
    // Passing false removes the node without cleanup, so the sequence is paused between its steps
    // and goes on when the node returns.
    node->runAction(
        Sequence::create(RemoveSelf::create(false), delayedCall(0.1f, noteFrame()), nullptr));
    host.step(20);
    EXPECT_TRUE(firedFrames.empty());
    scene->addChild(node);
    host.step(6);
    // The delay got frame 1 (the removal used no time) and then frames 21 to 25.
    EXPECT_EQ(firedFrames, std::vector<uint64_t>{25});
}

// A tag need not be unique. Lookup gives the action that was run first, and stopActionByTag()
// takes off one action per call, so the second action with tag 7 is found afterwards.
TEST_F(ActionLifetimeTest, TagsFindAndStopActions) {
    Action* first = node->runAction(RepeatForever::create(DelayTime::create(1.0f)));
    first->setTag(7);
    Action* second = node->runAction(RepeatForever::create(DelayTime::create(1.0f)));
    second->setTag(7);
    node->runAction(delayedCall(0.1f, noteFrame()))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), first);
    EXPECT_EQ(node->getActionByTag(99), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);

    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), second);
    node->stopActionByTag(8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    host.step(10);
    EXPECT_TRUE(firedFrames.empty());

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

// The second sequence has no delay and is due in this very frame, after the first. Stopping
// everything from the first one's call must cancel it before its turn, along with the rest of the
// first.
TEST_F(ActionLifetimeTest, StoppingFromInsideACallBackIsSafe) {
    node->runAction(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }),
                                     noteFrame(), nullptr));
    node->runAction(delayedCall(0.0f, noteFrame()));
    host.step(3);
    EXPECT_TRUE(firedFrames.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetimeTest, RerunningAStoredActionRestartsIt) {
    RefPtr<Action> stored = MoveBy::create(1.0f, Vec2(60, 0));
    node->runAction(stored);
    host.step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);

    // The same object is not added twice, so the count stays 1. The move starts over from x = 30
    // with its full 60, ending at 90; the half still open is dropped.
    node->runAction(stored);  // while it runs: from scratch, from here
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    host.step(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 90.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(stored);  // after it finished
    host.step(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 150.0f);
}

// Running the sequence again from inside itself abandons the rest of the current round, and the
// new round waits for the next frame. Rounds 1 and 2 therefore note just their first step; round 3
// does not rerun and reaches the last step too, giving 1, 2, 3, 3.
TEST_F(ActionLifetimeTest, ASequenceThatRerunsItselfStartsOverNextFrame) {
    RefPtr<Action> loop;
    int runs = 0;
    // The callback takes loop by reference because loop is still empty when the lambda is made; a
    // copy would stay null.
    loop = Sequence::create(noteFrame(), CallFunc::create([this, &loop, &runs] {
                                if (++runs < 3) {
                                    node->runAction(loop);
                                }
                            }),
                            noteFrame(), nullptr);
    node->runAction(loop);
    host.step(5);
    EXPECT_EQ(firedFrames, (std::vector<uint64_t>{1, 2, 3, 3}));
}

// An action has one target at a time, so running it on another node takes it off the first. It
// starts afresh there and needs the full 30 frames.
TEST_F(ActionLifetimeTest, AStoredActionMovesToTheNodeThatRunsItLast) {
    Node* other = Node::create();
    scene->addChild(other);
    RefPtr<Action> stored = MoveTo::create(0.5f, Vec2(100, 100));
    node->runAction(stored);
    host.step(10);
    other->runAction(stored);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    host.step(30);
    EXPECT_EQ(other->getPosition(), Vec2(100, 100));
}

// The copy is made 20 frames into the original but begins at zero: the original fires at frame 30,
// the copy at 20 + 30 = 50.
TEST_F(ActionLifetimeTest, CloneRunsOnItsOwn) {
    Sequence* original = delayedCall(0.5f, noteFrame());
    node->runAction(original);
    host.step(20);
    Node* other = Node::create();
    scene->addChild(other);
    Action* copy = other->runAction(original->clone());
    EXPECT_NE(copy, original);
    host.step(40);
    EXPECT_EQ(firedFrames, (std::vector<uint64_t>{30, 50}));
}

TEST_F(ActionLifetimeTest, ActionsLiveWhileTheyRunAndDieWhenDone) {
    struct Probe : public DelayTime {
        explicit Probe(bool* alive) : _alive(alive) {
            initWithDuration(0.1f);
            *_alive = true;
        }
        ~Probe() override { *_alive = false; }
        bool* _alive;
    };
    bool alive = false;
    auto* probe = new Probe(&alive);
    node->runAction(probe);
    // Gives up the test's own reference, so the running action is kept alive by the node's actions
    // alone. It must still exist after 5 of its 6 frames and be destroyed in the 6th.
    probe->release();
    host.step(5);
    EXPECT_TRUE(alive);
    host.step(1);
    EXPECT_FALSE(alive);
}

TEST_F(ActionLifetimeTest, ANodeThatDiesTakesItsActionsAlong) {
    ActionManager* manager = Director::getInstance()->getActionManager();
    RefPtr<Node> doomed = Node::create();
    doomed->runAction(RepeatForever::create(DelayTime::create(1.0f)));
    doomed->runAction(delayedCall(0.1f, noteFrame()));
    // Kept as a key for asking the manager; it is not dereferenced once the node is gone.
    const Node* address = doomed.get();
    // Running actions must not keep their target alive, or the endless one would hold this node
    // for good.
    doomed = nullptr;
    host.step(10);  // the frame's pool drops the last reference
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(address), 0u);
    EXPECT_TRUE(firedFrames.empty());
}

}  // namespace

namespace {

// A game-like action that does something to its target when it stops.
class OnStop : public ActionInterval {
  public:
    static OnStop* create(std::function<void(Node*)> onStop) {
        auto* action = new OnStop();
        // Ten seconds is far longer than the test runs, so stop() comes from an explicit stop and
        // not from the action ending.
        action->initWithDuration(10.0f);
        action->_onStop = std::move(onStop);
        action->autorelease();
        return action;
    }
    OnStop* clone() const override { return create(_onStop); }
    void update(float) override {}
    // The target is saved first because the base class's stop() lets go of it. The callback comes
    // last, when this action is already counted and stopped, so it can change the target's actions
    // freely.
    void stop() override {
        Node* target = _target;
        ++stops;
        ActionInterval::stop();
        _onStop(target);
    }

    int stops = 0;

  private:
    std::function<void(Node*)> _onStop;
};

// Stopping all of a target's actions stops each of them once, also one that another's stop takes
// off first; an action that a stop runs on the same target is new and keeps running.
TEST_F(ActionLifetimeTest, StoppingAllStopsEachOnceAndKeepsWhatTheStopsRun) {
    // Declared ahead of first, whose callback refers to it; it is filled in before any stop can
    // run that callback.
    RefPtr<OnStop> second;
    RefPtr<OnStop> first(OnStop::create([&second, this](Node* target) {
        target->stopAction(second.get());
        target->runAction(noteFrame());
    }));
    second = OnStop::create([](Node*) {});
    RefPtr<OnStop> third(OnStop::create([](Node*) {}));
    node->runAction(first.get());
    node->runAction(second.get());
    node->runAction(third.get());
    host.step(1);
    node->stopAllActions();
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(second->stops, 1);
    EXPECT_EQ(third->stops, 1);
    // What is left is the noteFrame() that first's callback ran during the stopping. It fires in
    // the next frame, the 2nd.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    host.step(1);
    EXPECT_EQ(firedFrames, (std::vector<uint64_t>{2}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
