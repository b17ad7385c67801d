/*
 * Checks that the test host replays an application with identical results, prints its node tree,
 * finds nodes by path and steps frames. DemoApplication builds a scene, layer, shade and label,
 * and runDemo drives them through time and one drag before returning the dump. A Host has to exist
 * before a test draws random numbers or uses the Director, because the expected values count from
 * the state it starts with.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/DumpFields.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Vec2;
using engine::testing::Host;

// A node that prints one field of its own into the dump.
class Labelled : public Node {
  public:
    static Labelled* create(const std::string& text) {
        auto* node = new Labelled(text);
        node->init();
        node->autorelease();
        return node;
    }
    void describeFields(engine::DumpFields& fields) const override {
        fields.add("text", "\"" + _text + "\"");
    }

  private:
    explicit Labelled(std::string text) : _text(std::move(text)) {}
    std::string _text;
};

// Builds a small screen whose layout depends on random draws, a timer and touches.
class DemoApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        scene->addChild(layer, 0, "hud");
        auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 190), 100, 50);
        shade->setTag(3);
        layer->addChild(shade, -1, 3);
        auto* label = Labelled::create("score");
        // x comes from std::rand, 0 to 99, and y from the engine's own generator, so equal dumps
        // need both generators to be seeded alike.
        label->setPosition(static_cast<float>(std::rand() % 100),
                           engine::Random::getInstance().nextFloat() * 10.0f);
        label->setRotation(12.345f);
        shade->addChild(label, 2, "label");
        // The lambda keeps a plain pointer to the label, which fits because the callback is
        // scheduled on that same label.
        label->schedule([label](float) { label->setPositionX(label->getPositionX() + 1.0f); },
                        0.25f, "drift");
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so that its moves reach onTouchMoved.
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        listener->onTouchMoved = [label](engine::Touch* touch, engine::Event*) {
            label->setPosition(label->getPosition() + touch->getDelta());
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, layer);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
};

// The drag from (10,10) to (13,6) adds (3,-4) to the label's position, on top of the timer's
// drift. The host is declared first, so the application is destroyed before it.
std::string runDemo() {
    Host host;
    DemoApplication app;
    host.launch(app);
    host.advance(1.0);
    host.touchDown(Vec2(10, 10));
    host.touchMove(Vec2(13, 6));
    host.touchUp();
    host.step(7);
    return host.dumpTree();
}

TEST(HostTest, SameInputsGiveTheSameDumpByteForByte) {
    const std::string first = runDemo();
    const std::string second = runDemo();
    EXPECT_EQ(first, second);
    // Rules out two dumps that match only because both are empty.
    EXPECT_NE(first.find("Labelled"), std::string::npos);
}

TEST(HostTest, DumpShowsTypesCommonFieldsAndTheSubclassHook) {
    Host host;
    DemoApplication app;
    host.launch(app);
    Node* label = host.find({"hud", 3, "label"});
    ASSERT_NE(label, nullptr);
    // Rounding cases: the float nearest 1.005 lies just below it and prints as 1.00, while -0.001
    // must print as 0.00 without a minus sign.
    label->setPosition(1.005f, -0.001f);
    label->setRotation(0);
    EXPECT_EQ(Host::describeNode(label),
              "(anonymous namespace)::Labelled name=\"label\" z=2 pos=(1.00,0.00) size=0.00x0.00 "
              "anchor=(0.00,0.00) text=\"score\"");
    const std::string dump = host.dumpTree();
    EXPECT_EQ(dump.substr(0, dump.find('\n')),
              "Scene z=0 pos=(0.00,0.00) size=480.00x854.00 anchor=(0.50,0.50) ignoreAnchor=true");
    // Indentation grows by two spaces a level, and the label sits three levels below the scene.
    EXPECT_NE(dump.find("\n      (anonymous namespace)::Labelled"), std::string::npos);
    EXPECT_NE(dump.find("  LayerColor tag=3 z=-1"), std::string::npos);
}

TEST(HostTest, FindFollowsTagsAndNamesThroughDirectChildren) {
    Host host;
    DemoApplication app;
    host.launch(app);
    EXPECT_NE(host.find({"hud"}), nullptr);
    // The label exists, but three levels down, so a one-step path misses it.
    EXPECT_EQ(host.find({"label"}), nullptr);
    EXPECT_EQ(host.find({"hud", 4}), nullptr);
    EXPECT_EQ(host.find({"hud", 3, "label", "deeper"}), nullptr);
    EXPECT_EQ(host.find({}), Director::getInstance()->getRunningScene());
}

TEST(HostTest, StepUntilStopsWhenThePredicateHolds) {
    Host host;
    DemoApplication app;
    host.launch(app);
    Node* label = host.find({"hud", 3, "label"});
    const float start = label->getPositionX();
    // The label gains 1 every 0.25 s, so a gain of 2 takes 0.5 s, or 30 frames of 1/60 s.
    EXPECT_TRUE(host.stepUntil([&] { return label->getPositionX() >= start + 2.0f; }, 100));
    EXPECT_EQ(host.getFrame(), 30u);
    // When the limit runs out the result is false, yet the five frames still count: 30 + 5 = 35.
    EXPECT_FALSE(host.stepUntil([] { return false; }, 5));
    EXPECT_EQ(host.getFrame(), 35u);
}

TEST(HostTest, ResetSeedsRandomnessAndStartsFromNothing) {
    Host host;
    const int firstRand = std::rand();
    const float firstRandom = engine::Random::getInstance().nextFloat();
    Director::getInstance()->runWithScene(engine::Scene::create());
    host.step(3);
    host.reset();
    EXPECT_EQ(std::rand(), firstRand);
    EXPECT_EQ(engine::Random::getInstance().nextFloat(), firstRandom);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(host.getFrame(), 0u);
}

}  // namespace
