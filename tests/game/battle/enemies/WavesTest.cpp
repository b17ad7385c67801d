/*
 * Checks when an enemy's waves, barrages and volleys fire, and what stops them. arm() lends an
 * enemy its wave lists and limits, lauchBullet() starts one wave, and the work then passes through
 * queued steps from barrage to volley to shot, one frame per stage. arrivals() records the frames
 * in which bullets appear, and framesOf() computes the expected ones from times in seconds. Tests
 * that concern volleys alone enter one stage later, through lauchBulletById().
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "EnemyFixture.h"

namespace {

class WavesTest : public EnemyFixture {
  protected:
    // A wave list the enemy borrows: per wave the barrage ids, delays and attacks.
    struct Waves {
        std::vector<std::vector<int>> ids;
        std::vector<std::vector<float>> delays;
        std::vector<std::vector<float>> attacks;
    };

    // The enemy keeps pointers into the lists, so the Waves object must outlive its firing. Two
    // waves for 3 rounds give a limit of 6 launches, and negative rounds get a limit too large to
    // reach in practice.
    void arm(EnemyPlane* enemy, const Waves& waves, int rounds) {
        enemy->waveBarrages = &waves.ids;
        enemy->waveDelays = &waves.delays;
        enemy->waveAttacks = &waves.attacks;
        enemy->waveCount = static_cast<int>(waves.delays.size());
        enemy->waveRounds = rounds;
        enemy->waveLimit = rounds < 0 ? 99999999 : enemy->waveCount * rounds;
    }

    // Attack values of the enemy's bullets in flight, oldest first.
    static std::vector<float> attacksInFlight(EnemyPlane* enemy) {
        std::vector<float> attacks;
        for (Bullet* bullet : enemy->bullets) {
            attacks.push_back(bullet->getAtk());
        }
        return attacks;
    }

    // Frames after the call at which the enemy's bullets appeared, one entry per bullet.
    std::vector<int> arrivals(EnemyPlane* enemy, std::size_t count, int limit) {
        std::vector<int> frames;
        for (int frame = 1; frame <= limit && frames.size() < count; ++frame) {
            host.step();
            // New bullets are found by the growth of the list, so the result holds as long as no
            // earlier bullet leaves it before the last one appears. When the limit runs out first,
            // fewer entries than asked for come back.
            while (frames.size() < enemy->bullets.size()) {
                frames.push_back(frame);
            }
        }
        return frames;
    }

    // The frames of steps due at the seconds after a call: a step due at once runs in the first
    // frame, and its bullet appears the given frames later (each queued step waits for the
    // next action pass).
    static std::vector<int> framesOf(const std::vector<float>& seconds, int pipeline) {
        std::vector<int> frames;
        for (float due : seconds) {
            // Times round to the nearest frame, with frame 1 as the earliest. Through the barrage
            // stage, 0 s gives 1 + 2 = 3 and 0.5 s gives 30 + 2 = 32.
            frames.push_back(std::max(1, static_cast<int>(std::lround(due * 60))) + pipeline);
        }
        return frames;
    }

    // From a wave's barrage step to the bullet: the volley step, then the shot step.
    static constexpr int kBarragePipeline = 2;
    // From a volley step to the bullet: the shot step.
    static constexpr int kVolleyPipeline = 1;

    void SetUp() override {
        EnemyFixture::SetUp();
        addBarrage(90001, 1, {0}, {Shot{}});
    }
};

TEST_F(WavesTest, WavesTakeTurnsUntilTheirRoundsAreUsedUp) {
    const Waves waves{{{90001}, {90001}}, {{0}, {0}}, {{1}, {2}}};
    EnemyPlane* enemy = spawn({240, 600});
    arm(enemy, waves, 3);
    ASSERT_EQ(enemy->waveLimit, 6);
    // Six calls use up the limit. The seventh must neither fire nor raise the counter, and the
    // waves alternate by that counter. Four frames a call are enough for a bullet to appear before
    // the next call.
    for (int call = 0; call < 7; ++call) {
        enemy->lauchBullet(enemy);
        host.step(4);
    }
    EXPECT_EQ(attacksInFlight(enemy), (std::vector<float>{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(enemy->waveCounter, 6);
}

TEST_F(WavesTest, EndlessRoundsKeepFiring) {
    const Waves waves{{{90001}}, {{0}}, {{1}}};
    EnemyPlane* enemy = spawn({240, 600});
    arm(enemy, waves, -1);
    // Twenty calls take 60 frames, or 1 s, so even the oldest bullet has come down only about 300
    // of its 600 points and is still listed.
    for (int call = 0; call < 20; ++call) {
        enemy->lauchBullet(enemy);
        host.step(3);
    }
    EXPECT_EQ(enemy->bullets.size(), 20u);
}

TEST_F(WavesTest, AWaveLedByAnIdBelowOneFiresNothingButCounts) {
    // A first id of 0 silences the whole wave, including the valid 90001 behind it. The launch is
    // still counted, so the next call moves on to the second wave.
    const Waves waves{{{0, 90001}, {90001}}, {{0, 0}, {0}}, {{1, 1}, {5}}};
    EnemyPlane* enemy = spawn({240, 600});
    arm(enemy, waves, 1);
    enemy->lauchBullet(enemy);
    host.step(10);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_EQ(enemy->waveCounter, 1);
    enemy->lauchBullet(enemy);
    host.step(10);
    EXPECT_EQ(attacksInFlight(enemy), (std::vector<float>{5}));
}

TEST_F(WavesTest, OnlyPositiveDelaysWaitAndTheyAddUp) {
    struct Case {
        const char* name;
        std::vector<float> delays;
        std::vector<float> firedAt;
    };
    // A negative delay counts as zero and does not pull later steps forward: 0, -1, 2 fires at 0,
    // 0 and 2 s, not at 1 s.
    for (const Case& c : {Case{"zero, negative, two", {0, -1, 2}, {0, 0, 2}},
                          Case{"zero, half, half", {0, 0.5f, 0.5f}, {0, 0.5f, 1}}}) {
        SCOPED_TRACE(c.name);
        const Waves waves{{{90001, 90001, 90001}}, {c.delays}, {{1, 1, 1}}};
        EnemyPlane* enemy = spawn({240, 600});
        arm(enemy, waves, 1);
        enemy->lauchBullet(enemy);
        EXPECT_EQ(arrivals(enemy, 3, 200), framesOf(c.firedAt, kBarragePipeline));
    }
}

TEST_F(WavesTest, AnEnemyWithoutWavesFiresNothing) {
    const Waves none;
    EnemyPlane* enemy = spawn({240, 600});
    // Endless rounds rule out the limit as the reason for silence; what stops the launch is the
    // wave count of zero, and the counter does not move.
    arm(enemy, none, -1);
    enemy->lauchBullet(enemy);
    host.step(5);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_EQ(enemy->waveCounter, 0);
}

TEST_F(WavesTest, AttacksAreCutTowardZero) {
    const Waves waves{{{90001, 90001, 90001}}, {{0, 0, 0}}, {{7.9f, -2.5f, 0.99f}}};
    EnemyPlane* enemy = spawn({240, 600});
    arm(enemy, waves, 1);
    enemy->lauchBullet(enemy);
    host.step(10);
    EXPECT_EQ(attacksInFlight(enemy), (std::vector<float>{7, -2, 0}));
}

TEST_F(WavesTest, VolleysAreSpacedByIntervalOverSpeed) {
    struct Case {
        int count;
        float interval;
        float speed;
        std::vector<float> firedAt;
    };
    // Volleys are 30 / 300 = 0.1 s apart, so bullets appear in frames 2, 7 and 13. A speed of zero
    // gives no spacing and both volleys go at once, while a count of zero fires nothing.
    for (const Case& c : {Case{3, 30, 300, {0, 0.1f, 0.2f}}, Case{3, 0, 300, {0, 0, 0}},
                          Case{0, 30, 300, {}}, Case{2, 60, 0, {0, 0}}}) {
        SCOPED_TRACE(c.count);
        addBarrage(90002, 1, {0}, {Shot{}}, c.count, c.interval, c.speed);
        EnemyPlane* enemy = spawn({240, 600});
        enemy->lauchBulletById(90002, 1);
        // Looking for one bullet more than expected also shows that no further volley comes.
        EXPECT_EQ(arrivals(enemy, c.firedAt.size() + 1, 60), framesOf(c.firedAt, kVolleyPipeline));
    }
}

TEST_F(WavesTest, TypesWithoutAPatternAndUnknownIdsFireNothing) {
    for (int type : {3, 5, 8, 27, 60, 0, -4, 62}) {
        SCOPED_TRACE(type);
        addBarrage(90003, type, {0, 0, 0, 0}, {Shot{}}, 4, 6, 300);
        EnemyPlane* enemy = spawn({240, 600});
        enemy->lauchBulletById(90003, 1);
        host.step(30);
        EXPECT_TRUE(enemy->bullets.empty());
    }
    EnemyPlane* enemy = spawn({240, 600});
    enemy->lauchBulletById(424242, 1);
    // The barrage exists but its bullet id does not, so the launch gets as far as the shot and no
    // bullet is taken from the pool.
    addBarrage(90004, 1, {0}, {Shot{}}, 1, 0, 300, 777777);
    enemy->lauchBulletById(90004, 1);
    host.step(10);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_TRUE(pools->enemyBullets.empty());
}

TEST_F(WavesTest, FireSwitchedOffMidWaveDropsWhatIsLeftAndKeepsTheCount) {
    // Volleys are 0.2 s apart, the second shot waits 0.5 s and the second barrage 1 s, so work is
    // pending at three stages when fire goes off after the first bullet.
    addBarrage(90005, 1, {0}, {Shot{{}, 0, 0}, Shot{{}, 0, 0.5f}}, 3, 60, 300);
    const Waves waves{{{90005, 90001}}, {{0, 1}}, {{1, 1}}};
    EnemyPlane* enemy = spawn({240, 600});
    arm(enemy, waves, 1);
    enemy->lauchBullet(enemy);
    ASSERT_EQ(arrivals(enemy, 1, 10).size(), 1u);
    EnemyPlane::isLauchEnemyBullet = false;
    host.step(120);
    EXPECT_EQ(enemy->bullets.size(), 1u);
    // The launch was counted when it started and is not taken back.
    EXPECT_EQ(enemy->waveCounter, 1);
    host.step(120);
    // The shot already flying finishes its flight and goes back to its pool.
    EXPECT_TRUE(pools->enemyBullets.empty());
    EXPECT_EQ(pools->availableBullets3.size(), 1u);
}

TEST_F(WavesTest, QueuedStepsOfAnEnemyThatLeftTheBattleFireNothing) {
    addBarrage(90006, 1, {0}, {Shot{{}, 0, 0.2f}}, 3, 60, 300);
    const Waves waves{{{90006, 90001}}, {{0, 1}}, {{1, 1}}};
    EnemyPlane* enemy = spawn({240, 600});
    arm(enemy, waves, 1);
    enemy->lauchBullet(enemy);
    host.step(3);
    // The enemy leaves the battle list but stays in the scene, so it is the list that decides
    // whether queued steps still fire. The shot's 0.2 s delay has not run out by then.
    pools->enemyPlanes.eraseObject(enemy);
    host.step(120);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_TRUE(pools->enemyBullets.empty());
}

}  // namespace
