/*
 * Simulates touches and key releases through a host and checks which listeners hear them, and in
 * what order. The tests build nodes under a scene that SetUp has already made current, attach
 * listeners whose callbacks record what they hear, then send input and compare the record with an
 * exact sequence. What a began callback returns decides whether its listener claims the touch and
 * so hears the later phases. The shared log grows until a test clears it, so a check on later
 * phases alone has to drop the began entries first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

using engine::Director;
using engine::Event;
using engine::EventKeyboard;
using engine::EventListenerKeyboard;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Scene;
using engine::Touch;
using engine::Vec2;
using engine::testing::Host;

class DispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }

    engine::EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A listener on the node that logs every phase under the name and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims,
                                       bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name is copied into each closure because the callbacks run long after the argument
        // is gone. With a false return the listener logs began and hears no more of that touch.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            log.push_back(name + " cancelled");
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The parent keeps the node; the pointer returned is only borrowed. Among siblings with the
    // same z the one added later is drawn later, so it is asked first when a touch comes down.
    Node* add(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    Host host;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

// Drawing goes behind, parent, front, later: a child with a negative z comes before its parent.
// Dispatch walks that backwards. No listener claims here, so the touch runs through the whole
// order.
TEST_F(DispatchTest, ReverseDrawOrderPutsBehindChildrenAfterTheirParent) {
    Node* parent = add(scene, 0);
    Node* behind = add(parent, -1);
    Node* front = add(parent, 1);
    Node* later = add(scene, 0);
    listen(parent, "parent", false, false);
    listen(behind, "behind", false, false);
    listen(front, "front", false, false);
    listen(later, "later", false, false);
    host.touchDown(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"later began", "front began", "parent began",
                                             "behind began"}));
}

// Both nodes have z 0, so top, added second, is asked first. Its claim swallows the touch, so back
// gets no began, and without a claim it gets no moved or ended either.
TEST_F(DispatchTest, SwallowingClaimStopsTheDispatch) {
    Node* back = add(scene, 0);
    Node* top = add(scene, 0);
    listen(back, "back", true, false);
    listen(top, "top", true, true);
    host.touchDown(Vec2(1, 1));
    host.touchMove(Vec2(2, 2));
    host.touchUp();
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top moved", "top ended"}));
}

// Swallowing depends on the claim: top is set to swallow but returns false, so the touch goes on
// to back, which alone hears the end.
TEST_F(DispatchTest, RefusedBeganPassesTheTouchOn) {
    Node* back = add(scene, 0);
    Node* top = add(scene, 0);
    listen(back, "back", true, true);
    listen(top, "top", false, true);
    host.touchDown(Vec2(1, 1));
    host.touchUp();
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "back began", "back ended"}));
}

// A claim without swallowing lets the listener further down claim too, and ended goes out in the
// same order as began.
TEST_F(DispatchTest, TwoNonSwallowingClaimantsBothGetEndedChildFirst) {
    Node* parent = add(scene, 0);
    Node* child = add(parent, 0);
    listen(parent, "parent", true, false);
    listen(child, "child", true, false);
    host.touchDown(Vec2(1, 1));
    log.clear();
    host.touchUp();
    EXPECT_EQ(log, (std::vector<std::string>{"child ended", "parent ended"}));
}

// None of the three listeners swallows, so their silence can't come from another one taking the
// touch: if paused or detached were asked, the log would show it.
TEST_F(DispatchTest, PausedOrDetachedNodeGetsNothing) {
    Node* paused = add(scene, 0);
    listen(paused, "paused", true, false);
    paused->pause();
    engine::RefPtr<Node> detached(Node::create());
    listen(detached, "detached", true, false);
    Node* live = add(scene, -1);
    listen(live, "live", true, false);
    host.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"live began", "live ended"}));
}

TEST_F(DispatchTest, ListenerRemovedInsideItsOwnCallbackIsSafe) {
    Node* node = add(scene, 0);
    Node* below = add(scene, -1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("self began");
        // The listener leaves while its own callback is still running. The true returned
        // afterwards earns it no ended, the node below still gets this tap, and the second tap
        // finds only below.
        dispatcher()->removeEventListener(listener);
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    listen(below, "below", true, false);
    host.tap(Vec2(1, 1));
    host.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"self began", "below began", "below ended",
                                             "below began", "below ended"}));
}

TEST_F(DispatchTest, NodeRemovingItsParentInsideItsCallbackIsSafe) {
    Node* parent = add(scene, 0);
    Node* child = add(parent, 0);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // Takes out the parent and, with it, the node whose callback this is. Leaving the scene
        // would not cut the link between the two, so the child's parent reads as null only because
        // the parent was destroyed. The child is read after that and has to live on until then.
        child->getParent()->removeFromParent();
        log.push_back(child->getParent() == nullptr ? "detached" : "?");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    // After a frame the tree holds the only references, so the parent dies in the callback.
    host.step(1);
    host.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"detached"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(DispatchTest, ListenerAddedDuringADispatchMissesThatEvent) {
    Node* node = add(scene, 0);
    Node* below = add(scene, -1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // The empty log marks the first tap, so the second listener is added once. It misses the
        // ended of that tap as well as the began, because it was never asked and so has no claim.
        if (log.empty()) {
            listen(below, "new", true, false);
        }
        log.push_back("first");
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    host.tap(Vec2(1, 1));
    host.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "new began", "new ended"}));
}

TEST_F(DispatchTest, FixedPrioritiesFrameTheSceneGraph) {
    Node* node = add(scene, 0);
    listen(node, "graph", false, false);
    // Registered out of order, so the result has to come from sorting. Lower values go first,
    // negative ones before the scene graph listeners and positive ones after: -7, -3, graph, 5.
    for (int priority : {5, -3, -7}) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, priority](Touch*, Event*) {
            log.push_back("fixed " + std::to_string(priority));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    }
    host.touchDown(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"fixed -7", "fixed -3", "graph began", "fixed 5"}));
}

TEST_F(DispatchTest, TouchKnowsWhereItStartedAndWhereItWasLast) {
    Node* node = add(scene, 0);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        // Each move overwrites the list, so the check sees the last one: now at (20, 20), before
        // that at (15, 12), started at (10, 10), with a delta of (20 - 15, 20 - 12) = (5, 8).
        seen = {touch->getLocation(), touch->getPreviousLocation(), touch->getStartLocation(),
                touch->getDelta()};
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    host.touchDown(Vec2(10, 10), 3);
    host.touchMove(Vec2(15, 12), 3);
    host.touchMove(Vec2(20, 20), 3);
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(20, 20), Vec2(15, 12), Vec2(10, 10), Vec2(5, 8)}));
    EXPECT_EQ(host.getTouch(3)->getID(), 3);
}

TEST_F(DispatchTest, BackKeyReachesEveryKeyListener) {
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACKSPACE), 7);
    Node* first = add(scene, 0);
    Node* second = add(scene, 0);
    int index = 0;
    // The order is that of touches: second was added later and is asked first, and the fixed
    // priority 1 comes after the scene graph.
    for (Node* node : {first, second}) {
        auto* listener = EventListenerKeyboard::create();
        const std::string name = "listener " + std::to_string(index++);
        listener->onKeyReleased = [this, name](EventKeyboard::KeyCode code, Event*) {
            log.push_back(name + " got " + std::to_string(static_cast<int>(code)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    auto* fixed = EventListenerKeyboard::create();
    fixed->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { log.push_back("fixed"); };
    dispatcher()->addEventListenerWithFixedPriority(fixed, 1);
    host.keyRelease(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(log, (std::vector<std::string>{"listener 1 got 6", "listener 0 got 6", "fixed"}));
}

// What changes between began and the rest of the touch: none of it may keep a claimant from
// hearing the touch go on.
enum class AfterBegan { Nothing, FrontStartsSwallowing, SwallowingClaimantRaised, FrontPaused };

// One change and the log expected after it. The entries in rest are written for a touch that is
// released; the test turns them into the cancelled form itself.
struct ClaimCase {
    const char* name;
    AfterBegan change;
    std::vector<std::string> rest;
};

void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class ClaimantsTest : public DispatchTest, public ::testing::WithParamInterface<ClaimCase> {};

// Each case is played twice with the same listeners, first ending in a release, then in a cancel.
// Front is added second and asked first; it doesn't swallow at began, so back can claim as well.
TEST_P(ClaimantsTest, MovedEndedAndCancelledReachEveryClaimant) {
    const ClaimCase& c = GetParam();
    Node* back = add(scene, 0);
    Node* front = add(scene, 0);
    EventListenerTouchOneByOne* frontListener = listen(front, "front", true, false);
    listen(back, "back", true, true);
    for (const bool cancel : {false, true}) {
        log.clear();
        host.touchDown(Vec2(1, 1));
        ASSERT_EQ(log, (std::vector<std::string>{"front began", "back began"}));
        if (c.change == AfterBegan::FrontStartsSwallowing) {
            frontListener->setSwallowTouches(true);
        } else if (c.change == AfterBegan::SwallowingClaimantRaised) {
            // This lifts back over front, so the later phases arrive in the new order, while
            // back's swallowing still stops nothing. In the second round both nodes are at z 1,
            // and back wins the tie because it took that value last.
            back->setLocalZOrder(1);
        } else if (c.change == AfterBegan::FrontPaused) {
            front->pause();
        }
        log.clear();
        host.touchMove(Vec2(2, 2));
        if (cancel) {
            host.touchCancel();
        } else {
            host.touchUp();
        }
        std::vector<std::string> expected = c.rest;
        if (cancel) {
            for (std::string& entry : expected) {
                const std::size_t ended = entry.find("ended");
                if (ended != std::string::npos) {
                    // The 5 is the length of the word ended: "front ended" becomes "front
                    // cancelled", and moved entries pass through unchanged.
                    entry.replace(ended, 5, "cancelled");
                }
            }
        }
        EXPECT_EQ(log, expected) << (cancel ? "cancelled" : "ended");
        // Put things back for the second touch.
        frontListener->setSwallowTouches(false);
        back->setLocalZOrder(0);
        // Equal z values would leave the order to whichever was set last, so front is lifted above
        // back to be asked first in the next round.
        front->setLocalZOrder(1);
        front->resume();
    }
    // No claim may outlast its touch, even in the paused case where front never hears the end.
    EXPECT_FALSE(frontListener->hasClaimed(host.getTouch(0)));
}

// The lambda turns each case name into part of the test name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, ClaimantsTest,
    ::testing::Values(
        ClaimCase{"Nothing",
                  AfterBegan::Nothing,
                  {"front moved", "back moved", "front ended", "back ended"}},
        ClaimCase{"FrontStartsSwallowing",
                  AfterBegan::FrontStartsSwallowing,
                  {"front moved", "back moved", "front ended", "back ended"}},
        ClaimCase{"SwallowingClaimantRaised",
                  AfterBegan::SwallowingClaimantRaised,
                  {"back moved", "front moved", "back ended", "front ended"}},
        // A paused claimant hears nothing, and the touch still reaches the one behind it.
        ClaimCase{"FrontPaused", AfterBegan::FrontPaused, {"back moved", "back ended"}}),
    [](const ::testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

// The order is worked out once and kept; each kind of change must still be seen by the next touch.
TEST_F(DispatchTest, NextTouchSeesTheTreeAsItIsNow) {
    Node* a = add(scene, 0);
    Node* b = add(scene, 0);
    // Has no listener of its own; it is there so that c can change place through its parent's z.
    Node* holder = add(scene, -1);
    Node* c = add(holder, 0);
    listen(a, "a", false, false);
    listen(b, "b", false, false);
    EventListenerTouchOneByOne* cListener = listen(c, "c", false, false);
    // Refused touches log only began, so one tap gives one entry per listener, and cutting at the
    // space turns "b began" into "b".
    auto beganOrder = [&] {
        log.clear();
        host.tap(Vec2(1, 1));
        std::vector<std::string> names;
        for (const std::string& entry : log) {
            names.push_back(entry.substr(0, entry.find(' ')));
        }
        return names;
    };
    EXPECT_EQ(beganOrder(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(beganOrder(), (std::vector<std::string>{"b", "a", "c"}));
    a->setLocalZOrder(2);
    EXPECT_EQ(beganOrder(), (std::vector<std::string>{"a", "b", "c"}));
    holder->setLocalZOrder(3);
    EXPECT_EQ(beganOrder(), (std::vector<std::string>{"c", "a", "b"}));
    // Moved under another parent, behind it.
    engine::RefPtr<Node> keep(c);
    // The extra reference keeps c alive while it has no parent. Its listener comes along without
    // being registered again.
    holder->removeChild(c, false);
    b->addChild(c, -1);
    EXPECT_EQ(beganOrder(), (std::vector<std::string>{"a", "b", "c"}));
    Node* d = add(c, 0);
    listen(d, "d", false, false);
    EXPECT_EQ(beganOrder(), (std::vector<std::string>{"a", "b", "d", "c"}));
    dispatcher()->removeEventListener(cListener);
    // b takes c and d out with it, so a is the only one left to ask.
    b->removeFromParent();
    EXPECT_EQ(beganOrder(), (std::vector<std::string>{"a"}));
    Scene* next = Scene::create();
    listen(add(next, 0), "next", false, false);
    Director::getInstance()->replaceScene(next);
    host.step(1);
    EXPECT_EQ(beganOrder(), (std::vector<std::string>{"next"}));
}

// Listeners leave the dispatcher in any order; those left keep their registration order among
// equals.
TEST_F(DispatchTest, RemovingListenersInAnyOrderKeepsTheOrderOfTheRest) {
    Node* node = add(scene, 0);
    std::vector<EventListenerTouchOneByOne*> onNode;
    std::vector<EventListenerTouchOneByOne*> fixed;
    for (int i = 0; i < 6; ++i) {
        onNode.push_back(listen(node, "node " + std::to_string(i), false, false));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, i](Touch*, Event*) {
            log.push_back("fixed " + std::to_string(i));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, 1);
        fixed.push_back(listener);
    }
    // Takes one from the middle, the first and the last, leaving 1, 2 and 3. Of the fixed ones, 1
    // and 3 go and 0, 2, 4 and 5 stay: seven in all.
    for (int i : {4, 0, 5}) {
        dispatcher()->removeEventListener(onNode[static_cast<std::size_t>(i)]);
    }
    for (int i : {1, 3}) {
        dispatcher()->removeEventListener(fixed[static_cast<std::size_t>(i)]);
    }
    host.touchDown(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"node 1 began", "node 2 began", "node 3 began",
                                             "fixed 0", "fixed 2", "fixed 4", "fixed 5"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 7u);
    node->removeFromParent();
    // Once the frame has released the node, its 3 listeners are gone and the 4 fixed ones, tied to
    // no node, remain.
    host.step(1);
    EXPECT_EQ(dispatcher()->getListenerCount(), 4u);
}

}  // namespace
