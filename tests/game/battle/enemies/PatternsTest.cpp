/*
 * Checks where enemy shots start, how they aim, when they move and how they return to their pool,
 * by firing one barrage at a time and advancing the host frame by frame, 60 frames to a second. A
 * test registers a barrage, calls one of the enemy's shooting methods, lets a frame run so that
 * undelayed shots appear, then compares positions after a counted number of frames. Measuring with
 * velocityOver also advances the host, so its frames count toward the timing of whatever is
 * checked next.
 */
#include <cmath>
#include <vector>

#include "EnemyFixture.h"
#include "game/battle/runtime/EnemyShot.h"

namespace {

class PatternsTest : public EnemyFixture {
  protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        enemy = spawn({240, 600});
    }

    // The enemy's bullets once the volley's shots with no delay are out.
    std::vector<Bullet*> fired() {
        // Shooting calls queue their work, so a frame has to run before there are bullets to read.
        // The returned copy keeps the pointers after the enemy's own list has dropped the shots.
        host.step();
        return std::vector<Bullet*>(enemy->bullets.begin(), enemy->bullets.end());
    }

    EnemyPlane* enemy = nullptr;
};

TEST_F(PatternsTest, TheShotPointTurnsAndScalesWithTheEnemy) {
    struct Case {
        float rotation;
        float scale;
        engine::Vec2 expected;
    };
    // The second offset's vertical part is subtracted, so unrotated the point is 600 - 5 - 20 =
    // 575. The combined offset (10, -25) then turns clockwise: at 90 degrees it becomes (-25,
    // -10), giving (215, 590), and at scale 2 it becomes (20, -50), giving (260, 550).
    for (const Case& c :
         {Case{0, 1, {250, 575}}, Case{90, 1, {215, 590}}, Case{180, 1, {230, 625}},
          Case{-180, 1, {230, 625}}, Case{45, 1, {229.39f, 575.25f}}, Case{0, 2, {260, 550}}}) {
        SCOPED_TRACE(c.rotation);
        enemy->setRotation(c.rotation);
        // Rotation is set on the enemy and scale on its display node, because the shot point takes
        // them from these two places.
        enemy->showNode->setScale(c.scale);
        EXPECT_TRUE(near(enemy_shot::shotPoint(*enemy, {10, -5}, {0, 20}), c.expected, 0.01f));
    }
}

TEST_F(PatternsTest, DrawnRotationsFlyDownwardExceptBeyondAQuarterTurnUp) {
    const float half = std::sqrt(0.5f);
    struct Case {
        float rotation;
        engine::Vec2 heading;
    };
    // The heading starts as straight down turned clockwise, so 45 points to the lower left. From a
    // positive 90 on it is reversed: 135 would point to the upper left and gives the lower right
    // instead. Negative rotations are not reversed, which is why -180 flies up while 180 flies
    // down.
    for (const Case& c :
         {Case{0, {0, -1}}, Case{45, {-half, -half}}, Case{-45, {half, -half}}, Case{90, {1, 0}},
          Case{-90, {1, 0}}, Case{135, {half, -half}}, Case{180, {0, -1}}, Case{-180, {0, 1}}}) {
        SCOPED_TRACE(c.rotation);
        EXPECT_TRUE(near(enemy_shot::headingOf(c.rotation), c.heading, 1e-4f));
    }
}

TEST_F(PatternsTest, DirectionsOfAnglesHaveAVerticalPartOfOne) {
    constexpr float kPi = 3.14159265358979f;
    struct Case {
        float angle;
        engine::Vec2 direction;
    };
    // The vector is scaled until its vertical part is 1 or -1, so it is not of unit length: 45
    // degrees gives (1, 1), about 1.41 long. Horizontal angles have no vertical part to scale by
    // and give (1, 0) or (-1, 0).
    for (const Case& c : {Case{kPi / 4, {1, 1}}, Case{-kPi / 4, {1, -1}}, Case{0, {1, 0}},
                          Case{kPi / 2, {0, 1}}, Case{-kPi / 2, {0, -1}}, Case{kPi, {-1, 0}}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_TRUE(near(enemy->getVecByRotation(c.angle), c.direction, 1e-4f));
    }
}

TEST_F(PatternsTest, StraightShotsWaitThenFlyAlongTheirAnglesAndReturnToThePool) {
    // For this type the first parameter is the wait in seconds, here 15 frames. The three shots
    // differ in angle alone, and the closing pair starts them 20 points below the enemy.
    BarrageInfo& barrage =
        addBarrage(90100, 1, {0.25f}, {Shot{{}, 0, 0}, Shot{{}, 30, 0}, Shot{{}, -30, 0}}, 1, 0,
                   300, 101, {0, 20});
    enemy->normalShoot(&barrage, 5);
    const std::vector<Bullet*> shots = fired();
    ASSERT_EQ(shots.size(), 3u);
    const engine::Vec2 start = shots[0]->getPosition();
    EXPECT_TRUE(near(start, {240, 580}, 1e-3f));
    host.step(15);
    EXPECT_TRUE(near(shots[0]->getPosition(), start, 1e-3f));
    // Angles turn clockwise from straight down, so 30 degrees at speed 300 gives -300 sin 30 =
    // -150 across and -300 cos 30 = -259.81 down.
    const std::vector<engine::Vec2> expected{{0, -300}, {-150, -259.81f}, {150, -259.81f}};
    std::vector<engine::Vec2> velocities;
    host.step(6);
    // The vector holds positions at this point. Six frames later the distance covered, times 10,
    // is the speed per second. The six frames before this loop carry the shots past the start of
    // their flight, so steady motion is measured.
    for (Bullet* shot : shots) {
        velocities.push_back(shot->getPosition());
    }
    host.step(6);
    for (std::size_t index = 0; index < shots.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(
            near((shots[index]->getPosition() - velocities[index]) * 10, expected[index], 0.5f));
        EXPECT_EQ(shots[index]->getBulletType(), BULLET_PLAIN);
        EXPECT_FLOAT_EQ(shots[index]->getAtk(), 5);
        EXPECT_EQ(shots[index]->getTag(), 305);
        EXPECT_EQ(shots[index]->getParent(), layer->upperLayer);
    }
    EXPECT_TRUE(pools->enemyDenfenseBullets.empty());
    // Three seconds at 300 take even the slanted shots about 779 points down from 580, past the
    // bottom. Their pointers can still be read afterwards because the pool keeps the bullets.
    host.step(180);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_TRUE(pools->enemyBullets.empty());
    EXPECT_EQ(pools->availableBullets3.size(), 3u);
    EXPECT_EQ(shots[0]->getParent(), nullptr);
}

TEST_F(PatternsTest, ARotatedEnemysShotsTurnWithItAndStillFlyDown) {
    const float half = std::sqrt(0.5f) * 300;
    struct Case {
        float rotation;
        engine::Vec2 velocity;
    };
    for (const Case& c : {Case{180, {0, -300}}, Case{45, {-half, -half}}, Case{-180, {0, 300}}}) {
        SCOPED_TRACE(c.rotation);
        addBarrage(90114, 1, {0}, {Shot{}});
        EnemyPlane* shooter = spawn({240, 600}, c.rotation);
        shooter->normalShoot(MyUtil::getBarrageById(90114), 1);
        host.step();
        Bullet* shot = shooter->bullets.front();
        EXPECT_FLOAT_EQ(shot->getRotation(), c.rotation);
        // The first frame brings the shot out and this one starts its flight, so the measured
        // frames contain no standstill.
        host.step();
        EXPECT_TRUE(near(velocityOver(shot, 6), c.velocity, 0.5f));
    }
}

TEST_F(PatternsTest, ShootableShotsAreListedOnlyWhileTheyFly) {
    BarrageInfo& barrage = addBarrage(90101, 9, {0}, {Shot{}, Shot{}});
    enemy->normalShoot(&barrage, 1);
    const std::vector<Bullet*> shots = fired();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->getBulletType(), BULLET_DEFENCE);
    EXPECT_EQ(pools->enemyDenfenseBullets.size(), 2u);
    host.step(200);
    EXPECT_TRUE(pools->enemyDenfenseBullets.empty());
}

TEST_F(PatternsTest, StatusAndSpeedOfEachStraightMember) {
    struct Case {
        const char* name;
        int type;
        std::vector<float> params;
        BulletStatus status;
        std::vector<float> speeds;
    };
    // The rising type adds a growing step per shot: with 10 as its parameter the steps are 10, 20
    // and 30, so the speeds run 300, 310, 330, 360.
    for (const Case& c : {Case{"capture", 21, {0}, BULLET_CAPTURE, {300, 300, 300, 300}},
                          Case{"rising", 17, {10}, BULLET_PLAIN, {300, 310, 330, 360}},
                          Case{"blink", 61, {900, 900}, BULLET_BLINK, {300, 300, 300, 300}}}) {
        SCOPED_TRACE(c.name);
        addBarrage(90102, c.type, c.params, {Shot{}, Shot{}, Shot{}, Shot{}});
        EnemyPlane* shooter = spawn({240, 600});
        shooter->lauchBulletById(90102, 1);
        // Firing by id takes one frame for the volley and one for its shots; the third starts the
        // flight.
        host.step(3);
        ASSERT_EQ(shooter->bullets.size(), 4u);
        std::vector<engine::Vec2> before;
        for (Bullet* shot : shooter->bullets) {
            before.push_back(shot->getPosition());
        }
        host.step(6);
        for (std::size_t index = 0; index < 4; ++index) {
            Bullet* shot = shooter->bullets.at(index);
            EXPECT_EQ(shot->getBulletType(), c.status);
            EXPECT_NEAR((before[index] - shot->getPosition()).y * 10, c.speeds[index], 0.5f);
        }
    }
}

TEST_F(PatternsTest, AimedShotsFaceThePlaneThenFlyFasterAlongTheirLastFacing) {
    placePlane({540, 300});
    // The shot's own angle of 77 has no effect here, as aiming replaces it. The plane lies 300
    // right of and 300 below the enemy, which is a rotation of -45.
    BarrageInfo& barrage = addBarrage(90103, 2, {0.5f}, {Shot{{}, 77, 0}});
    enemy->locationShoot(&barrage, 1);
    const std::vector<Bullet*> shots = fired();
    ASSERT_EQ(shots.size(), 1u);
    Bullet* shot = shots[0];
    EXPECT_EQ(shot->getBulletType(), BULLET_AIMED);
    // Stands still for 0.62 s facing the plane.
    host.step(36);
    EXPECT_TRUE(near(shot->getPosition(), {240, 600}, 1e-3f));
    EXPECT_NEAR(shot->getRotation(), -45, 0.01f);
    host.step(3);
    const float half = std::sqrt(0.5f);
    // Aimed shots fly at 1.3 times the barrage speed, 300 x 1.3 = 390.
    EXPECT_TRUE(near(velocityOver(shot, 6), engine::Vec2(half, -half) * 390, 1));
}

TEST_F(PatternsTest, AimedShotsWithoutFollowingTurnAtOnce) {
    placePlane({240, 300});
    BarrageInfo& barrage = addBarrage(90104, 2, {0}, {Shot{{100, 0}, 0, 0}});
    enemy->locationShoot(&barrage, 1);
    Bullet* shot = fired().at(0);
    // Aim is taken from the shot's own start at (340, 600), not from the enemy, so the plane is
    // 100 left and 300 below. That makes a rotation of about 18.43 and a velocity whose parts
    // stand 1 to 3.
    const float expected = std::atan2(-300.0f, -100.0f) * -57.29578f - 90;
    EXPECT_NEAR(shot->getRotation(), expected, 0.01f);
    host.step(2);
    const engine::Vec2 velocity = velocityOver(shot, 6);
    EXPECT_NEAR(velocity.length(), 390, 1);
    EXPECT_NEAR(velocity.x / velocity.y, 1.0f / 3.0f, 0.01f);
}

TEST_F(PatternsTest, StatusShotsCarryTheFollowTimeOrTheirOwnDuration) {
    placePlane({240, 300});
    struct Case {
        float follow;
        float carried;
    };
    // A follow time of 0 falls back to the second parameter, so the shot carries 3 instead. The
    // third parameter is cut to a whole number, 2.7 becoming particle 2.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{0, 3}}) {
        SCOPED_TRACE(c.follow);
        BarrageInfo& barrage = addBarrage(90105, 24, {c.follow, 3, 2.7f}, {Shot{}});
        EnemyPlane* shooter = spawn({240, 600});
        shooter->shoot24(&barrage, 4);
        host.step();
        ASSERT_EQ(shooter->bullets.size(), 1u);
        Bullet* shot = shooter->bullets.front();
        EXPECT_EQ(shot->getBulletType(), BULLET_STATUS_EFFECT1);
        EXPECT_FLOAT_EQ(shot->followTime, c.carried);
        EXPECT_EQ(shot->particleId, 2);
        if (c.follow == 0) {
            // No zero wait: the shot already flies.
            EXPECT_GT(velocityOver(shot, 3).length(), 300);
        }
    }
}

TEST_F(PatternsTest, AWholeVolleyTurnsTowardThePlane) {
    placePlane({540, 300});
    BarrageInfo& barrage =
        addBarrage(90106, 11, {0}, {Shot{{}, 0, 0}, Shot{{}, 10, 0}}, 1, 0, 300, 101, {0, 0});
    enemy->allLocationShoot(&barrage, 1);
    const std::vector<Bullet*> shots = fired();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0]->getRotation(), -45, 0.01f);
    // The shot's own 10 degrees are added to the shared aim of -45, so the volley keeps its shape
    // while turning.
    EXPECT_NEAR(shots[1]->getRotation(), -35, 0.01f);
    EXPECT_EQ(shots[0]->getBulletType(), BULLET_AIMED);
}

TEST_F(PatternsTest, TurningShotsFlyTheirFirstLegThenTurn) {
    BarrageInfo& barrage = addBarrage(90107, 7, {0}, {Shot{}});
    // A turn pairs an angle with the length of the leg before it: 60 points straight down, then 90
    // degrees clockwise, which is to the left. The drawn rotation stays at 0 throughout.
    barrage.turns = {{90, 60}};
    enemy->rotationShift(&barrage, 1);
    Bullet* shot = fired().at(0);
    // Moves of a leg count from the frame after the shot; 60 points at 300 take 12 frames.
    host.step(2);
    EXPECT_TRUE(near(velocityOver(shot, 6), {0, -300}, 0.5f));
    host.step(4);
    EXPECT_TRUE(near(shot->getPosition(), {240, 540}, 0.5f));
    EXPECT_TRUE(near(velocityOver(shot, 6), {-300, 0}, 0.5f));
    EXPECT_FLOAT_EQ(shot->getRotation(), 0);
}

TEST_F(PatternsTest, SpreadingShotsLeaveTheEnemyForTheirPlacesFirst) {
    BarrageInfo& barrage = addBarrage(90108, 12, {0}, {Shot{{-60, -40}, 0, 0}});
    // The comma operator makes the shooting call run before fired() advances the frame.
    Bullet* shot = (enemy->shoot12(&barrage, 1), fired().at(0));
    EXPECT_TRUE(near(shot->getPosition(), {240, 600}, 1e-3f));
    host.step(60);
    EXPECT_TRUE(near(shot->getPosition(), {180, 560}, 0.5f));
    EXPECT_TRUE(near(velocityOver(shot, 6), {0, -300}, 0.5f));
}

TEST_F(PatternsTest, GatheringShotsMeetThenFlySlowerInLaterVolleys) {
    BarrageInfo& barrage = addBarrage(90109, 13, {0}, {Shot{{-50, 0}, 0, 0}, Shot{{50, 0}, 0, 0}},
                                      3, 0, 200, 101, {0, 30});
    // The shots start 50 to either side at the enemy's height and meet 30 points below it. With 2
    // as the last argument the barrage speed of 200 drops to 180.
    enemy->shoot13(&barrage, 1, 2);
    const std::vector<Bullet*> shots = fired();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(near(shots[0]->getPosition(), {190, 600}, 1e-3f));
    EXPECT_TRUE(near(shots[1]->getPosition(), {290, 600}, 1e-3f));
    host.step(60);
    EXPECT_TRUE(near(shots[0]->getPosition(), {240, 570}, 0.5f));
    EXPECT_TRUE(near(velocityOver(shots[1], 6), {0, -180}, 0.5f));
}

TEST_F(PatternsTest, BackingShotsRetreatThenAdvanceFaster) {
    struct Case {
        std::vector<float> params;
        float back;
    };
    // Without a third parameter the shot backs off 200 points, otherwise by that parameter. It
    // does so at 300 a second, so 200 points take 40 frames and 90 take 18.
    for (const Case& c : {Case{{10, 20}, 200}, Case{{10, 20, 90}, 90}}) {
        SCOPED_TRACE(c.back);
        BarrageInfo& barrage = addBarrage(90110, 19, c.params, {Shot{}});
        EnemyPlane* shooter = spawn({240, 600});
        shooter->backAndAdvance(&barrage, 1, 1);
        host.step();
        Bullet* shot = shooter->bullets.front();
        EXPECT_TRUE(near(shot->getPosition(), {240, 590}, 1e-3f));
        host.step(static_cast<int>(std::lround(c.back / 300 * 60)));
        EXPECT_TRUE(near(shot->getPosition(), {240, 590 + c.back}, 0.5f));
        EXPECT_TRUE(near(velocityOver(shot, 6), {0, -520}, 1));
    }
}

TEST_F(PatternsTest, GrowingWavesCarryTheirStatusAndGrowWhileTheyTravel) {
    BarrageInfo& barrage = addBarrage(90111, 26, {0, 2, 3.9f, 300}, {Shot{}});
    enemy->shoot26(&barrage, 6);
    Bullet* shot = fired().at(0);
    EXPECT_EQ(shot->getBulletType(), BULLET_STATUS_EFFECT2);
    EXPECT_FLOAT_EQ(shot->followTime, 2);
    EXPECT_EQ(shot->particleId, 3);
    EXPECT_FLOAT_EQ(shot->getScale(), 0.5f);
    EXPECT_EQ(shot->getOpacity(), 100);
    // 300 points at 300 give t = 1 s: it grows for 1 s and travels 360 points in 1.2 s.
    host.step(60);
    EXPECT_NEAR(shot->getScale(), 2, 0.05f);
    EXPECT_TRUE(near(shot->getPosition(), {240, 300}, 1));
    host.step(12);
    // At 72 frames the 1.2 s of travel are over and the shot has left the scene, yet it keeps its
    // last position for the check below.
    EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_TRUE(near(shot->getPosition(), {240, 240}, 1));
}

TEST_F(PatternsTest, AShotWhoseDelayEndsWithFireOffTakesNoBullet) {
    BarrageInfo& barrage = addBarrage(90112, 1, {0}, {Shot{{}, 0, 0.2f}});
    enemy->normalShoot(&barrage, 1);
    // The delay of 0.2 s is 12 frames, so fire goes off while the shot is still waiting.
    host.step(3);
    EnemyPlane::isLauchEnemyBullet = false;
    host.step(20);
    EXPECT_TRUE(enemy->bullets.empty());
    EXPECT_TRUE(pools->enemyBullets.empty());
}

TEST_F(PatternsTest, ShotsOfAnEnemyThatIsGoneStillGoBackToTheirPool) {
    placePlane({240, 100});
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        addBarrage(90113, type, {0.3f}, {Shot{}});
        EnemyPlane* shooter = spawn({240, 600});
        shooter->lauchBulletById(90113, 1);
        host.step(3);
        ASSERT_EQ(shooter->bullets.size(), 1u);
        // The reference keeps the bullet alive for the checks at the end. The shooter may be
        // destroyed once it leaves the list and its parent, so nothing below reads it again.
        const engine::RefPtr<Bullet> shot(shooter->bullets.front());
        pools->enemyPlanes.eraseObject(shooter);
        shooter->removeFromParent();
        host.step(260);
        EXPECT_EQ(shot->getParent(), nullptr);
        EXPECT_TRUE(pools->enemyBullets.empty());
    }
}

}  // namespace
