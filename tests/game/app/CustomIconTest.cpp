/*
 * Checks an icon with a badge below it that repeats one animation: the icon tilts and hops, the
 * badge swells, then both rest. Tests move the clock to chosen moments of a cycle and look at
 * rotation, position and scale. The rest cover removal from the scene and unknown frame names.
 */
#include "game/app/CustomIcon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DialogsFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Vec2;

class CustomIconTest : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        widget = CustomIcon::createWithParam("icon_a.png", "badge.png");
        ASSERT_NE(widget, nullptr);
        scene->addChild(widget);
        ASSERT_EQ(widget->getChildrenCount(), 2u);
        // The icon is expected first and the badge second, so the tests depend on this child
        // order.
        icon = widget->getChildren().at(0);
        badge = widget->getChildren().at(1);
    }

    // Steps on to the frame closest to `seconds` after the widget was built.
    void stepTo(double seconds) {
        // Works from the total time, so rounding errors do not add up: going from 2.0 to 4.05
        // seconds is frame 120 to 243, a step of 123. Moments must be given in rising order.
        const long target = std::lround(seconds * 60.0);
        host.step(static_cast<int>(target - frames));
        frames = target;
    }

    void expectAtRest() const {
        EXPECT_EQ(icon->getRotation(), 0.0f);
        EXPECT_EQ(icon->getPosition(), Vec2::ZERO);
        EXPECT_EQ(badge->getScale(), 1.0f);
    }

    CustomIcon* widget = nullptr;
    engine::Node* icon = nullptr;
    engine::Node* badge = nullptr;
    long frames = 0;
};

TEST_F(CustomIconTest, BadgeSitsBelowTheIcon) {
    EXPECT_EQ(icon->getPosition(), Vec2::ZERO);
    EXPECT_EQ(badge->getPosition(), Vec2(0, -25));
    EXPECT_EQ(badge->getLocalZOrder(), 2);
    EXPECT_EQ(icon->getContentSize(), engine::Size(50, 50));
}

TEST_F(CustomIconTest, WigglesHopsAndPulsesThenComesBackToRestEveryCycle) {
    // Three rounds show that each cycle ends where it began; any leftover tilt or height would
    // fail the rest check of the next one.
    for (int cycle = 0; cycle < 3; ++cycle) {
        const double start = cycle * CustomIcon::kCycleDuration;
        stepTo(start + 2.0);
        expectAtRest();
        stepTo(start + 4.05);
        EXPECT_GT(icon->getRotation(), 0.0f);
        stepTo(start + 4.95);
        EXPECT_GT(icon->getPositionY(), 40.0f);
        // The tilt is already over while the icon is in the air, so the two movements do not
        // overlap here.
        EXPECT_EQ(icon->getRotation(), 0.0f);
        stepTo(start + 5.44);
        EXPECT_GT(badge->getScale(), 1.1f);
        EXPECT_GT(icon->getPositionY(), 0.0f);
    }
    stepTo(3 * CustomIcon::kCycleDuration + 1.0);
    expectAtRest();
}

TEST_F(CustomIconTest, RemovingTheWidgetStopsTheAnimation) {
    // Keeps the icon alive once its parent is removed, so its running actions can still be
    // counted.
    const engine::RefPtr<engine::Node> keptIcon(icon);
    scene->removeChild(widget);
    EXPECT_EQ(keptIcon->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomIconTest, UnknownFramesLeaveTheirPictureOut) {
    CustomIcon* bare = CustomIcon::createWithParam("nothing.png", "badge.png");
    ASSERT_NE(bare, nullptr);
    scene->addChild(bare);
    EXPECT_EQ(bare->getChildrenCount(), 1u);
    // Ten seconds at 60 frames each, to run the animation with the icon left out.
    host.step(600);
}

}  // namespace
