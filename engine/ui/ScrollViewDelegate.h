#pragma once

namespace engine {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;

    // After every change of the content offset, and every frame while an offset animates.
    virtual void scrollViewDidScroll(ScrollView*) {}
};

}  // namespace engine
