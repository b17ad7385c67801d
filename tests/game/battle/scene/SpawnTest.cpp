/*
 * Drives a battle layer through scripted stage groups and checks what appears: enemies, bosses
 * with their bars and entrances, queued fleets and warning lines. A test builds PassInfo entries,
 * wraps them in groups, enters one with nextStageGroup and sets the group clock, then calls
 * addEnemyPlane by hand to spawn what is due. Spawned planes are read from the pools' live list,
 * and host.step runs the frames in which they move, play intros and leave. The enemy fire flag,
 * the stage script and the data tables are static state shared with the layer, so a test sets the
 * flag or record it depends on before the call it checks.
 */
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ProgressTimer.h"
#include "game/app/ClipingSprite.h"
#include "game/battle/runtime/Cordon.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/Global.h"
#include "game/data/MissileInfo.h"

namespace {

// Base of every suite here; the parameterized suites derive from it so that they enter waves and
// count lines the same way.
class SpawnTest : public ScriptFixture {
  protected:
    // The layer playing one wave of the entries, entered: its clock at 0.
    void playWave(Entries wave, int kind = 0) {
        // The order matters: the script must be in place before a group can be entered, and the
        // clock is written last so that start times count from 0 whatever entering the group left
        // in it.
        play(script(group(kind, std::move(wave))));
        layer->nextStageGroup();
        layer->groupClock = 0;
    }

    // A braced list would have to copy the unique_ptr, which cannot be done, so the entry is moved
    // in.
    static Entries one(std::unique_ptr<PassInfo> info) {
        Entries wave;
        wave.push_back(std::move(info));
        return wave;
    }

    // Three waves of a barrage id that fires nothing: only the wave counter shows them.
    static std::unique_ptr<PassInfo> threeWaves(int bLoop) {
        // A repeat of -1 keeps the enemy on its middle track, so its exit can never cut the wave
        // count short.
        auto info = entry(0, kSpritePlane, kLoopTrack, -1);
        info->bLoop = bLoop;
        // Barrages, delays and attacks are parallel lists, three waves of one element each; keep
        // their sizes equal when changing the number of waves.
        info->waveBarrages =
            std::make_shared<const std::vector<std::vector<int>>>(3, std::vector<int>{0});
        info->waveDelays =
            std::make_shared<const std::vector<std::vector<float>>>(3, std::vector<float>{0});
        info->waveAttacks =
            std::make_shared<const std::vector<std::vector<float>>>(3, std::vector<float>{0});
        return info;
    }

    // Looks at the layer's direct children only, which is where the lines are expected to hang.
    int warningLines() const {
        int lines = 0;
        for (engine::Node* child : layer->getChildren()) {
            lines += dynamic_cast<Cordon*>(child) != nullptr ? 1 : 0;
        }
        return lines;
    }

    // Puts a record straight into the static missile table, replacing one that has the same id.
    // The lookup's result is dropped; the call has to stay ahead of the write, which dereferences
    // the list.
    static void addMissile(int id, float x, float y, int direction, int type = 1) {
        MyUtil::getMissileInfoById(id);
        MissileInfo info;
        info.mid = id;
        info.x = x;
        info.y = y;
        info.dytime = 2;
        info.direction = direction;
        info.type = type;
        info.sp = 900;
        info.att = 10;
        (*MyUtil::missileList)[id] = info;
    }
};

TEST_F(SpawnTest, EntriesSpawnInListOrderByStartTime) {
    Entries wave = entries({0, 2, 1});
    // Taken before the wave is moved away: the entries sit behind smart pointers, so moving the
    // list does not change their addresses and the started flags can still be read.
    const std::vector<PassInfo*> listed = {wave[0].get(), wave[1].get(), wave[2].get()};
    playWave(std::move(wave));
    ASSERT_EQ(layer->pendingCount, 3);
    layer->addEnemyPlane(kTick);
    EXPECT_EQ(alive(), 1u) << "a start time of 0 spawns on the first tick";
    layer->addEnemyPlane(kTick);
    layer->addEnemyPlane(kTick);
    EXPECT_EQ(alive(), 1u) << "the entry of 1 s waits behind the one of 2 s";
    EXPECT_FALSE(listed[2]->started);
    // The fourth tick brings the entry of 2 s due, and the overdue one of 1 s behind it follows in
    // the same call, so the count goes from 1 to 3.
    layer->addEnemyPlane(kTick);
    EXPECT_EQ(alive(), 3u);
    EXPECT_EQ(layer->pendingCount, 0);
    for (PassInfo* info : listed) {
        EXPECT_TRUE(info->started);
    }
    layer->addEnemyPlane(kTick);
    EXPECT_EQ(alive(), 3u) << "an entry spawns once";
}

TEST_F(SpawnTest, AnEnemyFliesItsFirstMoveThenLeavesByItsExit) {
    playWave(one(entry(0)));
    layer->addEnemyPlane(kTick);
    ASSERT_EQ(alive(), 1u);
    // The reference keeps the enemy alive after it has left the layer, since its parent and last
    // position are read below.
    const engine::RefPtr<EnemyPlane> enemy(pools->enemyPlanes.front());
    EXPECT_EQ(enemy->getParent(), layer->lowerLayer);
    EXPECT_TRUE(near(enemy->getPosition(), {240, 700}, 0.01f));
    host.step(60);
    EXPECT_TRUE(near(enemy->getPosition(), {240, 600}, 0.5f)) << "point 0: down 100 in 1 s";
    // The exit runs from y 600 to y -100 in 60 frames; the other two are slack for the removal.
    host.step(62);
    EXPECT_EQ(alive(), 0u);
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_TRUE(pools->removedEnemies.contains(enemy.get()));
    EXPECT_TRUE(near(enemy->getPosition(), {240, -100}, 0.5f));
}

// The pair is the track's repeat count and the frame at which the enemy should be gone.
class TrackRepeatTest : public SpawnTest,
                        public ::testing::WithParamInterface<std::pair<int, int>> {};

// The middle of the loop track lasts 3 s; the first move and the exit 1 s each.
TEST_P(TrackRepeatTest, TheMiddleRepeatsItsCountThenTheEnemyExits) {
    const auto [repeat, exitFrame] = GetParam();
    playWave(one(entry(0, kSpritePlane, kLoopTrack, repeat)));
    layer->addEnemyPlane(kTick);
    ASSERT_EQ(alive(), 1u);
    EnemyPlane* enemy = pools->enemyPlanes.front();
    // A repeat below 0 leaves no exit to run and a repeat of 0 leaves no middle; any other count
    // has both.
    EXPECT_EQ(enemy->exitActions.empty(), repeat < 0);
    EXPECT_EQ(enemy->trackActions.empty(), repeat == 0);
    if (repeat < 0) {
        // 7200 frames are about 40 rounds of the 180-frame middle.
        host.step(60 * 120);
        EXPECT_EQ(alive(), 1u) << "a repeat of -1 never exits";
        EXPECT_EQ(enemy->getParent(), layer->lowerLayer);
        return;
    }
    // Brackets the exit to three frames either side: for 480, still alive at 477 and gone by 483.
    host.step(exitFrame - 3);
    EXPECT_EQ(alive(), 1u);
    host.step(6);
    EXPECT_EQ(alive(), 0u);
}

// 60 frames of first move, 180 per repeat and 60 of exit: no repeat gives 120, two give 60 + 360 +
// 60 = 480. The 0 beside -1 is not read, as that case returns early.
INSTANTIATE_TEST_SUITE_P(Repeats, TrackRepeatTest,
                         ::testing::Values(std::make_pair(0, 120), std::make_pair(2, 480),
                                           std::make_pair(-1, 0)));

// The pair is bLoop and the wave count expected near the end of the fourth round.
class WaveLoopTest : public SpawnTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// One wave starts at every middle point reached: three per round of the loop track.
TEST_P(WaveLoopTest, TheWaveListIsFiredBLoopTimesInFull) {
    const auto [bLoop, wavesAfterFourRounds] = GetParam();
    playWave(one(threeWaves(bLoop)));
    layer->addEnemyPlane(kTick);
    ASSERT_EQ(alive(), 1u);
    EnemyPlane* enemy = pools->enemyPlanes.front();
    // The limit counts single waves, not rounds of the list: bLoop 2 with three waves gives 6. A
    // negative bLoop gets a number too large to reach in a battle.
    EXPECT_EQ(enemy->waveLimit, bLoop < 0 ? 99999999 : 3 * bLoop);
    // 750 frames, half a second short of the fourth round's end, so the unlimited case is read at
    // 4 * 3 = 12 before a further round can add to it.
    host.step(60 + 4 * 180 - 30);
    EXPECT_EQ(enemy->waveCounter, wavesAfterFourRounds);
}

// The limits 6 and 3 are reached in rounds two and one and must then hold through the rest; 0
// never starts a wave.
INSTANTIATE_TEST_SUITE_P(Loops, WaveLoopTest,
                         ::testing::Values(std::make_pair(2, 6), std::make_pair(1, 3),
                                           std::make_pair(-1, 12), std::make_pair(0, 0)));

// A boss group holds the fire until its boss's bar has filled; without a bar to fill the fire
// must still come back, or the fighter could never end the group.
struct FireBack {
    const char* name;
    // The row of the fixture's boss, or one whose armature no export holds.
    bool armatureKnown;
    // Passed on as the entry's bar count; the negative one stands for a boss that has no bar.
    int bars;
    // The group takes the fire away at all.
    bool holdsFire;
    // Whether the spawn leaves a live enemy at all.
    bool made;
    // Frames after the spawn until the fire comes back.
    int frames;
};

// Must stay in the struct's namespace: GoogleTest finds it by argument-dependent lookup and would
// otherwise print the parameter as raw bytes.
void PrintTo(const FireBack& c, std::ostream* out) {
    *out << c.name;
}

class BossFireBackTest : public SpawnTest, public ::testing::WithParamInterface<FireBack> {
  protected:
    // An id of its own, so that the row added for it leaves the fixture's boss row alone.
    static constexpr int kUnmadeBossPlane = 9105;
};

// Covers the three ways a boss can lack a bar to fill. Both sides' fire is switched on first, so
// that a false flag after nextStageGroup can only come from the group.
TEST_P(BossFireBackTest, TheFireComesBack) {
    const FireBack& c = GetParam();
    addPlaneRow(kUnmadeBossPlane, "nowhere_t", 3, "scene", ".ExportJson");
    const int plane = c.armatureKnown ? kBossPlane : kUnmadeBossPlane;
    Entries wave;
    wave.push_back(entry(0, plane, kLoopTrack, -1, 1000, c.bars));
    play(script(group(1, std::move(wave)), group(0, entries({0}))));
    EnemyPlane::isLauchEnemyBullet = true;
    layer->myPlane->setLauchBullet(true);
    layer->nextStageGroup();
    EXPECT_EQ(EnemyPlane::isLauchEnemyBullet, !c.holdsFire);
    layer->groupClock = 0;
    layer->addEnemyPlane(kTick);
    EXPECT_EQ(alive(), c.made ? 1u : 0u);
    // With 0 frames nothing is stepped, so the fire must already be on when addEnemyPlane returns.
    // With 31 it must still be off after 29 frames and on after 31.
    if (c.frames > 0) {
        host.step(c.frames - 2);
        EXPECT_FALSE(EnemyPlane::isLauchEnemyBullet) << "until the bar would have filled";
        host.step(2);
    }
    EXPECT_TRUE(EnemyPlane::isLauchEnemyBullet);
    EXPECT_TRUE(layer->myPlane->getLauchBullet());
}

// The boss without its bar picture waits the same 31 frames as one whose bar really fills. The
// generator's names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bosses, BossFireBackTest,
    ::testing::Values(FireBack{"NoEntryWithABar", true, -3, false, true, 0},
                      FireBack{"ABarWithoutItsPicture", true, 9, true, true, 31},
                      FireBack{"ABossThatCannotBeMade", false, 1, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one boss through two entries: the first makes it and fills its bar, the second finds it
// on the field and gives it a new bar.
TEST_F(SpawnTest, ABossShowsItsBarsAndLetsBothSidesFireOnceTheyHaveFilled) {
    Entries wave;
    wave.push_back(entry(0, kBossPlane, kLoopTrack, -1, 1000, 2));
    wave.push_back(entry(5, kBossPlane, kLoopTrack, -1, 1000, 2));
    // Not the last group: no boss is made ahead.
    play(script(group(1, std::move(wave)), group(0, entries({0}))));
    ASSERT_TRUE(layer->bosses.empty());
    layer->nextStageGroup();
    ASSERT_FALSE(EnemyPlane::isLauchEnemyBullet) << "a boss group holds the fire";
    layer->groupClock = 0;
    layer->addEnemyPlane(kTick);
    ASSERT_EQ(layer->bosses.size(), 1u);
    BossPlane* boss = layer->bosses.front();
    EXPECT_EQ(pools->enemyPlanes.front(), boss);
    ASSERT_NE(boss->hpBarFrame, nullptr);
    EXPECT_EQ(boss->hpBarFrame->getParent(), layer);
    EXPECT_EQ(boss->hpBarFrame->getLocalZOrder(), 999);
    ASSERT_NE(boss->hpBarNext, nullptr) << "two bars: the next one shows under the first";
    EXPECT_FLOAT_EQ(boss->hpBar->getPercentage(), 0);
    // The same bracket as in the cases without a bar: still held at frame 29, full and firing by
    // frame 31.
    host.step(29);
    EXPECT_FALSE(EnemyPlane::isLauchEnemyBullet);
    host.step(2);
    EXPECT_FLOAT_EQ(boss->hpBar->getPercentage(), 100);
    EXPECT_TRUE(EnemyPlane::isLauchEnemyBullet);
    EXPECT_TRUE(layer->myPlane->getLauchBullet());

    // Holds the old frame, which the second spawn takes off the layer, so that its parent can
    // still be asked for.
    const engine::RefPtr<engine::Sprite> firstFrame(boss->hpBarFrame);
    // Jumps the clock to the second entry's start time instead of ticking through five seconds.
    layer->groupClock = 5;
    layer->addEnemyPlane(kTick);
    EXPECT_EQ(layer->bosses.size(), 1u) << "a boss of the same plane is used again";
    EXPECT_EQ(firstFrame->getParent(), nullptr) << "its new bar takes the old one's place";
    ASSERT_NE(boss->hpBarFrame, nullptr);
    EXPECT_EQ(boss->hpBarFrame->getParent(), layer);
}

// An armature enemy of kind 2 plays its intro after its first move and only then takes its
// track: at the end of the second-to-last intro movement.
TEST_F(SpawnTest, AnIntroEnemyTakesItsTrackWhenItsIntroEnds) {
    auto info = entry(0, kIntroPlane, kLoopTrack, 1);
    info->anins = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"in_1", "in_2", "fly"});
    playWave(one(std::move(info)));
    layer->addEnemyPlane(kTick);
    ASSERT_EQ(alive(), 1u);
    EnemyPlane* enemy = pools->enemyPlanes.front();
    auto* armature = static_cast<engine::Armature*>(enemy->showNode);
    // One frame past the 60 of the first move, so the intro has begun and the track must still be
    // empty.
    host.step(61);
    EXPECT_TRUE(near(enemy->homePoint, {240, 600}, 0.5f)) << "kept where the intro started";
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "in_1");
    EXPECT_TRUE(enemy->trackActions.empty());
    // By frame 123 both intro movements are over and the last name, the flying one, is playing.
    host.step(62);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "fly");
    ASSERT_FALSE(enemy->trackActions.empty());
    ASSERT_FALSE(enemy->exitActions.empty());
    EXPECT_LT(enemy->getPositionX(), 245) << "its middle has only just begun";
    host.step(60);
    EXPECT_TRUE(near(enemy->getPosition(), {290, 600}, 10)) << "middle point 1: right by 50";
    // 60 frames of the middle are already flown; 182 more make 242, just past its 180 plus the 60
    // of the exit.
    host.step(3 * 60 + 2);
    EXPECT_EQ(alive(), 0u) << "middle once, then the exit";
}

// An intro without a movement before its last cannot signal its end: the enemy takes its track
// at once after its first move, so it never holds its group back for good.
TEST_F(SpawnTest, AnIntroOfFewerThanTwoMovementsGoesStraightOnWithTheTrack) {
    // Both lists run in one test, so the first enemy must be gone before the second wave enters;
    // the last check of each pass makes sure of that.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"fly"}, std::vector<std::string>{}}) {
        SCOPED_TRACE(names.empty() ? "no movement" : names.front());
        auto info = entry(0, kIntroPlane, kLoopTrack, 1);
        info->anins = std::make_shared<const std::vector<std::string>>(names);
        playWave(one(std::move(info)));
        layer->addEnemyPlane(kTick);
        ASSERT_EQ(alive(), 1u);
        const engine::RefPtr<EnemyPlane> enemy(pools->enemyPlanes.front());
        auto* armature = static_cast<engine::Armature*>(enemy->showNode);
        host.step(62);
        ASSERT_FALSE(enemy->trackActions.empty());
        ASSERT_FALSE(enemy->exitActions.empty());
        // With an empty list there is no movement name to expect, so only the track is checked.
        if (!names.empty()) {
            EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "fly");
        }
        host.step(60);
        EXPECT_TRUE(near(enemy->getPosition(), {290, 600}, 10)) << "middle point 1: right by 50";
        host.step(3 * 60 + 2);
        EXPECT_EQ(alive(), 0u) << "middle once, then the exit";
    }
}

class BossEntranceTest : public SpawnTest {
  protected:
    // A boss of kind 4 with its intro, in a boss group of the out type, spawned.
    EnemyPlane* spawnBoss(int outType) {
        // The repeat of -1 keeps the boss on the field, so a test may step past its entrance
        // without losing it.
        auto info = entry(0, kIntroBossPlane, kLoopTrack, -1, 1000, 1);
        info->anins = std::make_shared<const std::vector<std::string>>(
            std::vector<std::string>{"in_1", "in_2", "fly"});
        auto boss = group(1, one(std::move(info)));
        // Set on the group and not on the entry; it has to be there before the group is entered.
        boss->bossOutType = outType;
        play(script(std::move(boss), group(0, entries({0}))));
        layer->nextStageGroup();
        layer->groupClock = 0;
        layer->addEnemyPlane(kTick);
        EXPECT_EQ(alive(), 1u);
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a
        // failed spawn is reported as null and the callers assert on it.
        return alive() == 1 ? pools->enemyPlanes.front() : nullptr;
    }

    // Counts the clipped sprites directly on the layer: two while the split boss closes in, none
    // once it has met.
    int halves() const {
        int count = 0;
        for (engine::Node* child : layer->getChildren()) {
            count += dynamic_cast<ClipingSprite*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
};

// No frame is stepped: these checks describe the state that the spawn itself leaves behind.
TEST_F(BossEntranceTest, OutTypeOneHoldsTheIntroForTheRideIn) {
    EnemyPlane* boss = spawnBoss(1);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getPlaneOutType(), 1);
    EXPECT_NE(layer->bossEntryAction, nullptr);
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::bossOneTypeBackground)));
    EXPECT_EQ(boss->getNumberOfRunningActions(), 0) << "the ride-in moves it, not its track";
}

// The two halves close in on the end of the first move; there the boss appears and plays its
// intro.
TEST_F(BossEntranceTest, OutTypeThreeSplitsTheBossInTwoHalvesThatMeet) {
    EnemyPlane* boss = spawnBoss(3);
    ASSERT_NE(boss, nullptr);
    // The real boss is parked far off the screen while its two halves stand in for it.
    EXPECT_TRUE(near(boss->getPosition(), {-1000, -1000}, 0.01f));
    EXPECT_EQ(halves(), 2);
    // 1.2 s are 72 frames: both halves are still there at 70 and gone by 73.
    host.step(70);
    EXPECT_EQ(halves(), 2) << "1.2 s of closing in and shuddering";
    host.step(3);
    EXPECT_EQ(halves(), 0);
    EXPECT_TRUE(near(boss->getPosition(), {240, 600}, 0.01f)) << "spawn point + point 0";
    EXPECT_EQ(layer->bossEntryAction, nullptr);
    auto* armature = static_cast<engine::Armature*>(boss->showNode);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "in_1");
    // Another second lets the intro end; the fire and the track then come together.
    host.step(60);
    EXPECT_TRUE(EnemyPlane::isLauchEnemyBullet) << "a boss's fire comes back after its intro";
    EXPECT_FALSE(boss->trackActions.empty());
}

TEST_F(SpawnTest, AFleetOfABossJoinsThePendingWaveAsTheTablesOwnEntries) {
    playWave(entries({0}));
    // Refers into the stage script, which the battle's end frees, so it must not be used after the
    // layer is removed.
    StageModel& group = *PlaneLayer::stageData->front();
    layer->addEnemyPlane(kTick);
    PassInfoList& fleet = *MyUtil::getFleetById(kFleet);
    // Marked as spent, as an earlier use would leave it; unless queuing clears the mark, the
    // shared entry would not count as new.
    fleet.front()->started = true;
    // A clock other than 0 shows that queuing restarts it, so the fleet's start times count from
    // the moment it was called.
    layer->groupClock = 7;
    layer->addRandomPlaneById(kFleet);
    EXPECT_EQ(layer->groupClock, 0);
    EXPECT_EQ(layer->pendingCount, 2);
    ASSERT_EQ(layer->pendingSpawns.size(), 3u);
    // Compares addresses: the queue points at the table's own entries, after the one already
    // spawned, and holds no copies.
    EXPECT_EQ(layer->pendingSpawns[1], fleet[0].get());
    EXPECT_FALSE(fleet.front()->started);
    EXPECT_EQ(group.entries->size(), 1u) << "the group's own list is left alone";
    layer->addEnemyPlane(kTick);
    EXPECT_EQ(alive(), 2u);
    layer->addEnemyPlane(kTick);
    EXPECT_EQ(alive(), 3u);
    layer->addRandomPlaneById(12345);
    EXPECT_EQ(layer->pendingSpawns.size(), 3u) << "an unknown fleet queues nothing";

    // The battle's end frees the script, and only the script.
    layer->removeFromParent();
    // Dropped before the frame runs, as the layer may be destroyed once its parent has let go of
    // it.
    layer = nullptr;
    host.step();
    EXPECT_EQ(PlaneLayer::stageData, nullptr);
    // The same address and a readable entry show that the fleet outlives the battle that borrowed
    // it.
    ASSERT_EQ(MyUtil::getFleetById(kFleet), &fleet);
    EXPECT_EQ(fleet.front()->pid, kSpritePlane);
}

// Removing null is accepted, and removing the same enemy twice leaves a single entry in the
// removed list.
TEST_F(SpawnTest, RemovingAnEnemyKeepsItForThePoolsAndTakesItOffTheLiveList) {
    playWave(one(entry(0, kSpritePlane, kLoopTrack, -1)));
    layer->addEnemyPlane(kTick);
    const engine::RefPtr<EnemyPlane> enemy(pools->enemyPlanes.front());
    layer->removeEnemyPlane(nullptr);
    layer->removeEnemyPlane(enemy.get());
    EXPECT_EQ(alive(), 0u);
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_TRUE(pools->removedEnemies.contains(enemy.get()));
    layer->removeEnemyPlane(enemy.get());
    EXPECT_EQ(pools->removedEnemies.size(), 1u);
}

// A missile record's position and direction, and the line it should give. Where made is false the
// test returns early and reads neither state nor across.
struct WarningCase {
    const char* name;
    float x, y;
    int direction;
    bool made;
    Cordon::STATE state;
    // The coordinate the line is fixed at: x for a vertical line, y for a horizontal one.
    float across;
};

// Readable in test names and failures.
void PrintTo(const WarningCase& c, std::ostream* out) {
    *out << c.name;
}

class WarningLineTest : public SpawnTest, public ::testing::WithParamInterface<WarningCase> {};

// The fighter's body stands at (240, 150); 888 stands for its position.
TEST_P(WarningLineTest, LinesStandWhereTheRecordSays) {
    const WarningCase& c = GetParam();
    playWave(entries({0}));
    addMissile(9500, c.x, c.y, c.direction, 2);
    layer->lauchGMById(9500);
    // Asserted, not just expected, so that the search below is sure to find a line to dereference.
    ASSERT_EQ(warningLines(), c.made ? 1 : 0);
    if (!c.made) {
        return;
    }
    Cordon* line = nullptr;
    for (engine::Node* child : layer->getChildren()) {
        // Keeps the first line found; later children no longer change it.
        line = line != nullptr ? line : dynamic_cast<Cordon*>(child);
    }
    EXPECT_EQ(line->state, c.state);
    EXPECT_EQ(line->getLocalZOrder(), 8);
    EXPECT_TRUE(line->follow);
    EXPECT_FLOAT_EQ(c.state == Cordon::VERTICAL ? line->getPositionX() : line->getPositionY(),
                    c.across);
}

// Directions 1 and 2 give a vertical line, 3 a horizontal one, 5 none. A fixed y of 400 puts the
// line at 454, while one on the fighter stands at exactly 150. With 888 in x alone no line is
// made.
INSTANTIATE_TEST_SUITE_P(
    Records, WarningLineTest,
    ::testing::Values(WarningCase{"DownAtX", 100, 0, 2, true, Cordon::VERTICAL, 100},
                      WarningCase{"UpAtTheFighter", 888, 888, 1, true, Cordon::VERTICAL, 240},
                      WarningCase{"AcrossAtY", 0, 400, 3, true, Cordon::HORIZONTAL, 454},
                      WarningCase{"AcrossAtTheFighter", 888, 888, 3, true, Cordon::HORIZONTAL, 150},
                      WarningCase{"OneGuidedCoordinate", 888, 0, 1, false, Cordon::VERTICAL, 0},
                      WarningCase{"NoSuchDirection", 100, 0, 5, false, Cordon::VERTICAL, 0}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

TEST_F(SpawnTest, AGroupFiresItsCountOfWarningLinesAtItsInterval) {
    addMissile(9501, 100, 0, 2);
    // The only enemy is due at 50 s, far beyond the eight ticks, so the group stays open with
    // nothing but its lines to show.
    auto lines = group(0, entries({50}));
    lines->gmInterval = 1;
    lines->gmCount = 2;
    lines->gmIds->push_back(9501);
    play(script(std::move(lines)));
    layer->nextStageGroup();
    std::vector<int> shown;
    for (int tick = 0; tick < 8; ++tick) {
        // Only the spawn call runs, no frame is stepped, so lines already shown stay and the count
        // builds up: the first at the third tick, the second three ticks later.
        layer->addEnemyPlane(kTick);
        shown.push_back(warningLines());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(layer->missilesLeft, 0);
}

TEST_F(SpawnTest, NoWarningLineWhileEnemyFireIsOff) {
    playWave(entries({0}));
    addMissile(9502, 100, 0, 2);
    // Switched off after the wave is entered, since entering a group can write the same flag.
    EnemyPlane::isLauchEnemyBullet = false;
    layer->lauchGMById(9502);
    EXPECT_EQ(warningLines(), 0);
}

}  // namespace
