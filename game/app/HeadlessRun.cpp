/*
 * Plays one scripted run of the game and reports how it went. A Road owns the host, the
 * application and the watcher; its play() goes through launch, the logo, a tap and two waits, and
 * stops at the first step that returns false. Such a step has already left its reason in
 * `failure`, which run() copies into the Result together with the watcher's log. The watcher is
 * asked to look after launch, after the tap and after each frame stepped, so changes are logged at
 * the frame where they show up.
 */
#include "HeadlessRun.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>

#include "GameApplication.h"
#include "HeadlessWatcher.h"
#include "LogoScene.h"
#include "UIScene.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/MissingAssets.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"

namespace {

engine::testing::Host::Options hostOptions(const HeadlessRun::Options& options) {
    engine::testing::Host::Options host;
    host.seed = options.seed;
    host.fixedClock = options.fixedClock;
    host.clockTime = options.clockTime;
    return host;
}

// Looks through the direct children of the running scene, because the logo is a layer inside that
// scene and not the scene itself. Null when no scene runs or none of its children is the logo.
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

// Keeps a reference to the options, so they must outlive it. The host is declared before the
// application, so it is built first and destroyed last, and the application never outlasts it.
class Road {
  public:
    explicit Road(const HeadlessRun::Options& options)
        : options(options), host(hostOptions(options)), watcher(options.saveDir) {}

    HeadlessRun::Result run() {
        HeadlessRun::Result result;
        // play() must finish before `failure` is read. Only fail() sets that text, so it stays
        // empty on success.
        result.ok = play();
        result.message = failure;
        if (!result.ok) {
            // Noted before the lines are copied, so the reason for a failure is in the returned
            // log too.
            watcher.note("failed: " + failure);
        }
        result.log = watcher.getLines();
        return result;
    }

  private:
    bool play() {
        if (options.fixedClock && !HeadlessRun::clockInRange(options.clockTime)) {
            return fail("the clock is out of range: " + std::to_string(options.clockTime));
        }
        if (!prepareFolders()) {
            return false;
        }
        watcher.note("launch");
        if (!host.launch(application)) {
            return fail("the application did not finish launching");
        }
        // Gold can be watched only from here on, since the application opens its save folder
        // during launch.
        watcher.watchGold();
        if (!observe()) {
            return false;
        }
        // Checked before any frame is stepped: launch itself has to leave the logo running.
        if (runningLogo() == nullptr) {
            return fail("the logo scene is not running after launch");
        }
        // The logo is looked up again each frame rather than kept, so no pointer outlives a scene
        // change. While no logo is found, the wait goes on until the frame limit.
        if (!stepUntil([] { return runningLogo() != nullptr && runningLogo()->isReady(); },
                       "the logo intro did not finish")) {
            return false;
        }
        const engine::Vec2 centre = visibleCentre();
        watcher.note("tap at the centre of the screen");
        host.tap(centre);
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
        // A missing loading child would also be true of a scene that has not put one up yet, so
        // this wait comes after the one for the title.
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

    bool prepareFolders() {
        std::error_code error;
        // The error code is not looked at, as the directory test below decides: a folder that
        // already exists is fine, a path that still is no folder ends the run.
        std::filesystem::create_directories(options.saveDir, error);
        if (!std::filesystem::is_directory(options.saveDir)) {
            return fail("the save folder cannot be made: " + options.saveDir);
        }
        if (!std::filesystem::is_directory(options.contentDir)) {
            return fail("the content pack is missing: " + options.contentDir);
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Both paths must be set before launch, where the application reads the writable path to
        // open its saves.
        files->setResourceRoot(options.contentDir);
        files->setWritablePath(options.saveDir);
        watcher.baseline();
        return true;
    }

    // Steps and watches frame by frame until `done` holds; a failure when the frame limit comes
    // first or an asset goes missing in strict mode.
    bool stepUntil(const std::function<bool()>& done, const std::string& timeoutMessage) {
        // The condition is tested before stepping, so one that already holds costs no frame. The
        // limit is compared with the host's running frame count, not with a count for this wait:
        // with a limit of 3600, a logo that ends at frame 600 leaves 3000 for the later waits
        // together.
        while (!done()) {
            if (host.getFrame() >= static_cast<uint64_t>(options.frameLimit)) {
                return fail(timeoutMessage + " within " + std::to_string(options.frameLimit) +
                            " frames");
            }
            host.step(1);
            if (!observe()) {
                return false;
            }
        }
        return true;
    }

    // Logs what changed; false when an asset went missing in strict mode.
    bool observe() {
        // The watcher looks first, so a missing asset reaches the log even when strict mode then
        // ends the run.
        watcher.observe();
        const auto& missing = host.getMissingAssets();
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
        // The origin is added because the visible area need not start at zero: origin (0, 60) and
        // size 640 by 960 give (320, 540).
        return engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2);
    }

    // Returns false so that a step can record its reason and stop in one statement.
    bool fail(const std::string& message) {
        failure = message;
        return false;
    }

    const HeadlessRun::Options& options;
    engine::testing::Host host;
    GameApplication application;
    HeadlessWatcher watcher;
    std::string failure;
};

}  // namespace

// The upper limit is exact as a double, so 2147483647.0 passes and 2147483647.5 does not.
bool HeadlessRun::clockInRange(double seconds) {
    // Also false for NaN.
    return seconds >= 0.0 && seconds <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

HeadlessRun::Result HeadlessRun::play(const Options& options) {
    Road road(options);
    return road.run();
}
