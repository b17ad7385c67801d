/*
 * Drives a Host frame by frame and checks what the director does with scenes, autoreleased nodes
 * and its frame count. Each test makes its own Host before it asks for the director, then gives
 * the director a scene or a view and compares the state before and after a step. What happens
 * inside a frame and what waits for its end are told apart by checking both before and after
 * host.step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

using engine::Director;
using engine::GLView;
using engine::Node;
using engine::ResolutionPolicy;
using engine::Scene;
using engine::Size;
using engine::testing::Host;

// Logs enter, exit, cleanup and death under its name.
class LoggingScene : public Scene {
  public:
    LoggingScene(std::vector<std::string>* log, std::string name)
        : _log(log), _name(std::move(name)) {}
    // The pool takes over the reference that new gives, so the caller owns nothing and the scene
    // dies at the frame's end unless something retained it.
    static LoggingScene* create(std::vector<std::string>* log, const std::string& name) {
        auto* scene = new LoggingScene(log, name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    ~LoggingScene() override { _log->push_back(_name + " dies"); }
    // The base class runs first, here and in onExit and cleanup, so a log entry means that its
    // part is already done.
    void onEnter() override {
        Scene::onEnter();
        _log->push_back(_name + " enters");
    }
    void onExit() override {
        Scene::onExit();
        _log->push_back(_name + " exits");
    }
    void cleanup() override {
        Scene::cleanup();
        _log->push_back(_name + " cleanup");
    }

  private:
    std::vector<std::string>* _log;
    std::string _name;
};

TEST(DirectorTest, FirstSceneEntersAtOnceAndReplacementWaitsForTheFrameEnd) {
    // Declared before the host, and so destroyed after it: a scene that dies with the host can
    // still write its last entry.
    std::vector<std::string> log;
    Host host;
    Director* director = Director::getInstance();
    director->runWithScene(LoggingScene::create(&log, "a"));
    EXPECT_EQ(log, (std::vector<std::string>{"a enters"}));

    Scene* b = LoggingScene::create(&log, "b");
    // The next call puts c in b's place before the frame ends. Since b never enters, its
    // zero-delay timer gets no call.
    director->replaceScene(b);
    director->replaceScene(LoggingScene::create(&log, "c"));
    b->scheduleOnce([&](float) { log.push_back("never"); }, 0.0f, "t");
    // The replacement is pending but a is still the running scene, even inside the timer call of
    // the coming frame.
    Node* timed = director->getRunningScene();
    timed->scheduleOnce(
        [&](float) { log.push_back(director->getRunningScene() == timed ? "a runs" : "?"); }, 0.0f,
        "t");
    EXPECT_EQ(log.size(), 1u);
    host.step(1);
    // The last replacement wins; the old scene exits and is cleaned up before the new one enters.
    // The pool, drained last, holds the only references left to a and b.
    EXPECT_EQ(log, (std::vector<std::string>{"a enters", "a runs", "a exits", "a cleanup",
                                             "c enters", "a dies", "b dies"}));
}

class Counted : public Node {
  public:
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }

  private:
    int* _destroyed;
};

TEST(DirectorTest, AutoreleasedNodeNobodyRetainedDiesOnceWhenTheFrameEnds) {
    Host host;
    int destroyed = 0;
    Director::getInstance()->runWithScene(Scene::create());
    (new Counted(&destroyed))->autorelease();
    // Two references at first, the pool's and then the scene's. The frame's end takes the pool's,
    // so removal from the parent drops the last one and destroys the node there and then.
    auto* kept = new Counted(&destroyed);
    kept->autorelease();
    Director::getInstance()->getRunningScene()->addChild(kept);
    EXPECT_EQ(destroyed, 0);
    host.step(1);
    EXPECT_EQ(destroyed, 1);
    host.step(1);
    EXPECT_EQ(destroyed, 1);
    kept->removeFromParent();
    EXPECT_EQ(destroyed, 2);
}

TEST(DirectorTest, StoppedAnimationRunsNoFrames) {
    Host host;
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    int calls = 0;
    director->getRunningScene()->schedule([&](float) { ++calls; }, "count");
    host.step(2);
    director->stopAnimation();
    // Stepping while stopped adds neither a frame nor a timer call, so the single step after the
    // restart is frame 3, not frame 8.
    host.step(5);
    EXPECT_EQ(director->getTotalFrames(), 2u);
    EXPECT_EQ(calls, 2);
    director->startAnimation();
    host.step(1);
    EXPECT_EQ(director->getTotalFrames(), 3u);
    EXPECT_EQ(calls, 3);
}

TEST(DirectorTest, VisibleSizeIsThePortraitDesignSize) {
    Host host;
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getVisibleSize(), Size(480, 854));
    GLView* view = GLView::create("view");
    // The frame is 1.5 times the design width but only about 1.499 times its height. With
    // EXACT_FIT the whole design area stays visible regardless, with its origin at zero.
    view->setFrameSize(720, 1280);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(480, 854, ResolutionPolicy::EXACT_FIT);
    EXPECT_EQ(director->getVisibleSize(), Size(480, 854));
    EXPECT_EQ(director->getWinSize(), Size(480, 854));
    EXPECT_EQ(director->getVisibleOrigin(), engine::Vec2::ZERO);
    EXPECT_EQ(engine::Layer::create()->getContentSize(), Size(480, 854));
}

// Stops and restarts frames through the base class, as a game's application does.
class PlainApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->runWithScene(Scene::create());
        return true;
    }
};

TEST(ApplicationTest, BackgroundStopsFramesAndForegroundRestartsThem) {
    Host host;
    PlainApplication app;
    ASSERT_TRUE(host.launch(app));
    int calls = 0;
    // A one-second timer needs 60 frames. It gets 30 before the background and 30 after it; the
    // ten seconds between count for nothing.
    Director::getInstance()->getRunningScene()->schedule([&](float) { ++calls; }, 1.0f, "tick");
    host.advance(0.5);
    host.enterBackground();
    host.advance(10.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(host.getFrame(), 30u);
    host.enterForeground();
    host.advance(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host.getFrame(), 60u);
}

}  // namespace
