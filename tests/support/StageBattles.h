#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/app/AudioUtil.h"
#include "game/app/StageLoading.h"
#include "game/app/UIScene.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"
#include "game/data/PassProperty.h"

// Stages of the shipped pack played as a player plays them, for the benchmarks and the release
// tests that count the heap.
namespace stage_battles {

// The fighter uses each of its ready slot skills every ten seconds, with uses enough for a few
// battles.
constexpr int kSkillTapFrames = 600;
constexpr int kSkillUsesGiven = 50;
constexpr int kFirstSkill = 100;
constexpr int kLastSkill = 104;
// Frames the battle loading screen may take to bring the battle in.
constexpr int kLoadingFrames = 600;

// The shipped content, scrambled as built, with a fresh save folder of its own, as a player past
// the first battle's tutorial (whose prompts would pause the battle layer).
class Session {
  public:
    Session() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cannot make a temporary folder for the saves: %s\n",
                         pattern.c_str());
            std::exit(1);
        }
        saves = pattern;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(std::string(CONTENT_DIR) + "/");
        files->setSearchPaths({"json"});
        files->setWritablePath(saves + "/");
        MyUtil::isEncoding = true;
        engine::SettingsStore::getInstance()->setBoolForKey("isXinShou2", false);
    }

    ~Session() {
        MyUtil::isEncoding = false;
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

  private:
    std::string saves;
};

// The shipped content in a save folder of its own, with the one scene running and one stage's
// battle brought in by the battle loading screen.
class StageBattles {
  public:
    StageBattles() {
        engine::Director::getInstance()->runWithScene(UIScene::getInstance());
        // The shared sheets and armatures that the launch's loading screen brings in.
        UIScene::getInstance()->loadGlobalResource();
        // Sound effects on, as a fresh install starts.
        AudioUtil::setEffectState(true);
    }

    ~StageBattles() { endBattle(); }

    // The stage's battle after its sortie; null when it did not start.
    PlaneLayer* start(int stage) {
        load(stage);
        if (!host.stepUntil(started, kLoadingFrames)) {
            return nullptr;
        }
        return battle();
    }

    // Opens the battle loading screen of the stage, which brings the battle in over the frames
    // that follow, as the stage map's start button does.
    void load(int stage) {
        const PassProperty* record = MyUtil::getPassPropertyById(stage);
        UIScene::getInstance()->addChild(
            StageLoading::createWithParam(stage, record != nullptr ? record->combat : 0,
                                          StageLoading::kStageMode),
            50, UIScene::kLoadingTag);
    }

    // The battle is in and its sortie over.
    static bool started() { return battle() != nullptr && battle()->battleStarted; }

    // The battle and its dialogs leave; as the battle's own end does, the pools go with it.
    void endBattle() {
        if (PlaneLayer* layer = battle()) {
            layer->removeFromParent();
            host.step(1);
        }
        Global::getInstance()->clearBullets();
        Global::getInstance()->clearWarBuffer();
    }

    static PlaneLayer* battle() {
        return dynamic_cast<PlaneLayer*>(
            UIScene::getInstance()->getChildByTag(UIScene::kBattleTag));
    }

    engine::testing::Host host;

  private:
    Session session;
};

// The stages the pack ships: those of its stage table whose script holds a battle, in id order.
// Reads the pack in a session of its own.
inline std::vector<int> shippedStages() {
    const Session session;
    std::vector<int> stages;
    for (const auto& [id, record] : *MyUtil::getPassPropertyInfo()) {
        char script[32];
        std::snprintf(script, sizeof script, "stage/stage%02d.json", id);
        const std::unique_ptr<StageList> groups = MyUtil::getStageListInfo(script);
        if (record != nullptr && groups != nullptr && !groups->empty()) {
            stages.push_back(id);
        }
    }
    return stages;
}

// Uses of every slot skill, as bought in the shop.
inline void giveSkillUses() {
    for (int sid = kFirstSkill; sid <= kLastSkill; ++sid) {
        MyUtil::subActivateSkillNum(sid, -kSkillUsesGiven);
    }
}

// A tap on each slot that holds a skill (a locked one would offer its pack) and is not running.
inline void useReadySkills(PlaneLayer* battle) {
    for (int slot = 0; slot < static_cast<int>(battle->skillSlotIds.size()); ++slot) {
        if (battle->skillSlotIds[slot] > 0 && !battle->slotActive[slot]) {
            battle->openCurrentSkill(slot);
        }
    }
}

// Keeps the fighter out of harm for the whole run.
inline void untouchable(PlaneLayer* battle) {
    if (battle->myPlane != nullptr) {
        battle->myPlane->hitInvulnerable = true;
    }
}

// One frame of play, counted from the start of the battle's play: the fighter out of harm, using
// its skills every ten seconds.
inline void playFrame(StageBattles& battles, PlaneLayer* battle, int frame) {
    untouchable(battle);
    if (frame % kSkillTapFrames == kSkillTapFrames - 1) {
        useReadySkills(battle);
    }
    battles.host.step(1);
}

}  // namespace stage_battles
