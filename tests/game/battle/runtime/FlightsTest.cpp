/*
 * Runs each kind of flight against the clock and checks where the shot is, which way it faces and
 * when it returns to its pool. The host runs 60 frames a second, so the tests turn distance and
 * speed into frames, stop just before the expected end, look, and then step past it. Rotation 0
 * points up and 90 to the right. Flights that carry a trail or leave an impact particle must also
 * put those into the right pool lists, and the seeking ones depend on the pools' list of enemies.
 */
#include <cmath>
#include <string>

#include "BattleFixture.h"
#include "engine/actions/Sequence.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Flight.h"
#include "game/data/BarrageInfo.h"

namespace {

using FlightsTest = BattleFixture;

TEST_F(FlightsTest, StraightFlightsShowTheShotFlyTheirDistanceAndRecycleIt) {
    struct Case {
        const char* name;
        bool defence;
        std::function<void(Bullet*)> fly;
        float distance;
        bool shown;
    };
    // playAction and playAction2 take no distance and fly 900 and 1000 points here, while
    // playActionJc is given its 300 by the caller.
    for (const Case& c :
         {Case{"playAction", true, [](Bullet* b) { Tools::playAction(b, 90, 600); }, 900, true},
          Case{"playActionJc", true, [](Bullet* b) { Tools::playActionJc(b, 90, 600, 300); }, 300,
               false},
          Case{"playAction2", false, [](Bullet* b) { Tools::playAction2(b, 90, 600); }, 1000,
               true}}) {
        SCOPED_TRACE(c.name);
        Bullet* shot = flyingShot();
        shot->setPosition(0, 0);
        shot->setVisible(false);
        // Listed by hand to see which flights take the shot off this list at their end: the first
        // two do, playAction2 leaves it there.
        pools->denfenseBullets.pushBack(shot);
        c.fly(shot);
        host.step();
        // The shot was hidden before the flight. playActionJc leaves it hidden, so its caller has
        // to show it.
        EXPECT_EQ(shot->isVisible(), c.shown);
        EXPECT_FLOAT_EQ(shot->getRotation(), 90);
        host.advance(c.distance / 600 - 2.0 / 60);
        // At 600 points a second a frame covers 10. For 900 points the flight lasts 90 frames, and
        // 1 + 88 have passed, so the shot is at 890, one frame short of the end.
        EXPECT_NEAR(shot->getPositionX(), c.distance - 10, 0.5);
        EXPECT_NEAR(shot->getPositionY(), 0, 1e-3);
        host.step(2);
        EXPECT_TRUE(recycled(shot));
        EXPECT_EQ(pools->denfenseBullets.contains(shot), !c.defence);
        pools->denfenseBullets.clear();
    }
}

TEST_F(FlightsTest, AimedAndSeekingShotsWithoutAnAttackableEnemyFlyAlongTheirRotation) {
    // The enemy is listed but may not be attacked, so it must be passed over just as if the list
    // were empty.
    liveEnemy({400, 400})->setAttacked(false);
    for (int curved : {-1, 0, 1}) {
        SCOPED_TRACE(curved);
        Bullet* shot = flyingShot();
        shot->setPosition(100, 100);
        // The value -1 stands for the aimed flight, which has no curve argument; 0 and 1 are
        // passed on to the seeking one.
        if (curved < 0) {
            Tools::playAction2(shot, 0, 1000);
        } else {
            Tools::playAction3(shot, 0, 1000, curved);
        }
        host.advance(0.5);
        EXPECT_NEAR(shot->getPositionX(), 100, 1e-3);
        // Half a second at 1000 points a second lifts the shot from 100 to 600.
        EXPECT_NEAR(shot->getPositionY(), 600, 1);
        host.advance(0.55);
        EXPECT_TRUE(recycled(shot));
    }
}

TEST_F(FlightsTest, AnAimedShotFacesTheEnemyItPicked) {
    liveEnemy({300, 300});
    Bullet* shot = flyingShot();
    shot->setPosition(100, 100);
    Tools::playAction2(shot, 0, 600);
    // From (100, 100) to (300, 300) is 200 right and 200 up, which is a rotation of 45. It is set
    // within the call, before a frame has passed, and replaces the 0 passed in.
    EXPECT_FLOAT_EQ(shot->getRotation(), 45);
}

TEST_F(FlightsTest, ASeekingShotWhoseEnemyDiesDuringTheHopGoesOnAlongItsRotation) {
    EnemyPlane* enemy = liveEnemy({400, 100});
    Bullet* shot = flyingShot();
    shot->setPosition(100, 100);
    Tools::playAction3(shot, 0, 1000, 1);
    host.step(10);
    // Done ten frames into the flight. The enemy leaves both the list and the scene, so the shot
    // can no longer follow it and has to finish without a target.
    pools->enemyPlanes.eraseObject(enemy);
    enemy->removeFromParent();
    host.advance(0.5);
    const float rotation = shot->getRotation();
    // The enemy stood straight to the right, at rotation 90, and the shot started at 0, so more
    // than 45 shows that it had turned most of the way.
    EXPECT_GT(rotation, 45) << "turning toward where the enemy was";
    const engine::Vec2 hopEnd = shot->getPosition();
    host.advance(0.5);
    const engine::Vec2 direction = flight::heading(rotation);
    const engine::Vec2 travelled = shot->getPosition() - hopEnd;
    // This cross product is zero when the path travelled and the heading are parallel, so a value
    // near zero means the shot did not bend after the hop.
    EXPECT_NEAR(travelled.x * direction.y - travelled.y * direction.x, 0, 0.5) << "a straight line";
    host.advance(0.55);
    EXPECT_TRUE(recycled(shot));
}

TEST_F(FlightsTest, ASeekingShotWithoutACurveHandsOverToTheHomingTurn) {
    EnemyPlane* enemy = liveEnemy({300, 100});
    Bullet* shot = flyingShot();
    shot->setPosition(100, 100);
    Tools::playAction3(shot, 0, 600, 0);
    EXPECT_FLOAT_EQ(shot->getOmega(), 300);
    host.step();
    // The speed is kept per frame here: 600 points a second divided by 60 gives 10.
    EXPECT_FLOAT_EQ(shot->getSPEED(), 10);
    EXPECT_EQ(shot->target.get(), enemy);
    EXPECT_TRUE(shot->isScheduled(schedule_selector(Bullet::updatePositon)));
}

TEST_F(FlightsTest, ZigzagShotsFlyEnoughLegsToClimbTheScreen) {
    struct Case {
        float rotation;
        int leg;
        int legs;
    };
    // A leg of 200 at rotation 30 climbs 200 * cos 30, about 173, so five legs climb 866. Two legs
    // of 427 climb 854. At 90 and 120 a leg gains no height, and the flight ends after a single
    // one.
    for (const Case& c : {Case{0, 200, 5}, Case{0, 427, 2}, Case{30, 200, 5}, Case{90, 200, 1},
                          Case{120, 200, 1}}) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.leg);
        Bullet* shot = flyingShot();
        shot->setPosition(240, 0);
        // Twenty frames a leg.
        const float speed = static_cast<float>(c.leg) * 3;
        Tools::playAction58(shot, c.rotation, speed, c.leg);
        // Runs to the last frame before the end. With a leg of 200 the speed is 600, a leg lasts a
        // third of a second or 20 frames, and five legs are checked after 99 frames.
        host.step(20 * c.legs - 1);
        EXPECT_FALSE(recycled(shot));
        if (c.legs > 1) {
            // The rotation changes sign from leg to leg, so after an even number of legs the last
            // one is flown at the negative angle.
            EXPECT_FLOAT_EQ(shot->getRotation(), c.legs % 2 == 0 ? -c.rotation : c.rotation);
        }
        host.step(2);
        EXPECT_TRUE(recycled(shot));
    }
}

TEST_F(FlightsTest, ALaserSegmentEndsLaterAtTheTopFireRating) {
    for (int rating : {5, 4}) {
        SCOPED_TRACE(rating);
        // The laser hangs below the plane as plane, piece, visual, laser, and playAction4 gets
        // only the laser and a movement name. Apart from the rating both rounds are built alike.
        MyPlane* plane = MyPlane::create();
        plane->setFireRating(rating);
        engine::Node* piece = engine::Node::create();
        engine::Node* visual = engine::Node::create();
        plane->addChild(piece);
        piece->addChild(visual);
        scene->addChild(plane);
        Bullet* laser = armatureBullet();
        pools->addUnAvailableLaser(laser);
        visual->addChild(laser);
        Tools::playAction4(laser, "pb_shot1");
        const float wait = rating == 5 ? 5.0f : 0.6f;
        auto* armature = static_cast<engine::Armature*>(laser->getShowSprite());
        // One frame before the wait is over: frame 299 of 300 for rating 5, and frame 35 of 36 for
        // rating 4. The ending movement, the given name with _2 added, must not have started yet.
        host.advance(wait - 1.0 / 60);
        EXPECT_NE(armature->getAnimation()->getCurrentMovementID(), "pb_shot1_2");
        host.step(2);
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "pb_shot1_2");
        // The ending movement runs briefly before the laser goes back, so the segment is not yet
        // recycled when that movement starts.
        host.advance(0.2);
        EXPECT_EQ(laser->getParent(), nullptr);
        EXPECT_TRUE(pools->availableLasers.contains(laser));
        EXPECT_FALSE(pools->myPlaneBullets.contains(laser));
    }
}

TEST_F(FlightsTest, AnArmatureShotIsRecycledWhenAMovementCompletesButNotWhenItLoops) {
    Bullet* sprite = flyingShot();
    // A sprite shot has no armature movement that could complete, so this flight leaves it on the
    // scene.
    Tools::playAction52(sprite);
    Bullet* looping = flyingShot(false);
    Tools::playAction52(looping);
    // A looping movement does not count as completed, so a shot playing one has to be taken back
    // by other means.
    static_cast<engine::Armature*>(looping->getShowSprite())->getAnimation()->play("pb_spin");
    Bullet* once = flyingShot(false);
    Tools::playAction52(once);
    static_cast<engine::Armature*>(once->getShowSprite())->getAnimation()->play("pb_shot1");
    host.step(40);
    EXPECT_NE(sprite->getParent(), nullptr);
    EXPECT_NE(looping->getParent(), nullptr);
    EXPECT_TRUE(recycled(once));
}

TEST_F(FlightsTest, ABezierArcWithoutATargetEnds854PointsAboveAndReturnsItsTrail) {
    Bullet* shot = flyingShot();
    shot->setPosition(100, 0);
    // The id must match the list the trail was taken from, because the trail is expected back in
    // the free list of id 2.
    shot->particleId = 2;
    MyParticleSystem* trail = pools->getParticleFromFreeVectorById(2);
    ASSERT_NE(trail, nullptr);
    trail->setPosition(100, 0);
    scene->addChild(trail);
    Tools::objectBeatEnemyWithBezierLine(shot, nullptr, 0, false, trail, 854, {100, 0});
    // The arc takes 1.5 seconds in all; this stops one frame earlier, while the trail still sits
    // exactly on the shot.
    host.advance(0.5 + 1 - 1.0 / 60);
    EXPECT_EQ(trail->getPosition(), shot->getPosition());
    EXPECT_TRUE(shot->isScheduled(schedule_selector(Bullet::updateRotation)));
    host.step(2);
    EXPECT_TRUE(recycled(shot));
    // Going back to the pool does not reset the position, so the end of the arc can still be read
    // here: 854 above the start at y 0.
    EXPECT_NEAR(shot->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(shot->getPositionY(), 854, 1e-3);
    EXPECT_EQ(trail->getParent(), nullptr);
    EXPECT_TRUE(pools->freeParticles.at(2).contains(trail));
    EXPECT_FALSE(pools->runningParticles.contains(trail));
}

TEST_F(FlightsTest, ABezierArcToAPointStartsLookingForEnemiesAfterHalfASecond) {
    Bullet* shot = flyingShot();
    shot->setPosition(100, 100);
    Tools::objectBeatEnemyWithBezierLine4(shot, {}, 0, true, 300, {100, 700}, true);
    // 300 points a second make 5 a frame.
    EXPECT_FLOAT_EQ(shot->getSPEED(), 5);
    EXPECT_TRUE(shot->isScheduled(schedule_selector(Bullet::updateRotation)));
    // Frame 29 of 30, the last one before the search for enemies begins. It begins on the next
    // step.
    host.advance(0.5 - 1.0 / 60);
    EXPECT_FALSE(shot->isScheduled(schedule_selector(Bullet::checkEnemy)));
    host.step();
    EXPECT_TRUE(shot->isScheduled(schedule_selector(Bullet::checkEnemy)));
    // The way from y 100 to y 700 is 600 points, or 2 seconds at this speed, and 2.1 seconds have
    // passed by now.
    host.advance(1.6);
    EXPECT_TRUE(recycled(shot));
}

TEST_F(FlightsTest, WavyFlightsClimbInSBendsOrWindTowardTheTarget) {
    struct Case {
        float segmentLength;
        bool withTarget;
        int segments;
        std::size_t moves;
        engine::Vec2 end;
    };
    // Without a target the climb is 900 points, from y 100 to y 1000, so segments of 100 give 9
    // moves and segments of 150 give 6. With a target the number of moves is the segment count
    // passed in, and the end is the enemy's place. A count of 0 gives no move, and the shot is
    // recycled where it stands.
    for (const Case& c : {Case{100, false, 0, 9, {100, 1000}}, Case{150, false, 0, 6, {100, 1000}},
                          Case{100, true, 1, 1, {100, 400}}, Case{100, true, 3, 3, {100, 400}},
                          Case{100, true, 0, 0, {100, 100}}}) {
        SCOPED_TRACE(testing::Message() << c.segmentLength << " " << c.segments);
        Bullet* shot = flyingShot();
        shot->setPosition(100, 100);
        EnemyPlane* target = c.withTarget ? liveEnemy({100, 400}) : nullptr;
        MyParticleSystem* trail = pools->getParticleFromFreeVectorById(3);
        scene->addChild(trail);
        // The function only builds the list; nothing moves until the caller runs it as a sequence.
        // The recycling step comes last, so leaving it out would keep the shot and its trail in
        // use.
        const Tools::ActionList moves = Tools::getActionVectorByDisAndNumber(
            {100, 100}, c.segmentLength, 20, shot, 3000, trail, target, c.segments, 0, 3);
        EXPECT_EQ(moves.size(), c.moves + 1) << "the moves and the recycling step";
        shot->runAction(engine::Sequence::create(moves.data(), moves.size()));
        host.step(40);
        EXPECT_TRUE(recycled(shot));
        EXPECT_NEAR(shot->getPositionX(), c.end.x, 1e-2);
        EXPECT_NEAR(shot->getPositionY(), c.end.y, 1e-2);
        EXPECT_TRUE(pools->freeParticles.at(3).contains(trail));
        // Removes this case's enemy from the list so that the next case has at most its own.
        pools->enemyPlanes.clear();
    }
}

TEST_F(FlightsTest, ABurstShotFliesFromTheSideWeaponAndLeavesAnImpactParticle) {
    MyPlane* plane = MyPlane::create();
    // The trailing underscore avoids hiding the fixture's host, which is still needed below to
    // advance the time.
    HostPlane* host_ = HostPlane::create();
    DeputyWeapons* deputy = DeputyWeapons::create();
    engine::Armature* visual = engine::Armature::create("body");
    visual->setPosition(200, 100);
    host_->setShowSprite(visual);
    host_->addChild(visual);
    plane->addChild(host_, -1, 300);
    plane->addChild(deputy, 0, 303);
    // The pieces are set as members as well as added as children, since adding a child does not
    // fill in these pointers.
    plane->host = host_;
    plane->deputy = deputy;
    scene->addChild(plane);
    BarrageInfo* barrage = MyUtil::getBarrageById(5301);
    ASSERT_NE(barrage, nullptr);

    Bullet* shot = armatureBullet();
    // Registers the shot as used, because it did not come from a take and has to be recycled at
    // the end of its flight.
    pools->addUnAvailableBullet(shot);
    plane->addChild(shot);
    shot->setTag(303);
    shot->particleId = 5;
    shot->volleyAtk = 40;
    shot->particleAtkFactor = 0.5f;
    Tools::playActionJG1(shot, 0, 600, 300, barrage, 0);
    host.advance(0.5);
    // Shot offset (5, 6) + shoot point (200, 100) + start offset (10, -20).
    EXPECT_NEAR(shot->getPositionX(), 215, 1e-3);
    EXPECT_NEAR(shot->getPositionY(), 86, 1e-3);
    // The first half second brought the shot to its starting point. The 300 points at 600 a second
    // take another half second, and one more frame lets the end be handled.
    host.advance(0.5 + 1.0 / 60);
    EXPECT_TRUE(recycled(shot));
    ASSERT_EQ(pools->collisionParticles.size(), 1u);
    MyParticleSystem* impact = pools->collisionParticles.front();
    EXPECT_EQ(impact->getParent(), plane);
    EXPECT_EQ(impact->getLocalZOrder(), -10);
    EXPECT_EQ(impact->getTag(), 303);
    // The impact appears where the flight ended: the start at 86 plus the 300 points flown.
    EXPECT_NEAR(impact->getPositionY(), 386, 0.5);
    // The shot's 40 times its particle factor of 0.5.
    EXPECT_FLOAT_EQ(impact->getAtk(), 20);
    EXPECT_FLOAT_EQ(impact->toggleInterval, 0.2f);
    EXPECT_TRUE(impact->canHit);
}

}  // namespace
