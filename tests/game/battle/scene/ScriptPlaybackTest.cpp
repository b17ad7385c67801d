/*
 * Plays short stage scripts on a battle layer and reads the layer's own fields to see when groups
 * are entered, enemies spawn, fleets are sent and the stage is won. A test hands its groups to
 * play(), which leaves the layer started, unfrozen and without timers; the test then runs the two
 * half-second timers or calls the layer's operations directly. The spawning timer runs ahead of
 * the group timer, so a group entered on one tick gets its first enemy on the next, which explains
 * the tick counts. Layer state set by hand has to come after play(), which overwrites it.
 */
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/scene/Label.h"
#include "game/app/AudioUtil.h"
#include "game/battle/HoldBattle.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/Global.h"
#include "game/data/StageInfo.h"
#include "game/menu/StoryLayer.h"

namespace {

class ScriptPlaybackTest : public ScriptFixture {
  protected:
    // An enemy that flies its middle for ever, so that only the test takes it away.
    static std::unique_ptr<PassInfo> stayer(float startTime) {
        // Repeat -1 keeps the middle going; its x moves of 50, -100 and 50 add up to 0, so the
        // enemy does not drift away.
        return entry(startTime, kSpritePlane, kLoopTrack, -1);
    }

    static std::unique_ptr<StageModel> waveOf(std::unique_ptr<PassInfo> first,
                                              std::unique_ptr<PassInfo> second = nullptr) {
        // Entries holds unique pointers, which an initializer list cannot move from, so the wave
        // is filled one by one. Without a second entry it has a single enemy.
        Entries wave;
        wave.push_back(std::move(first));
        if (second != nullptr) {
            wave.push_back(std::move(second));
        }
        return group(0, std::move(wave));
    }

    void removeAll() {
        // Loops over a copy, because removeEnemyPlane takes enemies out of the live list during
        // the loop.
        const engine::RefVector<EnemyPlane> live = pools->enemyPlanes;
        for (EnemyPlane* enemy : live) {
            layer->removeEnemyPlane(enemy);
        }
    }

    std::string warningText(int tag) const {
        // The cast is unchecked: the tag has to be that of a label in the warning.
        return static_cast<engine::Label*>(layer->bossWarning->getChildByTag(tag))->getString();
    }
};

// The parameter is the dType of the second group; both values are expected to behave alike.
class NextGroupTest : public ScriptPlaybackTest, public ::testing::WithParamInterface<int> {};

TEST_P(NextGroupTest, StartsOnlyWithNoEnemyAliveAndNothingPending) {
    auto later = group(0, entries({0}), GetParam());
    // The second entry is due at 2 s. The group is entered on tick 1 and its clock gains 0.5 s a
    // tick from tick 2 on, so the entry spawns on tick 5.
    play(script(waveOf(stayer(0), stayer(2)), std::move(later)));
    runTimers();
    ticks(2);
    ASSERT_EQ(layer->groupIndex, 0);
    ASSERT_EQ(alive(), 1u);

    removeAll();
    ticks(2);
    EXPECT_EQ(layer->groupIndex, 0) << "an entry is still pending";
    EXPECT_EQ(layer->pendingCount, 1);
    EXPECT_EQ(alive(), 0u);
    ticks(1);
    EXPECT_EQ(layer->pendingCount, 0);
    ASSERT_EQ(alive(), 1u);
    // Three seconds with nothing pending: the living enemy alone holds the next group back.
    ticks(6);
    EXPECT_EQ(layer->groupIndex, 0) << "an enemy is still alive";

    removeAll();
    ticks(1);
    EXPECT_EQ(layer->groupIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(DTypes, NextGroupTest, ::testing::Values(0, 2));

TEST_F(ScriptPlaybackTest, DelayOfDTypeOneCountsHalfSecondTicksWhileEnemiesLive) {
    play(script(waveOf(stayer(0)), group(0, entries({0}), 1, 10)));
    runTimers();
    // Entered on tick 1, spawned on tick 2, which counts the first half second.
    ticks(21);
    // Ticks 2 to 21 make 20 half seconds, the full 10 s, yet the group changes on the tick after
    // the clock gets there.
    EXPECT_EQ(layer->groupIndex, 0);
    EXPECT_FLOAT_EQ(layer->groupDelayClock, 10);
    ticks(1);
    EXPECT_EQ(layer->groupIndex, 1);
    EXPECT_EQ(layer->groupDelayClock, 0);
}

TEST_F(ScriptPlaybackTest, DelayOfDTypeOneIsSkippedWithNoEnemyAlive) {
    play(script(waveOf(stayer(0)), group(0, entries({0}), 1, 10)));
    runTimers();
    ticks(3);
    // Only a second or so of the 10 s delay has been counted here, so the change on the next tick
    // comes from the empty field.
    removeAll();
    ticks(1);
    EXPECT_EQ(layer->groupIndex, 1);
}

TEST_F(ScriptPlaybackTest, NothingAdvancesOrSpawnsBeforeTheSortieEnds) {
    play(script(waveOf(stayer(0))));
    // play() sets both flags for a running battle, so they are put back here. battleStarted holds
    // the groups and battleFrozen the spawning, which is why they are released one at a time
    // below.
    layer->battleStarted = false;
    layer->battleFrozen = true;
    runTimers();
    ticks(6);
    EXPECT_EQ(layer->groupIndex, -1);
    layer->battleStarted = true;
    ticks(2);
    EXPECT_EQ(layer->groupIndex, 0);
    EXPECT_EQ(alive(), 0u) << "frozen: nothing spawns";
    layer->battleFrozen = false;
    ticks(1);
    EXPECT_EQ(alive(), 1u);
}

TEST_F(ScriptPlaybackTest, ClearingTheLastGroupWinsTheStage) {
    play(script(waveOf(stayer(0))));
    // The boss and the group count are planted so that the clearing checked below has something to
    // clear.
    preCreateBoss(kBossPlane);
    layer->kind4GroupCount = 2;
    runTimers();
    ticks(2);
    removeAll();
    ticks(1);
    EXPECT_TRUE(layer->stageCleared);
    EXPECT_EQ(layer->phase, 2);
    EXPECT_TRUE(layer->bosses.empty());
    EXPECT_EQ(layer->kind4GroupCount, 0);
    EXPECT_FALSE(EnemyPlane::isLauchEnemyBullet);
    EXPECT_FALSE(layer->myPlane->getLauchBullet());
}

// The parameter names the one thing left running after the last enemy is gone.
class StageEndHoldTest : public ScriptPlaybackTest,
                         public ::testing::WithParamInterface<std::string> {};

TEST_P(StageEndHoldTest, WaitsForWhatIsStillRunning) {
    play(script(waveOf(stayer(0))));
    runTimers();
    ticks(2);
    removeAll();
    const std::string hold = GetParam();
    if (hold == "war missile") {
        layer->warMissiles.pushBack(EnemyMissile::createWithDi(2));
    } else if (hold == "boss blasts") {
        layer->bossDying = true;
    } else {
        // Reached for any name other than the two above, so a new hold needs its own branch.
        layer->fleetPending = 1;
    }
    // Two seconds without enemies or pending entries, in which the stage would otherwise have
    // ended.
    ticks(4);
    EXPECT_FALSE(layer->stageCleared);
    // Clears all three holds whichever was set, so the next tick is free to end the stage.
    layer->warMissiles.clear();
    layer->bossDying = false;
    layer->fleetPending = 0;
    ticks(1);
    EXPECT_TRUE(layer->stageCleared);
}

INSTANTIATE_TEST_SUITE_P(Holds, StageEndHoldTest,
                         ::testing::Values("war missile", "boss blasts", "fleet"));

// Each pair is a stage id and the number of sprint formations expected after the win.
class StageEndRouteTest : public ScriptPlaybackTest,
                          public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StageEndRouteTest, OddNormalStagesEndWithoutTheSkySprint) {
    const auto [stage, formations] = GetParam();
    play(script(waveOf(stayer(0))), stage);
    // Zeroed so that a count of 8 can only come from passSuccess.
    layer->sprintFormationsLeft = 0;
    layer->passSuccess();
    EXPECT_TRUE(layer->stageCleared);
    EXPECT_EQ(layer->sprintFormationsLeft, formations);
}

// 1001 is odd as well but gets the 8 formations: the odd rule holds for 3 and 999 and no longer
// applies there.
INSTANTIATE_TEST_SUITE_P(Stages, StageEndRouteTest,
                         ::testing::Values(std::make_pair(3, 0), std::make_pair(999, 0),
                                           std::make_pair(4, 8), std::make_pair(1001, 8)));

TEST_F(ScriptPlaybackTest, AFleetIsSentAfterItsTimePlusTheLastTrackTime) {
    auto waiting = waveOf(stayer(0));
    waiting->fleetDelay = 4;
    waiting->fleetIds->push_back(kFleet);
    play(script(std::move(waiting), group(0, entries({0}))));
    runTimers();
    // Entered on tick 1; the wave has spawned on tick 2, which counts the first half second.
    ticks(9);
    // Ticks 2 to 9 count 8 half seconds, the 4 s of fleetDelay; the fleet goes out one tick later.
    EXPECT_FALSE(layer->fleetActive);
    ticks(1);
    ASSERT_TRUE(layer->fleetActive);
    ASSERT_EQ(layer->fleetSpawns.size(), 2u);
    EXPECT_EQ(layer->fleetPending, 2);
    // Matches the single 1 s leg of kStraightTrack, which both fleet entries fly.
    EXPECT_FLOAT_EQ(layer->fleetTrackTime, 1);
    const PassInfoList& table = *MyUtil::getFleetById(kFleet);
    EXPECT_NE(&layer->fleetSpawns.front(), table.front().get()) << "copies, not the table's own";

    ticks(2);
    // The waiting enemy plus two from the fleet, whose entries are due at 0 and 1 s and so spawn
    // on the two ticks after it was sent.
    EXPECT_EQ(alive(), 3u);
    EXPECT_FALSE(layer->fleetActive);
    EXPECT_EQ(layer->fleetPending, 0);
    for (const PassInfo& copy : layer->fleetSpawns) {
        EXPECT_FALSE(copy.started) << "cleared once the whole fleet has spawned";
    }
    // The table is static and outlives this layer, so the spawn marks belong on the copies alone.
    EXPECT_FALSE(table.front()->started);
    EXPECT_EQ(layer->groupIndex, 0);
}

TEST_F(ScriptPlaybackTest, ANewFleetWaitsUntilTheLastOneHasSpawned) {
    auto* slow = new PassInfoList();
    slow->push_back(entry(0));
    slow->push_back(entry(20));
    // The table holds owning raw pointers, so a list already under this id is deleted before it is
    // replaced; deleting a null entry does nothing.
    delete (*MyUtil::fleetList)[kFleet + 1];
    (*MyUtil::fleetList)[kFleet + 1] = slow;
    auto waiting = waveOf(stayer(0));
    waiting->fleetDelay = 1;
    waiting->fleetIds->push_back(kFleet + 1);
    play(script(std::move(waiting)));
    runTimers();
    ticks(5);
    ASSERT_TRUE(layer->fleetActive);
    const PassInfo* sent = &layer->fleetSpawns.back();
    // 15 s, far past the 1 s delay, but the entry due at 20 s has not spawned. The address taken
    // above would show a list filled anew.
    ticks(30);
    EXPECT_TRUE(layer->fleetActive);
    EXPECT_EQ(layer->fleetPending, 1);
    EXPECT_EQ(&layer->fleetSpawns.back(), sent);
    // 42 ticks since the address was taken are 21 s, past the slow entry's 20 s.
    ticks(12);
    EXPECT_FALSE(layer->fleetActive) << "the slow entry has spawned";
}

TEST_F(ScriptPlaybackTest, AScrollRampStepsEveryFrameUntilItsTarget) {
    auto ramp = waveOf(stayer(0));
    ramp->speedTimes = std::make_unique<std::vector<float>>(std::vector<float>{2});
    ramp->speeds = std::make_unique<std::vector<float>>(std::vector<float>{300});
    play(script(std::move(ramp)));
    layer->scrollSpeed = 40;
    layer->nextStageGroup();
    EXPECT_FLOAT_EQ(layer->scrollSpeed, 100) << "a ramp starts from 100";
    host.step(1);
    // 200 of speed over 2 s of 60 frames is about 1.667 a frame, so the next 60 frames bring 100
    // up to 200.
    EXPECT_FLOAT_EQ(layer->scrollSpeedStep, (300.0f - 100) / 2 / 60);
    host.step(60);
    // The tolerance takes up the rounding that gathers over 60 float additions.
    EXPECT_NEAR(layer->scrollSpeed, 200, 0.01);
    host.step(60);
    EXPECT_FLOAT_EQ(layer->scrollSpeed, 300);
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::setBg_vk)));
}

TEST_F(ScriptPlaybackTest, AScrollPairOfNoDurationSetsTheSpeedAtOnce) {
    auto ramp = waveOf(stayer(0));
    // Times and speeds pair up by index: 300 over 2 s, then 100 with no duration.
    ramp->speedTimes = std::make_unique<std::vector<float>>(std::vector<float>{2, 0});
    ramp->speeds = std::make_unique<std::vector<float>>(std::vector<float>{300, 100});
    play(script(std::move(ramp)));
    layer->nextStageGroup();
    // About 109 steps of 1.667 put the speed near 282, still short of the 300 due at 2 s; the 12
    // frames after this go past that point.
    host.step(110);
    EXPECT_GT(layer->scrollSpeed, 280);
    host.step(12);
    EXPECT_FLOAT_EQ(layer->scrollSpeed, 100);
    host.step(30);
    EXPECT_FLOAT_EQ(layer->scrollSpeed, 100) << "the ramp does not go on past the set";
}

TEST_F(ScriptPlaybackTest, ShakeDelaysAddUp) {
    auto shaking = waveOf(stayer(0));
    // Each delay counts from the shake before it, so these fall at 1 s and 2 s; counted from the
    // group's start, both would come at 1 s.
    shaking->shakeTimes = std::make_unique<std::vector<float>>(std::vector<float>{1, 1});
    shaking->shakeIds = std::make_unique<std::vector<int>>(std::vector<int>{1, 3});
    play(script(std::move(shaking)));
    layer->nextStageGroup();
    // A shake shows as a running action on the lower layer.
    const auto shaken = [this] { return layer->lowerLayer->getNumberOfRunningActions() > 0; };
    host.step(59);
    EXPECT_FALSE(shaken());
    host.step(2);
    EXPECT_TRUE(shaken()) << "shake 1 after 1 s";
    host.step(30);
    EXPECT_FALSE(shaken()) << "shake 1 lasts 0.3 s";
    host.step(30);
    EXPECT_TRUE(shaken()) << "shake 3 1 s after the first";
}

TEST_F(ScriptPlaybackTest, TheFirstBossGroupWarnsAndHoldsItsEntriesThreeSeconds) {
    play(script(group(1,
                      [] {
                          Entries wave;
                          wave.push_back(entry(0, kBossPlane, kLoopTrack, -1, 1000, 1));
                          return wave;
                      }()),
                group(1, [] {
                    Entries wave;
                    wave.push_back(entry(0, kSecondBossPlane, kLoopTrack, -1, 1000, 1));
                    return wave;
                }())));
    ASSERT_NE(layer->bossWarning, nullptr);
    // play() places a fighter that is not firing, so its fire is turned on for the warning to
    // stop.
    layer->myPlane->setLauchBullet(true);
    runTimers();
    ticks(1);
    ASSERT_EQ(layer->groupIndex, 0);
    EXPECT_EQ(layer->bossWarning->getOpacity(), 255);
    EXPECT_EQ(warningText(986), "Lv.5");
    EXPECT_EQ(warningText(987), "Warden");
    EXPECT_EQ(layer->bossLevel, 5);
    EXPECT_FALSE(EnemyPlane::isLauchEnemyBullet);
    EXPECT_FALSE(layer->myPlane->getLauchBullet());
    // Set after the group was entered and still picked up, so the name is read when the music
    // starts. The 115 frames below end just before the 120 of the 2 s wait.
    StageInfo::getInstance()->bossMusic = "boss_music.ogg";
    host.step(115);
    EXPECT_NE(AudioUtil::currentMusic, "boss_music.ogg");
    host.step(10);
    EXPECT_EQ(AudioUtil::currentMusic, "boss_music.ogg")
        << "the boss music starts as the warning begins to fade, 2 s after the group was entered";
    // 115, 10 and 25 frames make 150, five whole ticks, which keeps the steps in line with the
    // timers; the sixth tick completes the 3 s.
    host.step(25);
    EXPECT_EQ(alive(), 0u);
    ticks(1);
    ASSERT_EQ(alive(), 1u) << "3 s after the group was entered";
    EXPECT_EQ(layer->bossWarning->getOpacity(), 0) << "faded out after 2 s and 1 s of fading";
    ticks(1);
    EXPECT_TRUE(EnemyPlane::isLauchEnemyBullet) << "the bar has filled";
    EXPECT_TRUE(layer->myPlane->getLauchBullet());

    removeAll();
    ticks(1);
    ASSERT_EQ(layer->groupIndex, 1);
    EXPECT_EQ(layer->bossWarning->getOpacity(), 0) << "no second warning";
    // Without a warning the hold is shorter: two ticks, against six for the first boss group.
    ticks(2);
    EXPECT_EQ(alive(), 1u) << "1 s after the second boss group was entered";
}

// Three bosses made ahead come back together in each boss-sequence group, weaker each time; a
// group held back by a backdrop does not count before it is entered, and a group past the last
// share brings them back with one share, never dead.
TEST_F(ScriptPlaybackTest, BossSequenceStartsAtFullTwoThirdsAndOneThird) {
    Groups groups;
    for (int i = 0; i < 4; ++i) {
        Entries wave;
        for (int boss = 0; boss < 3; ++boss) {
            wave.push_back(entry(0, kBossPlane, kLoopTrack, -1, 900, 1));
        }
        groups.push_back(group(4, std::move(wave)));
    }
    play(std::move(groups));
    ASSERT_EQ(layer->bosses.size(), 3u) << "made ahead, one per entry of the last group";
    std::vector<float> starts;
    for (int i = 0; i < 4; ++i) {
        if (i == 1) {
            // Stands for a backdrop boss already on its way out. If these four refused calls
            // counted as groups, the second group would start below 600.
            layer->bossBackdropOn = true;
            layer->bossBackdropLeaving = true;
            for (int wait = 0; wait < 4; ++wait) {
                layer->nextStageGroup();
            }
            layer->bossBackdropOn = false;
        }
        layer->nextStageGroup();
        ASSERT_EQ(layer->groupIndex, i);
        // Entering a boss group sets the clock back to hold its entries; zeroing it lets the
        // direct call below spawn them at once.
        layer->groupClock = 0;
        layer->addEnemyPlane(kTick);
        ASSERT_EQ(alive(), 3u);
        for (std::size_t boss = 0; boss < 3; ++boss) {
            // The same three objects return in every group rather than new ones, and their maxHp
            // stays at 900 while hp shrinks.
            EXPECT_EQ(pools->enemyPlanes.at(boss), layer->bosses.at(boss)) << "in list order";
            EXPECT_FLOAT_EQ(pools->enemyPlanes.at(boss)->maxHp, 900);
        }
        starts.push_back(pools->enemyPlanes.front()->hp);
        removeAll();
    }
    // Thirds of 900: three, two and one, and the fourth group stays at one.
    EXPECT_EQ(starts, (std::vector<float>{900, 600, 300, 300}));
}

TEST_F(ScriptPlaybackTest, AReturningBossStartsBelowHalf) {
    Entries wave;
    wave.push_back(entry(0, kBossPlane, kLoopTrack, -1, 10000, 1));
    play(script(group(6, std::move(wave))));
    layer->nextStageGroup();
    EXPECT_TRUE(layer->bossKind6);
    layer->groupClock = 0;
    layer->addEnemyPlane(kTick);
    ASSERT_EQ(alive(), 1u);
    // Half of 10000 is 5000, and one less puts the boss strictly below half.
    EXPECT_FLOAT_EQ(pools->enemyPlanes.front()->hp, 4999);
}

TEST_F(ScriptPlaybackTest, TheTutorialHoldsTheFirstGroupFiveSeconds) {
    play(script(waveOf(stayer(0)), waveOf(stayer(0))));
    // play() switches the tutorial off, so it is turned on before the first group is entered.
    layer->tutorial = true;
    layer->nextStageGroup();
    EXPECT_FLOAT_EQ(layer->groupClock, -5);
    runTimers();
    // Nine ticks bring the clock from -5 to -0.5; the tenth reaches 0, when the entry is due.
    ticks(9);
    EXPECT_EQ(alive(), 0u);
    ticks(1);
    EXPECT_EQ(alive(), 1u) << "written to start at once, it starts 5 s late";
}

TEST_F(ScriptPlaybackTest, ABossGroupWaitsWhileABackdropBossFliesBy) {
    auto flyBy = group(2, {});
    flyBy->bossLevel = 3;
    // For this kind the text is a number, the x at which the boss flies by, checked as 200 below.
    flyBy->bossText = "200";
    Entries wave;
    wave.push_back(entry(0, kBossPlane, kLoopTrack, -1, 1000, 1));
    play(script(std::move(flyBy), group(1, std::move(wave))));
    // The fly-by borrows the boss that the last group will fight, so its scale has to be back at 1
    // afterwards.
    ASSERT_EQ(layer->bosses.size(), 1u) << "made ahead for the last group";
    BossPlane* boss = layer->bosses.front();
    layer->nextStageGroup();
    ASSERT_EQ(layer->groupIndex, 0);
    EXPECT_TRUE(layer->bossBackdropOn);
    EXPECT_EQ(boss->getParent(), layer);
    EXPECT_EQ(boss->getLocalZOrder(), -2000);
    EXPECT_FLOAT_EQ(boss->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(boss->getRotation(), 180);
    EXPECT_FLOAT_EQ(boss->getPositionX(), 200);
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::updateXiaoZhengDong)));

    host.step(60);
    // This refused call also starts the exit and swaps one shake timer for the other; the call
    // after it finds the exit under way and changes nothing.
    layer->nextStageGroup();
    EXPECT_EQ(layer->groupIndex, 0) << "the boss group waits";
    EXPECT_TRUE(layer->bossBackdropLeaving);
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::updateDaZhengDong)));
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::updateXiaoZhengDong)));
    // The boss leaves upwards at 350 a second until y 1200. From y 500 that would take 2 s, or 120
    // frames, and the step below adds 2 to spare.
    const float exitSeconds = (1200 - boss->getPositionY()) / 350;
    layer->nextStageGroup();
    EXPECT_EQ(layer->groupIndex, 0);

    host.step(static_cast<int>(exitSeconds * 60) + 2);
    EXPECT_FALSE(layer->bossBackdropOn);
    EXPECT_FALSE(layer->bossBackdropLeaving) << "a later backdrop boss can leave in its turn";
    EXPECT_EQ(boss->getParent(), nullptr);
    EXPECT_FLOAT_EQ(boss->getScale(), 1);
    EXPECT_FALSE(layer->isScheduled(schedule_selector(PlaneLayer::updateDaZhengDong)));
    layer->nextStageGroup();
    EXPECT_EQ(layer->groupIndex, 1);
}

// Each pair is the kind of the opening group and whether the fighter fires once the battle starts.
class SortieTest : public ScriptPlaybackTest,
                   public ::testing::WithParamInterface<std::pair<int, bool>> {};

// The fighter fires from the sortie on only when the stage opens with a plain wave.
TEST_P(SortieTest, UnfreezesThenStartsTheFire) {
    const auto [kind, fighterFires] = GetParam();
    play(script(group(kind, entries({0}))));
    layer->battleFrozen = true;
    layer->battleStarted = false;
    // The fixture turns enemy fire on, so it is turned off here to show that the sortie starts it.
    EnemyPlane::isLauchEnemyBullet = false;
    layer->chuji();
    EXPECT_FLOAT_EQ(layer->groupClock, -1);
    host.step(31);
    EXPECT_FALSE(layer->battleFrozen) << "the sortie animation has ended";
    EXPECT_FALSE(layer->battleStarted);
    host.step(150);
    EXPECT_TRUE(layer->battleStarted);
    EXPECT_TRUE(EnemyPlane::isLauchEnemyBullet);
    EXPECT_EQ(layer->myPlane->getLauchBullet(), fighterFires);
}

INSTANTIATE_TEST_SUITE_P(FirstGroups, SortieTest,
                         ::testing::Values(std::make_pair(0, true), std::make_pair(1, false)));

TEST_F(ScriptPlaybackTest, TheCountdownRemovesItselfWhenItEnds) {
    play(script(waveOf(stayer(0))));
    layer->daojishi();
    EXPECT_NE(layer->getChildByName("daojishi"), nullptr);
    // Two frames past 3 s.
    host.step(182);
    EXPECT_EQ(layer->getChildByName("daojishi"), nullptr);
}

TEST_F(ScriptPlaybackTest, StartingTheGameStartsTheBattleTimers) {
    play(script(waveOf(stayer(0))));
    layer->startGame();
    // play() unscheduled everything, so a timer found here was set by startGame.
    for (engine::SEL_SCHEDULE timer : battleTimers()) {
        EXPECT_TRUE(layer->isScheduled(timer));
    }
}

class StoryStartTest : public ScriptPlaybackTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StoryStartTest, OpensTheStoryTwoSecondsAfterTheStartOnlyWhenSwitchedOn) {
    // Our stage 1 has opening lines.
    play(script(waveOf(stayer(0))), 1);
    // A static switch that outlives the layer; the fixture's TearDown turns it off again.
    PlaneLayer::openTalk = GetParam();
    layer->startGame();
    // One frame short of 2 s; the two frames stepped later go just past it.
    host.step(119);
    const auto storyShown = [this] {
        for (engine::Node* child : layer->getChildren()) {
            if (dynamic_cast<StoryLayer*>(child) != nullptr && child->getLocalZOrder() == 100000) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(storyShown());
    host.step(2);
    EXPECT_EQ(storyShown(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Talk, StoryStartTest, ::testing::Bool());

}  // namespace
