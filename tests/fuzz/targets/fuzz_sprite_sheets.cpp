// Sprite-frame sheets: the input is a sheet; every frame it names is looked up, made into a
// sprite, and the sheet removed again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Host.h"

// Results are discarded and nothing is compared, so a failure shows only as a crash or a sanitizer
// report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::testing::Host host;
    FuzzFolder::startInput();
    FuzzFolder::writeResource("images/ui/sheet.plist", text);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("images/ui/sheet.plist");
    // The text is parsed a second time, apart from the cache, to learn the frame names. The parsed
    // sheet must outlive the loop, since the entries are references into it.
    if (const auto sheet = engine::PropertyList::parse(text)) {
        const engine::PlistValue& listed = (*sheet)["frames"];
        if (listed.isDict()) {
            for (const auto& entry : listed.asDict()) {
                // A listed name may have no frame in the cache; it is then skipped.
                if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(entry.first)) {
                    frame->getRect();
                    frame->getOriginalSize();
                    engine::Sprite::createWithSpriteFrameName(entry.first);
                }
            }
        }
    }
    // Runs even when the text did not parse, so removal is also tried on a rejected sheet.
    frames->removeSpriteFramesFromFile("images/ui/sheet.plist");
    return 0;
}
