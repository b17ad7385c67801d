/*
 * Works out how a design area maps onto the frame. A change of frame or design size reruns one
 * calculation, and the visible-area getters build on its result. The context attributes are one
 * static record shared by all views.
 */
#include "engine/core/GLView.h"

#include <algorithm>

namespace engine {

namespace {
GLContextAttrs s_contextAttrs;
}

GLView* GLView::create(const std::string& viewName) {
    GLView* view = new GLView(viewName);
    // The caller gets no reference of its own and must retain the view to keep it, as
    // Director::setOpenGLView does.
    view->autorelease();
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    s_contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return s_contextAttrs;
}

GLView::GLView(const std::string& viewName)
    : _viewName(viewName),
      _frameSize(kDefaultFrameWidth, kDefaultFrameHeight),
      _requestedDesignSize(_frameSize),
      _designResolutionSize(_frameSize) {}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Both sizes become divisors later, so a bad request is dropped and the earlier size and
    // policy stay.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    _requestedDesignSize = Size(width, height);
    _resolutionPolicy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Starts from the requested size again, so the adjustments of the fixed policies don't build
    // up over several frame changes.
    _designResolutionSize = _requestedDesignSize;
    _scaleX = _frameSize.width / _designResolutionSize.width;
    _scaleY = _frameSize.height / _designResolutionSize.height;
    switch (_resolutionPolicy) {
        case ResolutionPolicy::NO_BORDER:
            // The larger scale fills the frame and crops the design: a 240 x 854 design on a 480 x
            // 854 frame has scales 2 and 1, and takes 2.
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            // The width follows the frame: a 320 x 427 design on 480 x 854 has scale 2 and becomes
            // 240 wide.
            _designResolutionSize.width = _frameSize.width / _scaleX;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            _designResolutionSize.height = _frameSize.height / _scaleY;
            break;
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN:
            break;
    }
}

Size GLView::getVisibleSize() const {
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    }
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        // Centres the visible part: the cropped 240 x 854 design shows 240 x 427, starting at (0,
        // 213.5).
        return Vec2((_designResolutionSize.width - visible.width) / 2,
                    (_designResolutionSize.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

}  // namespace engine
