/*
 * Feeds BattleWatcher hand-made BattleState snapshots, one per frame, and checks the log lines it
 * adds. The watcher remembers earlier looks and writes about changes, so the order of the looks
 * matters and a repeated state is mostly silent. A null state means that no battle is on, and a
 * new battle pointer means another battle. Tests often make a first look just to get the start
 * line out of the way, dropping its result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BattleWatcher.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the address serves, as the identity of the battle; the value is not used. The tests that
// need a second battle take the address of another int, which differs though its value is the
// same.
const int kBattle = 0;

// A battle of stage 1 under way, the fighter out at full health.
BattleState underWay() {
    BattleState state;
    state.battle = &kBattle;
    state.stageId = 1;
    state.started = true;
    state.fighterPresent = true;
    state.fighterAlive = true;
    state.fighterHp = 100;
    state.fighterMaxHp = 100;
    state.gold = 10000;
    return state;
}

// GoogleTest makes a new fixture for each test, so the watcher starts with no memory, then keeps
// it across all the looks within the test.
class BattleWatcherTest : public ::testing::Test {
  protected:
    // The lines of one look.
    std::vector<std::string> look(const BattleState* state) {
        std::vector<std::string> lines;
        watcher.observe(state, lines);
        return lines;
    }
    std::vector<std::string> look(const BattleState& state) { return look(&state); }

    // The lines of `frames` looks at the same state.
    std::vector<std::string> hold(const BattleState& state, int frames) {
        // Lines from all the frames gather in one list, so an empty result means that none of the
        // looks wrote anything.
        std::vector<std::string> lines;
        for (int i = 0; i < frames; ++i) {
            watcher.observe(&state, lines);
        }
        return lines;
    }

    BattleWatcher watcher;
};

TEST_F(BattleWatcherTest, TheBattleStartsAndLeavesWithTheGoldBeforeAndAfter) {
    BattleState state = underWay();
    EXPECT_THAT(look(nullptr), IsEmpty());
    EXPECT_THAT(look(state), ElementsAre("battle start: stage 1, gold 10000"));
    EXPECT_THAT(look(state), IsEmpty());
    state.gold = 10156;
    // The watcher must see the new gold while the battle is still on: the null look that follows
    // carries no figures, so the line uses the last ones seen.
    look(state);
    EXPECT_THAT(look(nullptr), ElementsAre("battle left: stage 1, gold 10000 before, 10156 after"));
    EXPECT_THAT(look(nullptr), IsEmpty());
}

// Jewels caught over two seconds make one line; the next window starts with the next jewel.
TEST_F(BattleWatcherTest, PickupsAreWrittenOncePerWindow) {
    // The window counts from the first look with a new jewel: 60 looks, then kPickupWindow - 61,
    // then one more make exactly kPickupWindow, and the line comes on that last one. It sums the
    // three tallies, 3 + 0 + 1 = 4, with the score as it stands then. The 300 idle looks show that
    // no window opens without a jewel; the next line counts only what is new, 5 - 4 = 1.
    BattleState state = underWay();
    look(state);
    state.jewels1 = 1;
    state.score = 50;
    EXPECT_THAT(hold(state, 60), IsEmpty());
    state.jewels1 = 3;
    state.jewels3 = 1;
    state.score = 400;
    EXPECT_THAT(hold(state, BattleWatcher::kPickupWindow - 61), IsEmpty());
    EXPECT_THAT(look(state), ElementsAre("pickups: +4 jewels, tallies 3/0/1, score 400"));
    EXPECT_THAT(hold(state, 300), IsEmpty());
    state.jewels2 = 1;
    EXPECT_THAT(hold(state, BattleWatcher::kPickupWindow),
                ElementsAre("pickups: +1 jewels, tallies 3/1/1, score 400"));
}

// The window is far from over here, so leaving has to write the waiting jewels itself, and before
// the line that closes the battle.
TEST_F(BattleWatcherTest, PickupsStillWaitingAreWrittenWhenTheBattleEnds) {
    BattleState state = underWay();
    look(state);
    state.jewels2 = 2;
    look(state);
    EXPECT_THAT(look(nullptr), ElementsAre("pickups: +2 jewels, tallies 0/2/0, score 0",
                                           "battle left: stage 1, gold 10000 before, 10000 after"));
}

TEST_F(BattleWatcherTest, OnlyABigScoreRiseInOneFrameIsAJump) {
    BattleState state = underWay();
    look(state);
    // The jump is 1000, so a rise of 999 stays silent and the next rise, from 999 to 1999, is
    // written. What counts is the rise since the last look, not the total.
    state.score = BattleWatcher::kScoreJump - 1;
    EXPECT_THAT(look(state), IsEmpty());
    state.score += BattleWatcher::kScoreJump;
    EXPECT_THAT(look(state), ElementsAre("score jump: +1000 to 1999"));
}

TEST_F(BattleWatcherTest, ABackdropIsNamedForWhatItIsAndNoBossOfTheFight) {
    BattleState state = underWay();
    look(state);
    for (const auto& [backdrop, line] : {std::pair{BossBackdrop::FlyBy, "boss fly-by"},
                                         std::pair{BossBackdrop::Above, "boss backdrop above"}}) {
        state.backdrop = backdrop;
        EXPECT_THAT(look(state), ElementsAre(line));
        EXPECT_THAT(hold(state, 30), IsEmpty());
        // Going back to None writes nothing but ends the sighting, so the next backdrop is
        // announced as a new one.
        state.backdrop = BossBackdrop::None;
        EXPECT_THAT(look(state), IsEmpty());
    }
}

// The fly-by shows the same boss that comes to fight later: it is announced when it comes.
TEST_F(BattleWatcherTest, EachBossIsAnnouncedAsItComesAndAsItLeaves) {
    BattleState state = underWay();
    state.bossGroup = true;
    state.bossName = "Iron Crab";
    state.bossLevel = 3;
    state.backdrop = BossBackdrop::FlyBy;
    look(state);
    state.backdrop = BossBackdrop::None;
    state.bosses = {BossSight{0, 5, false}};
    EXPECT_THAT(look(state), ElementsAre("boss in: Iron Crab (level 3)"));
    EXPECT_THAT(hold(state, 30), IsEmpty());
    state.bosses[0].leaving = true;
    EXPECT_THAT(look(state), ElementsAre("boss leaving: Iron Crab (level 3)"));
    EXPECT_THAT(hold(state, 30), IsEmpty());
    // A boss that is gone from the list is forgotten without a line, which is why index 0 is
    // announced again below. Index 1 is first seen already leaving and so gets both its lines in
    // one look. With the name empty, only the level is left to print.
    state.bosses.clear();
    EXPECT_THAT(look(state), IsEmpty());
    state.bossName.clear();
    state.bosses = {BossSight{0, 5, false}, BossSight{1, 9, true}};
    EXPECT_THAT(look(state),
                ElementsAre("boss in (level 3)", "boss in (level 3)", "boss leaving (level 3)"))
        << "the same boss back in a later group comes in again";
}

TEST_F(BattleWatcherTest, ABossOfAPlainWaveIsNamedByItsPlane) {
    BattleState state = underWay();
    // The name is set but bossGroup is not, so the name must be ignored and the plane id printed
    // instead.
    state.bossName = "Iron Crab";
    look(state);
    state.bosses = {BossSight{1, 3, false}};
    EXPECT_THAT(look(state), ElementsAre("boss in: plane 3"));
}

TEST_F(BattleWatcherTest, HitsDeathAndReviveOfTheFighter) {
    BattleState state = underWay();
    look(state);
    // Any loss of health is a hit, printed in whole points: 72.4 becomes 72. The rise to 80 is
    // silent. The last hit and the loss of the fighter fall in the same look and are written in
    // that order.
    state.fighterHp = 72.4f;
    EXPECT_THAT(look(state), ElementsAre("player hit: HP 72 of 100"));
    state.fighterHp = 80;
    EXPECT_THAT(look(state), IsEmpty());
    state.fighterHp = 0;
    state.fighterAlive = false;
    EXPECT_THAT(look(state), ElementsAre("player hit: HP 0 of 100", "fighter destroyed"));
    EXPECT_THAT(look(state), IsEmpty());
    state.fighterHp = 100;
    state.fighterAlive = true;
    EXPECT_THAT(look(state), ElementsAre("fighter back, HP 100"));
}

// Before the sortie the fighter may not be out yet; that is no loss.
TEST_F(BattleWatcherTest, AFighterNotYetOutIsNotDestroyed) {
    BattleState state = underWay();
    state.started = false;
    state.fighterAlive = false;
    look(state);
    EXPECT_THAT(look(state), IsEmpty());
    // The fighter coming alive as the battle starts is no revival either: "fighter back" needs a
    // loss that was written before.
    state.fighterAlive = true;
    state.started = true;
    EXPECT_THAT(look(state), IsEmpty());
}

TEST_F(BattleWatcherTest, SkillsAndThePauseAreWrittenWhenTheyStart) {
    BattleState state = underWay();
    state.slotSkills = {100, 101, 104};
    look(state);
    // Slots are numbered from 1 in the lines, so index 1 is slot 2. Only a change from idle to
    // running writes a line.
    state.slotsActive[1] = true;
    EXPECT_THAT(look(state), ElementsAre("skill used: slot 2, skill 101"));
    EXPECT_THAT(look(state), IsEmpty());
    // Slot 2 stops in the same look as slots 1 and 3 start, and its stop writes nothing. Once it
    // has been seen idle, its next start counts as a new use.
    state.slotsActive = {true, false, true};
    state.superSkillRunning = true;
    EXPECT_THAT(look(state), ElementsAre("skill used: slot 1, skill 100",
                                         "skill used: slot 3, skill 104", "super skill used"));
    state.slotsActive = {};
    state.superSkillRunning = false;
    EXPECT_THAT(look(state), IsEmpty());
    state.slotsActive[1] = true;
    EXPECT_THAT(look(state), ElementsAre("skill used: slot 2, skill 101"));
    state.paused = true;
    EXPECT_THAT(look(state), ElementsAre("battle paused"));
    EXPECT_THAT(look(state), IsEmpty());
    state.paused = false;
    EXPECT_THAT(look(state), ElementsAre("battle resumed"));
}

TEST_F(BattleWatcherTest, AWonStageEndsInItsResult) {
    BattleState state = underWay();
    look(state);
    state.score = 800;
    state.jewels1 = 4;
    state.stageCleared = true;
    EXPECT_THAT(look(state), ElementsAre("stage cleared: score 800"));
    state.resultOpen = true;
    state.resultWon = true;
    state.resultStars = 3;
    state.resultScore = 800;
    state.resultJewels1 = 4;
    state.resultGold = 16;
    // Drops are the gold now less the gold when the battle started, 10100 - 10000 = 100. The
    // jewels' worth of 16 comes from the result itself and is printed apart from them.
    state.gold = 10100;
    EXPECT_THAT(look(state),
                ElementsAre("result: won, 3 stars, score 800, jewels 4/0/0 worth 16 gold, drops "
                            "100 gold"));
    EXPECT_THAT(hold(state, 10), IsEmpty());
}

TEST_F(BattleWatcherTest, ALostBattleEndsInAResultWithoutDrops) {
    BattleState state = underWay();
    look(state);
    state.fighterAlive = false;
    // This look takes the line for the lost fighter, so the next one holds only the end of the
    // game and its result. Gold has not moved since the start, hence drops of 0.
    look(state);
    state.gameIsOver = true;
    state.resultOpen = true;
    EXPECT_THAT(look(state), ElementsAre("game over: score 0",
                                         "result: lost, 0 stars, score 0, jewels 0/0/0 worth 0 "
                                         "gold, drops 0 gold"));
    EXPECT_STREQ(watcher.outcome(), "lost");
}

// The summary of a road reads the outcome after its battle has left; the next battle has none yet.
TEST_F(BattleWatcherTest, TheOutcomeOutlivesItsBattleUntilTheNextStarts) {
    static const int kNextBattle = 0;
    BattleState state = underWay();
    EXPECT_STREQ(watcher.outcome(), "no result");
    look(state);
    state.resultOpen = true;
    state.resultWon = true;
    look(state);
    // The outcome must survive this null look. Only the start of a battle with another pointer
    // clears it, back to the same "no result" as before the first battle.
    look(nullptr);
    EXPECT_STREQ(watcher.outcome(), "won");
    state = underWay();
    state.battle = &kNextBattle;
    look(state);
    EXPECT_STREQ(watcher.outcome(), "no result");
}

// A new battle layer is a new battle: the old one leaves, its pickups and bosses are forgotten.
TEST_F(BattleWatcherTest, ANewBattleLayerStartsAfresh) {
    static const int kNextBattle = 0;
    BattleState state = underWay();
    state.bossGroup = true;
    state.bosses = {BossSight{0, 5, false}};
    look(state);
    // There is no null look between the two battles, so the change of pointer alone must close the
    // first. Its boss has the same index and plane as the one already announced, and comes in
    // again because the new battle starts with no memory of it.
    state.battle = &kNextBattle;
    state.stageId = 2;
    EXPECT_THAT(look(state), ElementsAre("battle left: stage 1, gold 10000 before, 10000 after",
                                         "battle start: stage 2, gold 10000", "boss in (level 0)"));
}

}  // namespace
