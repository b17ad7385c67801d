#include <string>

#include "StageEndFixture.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/SettingsStore.h"
#include "game/app/PropsIntroduction.h"

namespace {

// The first battle: the tutorial flag set and the guide's key still pending.
class TutorialTest : public StageEndFixture {
  protected:
    void SetUp() override {
        StageEndFixture::SetUp();
        layer->tutorial = true;
        layer->superSkillCooldown = 0;
        layer->superSkillCooldownLeft = 0;
        settings()->setBoolForKey("isXinShou2", true);
    }

    static engine::SettingsStore* settings() { return engine::SettingsStore::getInstance(); }
    static bool guidePending() { return settings()->getBoolForKey("isXinShou2", true); }

    engine::Node* prompt() const { return scene->getChildByTag(9011); }

    // Where a point of the prompt, given from the screen centre, is on the screen.
    static engine::Vec2 fromCentre(engine::Vec2 offset) { return engine::Vec2(240, 427) + offset; }
};

TEST_F(TutorialTest, ThePickupsPromptPausesUntilTheGuideMovesThenShowsTheIntroduction) {
    layer->addXinshou2();
    EXPECT_TRUE(layer->isPaused());
    engine::LayerColor* shade = nullptr;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* colour = dynamic_cast<engine::LayerColor*>(child);
            colour != nullptr && colour != layer->jueShaShade) {
            shade = colour;
        }
    }
    ASSERT_NE(shade, nullptr);
    const engine::RefPtr<engine::LayerColor> held(shade);
    EXPECT_EQ(shade->getLocalZOrder(), 2000);
    EXPECT_EQ(shade->getOpacity(), 150);
    host.step(2);
    EXPECT_FALSE(layer->isPaused());
    EXPECT_EQ(shade->getParent(), nullptr);
    stepSeconds(5.5f);
    EXPECT_TRUE(layer->isPaused());
    PropsIntroduction* introduction = childOfType<PropsIntroduction>(layer);
    ASSERT_NE(introduction, nullptr);
    EXPECT_EQ(introduction->getLocalZOrder(), 2000);
    EXPECT_TRUE(guidePending());
}

TEST_F(TutorialTest, TheSlotPromptLightsTheFirstSlotAndOnlyItsTapGoesOn) {
    layer->addXinshou1();
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->getLocalZOrder(), 9999);
    EXPECT_TRUE(layer->isPaused());
    // A tap anywhere else on the dark screen does nothing.
    host.tap(fromCentre({100, 100}));
    host.step();
    EXPECT_NE(prompt(), nullptr);
    EXPECT_TRUE(layer->isPaused());
    host.tap(fromCentre({-205, -344}));
    host.step();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_FALSE(layer->isPaused());
    // The tutorial goes on, and so does the guide's key.
    EXPECT_TRUE(layer->tutorial);
    EXPECT_TRUE(guidePending());
}

TEST_F(TutorialTest, OnlyTheSuperSkillPromptEndsTheTutorialAndStartsTheSkill) {
    layer->addXinshou2();
    host.step(2);
    layer->addXinshou1();
    host.tap(fromCentre({-205, -344}));
    host.step();
    EXPECT_TRUE(guidePending());

    layer->addXinshou3();
    ASSERT_NE(prompt(), nullptr);
    host.tap(fromCentre({-205, -344}));
    host.step();
    EXPECT_NE(prompt(), nullptr);
    EXPECT_TRUE(guidePending());
    const std::size_t mark = soundMark();
    host.tap(fromCentre({205, -344}));
    host.step();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_FALSE(layer->isPaused());
    EXPECT_FALSE(guidePending());
    EXPECT_FALSE(layer->tutorial);
    EXPECT_EQ(soundsSince(mark).front(), "open_fp");
    // The tutorial battle's cooldown starts at 0: the skill's next wait is 60 s, of which the
    // first tick, 0.01 s after the start, has passed.
    EXPECT_EQ(layer->superSkillCooldown, 60);
    EXPECT_EQ(layer->superSkillCooldownLeft, 59);
    EXPECT_FALSE(layer->superSkillReady);
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::AbsoluteSchedule)));
    // The key is on disk, not only in memory.
    engine::SettingsStore::reset();
    EXPECT_FALSE(guidePending());
}

TEST_F(TutorialTest, ABattleLostBeforeTheThirdPromptLeavesTheGuidePending) {
    layer->addXinshou1();
    host.tap(fromCentre({-205, -344}));
    layer->gameOver();
    stepSeconds(1.1f);
    EXPECT_TRUE(layer->gameIsOver);
    engine::SettingsStore::reset();
    EXPECT_TRUE(guidePending());
}

}  // namespace
