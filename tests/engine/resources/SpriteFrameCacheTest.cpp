/*
 * Loads sprite sheets into the shared frame cache and checks each frame's geometry, its texture,
 * and what happens when a sheet, image or frame is missing. A sheet is read first, its frames are
 * then looked up by name, and misses show up in MissingAssets. The fixture sets up the search path
 * before any sheet is requested by relative name. Removal goes by sheet, while frames held
 * elsewhere live on.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/resources/FileUtils.h"
#include "engine/resources/MissingAssets.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "engine/testing/Host.h"

using engine::MissingAssets;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// Host is a member, so it is built before SetUp fetches the cache and lasts until the test is
// over. The cache pointer is borrowed and never deleted here.
class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->addSearchPath(FIXTURES_DIR);
        cache = SpriteFrameCache::getInstance();
    }

    engine::testing::Host host;
    SpriteFrameCache* cache = nullptr;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, ReadsEveryPackerLayout) {
    // All three sheets are loaded before any lookup, so frames from different layouts must live
    // side by side under their own names.
    cache->addSpriteFramesWithFile("sheets/packed.plist");
    cache->addSpriteFramesWithFile("sheets/modern.plist");
    cache->addSpriteFramesWithFile("sheets/classic.plist");
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size originalSize;
        const char* texture;
    };
    // Rectangles keep the frame's unrotated width and height: ship_b.png is rotated, yet its
    // rectangle is 50 by 20 like its original size. An alias carries the same values as the frame
    // it stands for. The offset shows how far a trimmed frame sits from the centre, so untrimmed
    // frames have (0, 0).
    const Case cases[] = {
        {"ship_a.png", Rect(2, 2, 40, 30), false, Vec2(1, -2), Size(48, 40), "sheets/packed.png"},
        {"ship_b.png", Rect(44, 2, 50, 20), true, Vec2(0, 0), Size(50, 20), "sheets/packed.png"},
        {"bolt.png", Rect(70, 4, 12, 30), true, Vec2(-1, 2), Size(16, 34), "sheets/packed.png"},
        {"bolt_alias.png", Rect(70, 4, 12, 30), true, Vec2(-1, 2), Size(16, 34),
         "sheets/packed.png"},
        // Numbers per frame; a negative original height counts by its size.
        {"coin.png", Rect(4, 6, 20, 22), false, Vec2(0.5f, -1), Size(24, 26), "sheets/classic.png"},
        {"gem.png", Rect(30, 0, 10, 14), false, Vec2(0, 0), Size(10, 14), "sheets/classic.png"},
    };
    for (const Case& c : cases) {
        SpriteFrame* frame = cache->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getRect(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->getOffset(), c.offset) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.originalSize) << c.name;
        ASSERT_NE(frame->getTexture(), nullptr) << c.name;
        EXPECT_EQ(frame->getTexture()->getName(), c.texture) << c.name;
    }
    EXPECT_EQ(cache->getSpriteFrameByName("ship_a.png")->getTexture()->getContentSize(),
              Size(128, 64));
    // Loading and finding everything must leave no record, including the lookups of aliases.
    EXPECT_TRUE(MissingAssets::getInstance()->getEntries().empty());
}

TEST_F(SpriteFrameCacheTest, AbsentFrameIsNullAndRecordedWithItsAsker) {
    // The second argument is the asker that goes into the record, so a miss can be traced to the
    // call that needed the frame.
    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png", "Sprite::createWithSpriteFrameName"),
              nullptr);
    const auto& entries = MissingAssets::getInstance()->getEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "nothing.png");
    EXPECT_EQ(entries[0].asker, "Sprite::createWithSpriteFrameName");
}

TEST_F(SpriteFrameCacheTest, RemovingASheetDropsOnlyItsFrames) {
    cache->addSpriteFramesWithFile("sheets/packed.plist");
    cache->addSpriteFramesWithFile("sheets/modern.plist");
    // Takes a reference of its own, without which the frame could be destroyed when its sheet is
    // removed.
    engine::RefPtr<SpriteFrame> held = cache->getSpriteFrameByName("bolt.png");
    cache->removeSpriteFramesFromFile("sheets/modern.plist");
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheets/modern.plist"));
    // Both sheets draw on sheets/packed.png, so removal has to follow the sheet's name; going by
    // texture would take ship_a.png away as well.
    EXPECT_NE(cache->getSpriteFrameByName("ship_a.png"), nullptr);
    MissingAssets::getInstance()->clear();
    EXPECT_EQ(cache->getSpriteFrameByName("bolt.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("bolt_alias.png"), nullptr);
    // A holder keeps its frame after the cache lets go.
    EXPECT_EQ(held->getRect(), Rect(70, 4, 12, 30));
    // And the sheet can be loaded again.
    cache->addSpriteFramesWithFile("sheets/modern.plist");
    EXPECT_NE(cache->getSpriteFrameByName("bolt.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingOrBrokenSheetAddsNothingAndIsRecorded) {
    cache->addSpriteFramesWithFile("sheets/absent.plist");
    // This file exists but cannot be parsed, and it is recorded just like an absent one.
    cache->addSpriteFramesWithFile("images/tiny.png");  // not a property list
    const auto& entries = MissingAssets::getInstance()->getEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "sheets/absent.plist");
    EXPECT_EQ(entries[0].asker, "SpriteFrameCache::addSpriteFramesWithFile");
    EXPECT_EQ(entries[1].name, "images/tiny.png");
    // A failed load must not mark the sheet as loaded.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheets/absent.plist"));
}

TEST_F(SpriteFrameCacheTest, MissingSheetImageIsRecordedButItsFramesStillLoad) {
    // The second argument replaces the image the sheet would otherwise use. Geometry comes from
    // the property list, so the frame still has its size of 16 by 34, with a null texture that
    // callers must expect.
    cache->addSpriteFramesWithFile("sheets/modern.plist", "sheets/gone.png");
    SpriteFrame* frame = cache->getSpriteFrameByName("bolt.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getOriginalSize(), Size(16, 34));
    EXPECT_TRUE(MissingAssets::getInstance()->contains("sheets/gone.png"));
}
