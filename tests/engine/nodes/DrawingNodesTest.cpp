/*
 * Checks nodes whose picture depends on something besides themselves: a clipping node with its
 * stencil, a streak with its texture, and sprites driven by frame animations. Time is moved by
 * stepping the host in frames of 1/60 s, so the tests pick frame counts that land inside the span
 * they check. Sprite frames come from the shared cache, and the sprite is asked whether it shows a
 * given one.
 */
#include "NodesFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/ScaleTo.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/MissingAssets.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Sprite.h"

using engine::Animate;
using engine::Animation;
using engine::AnimationCache;
using engine::ClippingNode;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;

namespace {

class DrawingNodesTest : public NodesFixture {};

}  // namespace

TEST_F(DrawingNodesTest, ClippingStencilEntersAndExitsWithTheNode) {
    // Held here because it is read again after the clipping node has been given another stencil.
    engine::RefPtr<Sprite> stencil = Sprite::createWithSpriteFrameName("ship_a.png");
    ClippingNode* clip = ClippingNode::create(stencil);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.0f);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_EQ(clip->getContentSize(), Size(0, 0));
    clip->setAlphaThreshold(0.0f);
    clip->setInverted(true);
    scene->addChild(clip);
    // The stencil is not a child, so it has no parent, yet it starts and stops running with the
    // clipping node.
    EXPECT_TRUE(stencil->isRunning());
    EXPECT_EQ(stencil->getParent(), nullptr);

    // Actions on the stencil run while the clipping node is on the scene.
    stencil->runAction(engine::ScaleTo::create(0.5f, 0.25f));
    // 30 frames are the 0.5 s of the action.
    host.step(30);
    EXPECT_FLOAT_EQ(stencil->getScale(), 0.25f);

    Sprite* other = Sprite::createWithSpriteFrameName("ship_b.png");
    // Swapping on a running node stops the old stencil and starts the new one at once.
    clip->setStencil(other);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(other->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(other->isRunning());
}

TEST_F(DrawingNodesTest, MotionStreakKeepsItsSettings) {
    auto* streak =
        engine::MotionStreak::create(0.3f, 2.0f, 12.0f, engine::Color3B::RED, "images/tiny.png");
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getContentSize(), Size(0, 0));
    EXPECT_FLOAT_EQ(streak->getStroke(), 12.0f);
    EXPECT_EQ(streak->getTexture()->getName(), "images/tiny.png");
    EXPECT_EQ(streak->getColor(), engine::Color3B::RED);
    // A missing picture gives no streak at all and is noted by name.
    EXPECT_EQ(
        engine::MotionStreak::create(0.3f, 2.0f, 12.0f, engine::Color3B::RED, "images/absent.png"),
        nullptr);
    EXPECT_TRUE(engine::MissingAssets::getInstance()->contains("images/absent.png"));
}

TEST_F(DrawingNodesTest, AnimateShowsEachFrameForItsDelayAndRestores) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    engine::RefVector<engine::SpriteFrame> list;
    for (const char* name : {"ship_a.png", "ship_b.png", "bolt.png"}) {
        list.pushBack(frames->getSpriteFrameByName(name));
    }
    // Three frames of 0.1 s make the 0.3 s checked below.
    Animation* animation = Animation::createWithSpriteFrames(list, 0.1f);
    animation->setRestoreOriginalFrame(true);
    AnimationCache::getInstance()->addAnimation(animation, "del");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("del"), animation);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("absent"), nullptr);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);

    // Not taken from the sheet, so the restored picture can be told by its texture name and its
    // size of 37 x 21.
    Sprite* sprite = Sprite::create("images/tiny.png");
    scene->addChild(sprite);
    sprite->runAction(Animate::create(AnimationCache::getInstance()->getAnimation("del")));
    struct Step {
        int frames;
        const char* shown;  // null: the original picture
    };
    // Each frame is on show for 6 of the 1/60 s frames; the action ends on the 18th.
    const Step steps[] = {{1, "ship_a.png"}, {4, "ship_a.png"}, {3, "ship_b.png"},
                          {6, "bolt.png"},   {3, "bolt.png"},   {1, nullptr}};
    int frame = 0;
    for (const Step& step : steps) {
        // The running totals are 1, 5, 8, 14, 17 and 18. The checks stay off the changes at 6 and
        // 12, where rounding of the summed time could tip either way.
        host.step(step.frames);
        frame += step.frames;
        if (step.shown == nullptr) {
            EXPECT_EQ(sprite->getTexture()->getName(), "images/tiny.png") << frame;
            EXPECT_EQ(sprite->getContentSize(), Size(37, 21)) << frame;
        } else {
            EXPECT_TRUE(sprite->isFrameDisplayed(frames->getSpriteFrameByName(step.shown)))
                << frame;
        }
    }
    AnimationCache::getInstance()->removeAnimation("del");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("del"), nullptr);
}

TEST_F(DrawingNodesTest, AnimateLoopsAndHoldsTheLastFrame) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    engine::RefVector<engine::SpriteFrame> list;
    list.pushBack(frames->getSpriteFrameByName("ship_a.png"));
    list.pushBack(frames->getSpriteFrameByName("ship_b.png"));
    Animation* animation = Animation::createWithSpriteFrames(list, 0.25f, 2);
    Sprite* sprite = Sprite::create();
    scene->addChild(sprite);
    auto* animate = Animate::create(animation);
    // 2 pictures x 0.25 s x 2 loops.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);
    sprite->runAction(animate);
    const char* expected[] = {"ship_a.png", "ship_b.png", "ship_a.png", "ship_b.png"};
    for (int quarter = 0; quarter < 4; ++quarter) {
        // The checks fall at frames 1, 16, 31 and 46, each just past the start of a new picture.
        host.step(quarter == 0 ? 1 : 15);
        EXPECT_TRUE(sprite->isFrameDisplayed(frames->getSpriteFrameByName(expected[quarter])))
            << quarter;
    }
    // Frame 76 is past the end at 60; the restore setting was not turned on, so the last picture
    // stays.
    host.step(30);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames->getSpriteFrameByName("ship_b.png")));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}
