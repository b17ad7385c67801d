/*
 * Checks the settings of a progress timer and the actions that move its percentage over time.
 * Every test starts with a timer made from one sprite frame and already in the running scene,
 * which the actions need in order to advance with the host's steps.
 */
#include "engine/scene/ProgressTimer.h"

#include "NodesFixture.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/scene/Sprite.h"

using engine::ProgressTimer;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

class ProgressTimerTest : public NodesFixture {
  protected:
    void SetUp() override {
        NodesFixture::SetUp();
        timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("ship_a.png"));
        scene->addChild(timer);
    }

    ProgressTimer* timer = nullptr;
};

}  // namespace

TEST_F(ProgressTimerTest, KeepsItsSettingsWithinRange) {
    EXPECT_EQ(timer->getContentSize(), Size(48, 40));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);

    timer->setType(ProgressTimer::Type::BAR);
    // The y of 1.5 lies outside the unit square and is cut back to 1, while the x of 0 is kept.
    timer->setMidpoint(Vec2(0, 1.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1, 0));
    // Pairs of the value set and the value read back. The percentage is held within 0..100, so -3
    // becomes 0 and 140 becomes 100, while both limits pass unchanged.
    const float cases[][2] = {{50, 50}, {-3, 0}, {140, 100}, {0, 0}, {100, 100}};
    for (const auto& c : cases) {
        timer->setPercentage(c[0]);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c[1]) << c[0];
    }

    timer->setSprite(Sprite::createWithSpriteFrameName("ship_b.png"));
    EXPECT_EQ(timer->getContentSize(), Size(50, 20));
    timer->setSprite(nullptr);
    // Taking the sprite away leaves the last size in place, whereas creating a timer without a
    // sprite fails.
    EXPECT_EQ(timer->getContentSize(), Size(50, 20));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, ProgressToRunsFromTheStartValue) {
    timer->setPercentage(100);
    timer->runAction(engine::ProgressTo::create(0.5f, 0));
    host.step(15);
    // Half of the 30 steps moved it from 100 to 50. The tolerance allows for rounding in the
    // summed frame times.
    EXPECT_NEAR(timer->getPercentage(), 50.0f, 1e-3);
    host.step(15);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);
    // A finished action removes itself from the node.
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);

    // This action brings its own start value: the timer stands at 0, yet halfway it reads 50, the
    // middle of 20 and 80, not 40.
    timer->runAction(engine::ProgressFromTo::create(1.0f, 20, 80));
    host.step(30);
    EXPECT_NEAR(timer->getPercentage(), 50.0f, 1e-3);
    host.step(30);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80.0f);
}
