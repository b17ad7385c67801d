/*
 * Prepares the engine for dialog tests: it points file lookup at the test content, registers
 * picture frames by name, loads two animation files and runs an empty scene. Derived fixtures must
 * call this SetUp before their own work, because the scene pointer is null until then and dialogs
 * look up their pictures by the names registered here. Tests then add nodes to the scene, drive
 * them through the host and read the sounds from the audio log.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Rect.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"
#include "engine/testing/Host.h"
#include "game/app/AudioUtil.h"
#include "game/data/MyUtil.h"
#include "support/AudioLog.h"

// A fresh engine on the plain content pack, with made-up frames of known sizes for every picture
// the dialogs, the banner and the widgets use, and an empty running scene.
class DialogsFixture : public ::testing::Test {
  protected:
    struct FrameSize {
        const char* name;
        float width;
        float height;
    };

    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(PLAIN_CONTENT_DIR);
        files->setSearchPaths({"json"});
        // This flag and the next are static, so a value left by an earlier test in the same
        // process would otherwise carry over. Sound effects have to be on for tests that compare
        // the played list.
        MyUtil::isEncoding = false;
        AudioUtil::effect = true;
        addFrames(
            {{"mui100_4.png", 440, 40},   {"mui100_2.png", 460, 30},   {"mui100_2_4.png", 460, 30},
             {"mui100_3.png", 460, 20},   {"mui100_1.png", 200, 40},   {"mui100_txt12.png", 80, 20},
             {"close1_1.png", 40, 40},    {"close1_2.png", 40, 40},    {"mui_bnt1_5.png", 160, 50},
             {"mui_bnt1_6.png", 160, 50}, {"mui_txt30_1.png", 60, 20}, {"mui_txt30_2.png", 60, 20},
             {"mui_bnt3_5.png", 120, 50}, {"mui_bnt3_6.png", 120, 50}, {"mui_bnt4_3.png", 120, 50},
             {"mui_bnt4_4.png", 120, 50}, {"mui_txt40_1.png", 60, 20}, {"mui_txt40_2.png", 60, 20},
             {"wui_txt2_3.png", 60, 20},  {"wui_txt2_4.png", 60, 20},  {"mui_txt3_1.png", 60, 20},
             {"mui_txt3_2.png", 60, 20},  {"mui_txt4_3.png", 60, 20},  {"mui_txt4_4.png", 60, 20},
             {"lbxz_1.png", 60, 30},      {"lbxz_2.png", 60, 30},      {"mui_line1.png", 400, 4},
             {"qg_bg2.png", 300, 60},     {"stars_cj1.png", 20, 20},   {"prop_zs1_1.png", 30, 30},
             {"prop_zs2_1.png", 30, 30},  {"prop_zs3_1.png", 30, 30},  {"icon_a.png", 50, 50},
             {"icon_b.png", 64, 64},      {"badge.png", 40, 16}});
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        armatures->addArmatureFileInfo("animation/ui/uieff/guide.ExportJson");
        armatures->addArmatureFileInfo("animation/ui/prop_1.ExportJson");
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        host.step();
    }

    // The frames have no texture, only a rectangle, so layout and hit areas can be tested without
    // image files. A picture newly used by a dialog needs an entry in the list passed from SetUp,
    // with the size its expected positions assume.
    static void addFrames(std::initializer_list<FrameSize> frames) {
        for (const FrameSize& frame : frames) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(
                    nullptr, engine::Rect(0, 0, frame.width, frame.height)),
                frame.name);
        }
    }

    engine::Size visibleSize() const { return engine::Director::getInstance()->getVisibleSize(); }

    static std::vector<std::string> playedEffects() { return AudioLog::playedEffects(); }

    engine::testing::Host host;
    // A plain pointer that the fixture does not release; it is set in SetUp.
    engine::Scene* scene = nullptr;
};
