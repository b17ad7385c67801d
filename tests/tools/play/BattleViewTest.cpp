/*
 * Checks what BattleView reads from a live PlaneLayer: which control is ready to be tapped and
 * where, and which bosses count as being in the fight. The first fixture sets the layer's fields
 * by hand, so a test can turn one condition at a time and ask readySkill again. The boss fixture
 * instead plays scripted groups through the layer, since bosses and backdrops come from the group
 * being entered, and reads the result with readState.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BattleView.h"
#include "game/battle/scene/ScriptFixture.h"

namespace {

// A battle under way past its tutorial, the fighter out and firing, three skills in the slots
// with one use each and the super skill still cooling down.
class BattleViewTest : public ScriptFixture {
  protected:
    // Each condition for a tap is met here except the super skill's, so a test that changes one
    // field sees the effect of that field alone. The play call has to come before the field
    // settings, which describe the battle it brings in.
    void SetUp() override {
        ScriptFixture::SetUp();
        play(script(group(0, entries({0}))));
        layer->tutorial = false;
        layer->myPlane->alive = true;
        layer->myPlane->setLauchBullet(true);
        layer->skillSlotIds = {100, 101, 104};
        for (int slot = 0; slot < 3; ++slot) {
            layer->skillSlots[slot].sid = layer->skillSlotIds[slot];
            layer->skillSlots[slot].times = 1;
            layer->slotActive[slot] = false;
        }
        layer->superSkillReady = false;
    }

    // The control the road would tap now; empty when none.
    std::string ready() const {
        // Both outputs start afresh on each call, and a refusal gives an empty string whatever
        // readySkill left in them.
        engine::Vec2 tap;
        std::string what;
        return BattleView::readySkill(layer, tap, what) ? what : "";
    }
};

TEST_F(BattleViewTest, TheFirstReadySlotIsTappedFirstAtItsTapArea) {
    engine::Vec2 tap;
    std::string what;
    ASSERT_TRUE(BattleView::readySkill(layer, tap, what));
    EXPECT_EQ(what, "skill slot 1");
    EXPECT_FLOAT_EQ(tap.x, 42);
    EXPECT_FLOAT_EQ(tap.y, 85);
    // Slot 1 is already running and slot 2 has no uses left, so the search passes both and stops
    // at slot 3. The slots lie 74 points apart upward from y 85, which puts the third at 85 + 148
    // = 233.
    layer->slotActive[0] = true;
    layer->skillSlots[1].times = 0;
    ASSERT_TRUE(BattleView::readySkill(layer, tap, what));
    EXPECT_EQ(what, "skill slot 3");
    EXPECT_FLOAT_EQ(tap.y, 85 + 2 * 74);
}

// Using up the slots alone leaves nothing to tap; the button must also be ready. The last step
// shows that planeState 4 holds the super skill back even then.
TEST_F(BattleViewTest, TheSuperSkillComesWhenNoSlotIsReady) {
    for (int slot = 0; slot < 3; ++slot) {
        layer->skillSlots[slot].times = 0;
    }
    EXPECT_EQ(ready(), "");
    layer->superSkillReady = true;
    engine::Vec2 tap;
    std::string what;
    ASSERT_TRUE(BattleView::readySkill(layer, tap, what));
    EXPECT_EQ(what, "super-skill button");
    EXPECT_FLOAT_EQ(tap.x, 438);
    EXPECT_FLOAT_EQ(tap.y, 85);
    layer->myPlane->planeState = 4;
    EXPECT_EQ(ready(), "");
}

// What the game itself refuses the road does not tap. Each case sets its refusal on, then off.
TEST_F(BattleViewTest, NothingIsReadyWhileTheGameWouldRefuseTheTap) {
    // With the super skill ready as well, an empty answer proves that the refusal covers the
    // button and not just the slots.
    layer->superSkillReady = true;
    using Refusal = std::function<void(PlaneLayer*, bool)>;
    const std::vector<std::pair<std::string, Refusal>> refusals{
        {"the tutorial battle", [](PlaneLayer* battle, bool on) { battle->tutorial = on; }},
        {"a frozen battle", [](PlaneLayer* battle, bool on) { battle->battleFrozen = on; }},
        {"a lost battle", [](PlaneLayer* battle, bool on) { battle->gameIsOver = on; }},
        {"a cleared stage", [](PlaneLayer* battle, bool on) { battle->stageCleared = on; }},
        {"a fighter down", [](PlaneLayer* battle, bool on) { battle->myPlane->alive = !on; }},
        {"a fighter not firing",
         [](PlaneLayer* battle, bool on) { battle->myPlane->setLauchBullet(!on); }},
    };
    for (const auto& [name, refuse] : refusals) {
        refuse(layer, true);
        EXPECT_EQ(ready(), "") << name;
        // Lifting each refusal before the next keeps the cases apart, and getting slot 1 back
        // shows that the refusal alone was what blocked it.
        refuse(layer, false);
        EXPECT_EQ(ready(), "skill slot 1") << name;
    }
}

// The -1 in skillSlotIds is enough to rule slot 1 out, though its skillSlots entry still has the
// use given in SetUp. Skills 102 and 103 exclude each other through turretSkillId: at 103 slot 2
// is passed over and slot 3 is ready, at 102 slot 2 is ready and comes first.
TEST_F(BattleViewTest, ALockedSlotAndABlockedTurretAreNotReady) {
    layer->skillSlotIds = {-1, 102, 103};
    layer->skillSlots[1].sid = 102;
    layer->skillSlots[2].sid = 103;
    layer->turretSkillId = 103;
    EXPECT_EQ(ready(), "skill slot 3");
    layer->turretSkillId = 102;
    EXPECT_EQ(ready(), "skill slot 2");
}

class BattleViewBossTest : public ScriptFixture {
  protected:
    BattleState seen() const {
        BattleState state;
        BattleView::readState(layer, state);
        return state;
    }
};

// The fly-by shows the boss of the last group behind the scenery, off the live list; the same
// boss is in the fight once its group spawns it.
TEST_F(BattleViewBossTest, ABackdropIsNoBossOfTheFightAndItsBossIsOnceItComes) {
    Entries wave;
    wave.push_back(entry(0, kBossPlane, kLoopTrack, -1, 1000, 1));
    play(script(group(2, {}), group(1, std::move(wave))));
    layer->nextStageGroup();
    BattleState state = seen();
    EXPECT_EQ(state.backdrop, BossBackdrop::FlyBy);
    EXPECT_TRUE(state.bosses.empty());
    EXPECT_FALSE(state.bossGroup);

    layer->nextStageGroup();
    host.step(600);
    layer->nextStageGroup();
    // The timers below must run with the boss group entered, so the test stops here if the calls
    // above ended in another group.
    ASSERT_EQ(layer->groupIndex, 1);
    runTimers();
    // A boss group's entries start 3 s after it is entered.
    ticks(8);
    ASSERT_EQ(alive(), 1u);
    state = seen();
    EXPECT_EQ(state.backdrop, BossBackdrop::None);
    ASSERT_EQ(state.bosses.size(), 1u);
    EXPECT_EQ(state.bosses[0].index, 0u);
    EXPECT_EQ(state.bosses[0].planeId, kBossPlane);
    EXPECT_FALSE(state.bosses[0].leaving);
    EXPECT_TRUE(state.bossGroup);
    EXPECT_EQ(state.bossName, "Warden");
    EXPECT_EQ(state.bossLevel, 5);
}

// The group's kind decides bossGroup, not the plane in it: the boss is listed from a group of kind
// 0 just as from kind 1 above, but the flag stays false.
TEST_F(BattleViewBossTest, ABossOfAPlainWaveIsInTheFightOutsideABossGroup) {
    Entries wave;
    wave.push_back(entry(0, kSecondBossPlane, kLoopTrack, -1, 1000, 1));
    play(script(group(0, std::move(wave)), group(0, entries({0}))));
    layer->nextStageGroup();
    runTimers();
    ticks(1);
    const BattleState state = seen();
    ASSERT_EQ(state.bosses.size(), 1u);
    EXPECT_EQ(state.bosses[0].planeId, kSecondBossPlane);
    EXPECT_FALSE(state.bossGroup);
}

}  // namespace
