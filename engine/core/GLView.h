#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/core/GLContextAttrs.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

// The headless view: a frame of the default portrait size and the design resolution mapped
// onto it.
class GLView : public RefCounted {
  public:
    static constexpr float kDefaultFrameWidth = 480.0f;
    static constexpr float kDefaultFrameHeight = 854.0f;

    static GLView* create(const std::string& viewName);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return _viewName; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }
    // The part of the design area that shows on the frame.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

  private:
    explicit GLView(const std::string& viewName);

    void updateDesignResolution();

    std::string _viewName;
    Size _frameSize;
    Size _requestedDesignSize;
    Size _designResolutionSize;
    ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

}  // namespace engine
