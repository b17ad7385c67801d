/*
 * Checks the clipping wrapper built around a node or a named sprite frame. The wrapper takes the
 * content as its child and places an inverted mask from the content's height at creation, less a
 * given distance. The tests also cover changing the frame and what happens when the frame or the
 * mask picture cannot be found.
 */
#include "game/app/ClipingSprite.h"

#include <gtest/gtest.h>

#include "DialogsFixture.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Vec2;

class ClipingSpriteTest : public DialogsFixture {};

TEST_F(ClipingSpriteTest, MaskSitsAtTheContentsHeightLessTheDistance) {
    for (int dif : {0, 2}) {
        engine::Node* content = engine::Node::create();
        content->setPosition(30, 50);
        ClipingSprite* wrapper = ClipingSprite::createWithNode(content, dif);
        ASSERT_NE(wrapper, nullptr);
        ASSERT_NE(wrapper->getStencil(), nullptr);
        // Only the height is taken over: content at (30, 50) puts the mask at (0, 50) for distance
        // 0 and at (0, 48) for 2.
        EXPECT_EQ(wrapper->getStencil()->getPosition(), Vec2(0, 50.0f - dif)) << dif;
        EXPECT_EQ(wrapper->getContentSize(), engine::Size(100, 100));
        EXPECT_EQ(wrapper->getAlphaThreshold(), 0.0f);
        EXPECT_TRUE(wrapper->isInverted());
        EXPECT_EQ(content->getParent(), wrapper);
        EXPECT_EQ(content->getPosition(), Vec2(30, 50));
        // A wrapper around a ready node has no sprite of its own to show.
        EXPECT_EQ(wrapper->getShowSprite(), nullptr);
    }
}

TEST_F(ClipingSpriteTest, MaskDoesNotFollowLaterMovesOfTheContent) {
    engine::Node* content = engine::Node::create();
    content->setPosition(0, 10);
    ClipingSprite* wrapper = ClipingSprite::createWithNode(content, 2);
    content->setPosition(0, 90);
    // The mask stays at 10 - 2 = 8 although the content has moved to 90, since its place is worked
    // out once.
    EXPECT_EQ(wrapper->getStencil()->getPosition(), Vec2(0, 8));
}

TEST_F(ClipingSpriteTest, FrameFormWrapsASpriteThatCanChangeItsFrame) {
    ClipingSprite* wrapper = ClipingSprite::createWithBgWithDif("icon_a.png", 3);
    ASSERT_NE(wrapper, nullptr);
    engine::Sprite* shown = wrapper->getShowSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), wrapper);
    // The sprite starts at height 0, so a distance of 3 puts the mask at -3.
    EXPECT_EQ(wrapper->getStencil()->getPosition(), Vec2(0, -3));

    wrapper->changeWithName("icon_b.png");
    EXPECT_TRUE(shown->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon_b.png")));
    EXPECT_EQ(shown->getContentSize(), engine::Size(64, 64));
}

TEST_F(ClipingSpriteTest, UnknownFrameGivesNoWrapper) {
    EXPECT_EQ(ClipingSprite::createWithBgWithDif("no_such_frame.png", 0), nullptr);
}

TEST_F(ClipingSpriteTest, MissingMaskPictureLeavesTheContentUnmasked) {
    // Points the resource root at a folder where the mask picture is not found. The wrapper is
    // still made and keeps its content, just without a stencil.
    engine::FileUtils::getInstance()->setResourceRoot(FIXTURES_DIR);
    ClipingSprite* wrapper = ClipingSprite::createWithNode(engine::Node::create(), 0);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->getStencil(), nullptr);
    EXPECT_EQ(wrapper->getChildrenCount(), 1u);
}

}  // namespace
