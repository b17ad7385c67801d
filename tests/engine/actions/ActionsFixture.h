#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

// A fresh engine with a running scene and one running node to act on.
class ActionsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }

    uint64_t frame() const { return host.getFrame(); }

    // A call-back that notes the frame it fires in.
    engine::CallFunc* noteFrame() {
        return engine::CallFunc::create([this] { firedFrames.push_back(frame()); });
    }

    engine::testing::Host host;
    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
    std::vector<uint64_t> firedFrames;
};
