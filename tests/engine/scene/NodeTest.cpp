/*
 * Small node trees are built by hand and checked for child order, lookups, coordinate conversion,
 * enter and exit, displayed colour and what remains after a node dies. The fixture runs an empty
 * scene, and a test attaches its nodes to it where running state, frames or input matter; pure
 * ordering and geometry checks work on detached nodes. A test that takes a node out and uses it
 * afterwards must hold its own reference through retain() and give it back with release().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using engine::Vec3;
using engine::testing::Host;

class NodeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }

    // Being declared before the scene pointer, the host is constructed first, and it exists before
    // SetUp() asks the director to run a scene.
    Host host;
    Scene* scene = nullptr;
};

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// The names come out in the order the parent stores its children. Nothing is sorted here, so a
// wrong order in the parent shows up directly.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

TEST_F(NodeTest, ChildrenStaySortedByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    // Lower z comes first: b at -1, d at 0, then a and c at 1 in the order they were added.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    // A reordered child goes after the siblings of its new z.
    parent->getChildByName("a")->setLocalZOrder(1);
    // The z of a was already 1, yet setting the same value moves it behind c. The call counts as a
    // new arrival and is not skipped for an unchanged value.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    parent->getChildByName("c")->setLocalZOrder(-2);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"c", "b", "d", "a"}));
}

// Removals by name and through the child itself are mixed with a change of z and a late addition,
// because the sorted order has to hold after such a mixture and not just after plain additions.
TEST_F(NodeTest, RemovingChildrenInAnyOrderKeepsTheOrderOfTheRest) {
    Node* parent = Node::create();
    scene->addChild(parent);
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    const int zs[] = {0, 2, -1, 0, 2, 1, -1, 0, 0, 2};
    for (int i = 0; i < 10; ++i) {
        parent->addChild(named(names[i]), zs[i]);
    }
    // By z the groups are c g (-1), a d h i (0), f (1) and b e j (2), with arrival order kept
    // inside a group.
    ASSERT_EQ(childNames(parent),
              (std::vector<std::string>{"c", "g", "a", "d", "h", "i", "f", "b", "e", "j"}));
    parent->removeChildByName("c");
    parent->removeChildByName("j");
    parent->removeChildByName("h");
    parent->getChildByName("a")->removeFromParent();
    // Lowering f from 1 to 0 puts it behind i, the last child with z 0. Its place in the list
    // looks unchanged, but it now belongs to the z 0 group.
    parent->getChildByName("f")->setLocalZOrder(0);
    parent->removeChildByName("g");
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "i", "f", "b", "e"}));
    parent->removeChildByName("d");
    parent->addChild(named("k"), 0);
    // k arrives with z 0 and lands after f, which shows that f's new z took effect. Had f kept z
    // 1, k would stand before it.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"i", "f", "k", "b", "e"}));
}

TEST_F(NodeTest, LookupsSeeDirectChildrenOnlyAndGiveTheFirstMatch) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* grandchild = Node::create();
    // The third argument is the tag. Both children share tag 7, so insertion order decides which
    // one a lookup finds.
    parent->addChild(first, 0, 7);
    parent->addChild(second, 0, 7);
    first->addChild(grandchild, 0, 9);
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    // Just the first match goes, which leaves the second child to answer for the same tag.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), second);
}

// Three additions are refused without changing a tree: a child that already has a parent, a null
// pointer and a node added to itself. The first leaves the child with its old parent instead of
// moving it.
TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    b->addChild(nullptr);
    a->addChild(a);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

// One placement of a 40 by 20 node and the box it should cover in its parent. Rotations are in
// degrees, and a positive one turns clockwise.
struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Vec2 scale;
    float rotation;
    Vec2 rotationSkew;
    Vec3 rotation3D;
    Rect expected;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoundingBoxTest : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, IsTheTransformedContentRectInParentSpace) {
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scale.x, c.scale.y);
    node->setRotation(c.rotation);
    // The skew and 3D setters run just for cases that ask for them, so the other cases test
    // setRotation() on its own.
    if (c.rotationSkew != Vec2::ZERO) {
        node->setRotationSkewX(c.rotationSkew.x);
        node->setRotationSkewY(c.rotationSkew.y);
    }
    if (c.rotation3D != Vec3()) {
        node->setRotation3D(c.rotation3D);
    }
    const Rect box = node->getBoundingBox();
    // Corner and size are compared with a tolerance, since sines and cosines of a quarter or half
    // turn leave small rounding errors.
    EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3);
    EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

// The anchor point lands on the position, and scale and rotation work around it. For
// ScaledAboutAnchor the size becomes 80 by 10, so half of it is taken from (100, 100) and the
// corner is (60, 95). For QuarterTurnAboutCorner the point (40, 0) turns to (0, -40) and (0, 20)
// to (20, 0), which gives a 20 by 40 box from (0, -40). The three mirror cases reach the same box,
// 100 - 40 = 60, by different setters.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(BoxCase{"Plain", Vec2(10, 5), Vec2(0, 0), Vec2(1, 1), 0, Vec2(), Vec3(),
                              Rect(10, 5, 40, 20)},
                      BoxCase{"CentreAnchor", Vec2(100, 100), Vec2(0.5f, 0.5f), Vec2(1, 1), 0,
                              Vec2(), Vec3(), Rect(80, 90, 40, 20)},
                      BoxCase{"ScaledAboutAnchor", Vec2(100, 100), Vec2(0.5f, 0.5f), Vec2(2, 0.5f),
                              0, Vec2(), Vec3(), Rect(60, 95, 80, 10)},
                      BoxCase{"QuarterTurn", Vec2(100, 100), Vec2(0.5f, 0.5f), Vec2(1, 1), 90,
                              Vec2(), Vec3(), Rect(90, 80, 20, 40)},
                      BoxCase{"QuarterTurnAboutCorner", Vec2(0, 0), Vec2(0, 0), Vec2(1, 1), 90,
                              Vec2(), Vec3(), Rect(0, -40, 20, 40)},
                      BoxCase{"NegativeScaleMirrors", Vec2(100, 100), Vec2(0, 0), Vec2(-1, 1), 0,
                              Vec2(), Vec3(), Rect(60, 100, 40, 20)},
                      BoxCase{"SkewY180Mirrors", Vec2(100, 100), Vec2(0, 0), Vec2(1, 1), 0,
                              Vec2(0, 180), Vec3(), Rect(60, 100, 40, 20)},
                      BoxCase{"YTurn180Mirrors", Vec2(100, 100), Vec2(0, 0), Vec2(1, 1), 0, Vec2(),
                              Vec3(0, 180, 0), Rect(60, 100, 40, 20)}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// The node has no parent, so world space is its own transform. A clockwise turn by 30 degrees
// leans the up vector to the right, to (sin 30, cos 30) = (0.5, 0.866).
TEST_F(NodeTest, HeadingOfARotationIsClockwise) {
    Node* node = Node::create();
    node->setRotation(30);
    const Vec2 up = node->convertToWorldSpace(Vec2(0, 1));
    EXPECT_NEAR(up.x, 0.5f, 1e-5);
    EXPECT_NEAR(up.y, 0.8660254f, 1e-5);
}

TEST_F(NodeTest, WorldConversionsFollowTheParentChain) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    // With a 10 by 10 size the anchor is the local point (5, 5), which the AR conversions take as
    // their origin. The plain conversions count from the content corner instead.
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setRotation(90);
    parent->addChild(child);
    scene->addChild(parent);

    // The child's centre sits at its position in the parent: (10, 0) -> world (120, 200).
    const Vec2 centre = child->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 200, 1e-4);
    // Its local +x points down the screen after the clockwise quarter turn, doubled by the parent.
    const Vec2 right = child->convertToWorldSpaceAR(Vec2(1, 0));
    // Local (1, 0) turns to (0, -1), the parent's scale makes it (0, -2), and added to the centre
    // (120, 200) it gives (120, 198).
    EXPECT_NEAR(right.x, 120, 1e-4);
    EXPECT_NEAR(right.y, 198, 1e-4);
    // The inverse has to undo the steps in reverse order, so the same world point leads back to
    // (1, 0).
    const Vec2 back = child->convertToNodeSpaceAR(Vec2(120, 198));
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // For the parent alone the way back is (120 - 100) / 2 = 10 and (200 - 200) / 2 = 0.
    const Vec2 inParent = parent->convertToNodeSpace(Vec2(120, 200));
    EXPECT_NEAR(inParent.x, 10, 1e-4);
    EXPECT_NEAR(inParent.y, 0, 1e-4);
}

TEST_F(NodeTest, IgnoredAnchorPutsTheContentCornerAtThePosition) {
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(30, 40);
    // If a centred anchor counted, the corner would lie half of 480 by 854 away from the position,
    // at (-210, -387).
    const Rect box = layer->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 30);
    EXPECT_FLOAT_EQ(box.getMinY(), 40);
    EXPECT_EQ(layer->getContentSize(), Size(480, 854));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
}

// A subtree attached to a running scene starts running as a whole, and the flag goes again when
// its root leaves. A child under a detached parent does not run.
TEST_F(NodeTest, EnterAndExitRecurseAndSetTheRunningFlag) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    // Removal drops the scene's reference, so this one carries the parent over until it has been
    // added again.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    parent->release();
    EXPECT_TRUE(child->isRunning());
}

TEST_F(NodeTest, CascadedOpacityAndColourMultiplyDown) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // The displayed value is 128 * 128 / 255 = 64.25, cut to 64, while the child's own opacity
    // stays at 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    // Switching the cascade off restores the child's own value at once, without another call to
    // setOpacity().
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 128));
    child->setColor(engine::Color3B(255, 255, 255));
    // White is neutral in the product, so the child shows the parent's colour. It is set after the
    // parent's, so the child's setter must take the parent's colour into account too.
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
}

// The alpha of the four-part colour becomes the opacity and the rest becomes the colour. Without a
// size the layer covers 480 by 854.
TEST_F(NodeTest, LayerColorTakesItsOpacityFromTheColour) {
    auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 190));
    EXPECT_EQ(shade->getOpacity(), 190);
    EXPECT_EQ(shade->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(shade->getContentSize(), Size(480, 854));
    auto* sized = engine::LayerColor::create(engine::Color4B(1, 2, 3, 4), 10, 20);
    EXPECT_EQ(sized->getContentSize(), Size(10, 20));
}

// Calls back into its removal from a callback of the parent's exit: the tree stays sound.
class SelfRemover : public Node {
  public:
    static SelfRemover* create() {
        auto* node = new SelfRemover();
        node->init();
        node->autorelease();
        return node;
    }
    // The base call comes first, so the node has finished its own exit when it leaves the parent's
    // child list. Nothing may follow the removal, as it can drop the last reference to this node.
    void onExit() override {
        Node::onExit();
        removeFromParent();
    }
};

TEST_F(NodeTest, ChildLeavingDuringItsParentsExitIsSafe) {
    Node* parent = Node::create();
    parent->addChild(SelfRemover::create());
    parent->addChild(Node::create());
    scene->addChild(parent);
    // Both children have z 0, so the plain one, added second, is at index 1. It follows the
    // self-removing child, which makes it the one a loop over a shrinking list would skip.
    Node* stays = parent->getChildren().at(1);
    parent->retain();
    parent->removeFromParent();
    EXPECT_FALSE(stays->isRunning());
    // The remover is gone and its sibling is still attached, though no longer running.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->release();
    host.step(1);
}

// Counts its destructions through a pointer, so the counter must outlive the node. It is built
// with new and never autoreleased, which lets a test fix the exact moment of its death.
class Counted : public Node {
  public:
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }

  private:
    int* _destroyed;
};

TEST_F(NodeTest, DeadNodeLeavesNoTimerOrListenerBehind) {
    int destroyed = 0;
    auto* node = new Counted(&destroyed);
    scene->addChild(node);
    // The reference from new is given back here, which leaves the scene as the owner.
    node->release();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "tick");
    node->scheduleUpdate();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The count is raised before the comparison, so the handler returns true and would claim the
    // touch.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++calls > 0; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          node);
    // A node dropped without clean-up still takes its timers and listeners with it.
    node->retain();
    // Clean-up is skipped, and the extra reference delays the death to the release() below. The
    // destructor is then what has to unregister the two timers and the listener.
    node->removeFromParentAndCleanup(false);
    node->release();
    EXPECT_EQ(destroyed, 1);
    // The node is already destroyed, so a leftover timer would fire in these frames and a leftover
    // listener on the tap, and both would raise the count.
    host.step(2);
    host.tap(Vec2(1, 1));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->getListenerCount(), 0u);
}

}  // namespace
