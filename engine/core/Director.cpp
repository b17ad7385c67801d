/*
 * Drives the frames and holds the scene on show. mainLoop steps the actions and the scheduler, and
 * swaps in a pending scene only after both have returned. The running and the pending scene each
 * carry one reference, taken when the scene is asked for and passed along at the swap. The
 * director is created on first use and destroyed by a reset call-back, after which getInstance
 * builds a new one.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/core/GLView.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/resources/SaveStore.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* s_instance = nullptr;
}

Director* Director::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new Director();
        ResetRegistry::add([] {
            Director* director = s_instance;
            // The scene ends while getInstance still returns this director, so an exit handler
            // that asks for it doesn't create a second one.
            director->endRunningScene();
            // Nodes that die from here on must not reach the half-destroyed director.
            s_instance = nullptr;
            delete director;
        });
    }
    return s_instance;
}

Director* Director::peekInstance() {
    return s_instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {}

Director::~Director() {
    if (_openGLView != nullptr) {
        _openGLView->release();
    }
}

void Director::endRunningScene() {
    // A pending scene was never entered, so it is released without any exit calls.
    if (_nextScene != nullptr) {
        Scene* next = _nextScene;
        _nextScene = nullptr;
        next->release();
    }
    if (_runningScene != nullptr) {
        Scene* running = _runningScene;
        _runningScene = nullptr;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (_runningScene != nullptr) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr || scene == _runningScene) {
        return;
    }
    if (_runningScene == nullptr) {
        runWithScene(scene);
        return;
    }
    // Retained before the old pending scene is released, since both may be the same object and
    // that could be its last reference.
    scene->retain();
    if (_nextScene != nullptr) {
        _nextScene->release();
    }
    _nextScene = scene;
}

void Director::enterNextScene() {
    Scene* next = _nextScene;
    // Cleared before the handlers run, so a replacement asked for in onExit or onEnter stays
    // pending for the next frame.
    _nextScene = nullptr;
    if (_runningScene != nullptr) {
        Scene* old = _runningScene;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        _runningScene = nullptr;
        old->release();
    }
    // The reference taken in replaceScene moves over with the pointer, so there is no retain here.
    _runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::setOpenGLView(GLView* view) {
    if (view == _openGLView) {
        return;
    }
    if (view != nullptr) {
        view->retain();
    }
    if (_openGLView != nullptr) {
        _openGLView->release();
    }
    _openGLView = view;
}

Size Director::getVisibleSize() const {
    if (_openGLView != nullptr) {
        return _openGLView->getVisibleSize();
    }
    return Size(GLView::kDefaultFrameWidth, GLView::kDefaultFrameHeight);
}

Vec2 Director::getVisibleOrigin() const {
    return _openGLView != nullptr ? _openGLView->getVisibleOrigin() : Vec2::ZERO;
}

Size Director::getWinSize() const {
    if (_openGLView != nullptr) {
        return _openGLView->getDesignResolutionSize();
    }
    return Size(GLView::kDefaultFrameWidth, GLView::kDefaultFrameHeight);
}

void Director::mainLoop() {
    // A stopped frame also skips the pool drain and the commit, and isn't counted.
    if (!_animating) {
        return;
    }
    ++_totalFrames;
    // Moves the frame number on before the actions run: an update scheduled by an action in frame
    // 7 is stamped for frame 8.
    _scheduler->beginFrame();
    _actionManager->update(kFrameDelta);
    _scheduler->update(kFrameDelta);
    if (_nextScene != nullptr) {
        enterNextScene();
    }
    // Drained after the swap, so autoreleased objects made during the frame last until the new
    // scene has entered.
    AutoreleasePool::getInstance()->clear();
    // What the frame saved goes to the disk as one commit, written off the frame's path.
    SaveStore::getInstance()->commit();
}

}  // namespace engine
