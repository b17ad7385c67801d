/*
 * Flies a real battle layer and checks how the fighter is steered and what its states do: drags
 * and their limits, the blade, trailing and orbiting wingmen, eruption, the pickup shield and the
 * choice of fighter. Most tests begin with fly(), which stores the start page, builds the layer
 * and unfreezes it. From there they send touches through the host, call the layer's update methods
 * with one frame's time, or step the host when scheduled handlers and actions have to run. In
 * planeState, 0 is normal flight, 3 eruption, 4 the super skill and 5 capture. The later tests
 * cover stages that ask for a fighter first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/MotionStreak.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/NumberShowNode.h"
#include "game/battle/runtime/PropSprite.h"
#include "game/battle/scene/ChoosePlaneLayer.h"

namespace {

// One frame at 60 a second, passed to the layer's updates where a test calls them directly.
constexpr float kFrame = 1.0f / 60;

class ControlTest : public FrameFixture {
  protected:
    // The battle of the start page's page, after the sortie.
    void fly(int page = 1) {
        // The page has to be stored before the layer is created, because the layer picks its
        // fighter from it.
        settings()->setIntegerForKey("page", page);
        ASSERT_NE(createLayer(), nullptr);
        ASSERT_NE(layer->myPlane, nullptr);
        // A frozen battle refuses touches, so without this no drag would move the body.
        layer->battleFrozen = false;
        plane = layer->myPlane;
        body()->setPosition(240, 400);
    }

    engine::Node* body() const { return plane->host->getShowSprite(); }
    engine::Node* leftVisual() const { return plane->leftWingman->getShowSprite(); }
    engine::Node* rightVisual() const { return plane->rightWingman->getShowSprite(); }

    // One finger put down on the body, dragged by the offset and lifted.
    void drag(engine::Vec2 by) {
        // The start is read once, before any touch: the body moves during the drag, and later
        // points must not be reckoned from its new place.
        const engine::Vec2 from = body()->getPosition();
        host.touchDown(from);
        host.touchMove(from + by);
        host.touchUp(from + by);
    }

    // Wingmen of the body at p as the follower puts them outside the formation.
    void expectWingmenAround(engine::Vec2 p, float spread) const {
        // The right wingman's offset serves both sides: x is mirrored by the spread, y is the same
        // for left and right.
        const engine::Vec2 offset = plane->rightWingman->getOffset();
        EXPECT_FLOAT_EQ(leftVisual()->getPositionX(), p.x - spread);
        EXPECT_FLOAT_EQ(rightVisual()->getPositionX(), p.x + spread);
        EXPECT_FLOAT_EQ(leftVisual()->getPositionY(), p.y + offset.y);
        EXPECT_FLOAT_EQ(rightVisual()->getPositionY(), p.y + offset.y);
    }

    // A live enemy on the enemy layer that a finger at its centre touches.
    EnemyPlane* enemyAt(engine::Vec2 at) {
        EnemyPlane* enemy = EnemyPlane::create();
        enemy->showNode = engine::Node::create();
        enemy->addChild(enemy->showNode);
        enemy->setPLayer(layer);
        enemy->setPosition(at);
        enemy->rectCollision = {engine::Rect(-30, -30, 60, 60)};
        // Enough health that blade hits cannot kill the enemy by accident; a test that wants a
        // kill lowers it.
        enemy->maxHp = enemy->hp = 1000000;
        enemy->formAnimation = "-1";
        layer->lowerLayer->addChild(enemy);
        pools->enemyPlanes.pushBack(enemy);
        return enemy;
    }

    MyPlane* plane = nullptr;
};

TEST_F(ControlTest, ADragThatWouldLeaveTheScreenStopsTwentyFivePointsInside) {
    fly();
    struct Case {
        engine::Vec2 by;
        engine::Vec2 lands;
    };
    // The body is kept 25 points inside a 480 x 854 screen, so x ends between 25 and 455 and y
    // between 25 and 829. The last case stays inside and must land exactly at the drag's end.
    for (const Case& c :
         {Case{{-1000, 0}, {25, 400}}, Case{{1000, 0}, {455, 400}}, Case{{0, -1000}, {240, 25}},
          Case{{0, 1000}, {240, 829}}, Case{{30, -20}, {270, 380}}}) {
        SCOPED_TRACE(c.by.x + c.by.y);
        body()->setPosition(240, 400);
        drag(c.by);
        EXPECT_FLOAT_EQ(body()->getPositionX(), c.lands.x);
        EXPECT_FLOAT_EQ(body()->getPositionY(), c.lands.y);
    }
}

TEST_F(ControlTest, StatusEffectsTurnTheDrag) {
    fly();
    struct Case {
        PlaneDricetion effect;
        engine::Vec2 moved;
    };
    // Each effect acts on both axes. For the drag (40, -20), reversing gives (-40, 20) and halving
    // gives (20, -10).
    for (const Case& c : {Case{DIRECTION_NORMAL, {40, -20}}, Case{DIRECTION_REVERSED, {-40, 20}},
                          Case{DIRECTION_HALF, {20, -10}}, Case{DIRECTION_FROZEN, {0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        plane->setPlaneDirection(c.effect, 0);
        body()->setPosition(240, 400);
        drag({40, -20});
        EXPECT_FLOAT_EQ(body()->getPositionX(), 240 + c.moved.x);
        EXPECT_FLOAT_EQ(body()->getPositionY(), 400 + c.moved.y);
    }
}

TEST_F(ControlTest, DuringItsSuperSkillOnlyTheBladeFighterHoldsStillUnderTheFinger) {
    struct Case {
        int page;
        int body;
        bool moves;
    };
    // Pages and fighters do not run in the same order: page 2 flies 102 and page 4 flies 101.
    for (const Case& c :
         {Case{1, 100, true}, Case{4, 101, true}, Case{2, 102, false}, Case{3, 103, true}}) {
        SCOPED_TRACE(c.body);
        fly(c.page);
        ASSERT_EQ(plane->host->getFid(), c.body);
        plane->planeState = 4;
        drag({50, 0});
        EXPECT_FLOAT_EQ(body()->getPositionX(), c.moves ? 290 : 240);
        // Lifting the finger leaves the skill running.
        EXPECT_EQ(plane->planeState, 4);
        // The next case builds a new layer, so this one is taken down and the script set up again
        // first.
        layer->removeFromParent();
        useScript(0, 0);
    }
}

TEST_F(ControlTest, ACapturedFighterHoldsStillUntilTheFingerLifts) {
    fly();
    plane->planeState = 5;
    host.touchDown({240, 400});
    host.touchMove({300, 400});
    EXPECT_FLOAT_EQ(body()->getPositionX(), 240);
    host.touchUp({300, 400});
    // Lifting the finger is what ends capture. States 3 and 4 outlast it, as the drags here and in
    // the test before show.
    EXPECT_EQ(plane->planeState, 0);
    // An erupting fighter stays erupting.
    plane->planeState = 3;
    drag({10, 0});
    EXPECT_EQ(plane->planeState, 3);
    EXPECT_FLOAT_EQ(body()->getPositionX(), 250);
}

TEST_F(ControlTest, TouchesAreRefusedWhileTheBattleIsFrozenOrTheFighterDead) {
    fly();
    layer->battleFrozen = true;
    drag({50, 0});
    EXPECT_FLOAT_EQ(body()->getPositionX(), 240);
    layer->battleFrozen = false;
    plane->alive = false;
    drag({50, 0});
    EXPECT_FLOAT_EQ(body()->getPositionX(), 240);
    // A finger already down stops steering once the fighter dies.
    plane->alive = true;
    // This touch is accepted while the fighter still lives, so it is the move that has to notice
    // the death.
    host.touchDown({240, 400});
    plane->alive = false;
    host.touchMove({300, 400});
    host.touchUp({300, 400});
    EXPECT_FLOAT_EQ(body()->getPositionX(), 240);
}

TEST_F(ControlTest, TheBladeHitsAChainedEnemyAtMostOnceInAFifthOfASecond) {
    fly(2);
    plane->planeState = 4;
    const float atk = plane->getAtk();
    // With an attack of 0 the damage checks below would prove nothing.
    ASSERT_GT(atk, 0);
    EnemyPlane* loose = enemyAt({100, 600});
    EnemyPlane* chained = enemyAt({300, 600});
    chained->chained = true;
    NumberShowNode* spare = NumberShowNode::createWithNumAndBaoJi(1, false);
    // The pool is static and shared by the layers. With a spare node waiting in it, the hit has to
    // take that one and leave the pool empty.
    PlaneLayer::freeShowNodes.pushBack(spare);

    const auto damageOf = [](EnemyPlane* enemy) { return enemy->maxHp - enemy->hp; };
    host.touchDown({200, 300});
    // The finger passes over the enemy that is not chained first, which must cost it nothing.
    host.touchMove({100, 600});
    EXPECT_FLOAT_EQ(damageOf(loose), 0);
    host.touchMove({300, 600});
    const float first = damageOf(chained);
    // A hit may randomly count double, so both amounts are accepted.
    EXPECT_TRUE(first == atk || first == 2 * atk) << first;
    EXPECT_FALSE(chained->cuttable);
    EXPECT_FLOAT_EQ(layer->touchStreak->getPositionX(), 300);
    // The number came from the shared pool.
    EXPECT_TRUE(PlaneLayer::freeShowNodes.empty());
    EXPECT_EQ(spare->getParent(), layer);
    EXPECT_EQ(spare->getLocalZOrder(), 21);

    // This move comes in the same frame, so the enemy is not cuttable yet and loses nothing more.
    host.touchMove({302, 602});
    EXPECT_FLOAT_EQ(damageOf(chained), first);
    // A fifth of a second is 12 frames; the thirteenth makes sure the respite is over.
    host.step(13);
    EXPECT_TRUE(chained->cuttable);
    host.touchMove({300, 600});
    EXPECT_GT(damageOf(chained), first);
    // During the blade skill the finger draws the streak and the body stays where it was.
    EXPECT_FLOAT_EQ(body()->getPositionX(), 240);
    host.touchUp({300, 600});
}

TEST_F(ControlTest, AnEnemyKilledByTheBladeStaysClearedOfItsRespite) {
    fly(2);
    plane->planeState = 4;
    EnemyPlane* enemy = enemyAt({300, 600});
    enemy->chained = true;
    enemy->maxHp = enemy->hp = 1;
    // The kill takes the enemy off the live list; this reference keeps it readable for the check
    // after the respite.
    const engine::RefPtr<EnemyPlane> held(enemy);
    host.touchDown({200, 300});
    host.touchMove({300, 600});
    EXPECT_FALSE(pools->isEnemyLive(enemy));
    host.step(13);
    // By now a living enemy would be cuttable again. The respite must not switch the flag back on
    // for a dead one.
    EXPECT_FALSE(enemy->cuttable);
    host.touchUp({300, 600});
}

TEST_F(ControlTest, WingmenTrailTheBodyByThreeFrames) {
    fly();
    const engine::Vec2 start = body()->getPosition();
    // Three copies of the start stand for a body that has been at rest, so the delay is full from
    // the first update.
    layer->planeTrail.assign(3, start);
    std::vector<engine::Vec2> path;
    for (int frame = 1; frame <= 5; ++frame) {
        path.emplace_back(240 + 10 * frame, 400);
        body()->setPosition(path.back());
        layer->updateWingPlanePosition(kFrame);
        EXPECT_EQ(layer->planeTrail.size(), 3u);
        EXPECT_FLOAT_EQ(layer->wingmanAnchor->getPositionX(), path.back().x);
    }
    // The body has passed x 250, 260, 270, 280 and 290. Three frames behind the last is 260, which
    // is path[1].
    expectWingmenAround(path[1], plane->rightWingman->getOffset().x);
    EXPECT_EQ(plane->leftOrbitAngle, 180);
    EXPECT_EQ(plane->rightOrbitAngle, 0);
}

TEST_F(ControlTest, EruptingWingmenOfTheOrbitFighterCircleTheBody) {
    fly(3);
    // An update in normal flight sets the orbit angles to 180 and 0, so the erupting update after
    // it starts from known values and adds 6 degrees to each.
    layer->updateWingPlanePosition(kFrame);
    plane->planeState = 3;
    layer->updateWingPlanePosition(kFrame);
    EXPECT_EQ(plane->leftOrbitAngle, 186);
    EXPECT_EQ(plane->rightOrbitAngle, 6);
    const float left = 186 * static_cast<float>(M_PI) / 180;
    const float right = 6 * static_cast<float>(M_PI) / 180;
    // The orbit is an ellipse with half axes of 90 and 40 around the body. At 186 degrees the left
    // wingman is near (150.5, 395.8).
    EXPECT_NEAR(leftVisual()->getPositionX(), 240 + 90 * std::cos(left), 1e-3);
    EXPECT_NEAR(leftVisual()->getPositionY(), 400 + 40 * std::sin(left), 1e-3);
    EXPECT_NEAR(rightVisual()->getPositionX(), 240 + 90 * std::cos(right), 1e-3);
    // The lower half of the ellipse passes in front of the body.
    EXPECT_EQ(plane->leftWingman->getLocalZOrder(), 5);
    EXPECT_EQ(plane->rightWingman->getLocalZOrder(), -5);
}

TEST_F(ControlTest, EruptingWingmenOfTheBladeFighterStayBesideTheBody) {
    fly(2);
    plane->planeState = 3;
    layer->updateWingPlanePosition(kFrame);
    // In the same state 3 this fighter's wingmen keep their full offset to the sides instead of
    // circling.
    expectWingmenAround({240, 400}, plane->rightWingman->getOffset().x);
}

TEST_F(ControlTest, WingmenGlideIntoFormationOncePerEruption) {
    fly(4);
    // The glide is an action, so it needs host frames; scheduling the update lets both advance
    // together.
    layer->schedule(schedule_selector(PlaneLayer::updateWingPlanePosition));
    auto* left = dynamic_cast<engine::Armature*>(leftVisual());
    ASSERT_NE(left, nullptr);
    plane->planeState = 3;
    plane->wingmenRegroup = true;
    // The armature may already have actions of its own, so the glide is counted on top of this
    // number.
    const size_t idle = left->getNumberOfRunningActions();
    host.step(10);
    // One glide at a time, however many frames it takes.
    EXPECT_EQ(left->getNumberOfRunningActions(), idle + 1);
    EXPECT_EQ(rightVisual()->getNumberOfRunningActions(), idle + 1);
    EXPECT_TRUE(plane->wingmenRegroup);
    host.step(25);
    EXPECT_FALSE(plane->wingmenRegroup);
    EXPECT_EQ(left->getNumberOfRunningActions(), idle);
    // In formation the wingmen close up to half their offset plus 5 and aim 50 above the body,
    // hence y 450 for a body at 400.
    const float spread = 0.5f * plane->rightWingman->getOffset().x + 5;
    expectWingmenAround({240, 450}, spread);
    // In formation they follow the body at once.
    body()->setPosition(200, 300);
    host.step();
    // One frame is enough: the three-frame trail does not apply in formation.
    expectWingmenAround({200, 350}, spread);
}

TEST_F(ControlTest, FireRatingFiveEruptsAtTheNextUpdateForItsDurationOfFiring) {
    fly();
    layer->eruptDuration = 1;
    plane->setFireRating(5);
    // Setting the rating does not change the state by itself; the next update starts the eruption
    // and notes 4 as the rating to go back to.
    EXPECT_EQ(plane->planeState, 0);
    layer->updateMyPlaneState(kFrame);
    EXPECT_EQ(plane->planeState, 3);
    EXPECT_EQ(plane->eruptRestoreRating, 4);
    EXPECT_FLOAT_EQ(layer->eruptElapsed, 0);
    // The clock runs only while the fighter fires.
    plane->setLauchBullet(false);
    // Two seconds without firing are twice the eruption's length, yet it must not end.
    for (int frame = 0; frame < 120; ++frame) {
        layer->updateMyPlaneState(kFrame);
    }
    EXPECT_EQ(plane->planeState, 3);
    plane->setLauchBullet(true);
    int frames = 0;
    // The cap of 200 keeps an eruption that never ends from hanging the loop.
    while (plane->planeState == 3 && frames < 200) {
        layer->updateMyPlaneState(kFrame);
        ++frames;
    }
    // One second is 60 frames, and the eruption ends on the update after them.
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(plane->planeState, 0);
    EXPECT_EQ(plane->getFireRating(), 4);
}

TEST_F(ControlTest, SuperSkillAndCaptureHoldOffTheEruption) {
    fly();
    plane->setFireRating(5);
    for (int state : {4, 5}) {
        // The rating stays at 5 throughout, so it is the state alone that holds the eruption back.
        plane->planeState = state;
        layer->updateMyPlaneState(kFrame);
        EXPECT_EQ(plane->planeState, state);
    }
    plane->alive = false;
    plane->planeState = 0;
    layer->updateMyPlaneState(kFrame);
    EXPECT_EQ(plane->planeState, 0);
}

TEST_F(ControlTest, ThePickupShieldBlinksAfterSevenSecondsOfFiringAndFallsAfterTen) {
    fly();
    plane->shieldActive = true;
    plane->shieldBlinking = false;
    engine::Armature* shield = plane->shieldArmature;
    ASSERT_NE(shield, nullptr);
    shield->setVisible(true);
    const auto run = [this](float seconds) {
        // Rounding is needed because a product such as 7.1f * 60 can fall just under 426, and
        // plain truncation would drop a frame.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
            layer->updateMyPlaneState(kFrame);
        }
    };
    // Not firing (a dialog is open): the shield does not run down.
    run(12);
    EXPECT_FLOAT_EQ(layer->shieldElapsed, 0);
    EXPECT_TRUE(plane->shieldActive);

    plane->setLauchBullet(true);
    run(7.1f);
    EXPECT_TRUE(plane->shieldBlinking);
    EXPECT_TRUE(plane->shieldActive);
    EXPECT_EQ(shield->getNumberOfRunningActions(), 1u);
    // Together with the 7.1 seconds before, this passes ten seconds of firing.
    run(3);
    EXPECT_FALSE(plane->shieldActive);
    // The blinking is replaced, not joined, by the closing action. Protection ends at once, but
    // the armature stays visible until that action is over, about a second later.
    EXPECT_EQ(shield->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(audioCalls("playEffect").back(), "sounds/porp_3_1.mp3");
    EXPECT_TRUE(shield->isVisible());
    host.step(61);
    EXPECT_FALSE(shield->isVisible());
}

TEST_F(ControlTest, TheStartPageChoosesTheFirstFighterAmongTheOwnedOnes) {
    struct Case {
        int page;
        int fighter;
    };
    // Pages outside 1 to 4 fall back to fighter 100.
    for (const Case& c :
         {Case{1, 100}, Case{2, 102}, Case{3, 103}, Case{4, 101}, Case{9, 100}, Case{0, 100}}) {
        EXPECT_EQ(PlaneLayer::fighterOfPage(c.page), c.fighter) << c.page;
    }
    ownBodiesOnly({100, 103});
    // With 101 and 102 not owned, pages 4 and 2 fall back to 100, while page 3 keeps its own
    // fighter.
    for (const Case& c : {Case{2, 100}, Case{3, 103}, Case{4, 100}}) {
        EXPECT_EQ(PlaneLayer::fighterOfPage(c.page), c.fighter) << c.page;
    }
    fly(3);
    EXPECT_EQ(plane->host->getFid(), 103);
    EXPECT_EQ(layer->hostRecord.fid, 103);
    EXPECT_EQ(layer->wingmanRecord.fid, 203);
    // The sign of lgx is dropped before scaling, so the sideways offset cannot be negative; lgy
    // keeps its sign.
    EXPECT_FLOAT_EQ(layer->wingmanOffset.x, std::abs(layer->hostRecord.lgx) * 0.75f);
    EXPECT_FLOAT_EQ(layer->wingmanOffset.y, layer->hostRecord.lgy * 0.75f);
    EXPECT_FLOAT_EQ(layer->scoreMultiplier, plane->getScore_k());
    EXPECT_FLOAT_EQ(layer->playerAtk, plane->getAtk());
}

// Starts on stage 1000 with fighter 100 alone owned. The layer then keeps a state for each of
// fighters 100 to 103, in that order and with the chooser's meanings, and waits for
// choosePlaneIndex.
class PlaneChoiceTest : public ControlTest {
  protected:
    void openHardStage() {
        ownBodiesOnly({100});
        ASSERT_NE(createLayer(1000), nullptr);
    }

    ChoosePlaneLayer* chooser() const {
        // Null when no chooser is open, which the tests rely on.
        return dynamic_cast<ChoosePlaneLayer*>(layer->getChildByTag(166));
    }
};

TEST_F(PlaneChoiceTest, AHardStageOpensTheChooserBeforeAnyFighterFlies) {
    openHardStage();
    EXPECT_EQ(layer->planeStates, (std::vector<int>{0, 2, 2, 2}));
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->getLocalZOrder(), 1000000);
    EXPECT_EQ(layer->myPlane, nullptr);
    EXPECT_EQ(layer->planesDeployed, 0);
    EXPECT_EQ(layer->wingmanAnchor, nullptr);

    // The layer is paused here so that the choice can be seen to resume it.
    PlaneLayer::pause(layer);
    layer->choosePlaneIndex(0);
    ASSERT_NE(layer->myPlane, nullptr);
    EXPECT_EQ(layer->myPlane->host->getFid(), 100);
    EXPECT_EQ(layer->planeStates, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_FALSE(layer->isPaused());
    EXPECT_NE(layer->wingmanAnchor, nullptr);
    // The first fighter arrives with its guns off; a replacement later in the battle fires at
    // once.
    EXPECT_FALSE(layer->myPlane->getLauchBullet());

    // Fighter 100 lost, none left: the battle ends instead of asking again.
    chooser()->removeFromParent();
    layer->choosePlane();
    EXPECT_EQ(chooser(), nullptr);
    // A choice outside the list deploys nothing.
    layer->choosePlaneIndex(4);
    layer->choosePlaneIndex(-1);
    EXPECT_EQ(layer->planesDeployed, 1);
}

TEST_F(PlaneChoiceTest, APlanePackMakesItsFighterSelectable) {
    struct Case {
        int pack;
        std::vector<int> states;
    };
    // Packs 7 and 8 free index 2 and index 1, while 14 and 30 both free index 3. Packs 9 and 1
    // free no fighter and leave the states alone.
    for (const Case& c : {Case{7, {0, 2, 0, 2}}, Case{8, {0, 0, 2, 2}}, Case{14, {0, 2, 2, 0}},
                          Case{30, {0, 2, 2, 0}}, Case{9, {0, 2, 2, 2}}, Case{1, {0, 2, 2, 2}}}) {
        SCOPED_TRACE(c.pack);
        openHardStage();
        layer->refreshPlanesState(c.pack);
        EXPECT_EQ(layer->planeStates, c.states);
        layer->removeFromParent();
        useScript(0, 0);
    }
    // Outside a plane-choice stage nothing changes.
    ASSERT_NE(createLayer(), nullptr);
    layer->refreshPlanesState(8);
    EXPECT_TRUE(layer->planeStates.empty());
}

TEST_F(PlaneChoiceTest, AReplacementFighterKeepsTheBattleGoingWithAShieldAndFullFire) {
    openHardStage();
    layer->choosePlaneIndex(0);
    MyPlane* first = layer->myPlane;
    engine::Sprite* anchor = layer->wingmanAnchor;
    // Deploying the second fighter removes the first from the layer; this reference keeps it
    // readable for the parent check.
    const engine::RefPtr<MyPlane> heldFirst(first);
    // Pack 8 turns index 1 from offered to free, so that fighter 101 can be chosen next.
    layer->refreshPlanesState(8);

    layer->choosePlaneIndex(1);
    MyPlane* second = layer->myPlane;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->host->getFid(), 101);
    // The marker is kept across the change, so pointers to it stay good.
    EXPECT_EQ(layer->wingmanAnchor, anchor);
    EXPECT_EQ(layer->planesDeployed, 2);
    EXPECT_EQ(layer->planeStates, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_TRUE(second->getLauchBullet());
    EXPECT_TRUE(second->shieldActive);
    // The old fighter's exports went with it.
    EXPECT_EQ(engine::ArmatureDataManager::getInstance()->getArmatureData("fighter1_1"), nullptr);

    std::vector<PropType> kinds;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* pickup = dynamic_cast<PropSprite*>(child)) {
            kinds.push_back(pickup->propType);
            EXPECT_EQ(pickup->getLocalZOrder(), 15);
            EXPECT_TRUE(pickup->getPosition() == second->host->getShowSprite()->getPosition());
        }
    }
    // The pickups lie on the new fighter itself, and full fire is added to the layer before the
    // shield.
    EXPECT_EQ(kinds, (std::vector<PropType>{PROP_FULL_FIRE, PROP_SHIELD}));
}

}  // namespace
