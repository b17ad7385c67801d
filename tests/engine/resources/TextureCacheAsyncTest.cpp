/*
 * Requests textures asynchronously and checks when and in what order the callbacks run. No
 * callback runs inside addImageAsync itself; Host::step() delivers them during a frame, even for a
 * cached or missing image. A per-frame task limit spreads them out without changing their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "engine/resources/MissingAssets.h"
#include "engine/resources/TextureCache.h"
#include "engine/testing/Host.h"

using engine::Texture2D;
using engine::TextureCache;

TEST(TextureCacheAsync, EachRequestCompletesOnceDuringAFrame) {
    engine::testing::Host host;
    engine::FileUtils::getInstance()->addSearchPath(FIXTURES_DIR);
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> completions;
    auto record = [&completions](const std::string& label) {
        // The label is captured by value because the outer call has returned by the time the
        // callback runs; the list is captured by reference and outlives the frames stepped here.
        return [&completions, label](Texture2D* texture) {
            completions.push_back(label +
                                  (texture != nullptr ? " " + texture->getName() : " null"));
        };
    };
    // Loaded up front so that the later request for this file finds it cached, yet still has to
    // wait for the frame.
    cache->addImage("images/tiny.jpg");
    cache->addImageAsync("images/tiny.png", record("first"));
    cache->addImageAsync("images/tiny.png", record("again"));
    cache->addImageAsync("images/tiny.jpg", record("cached"));
    cache->addImageAsync("images/absent.png", record("missing"));
    EXPECT_TRUE(completions.empty());
    host.step();
    EXPECT_EQ(completions,
              (std::vector<std::string>{"first images/tiny.png", "again images/tiny.png",
                                        "cached images/tiny.jpg", "missing null"}));
    // Three more frames must add nothing, so a callback is not repeated.
    host.step(3);
    EXPECT_EQ(completions.size(), 4u);
    EXPECT_NE(cache->getTextureForKey("images/tiny.png"), nullptr);
    ASSERT_EQ(engine::MissingAssets::getInstance()->getEntries().size(), 1u);
    EXPECT_EQ(engine::MissingAssets::getInstance()->getEntries()[0].asker,
              "TextureCache::addImageAsync");
}

TEST(TextureCacheAsync, SpreadCompletionsArriveOnePerFrameInRequestOrder) {
    engine::testing::Host host;
    // With one task per frame, the first step delivers only the PNG and the second adds the JPEG.
    host.setMainThreadTasksPerFrame(1);
    engine::FileUtils::getInstance()->addSearchPath(FIXTURES_DIR);
    std::vector<std::string> completions;
    for (const char* name : {"images/tiny.png", "images/tiny.jpg"}) {
        TextureCache::getInstance()->addImageAsync(name, [&completions](Texture2D* texture) {
            completions.push_back(texture->getName());
        });
    }
    host.step();
    EXPECT_EQ(completions, std::vector<std::string>{"images/tiny.png"});
    host.step();
    EXPECT_EQ(completions, (std::vector<std::string>{"images/tiny.png", "images/tiny.jpg"}));
}
