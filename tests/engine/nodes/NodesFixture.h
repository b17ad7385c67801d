/*
 * Gives the node tests a common start: fixture files that can be found by relative name, two
 * loaded sprite sheets and a running scene to add nodes to. A derived fixture with its own SetUp
 * must call this one first.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

// A fresh engine with the fixture sheets loaded and an empty running scene.
class NodesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The search path has to come first, because the sheets below are named relative to it.
        engine::FileUtils::getInstance()->addSearchPath(FIXTURES_DIR);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/packed.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheets/modern.plist");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    engine::testing::Host host;
    engine::Scene* scene = nullptr;
};
