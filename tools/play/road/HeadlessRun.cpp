#include "HeadlessRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>
#include <vector>

#include "EndlessRoad.h"
#include "GuideRoadStep.h"
#include "HangarRoad.h"
#include "HeadlessWatcher.h"
#include "MapRoad.h"
#include "MenuRoad.h"
#include "PackCheck.h"
#include "RewardsRoad.h"
#include "RoadSteps.h"
#include "SaveChanges.h"
#include "SignInRoadStep.h"
#include "StageRoad.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/MissingAssets.h"
#include "engine/resources/SaveStore.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "game/app/GameApplication.h"
#include "game/app/LogoScene.h"
#include "game/app/UIScene.h"

namespace {

// The battle reseeds the game's random picks from the clock, so the host always fixes it: at the
// given time, or at the start of today (UTC) without one, moved on by the seed modulo an hour in
// seconds. A seed replays its battle, and another seed plays another one.
double startingClock(const HeadlessRun::Options& options) {
    constexpr double kDay = 86400;
    constexpr uint32_t kSeedSpan = 3600;
    const double base =
        options.fixedClock ? options.clockTime : std::floor(std::time(nullptr) / kDay) * kDay;
    const double latest = static_cast<double>(std::numeric_limits<int32_t>::max());
    return std::min(base + static_cast<double>(options.seed % kSeedSpan), latest);
}

engine::testing::Host::Options hostOptions(const HeadlessRun::Options& options) {
    engine::testing::Host::Options host;
    host.seed = options.seed;
    host.fixedClock = true;
    host.clockTime = startingClock(options);
    return host;
}

LogoScene* runningLogo() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* logo = dynamic_cast<LogoScene*>(child)) {
            return logo;
        }
    }
    return nullptr;
}

// The one scene when it is the running scene.
UIScene* runningUIScene() {
    UIScene* scene = UIScene::existingInstance();
    return scene != nullptr && engine::Director::getInstance()->getRunningScene() == scene
               ? scene
               : nullptr;
}

struct RoadName {
    HeadlessRun::Road road;
    const char* name;
};

const RoadName kRoadNames[] = {{HeadlessRun::Road::Stage, "stage"},
                               {HeadlessRun::Road::Endless, "endless"},
                               {HeadlessRun::Road::Rewards, "rewards"},
                               {HeadlessRun::Road::Hangar, "hangar"},
                               {HeadlessRun::Road::All, "all"}};

// The roads `all` plays, in this order, on one save. The hangar comes last: without the gold for
// plane 102 it leaves the carousel on that plane, whose start the start page refuses.
const HeadlessRun::Road kAllRoads[] = {HeadlessRun::Road::Stage, HeadlessRun::Road::Endless,
                                       HeadlessRun::Road::Rewards, HeadlessRun::Road::Hangar};

// Roads on which the pilot flies a battle.
bool pilotFlies(HeadlessRun::Road road) {
    return road == HeadlessRun::Road::Stage || road == HeadlessRun::Road::Endless ||
           road == HeadlessRun::Road::All;
}

class RoadPlay : public RoadSteps {
  public:
    explicit RoadPlay(const HeadlessRun::Options& options)
        : options(options),
          engineHost(hostOptions(options)),
          watcher(options.saveDir, options.onLine) {}

    HeadlessRun::Result run() {
        HeadlessRun::Result result;
        const bool played = play();
        if (!played && launched && !options.strictAssets) {
            nameDamagedPiece();
        }
        // The summary counts what reached the disk, and the folder is kept with all of it.
        engine::SaveStore::getInstance()->drain();
        watcher.finish();
        if (played && watcher.getSavesFailed() != 0) {
            const int failed = watcher.getSavesFailed();
            fail(std::to_string(failed) + (failed == 1 ? " save" : " saves") +
                 " failed, the first: " + watcher.getFirstFailure());
        }
        result.ok = failure.empty();
        result.message = failure;
        if (!result.ok) {
            watcher.note("failed: " + failure);
        }
        watcher.note(summary(played));
        result.log = watcher.getLines();
        return result;
    }

    bool stepUntil(const std::function<bool()>& done, const std::string& timeoutMessage,
                   const std::function<void()>& eachFrame = nullptr) override {
        while (!done()) {
            if (engineHost.getFrame() >= static_cast<uint64_t>(options.frameLimit)) {
                return fail(timeoutMessage + " within " + std::to_string(options.frameLimit) +
                            " frames");
            }
            if (eachFrame) {
                eachFrame();
            }
            engineHost.step(1);
            if (!observe()) {
                return false;
            }
        }
        return true;
    }

    void note(const std::string& text) override { watcher.note(text); }

    bool fail(const std::string& message) override {
        failure = message;
        return false;
    }

    engine::testing::Host& host() override { return engineHost; }

  private:
    std::string summary(bool played) const {
        // The clock asked for; without one, where the clock started.
        char clock[32];
        std::snprintf(clock, sizeof clock, "%.15g",
                      options.fixedClock ? options.clockTime : startingClock(options));
        std::string outcome =
            options.road == HeadlessRun::Road::TitleScreen && played ? "title screen" : "";
        for (const std::string& each : outcomes) {
            outcome += (outcome.empty() ? "" : " / ") + each;
        }
        if (!played && !roadFailed) {
            outcome += (outcome.empty() ? "" : " / ") + std::string("failed");
        }
        const std::string pilot = pilotFlies(options.road) || battleFlown
                                      ? std::string(", pilot ") + pilotName(options.pilot)
                                      : "";
        return "summary: road " + HeadlessRun::roadName(options.road) + pilot + ", seed " +
               std::to_string(options.seed) + ", clock " + clock + ", frames " +
               std::to_string(engineHost.getFrame()) + ", outcome " + outcome + ", gold " +
               std::to_string(watcher.getGoldAtStart()) + " -> " +
               std::to_string(watcher.getGold()) + ", saves " +
               std::to_string(watcher.getSavesWritten()) + " written, " +
               std::to_string(watcher.getSavesFailed()) + " failed";
    }

    bool play() {
        if (!playToTitleScreen()) {
            return false;
        }
        if (options.road == HeadlessRun::Road::TitleScreen) {
            return true;
        }
        if (options.road != HeadlessRun::Road::All) {
            return playRoad(options.road);
        }
        MenuRoad menus(*this);
        for (const HeadlessRun::Road road : kAllRoads) {
            if (!playRoad(road) || !menus.toTitleScreen() || !followGuides(firstStage())) {
                return false;
            }
        }
        note("all roads played, back on the title screen");
        return true;
    }

    // Plays one road from the title screen, then logs what it changed in the save and how it
    // ended (or that it failed), for the summary.
    bool playRoad(HeadlessRun::Road road) {
        const SaveChanges::Snapshot before = SaveChanges::take();
        const bool played = playFromTitleScreen(road);
        const std::string name = HeadlessRun::roadName(road);
        roadFailed = !played;
        note("save changes on the " + name +
             " road: " + SaveChanges::describe(before, SaveChanges::take()));
        // A battle's outcome stands alone when its road is the only one; the other roads' say
        // what was done on the road of their name.
        const bool flown = pilotFlies(road);
        const std::string outcome = !played                            ? "failed"
                                    : road == HeadlessRun::Road::Stage ? watcher.getBattleOutcome()
                                    : road == HeadlessRun::Road::Endless ? endlessOutcome
                                    : road == HeadlessRun::Road::Hangar  ? "visited"
                                                                         : "taken";
        const bool named = options.road == HeadlessRun::Road::All || !flown;
        outcomes.push_back(named ? name + " " + outcome : outcome);
        return played;
    }

    bool playFromTitleScreen(HeadlessRun::Road road) {
        MenuRoad menus(*this);
        switch (road) {
            case HeadlessRun::Road::Stage:
                // A new player's first stage is the guide's own step when it is the one asked.
                return SignInRoadStep::claimIfOpen(*this) &&
                       followGuides(options.stage == 1 ? std::function<bool()>() : firstStage()) &&
                       playStage(options.stage, options.pauseOnce);
            case HeadlessRun::Road::Endless: {
                if (!SignInRoadStep::claimIfOpen(*this) || !followGuides(firstStage()) ||
                    !menus.toChapterChooser() || !menus.backToTitleScreen() ||
                    !menus.intoEndlessRun()) {
                    return false;
                }
                EndlessRoad endless(*this, options.seed, options.pilot);
                const bool played = endless.play();
                endlessOutcome = endless.outcome();
                return played;
            }
            case HeadlessRun::Road::Rewards:
                // The sign-in button is under the guide's pointers until they are followed.
                return followGuides(firstStage()) && SignInRoadStep::signIn(*this) &&
                       RewardsRoad(*this).play();
            case HeadlessRun::Road::Hangar:
                return SignInRoadStep::claimIfOpen(*this) && followGuides(firstStage()) &&
                       HangarRoad(*this).play();
            case HeadlessRun::Road::TitleScreen:
            case HeadlessRun::Road::All:
                break;
        }
        return true;
    }

    // From the title screen through the chooser into the stage's battle, and back to its map.
    bool playStage(int stage, bool pauseOnce) {
        MenuRoad menus(*this);
        MapRoad map(*this);
        battleFlown = true;
        return menus.toChapterChooser() && map.startStage(stage) &&
               StageRoad(*this, stage, options.seed, pauseOnce, options.pilot).play() &&
               menus.backAtChapterChooser() && map.afterBattle(stage);
    }

    // The guide's first stage, flown by the road's pilot without a pause.
    std::function<bool()> firstStage() {
        return [this] { return playStage(1, false); };
    }

    bool followGuides(const std::function<bool()>& playFirstStage) {
        return GuideRoadStep::follow(*this, playFirstStage);
    }

    bool playToTitleScreen() {
        if (options.fixedClock && !HeadlessRun::clockInRange(options.clockTime)) {
            return fail("the clock is out of range: " + std::to_string(options.clockTime));
        }
        if (!prepareFolders()) {
            return false;
        }
        watcher.note("launch");
        launched = engineHost.launch(application);
        if (!launched) {
            return fail("the application did not finish launching");
        }
        watcher.watchGold();
        if (!observe() || !packWhole()) {
            return false;
        }
        if (runningLogo() == nullptr) {
            return fail("the logo scene is not running after launch");
        }
        if (!stepUntil([] { return runningLogo() != nullptr && runningLogo()->isReady(); },
                       "the logo intro did not finish")) {
            return false;
        }
        const engine::Vec2 centre = visibleCentre();
        watcher.note("tap at the centre of the screen");
        engineHost.tap(centre);
        if (!observe()) {
            return false;
        }
        if (!stepUntil(
                [] {
                    const UIScene* scene = runningUIScene();
                    return scene != nullptr && scene->getChildByTag(UIScene::kTitleTag);
                },
                "the title screen did not open")) {
            return false;
        }
        if (!stepUntil(
                [] {
                    const UIScene* scene = runningUIScene();
                    return scene != nullptr &&
                           scene->getChildByTag(UIScene::kLoadingTag) == nullptr;
                },
                "the start-up loading screen did not close")) {
            return false;
        }
        watcher.note("title screen open");
        return true;
    }

    // In strict mode, the pack the launch made ready is checked whole before the road.
    bool packWhole() {
        if (!options.strictAssets) {
            return true;
        }
        const std::string missing = PackCheck::firstMissing(options.stage);
        return missing.empty() || fail("damaged content pack: " + missing);
    }

    // A road that fails on damaged content names the damaged file, not only the screen that did
    // not open: the pack check, which strict mode runs before the road, runs once it has failed.
    void nameDamagedPiece() {
        const std::string damaged = PackCheck::firstMissing(options.stage);
        if (!damaged.empty()) {
            failure += " (damaged content pack: " + damaged + ")";
        }
    }

    bool prepareFolders() {
        std::error_code error;
        std::filesystem::create_directories(options.saveDir, error);
        if (!std::filesystem::is_directory(options.saveDir)) {
            return fail("the save folder cannot be made: " + options.saveDir);
        }
        if (!std::filesystem::is_directory(options.contentDir)) {
            return fail("the content pack is missing: " + options.contentDir);
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(options.contentDir);
        files->setWritablePath(options.saveDir);
        watcher.baseline();
        return true;
    }

    // Logs what changed; false when an asset went missing in strict mode.
    bool observe() {
        watcher.observe();
        const auto& missing = engineHost.getMissingAssets();
        if (!options.strictAssets || missing.empty()) {
            return true;
        }
        return fail("missing asset in strict mode: " + missing.front().name + " (asked by " +
                    missing.front().asker + ")");
    }

    static engine::Vec2 visibleCentre() {
        const engine::Director* director = engine::Director::getInstance();
        const engine::Size size = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        return engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2);
    }

    const HeadlessRun::Options& options;
    engine::testing::Host engineHost;
    GameApplication application;
    HeadlessWatcher watcher;
    std::string failure;
    // How each road played so far ended, for the summary.
    std::vector<std::string> outcomes;
    const char* endlessOutcome = "no result";
    // The last road played failed, and its outcome says so.
    bool roadFailed = false;
    // A stage was flown, if only as the guide's first stage on a road that flies none of its own.
    bool battleFlown = false;
    // The game is up, with the content pack it reads.
    bool launched = false;
};

}  // namespace

bool HeadlessRun::clockInRange(double seconds) {
    // Also false for NaN.
    return seconds >= 0.0 && seconds <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

std::string HeadlessRun::roadName(Road road) {
    for (const RoadName& entry : kRoadNames) {
        if (entry.road == road) {
            return entry.name;
        }
    }
    return "title screen";
}

bool HeadlessRun::roadByName(const std::string& name, Road& road) {
    for (const RoadName& entry : kRoadNames) {
        if (name == entry.name) {
            road = entry.road;
            return true;
        }
    }
    return false;
}

HeadlessRun::Result HeadlessRun::play(const Options& options) {
    // The game joins file names to its writable path and takes a relative path for one inside the
    // content: a relative save folder is the working folder's, made absolute before anything reads.
    Options played = options;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(options.saveDir, error);
    if (!error) {
        played.saveDir = absolute.string();
    }
    RoadPlay road(played);
    return road.run();
}
