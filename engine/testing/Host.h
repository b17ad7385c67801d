#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/Touch.h"
#include "engine/testing/NodePathStep.h"

namespace engine {

class Application;
class Node;
struct AudioCall;
struct JavaCall;
struct MissingAsset;

namespace testing {

// The headless host: drives frames, delivers touches, keys and the app's lifetime moments, and
// reads the tree back as stable text.
class Host {
  public:
    struct Options {
        uint32_t seed = 1;
        // With a fixed clock, the seconds since the epoch it shows; it does not move on its own.
        bool fixedClock = true;
        double clockTime = 1767225600.0;
        // Main-thread tasks run per frame; 0 runs every queued one.
        std::size_t mainThreadTasksPerFrame = 0;
    };

    Host();
    explicit Host(const Options& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Destroys every engine singleton, then seeds rand and the engine's random engine and, if
    // asked, fixes the clock.
    void reset();
    const Options& getOptions() const { return _options; }
    void setMainThreadTasksPerFrame(std::size_t count);

    // Asks the app for its surface attributes, then reports the launch; returns its answer.
    bool launch(Application& application);
    void enterBackground();
    void enterForeground();

    // Runs frames; while the animation is stopped none run.
    void step(int frames = 1);
    // Runs the frames that make up the given time at the fixed step (rounded to whole frames).
    void advance(double seconds);
    // Steps until the predicate holds, at most maxFrames frames; true when it held.
    bool stepUntil(const std::function<bool()>& predicate, int maxFrames);
    uint64_t getFrame() const;

    // Touches in world coordinates, one finger per id.
    void touchDown(const Vec2& location, int id = 0);
    void touchMove(const Vec2& location, int id = 0);
    void touchUp(int id = 0);
    void touchUp(const Vec2& location, int id = 0);
    void touchCancel(int id = 0);
    void tap(const Vec2& location, int id = 0);
    Touch* getTouch(int id) const;

    void keyPress(EventKeyboard::KeyCode keyCode);
    void keyRelease(EventKeyboard::KeyCode keyCode);

    // Follows the steps through direct children from the root (the running scene by default);
    // null when a step finds nothing.
    Node* find(std::initializer_list<NodePathStep> path, Node* root = nullptr) const;
    Node* find(const std::vector<NodePathStep>& path, Node* root = nullptr) const;

    // One line per node, two spaces of indent per level, children in draw-list order.
    std::string dumpTree(const Node* root = nullptr) const;
    static std::string describeNode(const Node* node);
    static std::string typeNameOf(const Node* node);

    const std::vector<MissingAsset>& getMissingAssets() const;
    const std::vector<AudioCall>& getAudioLog() const;
    const std::vector<JavaCall>& getBridgeLog() const;

  private:
    void applyOptions();
    void dumpNode(const Node* node, int depth, std::string& out) const;

    Options _options;
    Application* _application = nullptr;
    std::map<int, RefPtr<Touch>> _touches;
};

}  // namespace testing
}  // namespace engine
