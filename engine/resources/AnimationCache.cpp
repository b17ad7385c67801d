/*
 * Stores animations by name in one shared instance, made on first use and dropped through the
 * ResetRegistry. After a reset the next getInstance builds an empty cache and registers it again.
 */
#include "engine/resources/AnimationCache.h"

#include "engine/base/ResetRegistry.h"

namespace engine {

namespace {
AnimationCache* s_instance = nullptr;
}

AnimationCache* AnimationCache::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new AnimationCache();
        ResetRegistry::add([] {
            AnimationCache* cache = s_instance;
            // The pointer is cleared before the delete, so it never refers to a half-destroyed
            // cache.
            s_instance = nullptr;
            delete cache;
        });
    }
    return s_instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation == nullptr) {
        return;
    }
    animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto found = animations_.find(name);
    if (found == animations_.end()) {
        return;
    }
    // This extra reference outlives the erase, so the animation cannot be destroyed while the map
    // is being changed.
    RefPtr<Animation> keep = found->second;
    animations_.erase(found);
}

}  // namespace engine
