#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/resources/Animation.h"

namespace engine {

// Frame animations by name.
class AnimationCache {
  public:
    static AnimationCache* getInstance();

    // Replaces an animation already stored under the name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when absent.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

  private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
