#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// Runs the frames: a fixed step of 1/60 s, never measured time. One frame (mainLoop) is:
// 1. actions, 2. per-frame updates, 3. timers, 4. main-thread tasks, 5. a pending scene
// replacement, 6. the autorelease pool drains. No frame runs while the animation is stopped.
class Director {
  public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    static Director* getInstance();
    // The director if one exists, without creating it (for destructors).
    static Director* peekInstance();

    // The first scene enters at once; a replacement waits for step 5 of the next frame. The
    // last replacement asked for in a frame wins.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _openGLView; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;

    // Kept for the game to read back; frames still advance by the fixed step.
    void setAnimationInterval(double interval) { _animationInterval = interval; }
    double getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    float getDeltaTime() const { return kFrameDelta; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // One frame; does nothing while the animation is stopped.
    void mainLoop();
    uint64_t getTotalFrames() const { return _totalFrames; }

  private:
    Director();
    ~Director();

    void enterNextScene();
    void endRunningScene();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    GLView* _openGLView = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    uint64_t _totalFrames = 0;
};

}  // namespace engine
