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
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    Node* add(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    Host host;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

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

TEST_F(DispatchTest, RefusedBeganPassesTheTouchOn) {
    Node* back = add(scene, 0);
    Node* top = add(scene, 0);
    listen(back, "back", true, true);
    listen(top, "top", false, true);
    host.touchDown(Vec2(1, 1));
    host.touchUp();
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "back began", "back ended"}));
}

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

}  // namespace
