/*
 * Records the current application object for global lookup, and stops or restarts the director's
 * frames as the app leaves and returns.
 */
#include "engine/core/Application.h"

#include "engine/core/Director.h"

namespace engine {

namespace {
Application* s_application = nullptr;
}

Application::Application() {
    s_application = this;
}

Application::~Application() {
    // A newer object may have taken the slot, and must stay registered when an older one dies.
    if (s_application == this) {
        s_application = nullptr;
    }
}

Application* Application::getInstance() {
    return s_application;
}

void Application::initGLContextAttrs() {}

void Application::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void Application::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

}  // namespace engine
