#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/services/SettingsStore.h"
#include "game/battle/PlaneRows.h"
#include "game/battle/enemies/EnemyFixture.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BattleFixture.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/GPlane.h"
#include "game/data/PassInfo.h"
#include "game/data/StageModel.h"
#include "game/data/Track.h"

// A battle layer playing a script written in the test, with enemy planes, tracks and a fleet of
// our own written straight into the tables. The layer's own timers and timed sequences are
// stopped once it is built, whatever its start sets going; a test runs the spawning and group
// timers itself (`runTimers`) or calls the operations directly.
class ScriptFixture : public BattleFixture {
  protected:
    static constexpr int kSpritePlane = 9100;
    // An armature enemy of kind 2: its intro "in_1", "in_2", then "fly".
    static constexpr int kIntroPlane = 9101;
    // An armature boss of kind 3, which takes its track at once.
    static constexpr int kBossPlane = 9102;
    static constexpr int kSecondBossPlane = 9103;
    // An armature boss of kind 4, which plays its intro before it takes its track.
    static constexpr int kIntroBossPlane = 9104;
    // Point 0 only: down 100 in 1 s.
    static constexpr int kStraightTrack = 9200;
    // Point 0, then three middle points of 1 s each.
    static constexpr int kLoopTrack = 9201;
    static constexpr int kFleet = 9300;
    static constexpr float kTick = 0.5f;

    using Entries = std::vector<std::unique_ptr<PassInfo>>;
    using Groups = std::vector<std::unique_ptr<StageModel>>;

    void SetUp() override {
        BattleFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "script-XXXXXX").string();
        saves = mkdtemp(pattern.data());
        engine::FileUtils::getInstance()->setWritablePath(saves.string() + "/");
        for (const char* frame : {"boss_hp0.png", "boss_hp1.png", "boss_hp2.png", "boss_hp3.png",
                                  "enemy_hp0.png", "enemy_hp1.png"}) {
            addFrame(frame, 400, 16);
        }
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        for (const char* file :
             {"ui/wareff/war_eff_a", "ui/wareff/war_eff_c", "ui/warning_boss", "ui/prop_1"}) {
            armatures->addArmatureFileInfo(std::string(PLAIN_CONTENT_DIR) + "/animation/" + file +
                                           ".ExportJson");
        }
        armatures->addArmatureFileInfo(std::string(FIXTURES_DIR) + "/scene/intro_t.ExportJson");
        for (const char* name : {"fighter1_1", "wingman1_1"}) {
            armatures->addArmatureFileInfo(std::string("animation/fighter/") + name +
                                           ".ExportJson");
        }
        MyUtil::getPlaneListInfo();
        addPlaneRow(kSpritePlane, "ghost_t", 1, "normal", ".png");
        addPlaneRow(kIntroPlane, "intro_t", 2, "scene", ".ExportJson");
        addPlaneRow(kBossPlane, "intro_t", 3, "scene", ".ExportJson");
        addPlaneRow(kSecondBossPlane, "intro_t", 3, "scene", ".ExportJson");
        addPlaneRow(kIntroBossPlane, "intro_t", 4, "scene", ".ExportJson");
        MyUtil::getTrackListInfo();
        addTrack(kStraightTrack, {{0, -100, 1, 0, 0}});
        addTrack(kLoopTrack,
                 {{0, -100, 1, 0, 0}, {50, 0, 1, 0, 0}, {-100, 0, 1, 0, 0}, {50, 0, 1, 0, 0}});
        MyUtil::getFleetListInfo();
        auto* fleet = new PassInfoList();
        fleet->push_back(entry(0));
        fleet->push_back(entry(1));
        delete (*MyUtil::fleetList)[kFleet];
        (*MyUtil::fleetList)[kFleet] = fleet;
        EnemyPlane::isLauchEnemyBullet = true;
        std::srand(7);
    }

    void TearDown() override {
        if (layer != nullptr) {
            layer->removeFromParent();
            layer = nullptr;
        }
        host.step();
        PlaneLayer::stageData.reset();
        PlaneLayer::openTalk = false;
        EnemyPlane::isLauchEnemyBullet = true;
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    }

  public:
    struct Leg {
        float x, y, seconds, angle, pause;
    };

    // An entry of the wave list starting `startTime` seconds after the list starts, at (240,
    // 700), leaving for (240, -100) in 1 s once its track's middle is done.
    static std::unique_ptr<PassInfo> entry(float startTime, int pid = kSpritePlane,
                                           int track = kStraightTrack, int repeat = 0,
                                           float hp = 10, int bars = 0) {
        auto info = std::make_unique<PassInfo>();
        info->pid = pid;
        info->trackId = track;
        info->trackRepeat = repeat;
        info->hp = hp;
        info->hpBars = bars;
        info->startX = 240;
        info->startY = 700;
        info->startTime = startTime;
        info->exitX = 240;
        info->exitY = -100;
        info->exitTime = 1;
        info->bLoop = 1;
        info->waveBarrages = std::make_shared<const std::vector<std::vector<int>>>();
        info->waveDelays = std::make_shared<const std::vector<std::vector<float>>>();
        info->waveAttacks = std::make_shared<const std::vector<std::vector<float>>>();
        info->anins = std::make_shared<const std::vector<std::string>>();
        info->Anin2 = "-1";
        return info;
    }

    static Entries entries(std::vector<float> startTimes) {
        Entries list;
        for (float time : startTimes) {
            list.push_back(entry(time));
        }
        return list;
    }

    // A group of the kind; a boss kind gets level 5 and the name "Warden".
    static std::unique_ptr<StageModel> group(int kind, Entries wave, int dType = 2,
                                             float delay = 0) {
        auto model = std::make_unique<StageModel>();
        model->kind = kind;
        model->dType = dType;
        model->delay = delay;
        model->fleetDelay = -1;
        model->gmInterval = -1;
        model->gmIds = std::make_unique<std::vector<int>>();
        model->fleetIds = std::make_unique<std::vector<int>>();
        if (kind != 0) {
            model->bossLevel = 5;
            model->bossText = "Warden";
        }
        model->entries = std::make_unique<PassInfoList>(std::move(wave));
        return model;
    }

    template <typename... Group>
    static Groups script(Group... groups) {
        Groups list;
        (list.push_back(std::move(groups)), ...);
        return list;
    }

    // The layer on the scene playing the groups, past its sortie: groups may advance and
    // enemies spawn. Nothing runs until the test steps or ticks.
    void play(Groups groups, int stageId = 1) {
        PlaneLayer::stageData = std::make_unique<StageList>(std::move(groups));
        // Not the first battle: no tutorial holds the script back.
        engine::SettingsStore::getInstance()->setBoolForKey("isXinShou2", false);
        layer = PlaneLayer::create(stageId, 0);
        ASSERT_NE(layer, nullptr);
        // The tests fill the pools themselves: the battle's own pre-fill goes.
        pools->clearBullets();
        pools->clearWarBuffer();
        scene->addChild(layer);
        quiet();
        layer->groupIndex = -1;
        layer->battleFrozen = false;
        layer->battleStarted = true;
        layer->scrollSpeed = 100;
        placePlane();
    }

    // Stops what the layer's start set going: its timers, and the timer nodes of its timed
    // sequences.
    void quiet() {
        layer->unscheduleAllCallbacks();
        const engine::Node::Children children = layer->getChildren();
        for (engine::Node* child : children) {
            if (typeid(*child) == typeid(engine::Node) && child->getNumberOfRunningActions() > 0) {
                child->removeFromParent();
            }
        }
    }

    // The spawning and group timers as the battle starts them, in that order.
    void runTimers() {
        layer->schedule(schedule_selector(PlaneLayer::addEnemyPlane), kTick);
        layer->schedule(schedule_selector(PlaneLayer::updateStageGroup), kTick);
    }

    // Steps the engine by whole half-second ticks.
    void ticks(int count) { host.step(30 * count); }

    // The fighter of its own pieces, its body at (240, 150), not firing.
    void placePlane() {
        MyPlane* plane =
            MyPlane::createEquipmentWithFids({100, 200, 300, 400}, engine::Vec2(240, 150), true, 1);
        ASSERT_NE(plane, nullptr);
        if (layer->myPlane != nullptr) {
            layer->myPlane->removeFromParent();
        }
        layer->addChild(plane);
        layer->myPlane = plane;
    }

    // Enemies of the live list.
    std::size_t alive() const { return pools->enemyPlanes.size(); }

    // A boss made ahead, as the start of a boss stage makes them.
    BossPlane* preCreateBoss(int planeId) {
        BossPlane* boss = BossPlane::createBossWithType(0, MyUtil::getPlaneById(planeId), layer, 0);
        layer->bosses.pushBack(boss);
        return boss;
    }

    // A track of the legs; y as the engine counts it (up is positive).
    static void addTrack(int id, const std::vector<Leg>& legs) {
        Track track;
        track.trackid = id;
        track.points = std::make_unique<std::vector<engine::Vec2>>();
        track.times = std::make_unique<std::vector<float>>();
        track.angles = std::make_unique<std::vector<float>>();
        track.waits = std::make_unique<std::vector<float>>();
        for (const Leg& leg : legs) {
            track.points->emplace_back(leg.x, leg.y);
            track.times->push_back(leg.seconds);
            track.angles->push_back(leg.angle);
            track.waits->push_back(leg.pause);
        }
        (*MyUtil::trackList)[id] = std::move(track);
    }

  protected:
    std::filesystem::path saves;
    PlaneLayer* layer = nullptr;
};
