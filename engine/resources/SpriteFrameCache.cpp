/*
 * Turns property-list sprite sheets into named frames and hands them out by name. The three public
 * loaders meet in loadSheet, which reads the sheet, settles on a texture and passes both to
 * addFramesFromDictionary; there layoutOf reduces each entry, whatever its keys, to one common
 * layout. Two maps are shared by the methods: frames by name, and the names each sheet added. The
 * second is both the test for a sheet already loaded and the list to remove by.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/resources/MissingAssets.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* s_instance = nullptr;

const char kAsker[] = "SpriteFrameCache::addSpriteFramesWithFile";

// The numbers of a packer string such as "{{1,2},{3,4}}" or "{5,6}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* at = text.c_str();
    while (*at != '\0') {
        char* end = nullptr;
        const float number = std::strtof(at, &end);
        if (end == at) {
            // No number starts here, so one character is skipped. Braces and commas go this way:
            // "{{1,2},{3,4}}" passes "{{", reads 1, passes ",", reads 2, and ends with 1, 2, 3, 4.
            ++at;
        } else {
            numbers.push_back(number);
            at = end;
        }
    }
    return numbers;
}

// A number that is not there reads as zero, so a short string gives zeros in the remaining fields
// instead of a read past the end.
float numberAt(const std::vector<float>& numbers, size_t index) {
    return index < numbers.size() ? numbers[index] : 0.0f;
}

Vec2 pointFrom(const PlistValue& value) {
    const std::vector<float> n = numbersIn(value.asString());
    return Vec2(numberAt(n, 0), numberAt(n, 1));
}

Size sizeFrom(const PlistValue& value) {
    const std::vector<float> n = numbersIn(value.asString());
    return Size(numberAt(n, 0), numberAt(n, 1));
}

Rect rectFrom(const PlistValue& value) {
    const std::vector<float> n = numbersIn(value.asString());
    return Rect(numberAt(n, 0), numberAt(n, 1), numberAt(n, 2), numberAt(n, 3));
}

float floatFrom(const PlistValue& value) {
    return static_cast<float>(value.asDouble());
}

struct FrameLayout {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Tells the layouts apart by their keys rather than by the metadata's format number, which some
// packers leave out.
FrameLayout layoutOf(const PlistValue& entry) {
    FrameLayout layout;
    if (entry.hasKey("textureRect")) {
        const Rect stored = rectFrom(entry["textureRect"]);
        // The stored rect always gives the position; its size counts only when the entry has no
        // spriteSize of its own.
        const Size size = entry.hasKey("spriteSize") ? sizeFrom(entry["spriteSize"]) : stored.size;
        layout.rect = Rect(stored.origin, size);
        layout.rotated = entry["textureRotated"].asBool();
        layout.offset = pointFrom(entry["spriteOffset"]);
        layout.originalSize = sizeFrom(entry["spriteSourceSize"]);
    } else if (entry.hasKey("frame")) {
        layout.rect = rectFrom(entry["frame"]);
        layout.rotated = entry["rotated"].asBool();
        layout.offset = pointFrom(entry["offset"]);
        layout.originalSize = sizeFrom(entry["sourceSize"]);
    } else {
        // This layout has no rotation key that is read, so rotated keeps its false. The original
        // sizes lose their sign below: -64 is taken as 64.
        layout.rect = Rect(floatFrom(entry["x"]), floatFrom(entry["y"]), floatFrom(entry["width"]),
                           floatFrom(entry["height"]));
        layout.offset = Vec2(floatFrom(entry["offsetX"]), floatFrom(entry["offsetY"]));
        layout.originalSize = Size(std::abs(floatFrom(entry["originalWidth"])),
                                   std::abs(floatFrom(entry["originalHeight"])));
    }
    // One unusable dimension replaces both. A rect of 40 by 30 with an original size of 0 by 50
    // ends with 40 by 30, so the frame counts as untrimmed in size.
    if (layout.originalSize.width <= 0.0f || layout.originalSize.height <= 0.0f) {
        layout.originalSize = layout.rect.size;
    }
    return layout;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", and a path with no slash gives an empty string.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A dot counts as the start of an extension only after the last slash: "ui/menu.plist" becomes
// "ui/menu.png", while "v1.2/menu" keeps its folder whole and becomes "v1.2/menu.png".
std::string defaultTextureFor(const std::string& plist) {
    const size_t dot = plist.find_last_of('.');
    const size_t slash = plist.find_last_of('/');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new SpriteFrameCache();
        ResetRegistry::add([] {
            // The shared pointer is cleared before the delete, so code reached from the destructor
            // cannot pick up the dying cache. The next getInstance builds an empty one and
            // registers this hook again.
            SpriteFrameCache* cache = s_instance;
            s_instance = nullptr;
            delete cache;
        });
    }
    return s_instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    loadSheet(plist, nullptr, nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    loadSheet(plist, &textureFile, nullptr);
}

// A null texture is the same as giving none: the image is then chosen from the sheet's metadata or
// name.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    loadSheet(plist, nullptr, texture);
}

// The image is settled in this order: the caller's texture, the caller's file name, the name in
// the metadata, the sheet's own name.
void SpriteFrameCache::loadSheet(const std::string& plist, const std::string* textureFile,
                                 Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) {
        return;
    }
    std::optional<PlistValue> sheet = PropertyList::readFile(plist);
    // Returns before the sheet gets an entry in framesBySheet_, so a failed sheet does not count
    // as loaded and a later call tries the file again.
    if (!sheet || !(*sheet)["frames"].isDict()) {
        MissingAssets::getInstance()->record(plist, kAsker);
        return;
    }
    if (texture == nullptr) {
        std::string imageName;
        if (textureFile != nullptr) {
            // The caller's name is used as it stands; unlike a name from the metadata, it is not
            // joined to the sheet's folder.
            imageName = *textureFile;
        } else {
            const PlistValue& metadata = (*sheet)["metadata"];
            const std::string named =
                metadata["textureFileName"].asString(metadata["realTextureFileName"].asString());
            // For "ui/menu.plist", metadata naming "atlas.png" gives "ui/atlas.png"; with no name
            // there it gives "ui/menu.png".
            imageName = named.empty() ? defaultTextureFor(plist) : directoryOf(plist) + named;
        }
        texture = TextureCache::getInstance()->addImage(imageName, kAsker);
    }
    addFramesFromDictionary(plist, *sheet, texture);
}

void SpriteFrameCache::addFramesFromDictionary(const std::string& plist, const PlistValue& sheet,
                                               Texture2D* texture) {
    // This look-up creates the entry, which marks the sheet as loaded even when it turns out to
    // hold no frames.
    std::vector<std::string>& names = framesBySheet_[plist];
    for (const auto& [name, entry] : sheet["frames"].asDict()) {
        const FrameLayout layout = layoutOf(entry);
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, layout.rect, layout.rotated,
                                                            layout.offset, layout.originalSize);
        frame->setName(name);
        // A name already in the map now leads to the new frame; the old frame lives on only where
        // something else still holds it.
        frames_[name] = frame;
        names.push_back(name);
        for (const PlistValue& alias : entry["aliases"].asArray()) {
            const std::string aliasName = alias.asString();
            if (!aliasName.empty()) {
                // An alias is another key to the same frame object, not a copy: a change made
                // through one name shows under the others, and getName still gives the main name.
                // Aliases are listed with the sheet so that they go when it goes.
                frames_[aliasName] = frame;
                names.push_back(aliasName);
            }
        }
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        return;
    }
    // Only a frame without a name takes this one, so a frame cached again under a second name
    // keeps its first.
    if (frame->getName().empty()) {
        frame->setName(name);
    }
    frames_[name] = frame;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesBySheet_.count(plist) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name,
                                                    const char* asker) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        MissingAssets::getInstance()->record(name, asker);
        return nullptr;
    }
    // The reference stays with the map; a caller that needs the frame past its removal must retain
    // it.
    return found->second;
}

// The sheet's list of names is left alone, so the sheet still counts as loaded and asking for it
// again does not bring the frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        return;
    }
    // Keeps the frame alive until it has left the map.
    RefPtr<SpriteFrame> frame = found->second;
    frames_.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = framesBySheet_.find(plist);
    if (sheet == framesBySheet_.end()) {
        return;
    }
    // The names are moved out because erasing the entry destroys its vector. Without the entry the
    // sheet can be loaded anew.
    const std::vector<std::string> names = std::move(sheet->second);
    framesBySheet_.erase(sheet);
    for (const std::string& name : names) {
        // A name that was already removed singly is passed over.
        removeSpriteFrameByName(name);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both maps are empty before the first frame is let go; the frames are released when this
    // local map goes out of scope.
    std::map<std::string, RefPtr<SpriteFrame>> dropped;
    dropped.swap(frames_);
    framesBySheet_.clear();
}

}  // namespace engine
