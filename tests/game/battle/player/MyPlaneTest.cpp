/*
 * Builds the player's plane from its fids and checks what it is made of and how it reacts to
 * rating changes, damage, firing, steering and animation calls. The tests take planes from the
 * fixture's addPlane, or from MyPlane::createEquipmentWithFids where the fid list or the holder
 * matters, then call the plane and read back its pieces. Loops that build one plane after another
 * remove each before the next, so that pieces and timers do not pile up in the scene. Many
 * expected values are read from the MyUtil records, while the literal ones depend on the fixture's
 * data and must change with it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/scene/Layer.h"
#include "game/data/BarrageInfo.h"
#include "game/data/OwnedFighter.h"
#include "game/hangar/PlaneDisplayLayer.h"

namespace {

using MyPlaneTest = PlayerFixture;

// One body to test, with the armour kind its plane must report. The other fids are derived from
// the body's by adding 100, 200 and 300.
struct Fighter {
    int fid;
    int armourKind;
};

// Body 101, for example, goes with wingman 201, side weapon 301 and armour 401, and its armour
// kind is 2.
const std::vector<Fighter> kFighters = {{100, 1}, {101, 2}, {102, 3}, {103, 4}};

TEST_F(MyPlaneTest, AssemblesTheFivePiecesOfEachFighter) {
    for (const Fighter& fighter : kFighters) {
        SCOPED_TRACE(fighter.fid);
        MyPlane* plane = addPlane(fighter.fid, true);
        // A fatal check, because everything below dereferences the plane.
        ASSERT_NE(plane, nullptr);
        // What one piece must look like as a child of the plane: its tag, the record it was built
        // from and its draw order.
        struct Piece {
            Equipment* piece;
            int tag;
            int fid;
            int z;
        };
        // Four fids give five pieces, because both wingmen are built from the same one. For
        // fighter 102 the list expects 102, 202, 202, 302 and 402. The body's order of -1 draws it
        // beneath the other pieces, which sit at 0.
        const std::vector<Piece> pieces = {
            {plane->host, 300, fighter.fid, -1},
            {plane->leftWingman, 301, fighter.fid + 100, 0},
            {plane->rightWingman, 302, fighter.fid + 100, 0},
            {plane->deputy, 303, fighter.fid + 200, 0},
            {plane->armor, 304, fighter.fid + 300, 0},
        };
        for (const Piece& expected : pieces) {
            ASSERT_NE(expected.piece, nullptr);
            // The member pointer and the tagged child must be the same object, so code may reach a
            // piece either way.
            EXPECT_EQ(plane->getChildByTag(expected.tag), expected.piece);
            EXPECT_EQ(expected.piece->getFid(), expected.fid);
            EXPECT_EQ(expected.piece->getLocalZOrder(), expected.z);
            EXPECT_EQ(expected.piece->level, 1);
            EXPECT_EQ(expected.piece->getStarNum(), 1);
        }
        // Hit points and the armour's chance come from the armour record, not from the body's, and
        // a new plane starts with full blood.
        const FighterModel* armour = MyUtil::getWPById(fighter.fid + 300);
        EXPECT_FLOAT_EQ(plane->maxHp, static_cast<float>(armour->hp));
        EXPECT_FLOAT_EQ(plane->getBlood(), plane->maxHp);
        EXPECT_EQ(plane->armourKind, fighter.armourKind);
        EXPECT_EQ(plane->armourChance, armour->chance);
        EXPECT_EQ(plane->getFireRating(), 1);
        EXPECT_EQ(plane->planeState, 0);
        EXPECT_TRUE(plane->alive);
        EXPECT_FALSE(plane->getLauchBullet());
        // The position is read from the body's visual, since that is the node that is placed on
        // the screen.
        EXPECT_EQ(plane->host->getShowSprite()->getPosition(), engine::Vec2(240, 150));
        // Ratings count from 1 and bLv from 0, so a new plane at rating 1 uses entry 0. The
        // comparison is between pointers: the plane refers to the record's own list of names and
        // holds no copy, so the record has to outlive that use.
        const BarrageInfo* first = MyUtil::getBarrageById(MyUtil::getWPById(fighter.fid)->bLv[0]);
        EXPECT_EQ(plane->hostMuzzleNames, first->effectNames.get());
        EXPECT_EQ(plane->hostMuzzleParticles, nullptr);
        ASSERT_NE(plane->shieldArmature, nullptr);
        EXPECT_EQ(plane->shieldArmature->getParent(), plane->host->getShowSprite());
        EXPECT_FALSE(plane->shieldArmature->isVisible());
        plane->removeFromParent();
    }
}

// A list that is one fid short and a list whose last fid has no record both yield null, never a
// plane with a piece missing.
TEST_F(MyPlaneTest, UnknownOrMissingFidsBuildNoPlane) {
    EXPECT_EQ(MyPlane::createEquipmentWithFids({100, 200, 300}, {}, true, 1), nullptr);
    EXPECT_EQ(MyPlane::createEquipmentWithFids({100, 200, 300, 499}, {}, true, 1), nullptr);
}

// The expected scale k is 0.75 in battle and 1 in a preview, and it applies to the pieces' visuals
// and to the wingmen's offsets alike.
TEST_F(MyPlaneTest, WingmenSitMirroredBesideTheBodyInBattleAndPreview) {
    struct Case {
        bool inBattle;
        float k;
    };
    for (const Case& c : {Case{true, 0.75f}, Case{false, 1.0f}}) {
        for (const Fighter& fighter : kFighters) {
            SCOPED_TRACE(testing::Message()
                         << fighter.fid << (c.inBattle ? " battle" : " preview"));
            MyPlane* plane = addPlane(fighter.fid, c.inBattle, engine::Vec2(100, 200));
            const FighterModel* body = MyUtil::getWPById(fighter.fid);
            // Taking the absolute value of lgx puts the left wingman on the negative side whatever
            // the sign in the record. With lgx 40 or -40 and lgy 20, battle gives (-30, -15) for
            // the left and (30, -15) for the right; lgy keeps its sign and is only negated.
            const engine::Vec2 left(-c.k * std::fabs(static_cast<float>(body->lgx)),
                                    -c.k * static_cast<float>(body->lgy));
            EXPECT_EQ(plane->leftWingman->getOffset(), left);
            EXPECT_EQ(plane->rightWingman->getOffset(), engine::Vec2(-left.x, left.y));
            // The visual stands at the plane's position plus the offset, so the offset is already
            // scaled and must not be scaled again.
            EXPECT_EQ(plane->leftWingman->getShowSprite()->getPosition(),
                      engine::Vec2(100, 200) + left);
            EXPECT_FLOAT_EQ(plane->host->getShowSprite()->getScale(), c.k);
            EXPECT_FLOAT_EQ(plane->rightWingman->getShowSprite()->getScale(), c.k);
            // A preview plane has no shield, so code that also runs in previews must check the
            // pointer first.
            EXPECT_EQ(plane->shieldArmature != nullptr, c.inBattle);
            plane->removeFromParent();
        }
    }
}

TEST_F(MyPlaneTest, ScoreFactorAddsOnePercentPerLevelAboveOne) {
    struct Case {
        int level;
        float factor;
    };
    // Each of the four fids adds its own percent, so all at level 2 give 1 + 4 * 0.01 = 1.04, and
    // all at level 10 give 1 + 4 * 9 * 0.01 = 1.36.
    for (const Case& c : {Case{1, 1.0f}, Case{2, 1.04f}, Case{10, 1.36f}}) {
        SCOPED_TRACE(c.level);
        // The levels are written to the equipment before the plane is built, so that the new plane
        // is made with them.
        for (int fid : {100, 200, 300, 400}) {
            MyUtil::getEquipmentById(fid)->curLv = c.level;
        }
        MyPlane* plane = addPlane(100, true);
        EXPECT_FLOAT_EQ(plane->getScore_k(), c.factor);
        plane->removeFromParent();
    }
}

TEST_F(MyPlaneTest, CombatPowerCountsBodyLeftWingmanSideWeaponArmourAndEruption) {
    // Equipment 500 is the eruption. It is no piece of the plane, yet its level feeds both the
    // eruption time and the combat power.
    MyUtil::getEquipmentById(500)->curLv = 10;
    for (int fid : {102, 202, 302, 402}) {
        MyUtil::getEquipmentById(fid)->curLv = 10;
    }
    MyPlane* plane = addPlane(102, true);
    const float eruption = static_cast<float>(MyUtil::getPlaneUpDataByIdAndLevel(500, 10));
    EXPECT_FLOAT_EQ(plane->eruptionTime, eruption);
    const float pieces =
        plane->host->getAtk() + plane->leftWingman->getAtk() + plane->deputy->getAtk();
    // Half the hit points and ten times the eruption time are added to the attack of three pieces.
    // The right wingman is left out because it shares the left one's fid and would count the same
    // equipment twice.
    EXPECT_FLOAT_EQ(plane->getAtk(), pieces + plane->maxHp * 0.5f + eruption * 10);
    // Rating 1 adds nothing: each piece fires its record attack plus its level's upgrade.
    const float steady = static_cast<float>(140 + 60 + 50 + 3 * 72);
    // The records give 140 + 60 + 50 = 250 and the three level 10 upgrades 3 * 72 = 216, so 466 in
    // all. getAtk2 returns just this sum, without the hit points and the eruption.
    EXPECT_FLOAT_EQ(pieces, steady);
    EXPECT_FLOAT_EQ(plane->getAtk2(), steady);
    EXPECT_FLOAT_EQ(plane->maxHp, 280.0f + MyUtil::getPlaneUpDataByIdAndLevel(402, 10));
}

TEST_F(MyPlaneTest, FireRatingStepsStayBetweenOneAndFiveAndPointTheMuzzleLists) {
    MyPlane* plane = addPlane(100, true);
    const FighterModel* body = MyUtil::getWPById(100);
    for (int rating = 1; rating <= 5; ++rating) {
        SCOPED_TRACE(rating);
        plane->setFireRating(rating);
        // Rating r selects entry r - 1, both in the body's barrage list and in the list of
        // increases below.
        const BarrageInfo* barrage = MyUtil::getBarrageById(body->bLv[rating - 1]);
        EXPECT_EQ(plane->hostMuzzleNames, barrage->effectNames.get());
        // The body's attack follows the rating's increase.
        const int increase = (*MyUtil::getAddtionById(100))[rating - 1];
        // The increase is a percentage on the record's attack of 100, so an increase of 20 would
        // give 1.2 * 100 = 120.
        EXPECT_FLOAT_EQ(plane->host->atk, static_cast<float>(1.0 + increase / 100.0) * 100.0f);
    }
    // The plane is at 5 after the loop, so one more step up must leave it there. The step down
    // from 1 below is held in the same way.
    plane->ImproveFire();
    EXPECT_EQ(plane->getFireRating(), 5);
    plane->MinimumFire();
    plane->ReduceFire();
    EXPECT_EQ(plane->getFireRating(), 1);
    plane->HighestFire();
    EXPECT_EQ(plane->getFireRating(), 5);
}

TEST_F(MyPlaneTest, OnlyRatingsBelowFiveSendTheWingmenBackToTheirPlaces) {
    MyPlane* plane = addPlane(100, true);
    // The flag is cleared by hand before every change, so a true value afterwards can only come
    // from that call.
    plane->wingmenRegroup = false;
    plane->setFireRating(5);
    EXPECT_FALSE(plane->wingmenRegroup);
    for (int rating = 1; rating <= 4; ++rating) {
        plane->wingmenRegroup = false;
        plane->setFireRating(rating);
        EXPECT_TRUE(plane->wingmenRegroup) << rating;
    }
}

TEST_F(MyPlaneTest, RatingChangesRestartTheTimersThePieceRulesName) {
    // Reports which fire timers run, in the order body, left wingman, right wingman, side weapon.
    // The expected lists below use the same order.
    const auto fireTimers = [](MyPlane* plane) {
        return std::vector<bool>{
            plane->host->isScheduled(schedule_selector(HostPlane::FireStarter)),
            plane->leftWingman->isScheduled(schedule_selector(Wingman::FireStarter)),
            plane->rightWingman->isScheduled(schedule_selector(Wingman::FireStarter)),
            plane->deputy->isScheduled(schedule_selector(DeputyWeapons::FireStarter))};
    };
    MyPlane* falcon = addPlane(100, true);
    falcon->setFireRating(2);
    // In battle a rating change restarts only some timers, and which ones depends on the fighter:
    // the side weapon alone for 100, the wingmen as well for 101. The body's timer stays off for
    // both.
    EXPECT_EQ(fireTimers(falcon), std::vector<bool>({false, false, false, true}));
    MyPlane* hornet = addPlane(101, true);
    hornet->setFireRating(2);
    EXPECT_EQ(fireTimers(hornet), std::vector<bool>({false, true, true, true}));
    MyPlane* preview = addPlane(100, false);
    preview->setFireRating(2);
    // In a preview the same call starts all four timers, although the pieces are those of fighter
    // 100.
    EXPECT_EQ(fireTimers(preview), std::vector<bool>({true, true, true, true}));
    preview->CloseAtk();
    EXPECT_EQ(fireTimers(preview), std::vector<bool>({false, false, false, false}));
    // Steps past either end of the ratings change nothing, so they restart nothing.
    preview->HighestFire();
    // Going from 2 to 5 was a real change, so the timers are closed again before ImproveFire is
    // tried at the upper end. The CloseAtk after MinimumFire does the same for the lower end.
    preview->CloseAtk();
    preview->ImproveFire();
    preview->MinimumFire();
    preview->CloseAtk();
    preview->ReduceFire();
    EXPECT_EQ(fireTimers(preview), std::vector<bool>({false, false, false, false}));
    EXPECT_EQ(preview->getFireRating(), 1);
}

TEST_F(MyPlaneTest, DamageAndHealingStayWithinTheHitPoints) {
    MyPlane* plane = addPlane(100, true);
    plane->subLive(50);
    EXPECT_FLOAT_EQ(plane->getBlood(), plane->maxHp - 50);
    // Healing by far more than the 50 points lost stops at maxHp.
    plane->addLive(1000);
    EXPECT_FLOAT_EQ(plane->getBlood(), plane->maxHp);
    // With damage disabled even 5000 points take nothing away, and healing a full plane adds
    // nothing.
    plane->damageEnabled = false;
    plane->subLive(5000);
    plane->addLive(10);
    EXPECT_FLOAT_EQ(plane->getBlood(), plane->maxHp);
    EXPECT_TRUE(plane->alive);
    plane->damageEnabled = true;
    // One point more than the plane has brings the blood to exactly 0, not to -1, and clears
    // alive.
    plane->subLive(plane->maxHp + 1);
    EXPECT_FLOAT_EQ(plane->getBlood(), 0);
    EXPECT_FALSE(plane->alive);
}

TEST_F(MyPlaneTest, StoppingFireHidesTheMuzzleAndTheLasersOnly) {
    MyPlane* plane = addPlane(102, true);
    std::vector<engine::Node*> lasers;
    for (Equipment* piece :
         std::vector<Equipment*>{plane->host, plane->leftWingman, plane->rightWingman}) {
        // A laser is a child of the piece's visual that carries the piece's own tag: 300 on the
        // body, 301 and 302 on the wingmen. A plain node with that tag is enough here.
        engine::Node* laser = engine::Node::create();
        piece->getShowSprite()->addChild(laser, -10, piece->getTag());
        lasers.push_back(laser);
    }
    // Firing is started first so that the muzzle is known to be visible before the stop hides it.
    plane->setLauchBullet(true);
    EXPECT_TRUE(plane->host->muzzle->isVisible());
    plane->setLauchBullet(false);
    EXPECT_FALSE(plane->getLauchBullet());
    EXPECT_FALSE(plane->host->muzzle->isVisible());
    for (engine::Node* laser : lasers) {
        EXPECT_FALSE(laser->isVisible());
    }
    // The lasers were only hidden, not removed, so starting again shows the same nodes.
    plane->setLauchBullet(true);
    for (engine::Node* laser : lasers) {
        EXPECT_TRUE(laser->isVisible());
    }
}

TEST_F(MyPlaneTest, StartingFireKeepsTheMuzzleHiddenForABarrageWithoutOne) {
    MyPlane* plane = addPlane(103, true);
    // The name "0" in first place marks a barrage without a muzzle. The check makes sure fighter
    // 103 still starts with such a barrage, as the test would otherwise prove nothing.
    ASSERT_EQ(plane->hostMuzzleNames->front(), "0");
    plane->setLauchBullet(true);
    EXPECT_FALSE(plane->host->muzzle->isVisible());
}

TEST_F(MyPlaneTest, StoppingFireOfThePhoenixTakesEveryPlayerShotOffTheScreen) {
    // Fighter 100 is the counterexample: its shot must stay on the screen when firing stops.
    for (int fid : {100, 103}) {
        SCOPED_TRACE(fid);
        MyPlane* plane = addPlane(fid, true);
        Bullet* shot = Bullet::createWithArmatureName("pb_class_a");
        // The shot is both registered with the pools and attached to the plane, so it counts as
        // one in flight.
        pools->addUnAvailableBullet(shot);
        plane->addChild(shot);
        plane->setLauchBullet(false);
        // One comparison covers both fighters: the parent must be gone for 103 and still be there
        // for 100.
        EXPECT_EQ(shot->getParent() == nullptr, fid == 103);
        plane->removeFromParent();
    }
}

TEST_F(MyPlaneTest, SteeringEffectsReplaceTheirParticle) {
    MyPlane* plane = addPlane(100, true);
    engine::Node* visual = plane->host->getShowSprite();
    plane->setPlaneDirection(DIRECTION_REVERSED, 1);
    // The effect hangs on the body's visual under tag 301. The left wingman has the same tag, but
    // as a child of the plane, so the two lookups do not meet.
    engine::Node* first = visual->getChildByTag(301);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 1000);
    EXPECT_EQ(plane->getPlaneDirection(), DIRECTION_REVERSED);
    plane->setPlaneDirection(DIRECTION_NORMAL, 0);
    // Going back to the normal direction leaves no particle under the tag.
    EXPECT_EQ(visual->getChildByTag(301), nullptr);
    EXPECT_EQ(plane->getPlaneDirection(), DIRECTION_NORMAL);
}

TEST_F(MyPlaneTest, AnimationsReachTheBodyAndBothWingmen) {
    MyPlane* plane = addPlane(101, true);
    plane->GoBallistic();
    EXPECT_EQ(movementOf(plane->host->getShowSprite()), "anin_2");
    EXPECT_EQ(movementOf(plane->leftWingman->getShowSprite()), "anin_2");
    // The right wingman plays the movement whose number is 10 higher, so 2, 3 and 1 become 12, 13
    // and 11.
    EXPECT_EQ(movementOf(plane->rightWingman->getShowSprite()), "anin_12");
    // Half a second is enough for the first movement to end and the following one to take over
    // without another call.
    host.advance(0.5);
    EXPECT_EQ(movementOf(plane->host->getShowSprite()), "anin_3");
    EXPECT_EQ(movementOf(plane->rightWingman->getShowSprite()), "anin_13");
    plane->Recovery();
    host.advance(0.5);
    EXPECT_EQ(movementOf(plane->host->getShowSprite()), "anin_1");
    EXPECT_EQ(movementOf(plane->rightWingman->getShowSprite()), "anin_11");
}

TEST_F(MyPlaneTest, APlaneOutsideAPreviewStartsNoDemo) {
    // Built outside battle but held by a layer that is no preview: the call is ignored.
    engine::Layer* holder = engine::Layer::create();
    scene->addChild(holder);
    MyPlane* plane =
        MyPlane::createEquipmentWithFids({100, 200, 300, 400}, engine::Vec2(), false, 1);
    holder->addChild(plane);
    plane->startFireForParent();
    EXPECT_FALSE(plane->host->isScheduled(schedule_selector(HostPlane::FireStarter)));
}

}  // namespace
