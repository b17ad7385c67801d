#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlaneEventDelegate.h"
#include "StoryLayer.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

struct ResultRecorder : PlaneEventDelegate {
    void onResultValue(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

class StoryLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        host.step();
    }

    static StoryModel line(int pos, const std::string& msg) {
        StoryModel model;
        model.pos = pos;
        model.msg = msg;
        return model;
    }

    engine::testing::Host host;
    engine::Scene* scene = nullptr;
    ResultRecorder owner;
};

// Each three-byte character takes 0.05 s, a whole line stays 2 s, the panels leave in 0.2 s.
TEST_F(StoryLayerTest, TypesEachLineThenReportsTheEndOnceAndLeaves) {
    StoryLayer* story = StoryLayer::create({line(1, "abcdef"), line(2, "ghi")}, &owner);
    ASSERT_NE(story, nullptr);
    const engine::RefPtr<StoryLayer> held(story);
    scene->addChild(story);
    host.step(1);
    EXPECT_EQ(story->text->getString(), "abc");
    EXPECT_EQ(story->typeState, 1);
    host.step(4);
    EXPECT_EQ(story->text->getString(), "abcdef");
    EXPECT_EQ(story->typeState, 1);
    host.step(2);
    EXPECT_EQ(story->typeState, 2) << "shown whole 0.1 s after it started";
    host.step(123);
    EXPECT_EQ(story->text->getString(), "ghi");
    EXPECT_EQ(story->lineIndex, 2u);
    host.step(125);
    EXPECT_TRUE(owner.codes.empty());
    EXPECT_EQ(story->getParent(), scene);
    host.step(10);
    EXPECT_EQ(owner.codes, std::vector<int>{555});
    EXPECT_EQ(story->getParent(), nullptr);
    host.step(60);
    EXPECT_EQ(owner.codes.size(), 1u);
}

TEST_F(StoryLayerTest, NoLinesEndsAtOnce) {
    StoryLayer* story = StoryLayer::create({}, &owner);
    ASSERT_NE(story, nullptr);
    scene->addChild(story);
    host.step(14);
    EXPECT_EQ(owner.codes, std::vector<int>{555});
}

}  // namespace
