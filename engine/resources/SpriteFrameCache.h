#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/resources/PlistValue.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

class Texture2D;

// Sprite frames by name, loaded from property-list sprite sheets in the layouts common packers
// write (per-frame x/y/width/height numbers; "frame"/"offset"/"sourceSize" strings with an
// optional "rotated" flag; "textureRect"/"spriteOffset"/"spriteSourceSize" with aliases).
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // The sheet's image is named by its metadata, else it is the sheet's name with ".png"; it is
    // looked for beside the sheet. A sheet loaded before is not read again. A missing or
    // unreadable sheet adds nothing and is recorded as a missing asset; so is a missing image,
    // whose frames are still added.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Null when absent; `asker` names who wanted it in the missing-asset record (a plain text, so
    // that a look-up that finds its frame allocates nothing).
    SpriteFrame* getSpriteFrameByName(const std::string& name,
                                      const char* asker = "SpriteFrameCache") const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that the sheet added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

  private:
    SpriteFrameCache() = default;

    void loadSheet(const std::string& plist, const std::string* textureFile, Texture2D* texture);
    void addFramesFromDictionary(const std::string& plist, const PlistValue& sheet,
                                 Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> framesBySheet_;
};

}  // namespace engine
