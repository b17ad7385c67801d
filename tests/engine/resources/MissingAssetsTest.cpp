/*
 * Records misses in the shared MissingAssets instance and reads them back in order, with and
 * without a strict handler that is called during record().
 */
#include "engine/resources/MissingAssets.h"

#include <gtest/gtest.h>

using engine::MissingAsset;
using engine::MissingAssets;

TEST(MissingAssets, RecordsNameAndAskerInOrderUntilCleared) {
    MissingAssets* record = MissingAssets::getInstance();
    record->record("images/a.png", "Sprite::create");
    record->record("b.plist", "SpriteFrameCache::addSpriteFramesWithFile");
    ASSERT_EQ(record->getEntries().size(), 2u);
    EXPECT_EQ(record->getEntries()[0].name, "images/a.png");
    EXPECT_EQ(record->getEntries()[0].asker, "Sprite::create");
    EXPECT_TRUE(record->contains("b.plist"));
    EXPECT_FALSE(record->contains("c.plist"));
    record->clear();
    EXPECT_TRUE(record->getEntries().empty());
}

TEST(MissingAssets, StrictHandlerHearsEachMissAndMayClearTheRecord) {
    MissingAssets* record = MissingAssets::getInstance();
    std::vector<std::string> heard;
    record->setStrictHandler([&heard, record](const MissingAsset& miss) {
        // The message is built before clear(), because the miss passed by reference may belong to
        // the record being emptied. The record must also bear being cleared from inside its own
        // record() call.
        heard.push_back(miss.name + " by " + miss.asker);
        record->clear();
    });
    EXPECT_TRUE(record->isStrict());
    record->record("x.png", "TextureCache::addImage");
    record->setStrictHandler(nullptr);
    record->record("y.png", "Sprite::create");
    EXPECT_FALSE(record->isStrict());
    EXPECT_EQ(heard, std::vector<std::string>{"x.png by TextureCache::addImage"});
    // The handler cleared x.png, and y.png came after the handler was removed, so just y.png
    // remains.
    ASSERT_EQ(record->getEntries().size(), 1u);
    EXPECT_EQ(record->getEntries()[0].name, "y.png");
}
