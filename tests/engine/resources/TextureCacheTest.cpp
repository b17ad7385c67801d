/*
 * Loads images through the shared texture cache and checks sizes, identity, failures and removal.
 * Loading a file twice gives the same texture, a failed load gives null and an entry in
 * MissingAssets, and removal gives up just the cache's own reference. A texture therefore lives as
 * long as some RefPtr holds it.
 */
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/MissingAssets.h"
#include "engine/testing/Host.h"

using engine::MissingAssets;
using engine::RefPtr;
using engine::Size;
using engine::Texture2D;
using engine::TextureCache;

namespace {

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath(FIXTURES_DIR);
        cache = TextureCache::getInstance();
    }

    engine::testing::Host host;
    TextureCache* cache = nullptr;
};

}  // namespace

TEST_F(TextureCacheTest, AddImageKnowsThePixelSizeAndCachesOncePerFile) {
    Texture2D* png = cache->addImage("images/tiny.png");
    Texture2D* jpeg = cache->addImage("images/tiny.jpg");
    ASSERT_NE(png, nullptr);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(png->getPixelsWide(), 37);
    EXPECT_EQ(png->getPixelsHigh(), 21);
    EXPECT_EQ(jpeg->getContentSize(), Size(53, 19));
    EXPECT_EQ(png->getName(), "images/tiny.png");
    EXPECT_EQ(cache->addImage("images/tiny.png"), png);
    // The full path leads to the same file as the relative name, so it must return the same
    // texture and not load a second copy.
    EXPECT_EQ(cache->addImage(std::string(FIXTURES_DIR) + "/images/tiny.png"), png);
    EXPECT_EQ(cache->getTextureForKey("images/tiny.jpg"), jpeg);
}

TEST_F(TextureCacheTest, MissingOrUnreadableImageGivesNullAndIsRecorded) {
    EXPECT_EQ(cache->addImage("images/absent.png", "Sprite::create"), nullptr);
    // The file exists but is no image, and no asker is passed, so the entry names
    // TextureCache::addImage.
    EXPECT_EQ(cache->addImage("sheets/packed.plist"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("images/absent.png"), nullptr);
    const auto& entries = MissingAssets::getInstance()->getEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "images/absent.png");
    EXPECT_EQ(entries[0].asker, "Sprite::create");
    EXPECT_EQ(entries[1].asker, "TextureCache::addImage");
}

TEST_F(TextureCacheTest, RemovalsDropTheCacheReferenceOnly) {
    // This texture has a second owner, while the next two belong to the cache alone; that is what
    // removeUnusedTextures() goes by.
    RefPtr<Texture2D> held = cache->addImage("images/tiny.png");
    cache->addImage("images/tiny.jpg");
    cache->addImage("sheets/packed.png");

    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("images/tiny.png"), held.get());
    EXPECT_EQ(cache->getTextureForKey("images/tiny.jpg"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("sheets/packed.png"), nullptr);

    cache->removeTextureForKey("images/tiny.png");
    EXPECT_EQ(cache->getTextureForKey("images/tiny.png"), nullptr);
    // Only held is left as an owner, so the count is 1 and the texture can still be used.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_EQ(held->getPixelsWide(), 37);

    // A texture added again after removal is a new one.
    Texture2D* again = cache->addImage("images/tiny.png");
    // The old texture is still alive through held, so its address cannot be reused and the
    // comparison is a true test of a new object.
    EXPECT_NE(again, held.get());
    cache->removeTexture(again);
    EXPECT_EQ(cache->getTextureForKey("images/tiny.png"), nullptr);

    // The JPEG was dropped as unused above, so it is loaded again to give removeAllTextures()
    // something to remove.
    cache->addImage("images/tiny.jpg");
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureForKey("images/tiny.jpg"), nullptr);
}
