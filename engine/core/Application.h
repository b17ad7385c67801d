#pragma once

namespace engine {

// The game's application object. The host (or the platform) calls it when the app has launched,
// goes to the background and comes back. One exists at a time.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Asked before the view exists for what the drawing surface should offer.
    virtual void initGLContextAttrs();
    // False stops the app.
    virtual bool applicationDidFinishLaunching() = 0;
    // By default the frame loop stops in the background and restarts in the foreground.
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
};

}  // namespace engine
