/*
 * Fires single pieces of a plane and checks the timing, place, strength and muzzle effects of
 * their shots, along with the wingmen's movements and the armour's hit points. Most tests take a
 * plane from firingPlane, set its rating or its skill state and stage, call a piece's FireStarter
 * by hand and advance the host so that shots leave and fly. The volley spacing is read back from
 * the shots' heights, which works only while they fly straight up at one constant speed.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ShotsFixture.h"

namespace {

using PiecesTest = ShotsFixture;

// When each shot of the tag on the node was fired, in frames after the first, read from how far
// it has flown straight up at the speed.
std::vector<int> firingFrames(engine::Node* parent, int tag, float speed) {
    std::vector<float> heights;
    for (Bullet* shot : PlayerFixture::shotsOf(parent, tag)) {
        heights.push_back(shot->getPositionY());
    }
    // The highest shot has flown longest and was fired first, so descending heights give firing
    // order.
    std::sort(heights.begin(), heights.end(), std::greater<float>());
    std::vector<int> frames;
    for (float y : heights) {
        // A shot covers speed / 60 in one frame. At speed 400 that is about 6.67, so a shot 33.3
        // below the first was fired 5 frames later. Rounding absorbs the float error of the
        // positions. Without shots the loop does not run, and the result is empty.
        frames.push_back(static_cast<int>(std::lround((heights.front() - y) / (speed / 60))));
    }
    return frames;
}

TEST_F(PiecesTest, TheBodysVolleysAreSpacedByABulletsLengthOverItsSpeed) {
    Bullet* measure = Bullet::createWithArmatureName("pb_class_a");
    // The body takes the bullet's length from this list, so the measuring bullet has to be in it
    // before the first volley.
    Tools::getInstance()->measureBullets.pushBack(measure);
    MyPlane* plane = firingPlane(100);
    plane->setFireRating(4);
    plane->host->FireStarter(0);
    host.advance(0.5);
    // The export is 40 high and the speed 400: volleys 0.1 s apart, each second shot 0.05 s after
    // its volley's first; so shots 0 to 0.25 s after the tick, each on the first frame that
    // reaches its time (frames 1, 3, 6, 9, 12 and 15).
    EXPECT_EQ(firingFrames(plane, 300, 400), std::vector<int>({0, 2, 5, 8, 11, 14}));
    // Barrage 1004 belongs to rating 4. Firing it points the plane at that record's particles.
    EXPECT_EQ(plane->hostMuzzleParticles, MyUtil::getBarrageById(1004)->effectParticles.get());
}

TEST_F(PiecesTest, AVolleyFlashesTheMuzzleItNamesAndLeavesItOtherwise) {
    MyPlane* plane = firingPlane(100);
    engine::Armature* muzzle = plane->host->muzzle;
    plane->host->FireStarter(0);
    EXPECT_TRUE(muzzle->isVisible());
    EXPECT_EQ(movementOf(muzzle), "muzzle_a");
    // The barrage of rating 4 names none: the muzzle stays as the last flash left it.
    plane->setFireRating(4);
    plane->host->FireStarter(0);
    EXPECT_TRUE(muzzle->isVisible());
    // Hidden by hand, the muzzle must stay hidden through another volley, which shows that such a
    // barrage neither shows nor hides it.
    muzzle->setVisible(false);
    plane->host->FireStarter(0);
    EXPECT_FALSE(muzzle->isVisible());
}

TEST_F(PiecesTest, TheSideWeaponSpacesItsVolleysByItsInterval) {
    MyPlane* plane = firingPlane(100);
    plane->deputy->FireStarter(0);
    // Slightly more than a second, so that the volley due at 1 s is included.
    host.advance(1.1);
    // Count 3, interval 300, speed 600: volleys at 0, 0.5 and 1 s.
    EXPECT_EQ(firingFrames(plane, 303, 600), std::vector<int>({0, 29, 59}));
    // From the body's visual.
    EXPECT_EQ(shotsOf(plane, 303).front()->getPositionX(), 240);
}

TEST_F(PiecesTest, ThePhoenixBodyFiresItsStageBarrageDuringTheSkill) {
    MyPlane* plane = firingPlane(103);
    // State 4 is the skill. The stage then picks the barrage, 9300 for the body at stage 3, in
    // place of the one for the fire rating.
    plane->planeState = 4;
    plane->thorStage = 3;
    plane->host->FireStarter(0);
    host.step(3);
    const std::vector<Bullet*> shots = shotsOf(plane, 300);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(plane->hostMuzzleParticles, MyUtil::getBarrageById(9300)->effectParticles.get());
    // Shots of this stage carry 2.5 times the body's attack.
    EXPECT_FLOAT_EQ(shots.front()->getAtk(), plane->host->getAtk() * 2.5f);
}

TEST_F(PiecesTest, TheSpecialShotFiresOnBothSidesMirrored) {
    MyPlane* plane = firingPlane(103);
    // The special shot is already open at stage 4 but must not fire until the stage reaches 5,
    // without being opened again.
    plane->thorStage = 4;
    plane->host->openSpecialShoot();
    host.advance(0.5);
    EXPECT_TRUE(shotsOf(plane, 300).empty());
    plane->thorStage = 5;
    // A sixth of a second is 10 frames; two more let the shots appear and move.
    host.advance(1.0 / 6 + 2.0 / 60);
    const std::vector<Bullet*> shots = shotsOf(plane, 300);
    ASSERT_GE(shots.size(), 2u);
    const engine::Vec2 shoot = plane->host->getShootPoint();
    // Shot (10, 5) and start (40, 0), scaled by 0.75 and flown a little, on each side.
    EXPECT_GT(shots[0]->getPositionX() - shoot.x, 37.5f);
    // The offset at the start is (10 + 40) * 0.75 = 37.5. Shot 0 is on the right and shot 1 on the
    // left, so their distances from the shoot point are compared with opposite signs.
    EXPECT_NEAR(shots[0]->getPositionX() - shoot.x, shoot.x - shots[1]->getPositionX(), 1e-3);
    EXPECT_FLOAT_EQ(shots[0]->getPositionY(), shots[1]->getPositionY());
    EXPECT_FLOAT_EQ(shots[0]->getRotation(), 20);
    EXPECT_FLOAT_EQ(shots[1]->getRotation(), -20);
    EXPECT_FLOAT_EQ(shots[0]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(shots[0]->getAtk(), plane->host->getSteadyAtk() * 3.5f);
    plane->host->closeSpecialShoot();
    const std::size_t fired = shotsOf(plane, 300).size();
    // Calling the callback directly after closing must fire nothing, so stopping does not depend
    // on the timer alone.
    plane->host->specialShoot(0);
    host.step();
    EXPECT_EQ(shotsOf(plane, 300).size(), fired);
}

TEST_F(PiecesTest, TheRightWingmanPlaysMirroredMovementsExceptThePhoenixEscort) {
    struct Case {
        int fighter;
        const char* right;
    };
    // The right wingman of 101 plays movement 11 where the left plays 1; that of 103 plays 1 like
    // the left.
    for (const Case& c : {Case{101, "anin_11"}, Case{103, "anin_1"}}) {
        SCOPED_TRACE(c.fighter);
        MyPlane* plane = addPlane(c.fighter, true);
        plane->rightWingman->Ordinary();
        EXPECT_EQ(movementOf(plane->rightWingman->getShowSprite()), c.right);
        EXPECT_EQ(movementOf(plane->leftWingman->getShowSprite()), "anin_1");
        // The mirrored look is separate from the choice of movement: refresh turns the right
        // visual by 180 degrees for both fighters.
        plane->refresh();
        EXPECT_FLOAT_EQ(plane->rightWingman->getShowSprite()->getRotationSkewY(), 180);
        EXPECT_FLOAT_EQ(plane->leftWingman->getShowSprite()->getRotationSkewY(), 0);
        plane->removeFromParent();
    }
}

TEST_F(PiecesTest, EscortsAndSideWeaponsPickTheirStageBarragesDuringTheSkill) {
    // Each barrage gets a muzzle name of its own and a list of its own, so the list a piece points
    // to tells which barrage it chose.
    writeTable("barrage_a.json", R"([
 {"barrageid": 8134, "xyz": "0;0;0", "xyridt": "", "barType": "1;0", "cis": "1,60,900",
  "tx": "w8134,0"},
 {"barrageid": 9302, "xyz": "0;0;0", "xyridt": "", "barType": "1;0", "cis": "1,60,900",
  "tx": "w9302,0"},
 {"barrageid": 8234, "xyz": "0;0;0", "xyridt": "", "barType": "1;0", "cis": "1,60,900",
  "tx": "d8234,0"},
 {"barrageid": 9303, "xyz": "0;0;0", "xyridt": "", "barType": "1;0", "cis": "1,60,900",
  "tx": "d9303,0"}
])");
    struct Case {
        int stage;
        int wingman;
        int deputy;
    };
    // The two pieces switch at different stages: the wingman has its stage barrage at 2, the side
    // weapon only at 3. Stage 2 is the case that tells them apart.
    for (const Case& c : {Case{0, 8134, 8234}, Case{1, 8134, 8234}, Case{2, 9302, 8234},
                          Case{3, 9302, 9303}, Case{5, 9302, 9303}}) {
        SCOPED_TRACE(c.stage);
        MyPlane* plane = firingPlane(103);
        plane->planeState = 4;
        plane->thorStage = c.stage;
        plane->leftWingman->FireStarter(0);
        plane->deputy->FireStarter(0);
        EXPECT_EQ(plane->wingMuzzleNames, MyUtil::getBarrageById(c.wingman)->effectNames.get());
        EXPECT_EQ(plane->deputyMuzzleNames, MyUtil::getBarrageById(c.deputy)->effectNames.get());
        plane->removeFromParent();
    }
}

TEST_F(PiecesTest, ArmourHitPointsAreTheRecordsPlusTheLevelsUpgrade) {
    for (int level : {1, 10}) {
        SCOPED_TRACE(level);
        Armor* armour = Armor::createWithFid(401);
        armour->level = level;
        // The hit points are worked out from the level by this call, so it has to follow the
        // assignment.
        armour->updateHp();
        EXPECT_FLOAT_EQ(armour->getblood(),
                        240.0f + MyUtil::getPlaneUpDataByIdAndLevel(401, level));
    }
}

}  // namespace
