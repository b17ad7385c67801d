#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/resources/Texture2D.h"

namespace engine {

// Holds one texture per image file (by its resolved path) until it is removed. An image that is
// missing or has no readable header gives null and is recorded as a missing asset.
class TextureCache {
  public:
    using LoadedCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();

    // `asker` names who wanted the image in the missing-asset record.
    Texture2D* addImage(const std::string& path,
                        const std::string& asker = "TextureCache::addImage");
    // Completes once per request, on the main thread during a frame (null when the image is
    // missing), also for an image already cached.
    void addImageAsync(const std::string& path, LoadedCallback callback);
    // Null when the image is not cached; never loads.
    Texture2D* getTextureForKey(const std::string& path) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();

  private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, Texture2D*> textures_;  // retained, keyed by resolved path
};

}  // namespace engine
