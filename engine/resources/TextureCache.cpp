/*
 * Reads each image's size once per resolved path and owns one reference to the texture made from
 * it. Synchronous and asynchronous requests both end in addImage, which alone fills the map; the
 * remove methods and the destructor give the references back. Returned pointers are borrowed, so a
 * user that outlasts the cache entry must retain the texture.
 */
#include "engine/resources/TextureCache.h"

#include <utility>

#include "engine/base/ResetRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/MissingAssets.h"

namespace engine {

namespace {
TextureCache* s_instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new TextureCache();
        ResetRegistry::add([] {
            TextureCache* cache = s_instance;
            s_instance = nullptr;
            delete cache;
        });
    }
    return s_instance;
}

TextureCache::~TextureCache() {
    // The map holds plain pointers, so destroying it alone would not release the textures.
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path, const std::string& asker) {
    const std::string& resolved = FileUtils::getInstance()->resolvePath(path);
    if (!resolved.empty()) {
        auto cached = textures_.find(resolved);
        if (cached != textures_.end()) {
            return cached->second;
        }
    }
    auto pixels = resolved.empty() ? std::nullopt : ImageSizeProbe::fromFile(resolved);
    if (!pixels) {
        MissingAssets::getInstance()->record(path, asker);
        return nullptr;
    }
    auto* texture = new Texture2D(path, *pixels);
    // There is no retain here: the reference a new texture starts with becomes the cache's own.
    textures_.emplace(resolved, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, LoadedCallback callback) {
    Director::getInstance()->getScheduler()->runOnMainThread(
        [path, callback = std::move(callback)] {
            // The cache is looked up when the task runs, not captured with the request, so a reset
            // in between leaves no dangling pointer here.
            Texture2D* texture =
                TextureCache::getInstance()->addImage(path, "TextureCache::addImageAsync");
            if (callback) {
                callback(texture);
            }
        });
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    const std::string resolved = FileUtils::getInstance()->fullPathForFilename(path);
    auto found = textures_.find(resolved);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        // Matched by address, so null finds nothing and has no effect. removeTextureForKey relies
        // on this for a path that is not cached.
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    removeTexture(getTextureForKey(path));
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> dropped;
    // The map is emptied first, so no entry in it ever points to a texture already released.
    dropped.swap(textures_);
    for (auto& entry : dropped) {
        entry.second->release();
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one is the cache's own reference. Erasing returns the next entry, so the loop
        // moves on by itself only when it keeps one.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
