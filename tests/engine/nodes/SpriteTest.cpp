/*
 * Checks what a sprite shows and reports when it is built from a frame, an image file or a rect,
 * and when these are changed later. Size, anchor and the dumped fields are the visible results.
 * Failed requests are checked twice: the sprite, or the null given instead of one, and the record
 * of the missing name with its asker. Sheets and search path come from the fixture, so names are
 * relative to the fixtures folder.
 */
#include "engine/scene/Sprite.h"

#include <functional>

#include "NodesFixture.h"
#include "engine/base/DumpFields.h"
#include "engine/resources/MissingAssets.h"

using engine::MissingAssets;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

class SpriteTest : public NodesFixture {};

// Gives the sprite's dump as one string. Comparing it whole also catches a field that should not
// be there.
std::string fieldsOf(const engine::Node* node) {
    engine::DumpFields fields;
    node->describeFields(fields);
    return fields.str();
}

}  // namespace

TEST_F(SpriteTest, ContentSizeFollowsWhatTheSpriteShows) {
    struct Case {
        const char* what;
        std::function<Sprite*()> make;
        Size size;
        // The expected dump names the frame if the sprite shows one, otherwise the texture. It is
        // empty for a sprite that has neither.
        const char* dump;
    };
    // The alias reports the frame it stands for, bolt.png, not the name it was asked by. With a
    // rect the size is that of the rect, 10 x 5, and not the 37 x 21 of the whole file.
    const Case cases[] = {
        {"empty", [] { return Sprite::create(); }, Size(0, 0), ""},
        {"trimmed frame", [] { return Sprite::createWithSpriteFrameName("ship_a.png"); },
         Size(48, 40), " frame=ship_a.png"},
        {"rotated frame", [] { return Sprite::createWithSpriteFrameName("ship_b.png"); },
         Size(50, 20), " frame=ship_b.png"},
        {"alias of a rotated frame",
         [] { return Sprite::createWithSpriteFrameName("bolt_alias.png"); }, Size(16, 34),
         " frame=bolt.png"},
        {"png file", [] { return Sprite::create("images/tiny.png"); }, Size(37, 21),
         " texture=images/tiny.png"},
        {"jpeg file", [] { return Sprite::create("images/tiny.jpg"); }, Size(53, 19),
         " texture=images/tiny.jpg"},
        {"file and rect", [] { return Sprite::create("images/tiny.png", Rect(1, 2, 10, 5)); },
         Size(10, 5), " texture=images/tiny.png"},
    };
    for (const Case& c : cases) {
        Sprite* sprite = c.make();
        // Stops the test here, since the checks below dereference the sprite.
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.what;
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f)) << c.what;
        EXPECT_EQ(fieldsOf(sprite), c.dump) << c.what;
    }
    // None of the successful ways to make a sprite may leave a record behind.
    EXPECT_TRUE(MissingAssets::getInstance()->getEntries().empty());
}

TEST_F(SpriteTest, MissingImageOrFrameGivesNullAndRecordsWhoAsked) {
    EXPECT_EQ(Sprite::create("images/absent.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    const auto& entries = MissingAssets::getInstance()->getEntries();
    // Four calls failed but only two are recorded: a null frame or texture has no name that could
    // be listed as missing.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "images/absent.png");
    EXPECT_EQ(entries[0].asker, "Sprite::create");
    EXPECT_EQ(entries[1].name, "absent.png");
    EXPECT_EQ(entries[1].asker, "Sprite::createWithSpriteFrameName");
}

TEST_F(SpriteTest, SettingFramesAndRects) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("ship_a.png");
    ASSERT_NE(sprite, nullptr);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();

    sprite->setSpriteFrame("ship_b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(50, 20));
    // The rotation belongs to the frame in the sheet, so switching frames must update it along
    // with the size.
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_TRUE(sprite->isFrameDisplayed(frames->getSpriteFrameByName("ship_b.png")));
    EXPECT_EQ(sprite->getSpriteFrame(), frames->getSpriteFrameByName("ship_b.png"));

    sprite->setSpriteFrame(frames->getSpriteFrameByName("ship_a.png"));
    // The offset changes with the frame too; ship_a.png is a trimmed frame whose picture sits off
    // the centre of its full size.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1, -2));

    // An unknown name keeps what is shown and is recorded.
    sprite->setSpriteFrame("absent.png");
    EXPECT_EQ(sprite->getContentSize(), Size(48, 40));
    EXPECT_TRUE(MissingAssets::getInstance()->contains("absent.png"));

    // An empty rect blanks the sprite.
    sprite->setTextureRect(Rect::ZERO);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    // Blanking forgets the frame but keeps the texture, so the dump falls back to the name of the
    // sheet.
    EXPECT_EQ(fieldsOf(sprite), " texture=sheets/packed.png blank=true");
    sprite->setSpriteFrame("ship_a.png");
    // Setting a frame ends the blank state, and no trace of it stays in the dump.
    EXPECT_EQ(fieldsOf(sprite), " frame=ship_a.png");

    sprite->setTextureRect(Rect(0, 0, 8, 9));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 9));
    // The texture is still the sheet of ship_a.png, but a rect chosen by hand no longer counts as
    // showing that frame.
    EXPECT_FALSE(sprite->isFrameDisplayed(frames->getSpriteFrameByName("ship_a.png")));
}

TEST_F(SpriteTest, FrameOutlivesTheCacheWhileASpriteShowsIt) {
    // The sprite is in no scene, so this reference is what keeps it alive over the frame step
    // below.
    engine::RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("bolt.png");
    ASSERT_TRUE(sprite);
    // The cache lets go of its frames, and the step gives pending releases the chance to run. The
    // frame must then live on through the sprite's own hold on it.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    host.step();
    EXPECT_EQ(sprite->getSpriteFrame()->getOriginalSize(), Size(16, 34));
    EXPECT_EQ(fieldsOf(sprite), " frame=bolt.png");
}

TEST_F(SpriteTest, SetTextureByFileKeepsTheRect) {
    Sprite* sprite = Sprite::create("images/tiny.png", Rect(0, 0, 4, 4));
    ASSERT_NE(sprite, nullptr);
    sprite->setTexture("images/tiny.jpg");
    EXPECT_EQ(sprite->getTexture()->getName(), "images/tiny.jpg");
    // The rect of 4 x 4 stays, although the new picture is 53 x 19.
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    sprite->setTexture("images/absent.jpg");
    // A failed change leaves the earlier texture in place and adds one record.
    EXPECT_EQ(sprite->getTexture()->getName(), "images/tiny.jpg");
    ASSERT_EQ(MissingAssets::getInstance()->getEntries().size(), 1u);
    EXPECT_EQ(MissingAssets::getInstance()->getEntries()[0].asker, "Sprite::setTexture");
}
