/*
 * Checks which movement events an armature's animation reports, in which frame, and which movement
 * is current at that point. Most tests put an export on the running scene through the fixture,
 * start a movement, step the host and compare the recorded events with an exact list. START comes
 * in the first update after play, and the update that uses up the movement's time reports COMPLETE
 * or LOOP_COMPLETE. Further tests change things midway: handlers that replace themselves, start
 * another movement or remove the armature, and pausing, stopping, leaving the scene or asking for
 * unknown movements.
 */
#include <string>
#include <vector>

#include "ArmatureFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/MissingAssets.h"

namespace armature_test {
namespace {

using engine::Armature;
using engine::ArmatureAnimation;
using engine::MovementEventType;

using ArmatureAnimationTest = ArmatureFixture;

// One movement played with one loop setting; the expected frames count from the moment of play,
// not from the start of the host.
struct TimingCase {
    std::string armature;
    std::string movement;
    int loop;
    int frames;
    std::vector<MovementEvent> expected;
};

// hero: "idle" 10 frames looping, "fire" 6 frames once, "burst" 3 frames once, all at 60 fps;
// slow: "half_second" 12 frames at 24 fps.
TEST_F(ArmatureAnimationTest, EventsComeInTheUpdateWhereTheTimeIsUsedUp) {
    // A length in game frames is frames / fps * 60: "half_second" gives 12 / 24 * 60 = 30. The
    // loop argument overrides the export both ways: kLoopOnce makes the looping "idle" end with
    // COMPLETE, and 1 makes the one-shot "fire" report LOOP_COMPLETE at 6 and 12.
    const std::vector<TimingCase> cases = {
        {"hero",
         "fire",
         ArmatureAnimation::kLoopAsExported,
         20,
         {{1, START, "fire"}, {6, COMPLETE, "fire"}}},
        {"slow",
         "half_second",
         ArmatureAnimation::kLoopAsExported,
         40,
         {{1, START, "half_second"}, {30, COMPLETE, "half_second"}}},
        {"hero",
         "idle",
         ArmatureAnimation::kLoopAsExported,
         35,
         {{1, START, "idle"},
          {10, LOOP_COMPLETE, "idle"},
          {20, LOOP_COMPLETE, "idle"},
          {30, LOOP_COMPLETE, "idle"}}},
        {"hero",
         "idle",
         ArmatureAnimation::kLoopOnce,
         25,
         {{1, START, "idle"}, {10, COMPLETE, "idle"}}},
        {"hero",
         "fire",
         1,
         13,
         {{1, START, "fire"}, {6, LOOP_COMPLETE, "fire"}, {12, LOOP_COMPLETE, "fire"}}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.armature + "/" + c.movement + " loop " + std::to_string(c.loop));
        Armature* armature = addArmature(c.armature);
        // The host keeps counting across the cases, so the frame before play serves as zero. The
        // events are all recorded after it, which keeps the unsigned subtraction below from
        // wrapping.
        const uint64_t base = host.getFrame();
        events.clear();
        armature->getAnimation()->play(c.movement, -1, c.loop);
        host.step(c.frames);
        for (MovementEvent& event : events) {
            event.frame -= base;
        }
        EXPECT_EQ(events, c.expected);
        // Takes the armature off the scene so that it can't add events to the log of the next
        // case.
        armature->removeFromParent();
    }
}

// Of the 30 steps only 6 belong to the movement. The remaining 24 must add nothing to START and
// COMPLETE, nor clear the current name.
TEST_F(ArmatureAnimationTest, CompletedMovementHoldsItsLastFrameAndStaysCurrent) {
    Armature* armature = addArmature("hero");
    armature->getAnimation()->play("fire");
    host.step(30);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "fire");
}

// The unknown name is passed over without costing a frame: "fire" fills frames 1 to 6, "burst" 7
// to 9 and "idle" 10 to 19. Although "idle" is exported as looping, in a list it ends with
// COMPLETE, and the 21 frames after it stay silent.
TEST_F(ArmatureAnimationTest, ListPlaysEachMovementOnceInTurn) {
    Armature* armature = addArmature("hero");
    armature->getAnimation()->playWithNames({"fire", "no_such_movement", "burst", "idle"}, -1,
                                            false);
    host.step(40);
    const std::vector<MovementEvent> expected = {
        {1, START, "fire"},     {6, COMPLETE, "fire"}, {7, START, "burst"},
        {9, COMPLETE, "burst"}, {10, START, "idle"},   {19, COMPLETE, "idle"},
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "idle");
}

// One round takes 6 + 3 = 9 frames, so "fire" starts again in frame 10 and "burst" in frame 16,
// the last one stepped.
TEST_F(ArmatureAnimationTest, LoopingListStartsOverAfterItsLastMovement) {
    Armature* armature = addArmature("hero");
    armature->getAnimation()->playWithNames({"fire", "burst"}, -1, true);
    host.step(16);
    const std::vector<MovementEvent> expected = {
        {1, START, "fire"},  {6, COMPLETE, "fire"},  {7, START, "burst"},  {9, COMPLETE, "burst"},
        {10, START, "fire"}, {15, COMPLETE, "fire"}, {16, START, "burst"},
    };
    EXPECT_EQ(events, expected);
}

// The player moves on to the next list entry before it reports the previous one as complete, so a
// handler that asks for the current movement at the end of "fire" already gets "burst". At the end
// of "burst" nothing follows, and the name stays.
TEST_F(ArmatureAnimationTest, ListMovementIsCurrentWhenThePreviousOneReportsComplete) {
    Armature* armature = addArmature("hero");
    std::vector<std::string> currentAtComplete;
    armature->getAnimation()->setMovementEventCallFunc(
        [&currentAtComplete](Armature* source, MovementEventType type, const std::string&) {
            if (type == MovementEventType::COMPLETE) {
                currentAtComplete.push_back(source->getAnimation()->getCurrentMovementID());
            }
        });
    armature->getAnimation()->playWithNames({"fire", "burst"}, -1, false);
    host.step(20);
    EXPECT_EQ(currentAtComplete, (std::vector<std::string>{"burst", "burst"}));
}

TEST_F(ArmatureAnimationTest, PlayInsideCompleteStartsTheNextMovementOnTheNextUpdate) {
    Armature* armature = addArmature("hero");
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature* source, MovementEventType type, const std::string& id) {
            events.push_back({host.getFrame(), type, id});
            // The check of the id keeps the handler from restarting "burst" each time "burst"
            // itself completes.
            if (type == MovementEventType::COMPLETE && id == "fire") {
                source->getAnimation()->play("burst");
            }
        });
    // Without the handler "idle" would start in frame 7. The 12 steps run past the end of "burst"
    // in frame 9 to show that the list doesn't take over again.
    armature->getAnimation()->playWithNames({"fire", "idle"}, -1, false);
    host.step(12);
    // The handler's play overrides the list.
    const std::vector<MovementEvent> expected = {
        {1, START, "fire"}, {6, COMPLETE, "fire"}, {7, START, "burst"}, {9, COMPLETE, "burst"}};
    EXPECT_EQ(events, expected);
}

// quick: "spin" lasts one frame at 1000 fps, a sixteenth of a game frame.
TEST_F(ArmatureAnimationTest, ALoopShorterThanAFrameCompletesOncePerFrame) {
    // About sixteen loops fit into each step, yet a step reports only one LOOP_COMPLETE. Frame 1
    // also carries START, which comes first.
    addArmature("quick")->getAnimation()->play("spin");
    host.step(3);
    for (MovementEvent& event : events) {
        // Taking the three steps off the current count gives the frame before the first of them,
        // so the log starts at 1.
        event.frame -= host.getFrame() - 3;
    }
    EXPECT_EQ(events, (std::vector<MovementEvent>{{1, START, "spin"},
                                                  {1, LOOP_COMPLETE, "spin"},
                                                  {2, LOOP_COMPLETE, "spin"},
                                                  {3, LOOP_COMPLETE, "spin"}}));
}

// START in frame 1 reaches the first handler, which installs the second. The ends of the 10-frame
// loop in frames 10 and 20 then go to the second one alone.
TEST_F(ArmatureAnimationTest, CallbackReplacedInsideItselfHandsOverAtOnce) {
    Armature* armature = addArmature("hero");
    int firstCalls = 0;
    std::vector<MovementEventType> secondCalls;
    armature->getAnimation()->setMovementEventCallFunc(
        [&](Armature* source, MovementEventType, const std::string&) {
            ++firstCalls;
            // This is the handler's last act: replacing the callback may destroy the function that
            // is running, so its captures shouldn't be used afterwards.
            source->getAnimation()->setMovementEventCallFunc(
                [&secondCalls](Armature*, MovementEventType type, const std::string&) {
                    secondCalls.push_back(type);
                });
        });
    armature->getAnimation()->play("idle");
    host.step(20);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, (std::vector<MovementEventType>{MovementEventType::LOOP_COMPLETE,
                                                           MovementEventType::LOOP_COMPLETE}));
}

// The only call is the one for START. The loop ends in frames 10, 20, 30 and 40 find no callback.
TEST_F(ArmatureAnimationTest, CallbackClearedInsideItselfHearsNothingMore) {
    Armature* armature = addArmature("hero");
    int calls = 0;
    armature->getAnimation()->setMovementEventCallFunc(
        [&calls](Armature* source, MovementEventType, const std::string&) {
            ++calls;
            source->getAnimation()->setMovementEventCallFunc(nullptr);
        });
    armature->getAnimation()->play("idle");
    host.step(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(ArmatureAnimationTest, NewCallbackReplacesTheOld) {
    Armature* armature = addArmature("hero");
    int oldCalls = 0;
    armature->getAnimation()->setMovementEventCallFunc(
        [&oldCalls](Armature*, MovementEventType, const std::string&) { ++oldCalls; });
    // Puts the fixture's recorder back in place of the counting callback, which must then hear
    // nothing at all.
    record(armature);
    armature->getAnimation()->play("fire");
    host.step(10);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(events.size(), 2u);
}

// Only the scene holds the armature, so removing it inside its own handler would free it under
// the player if nothing kept it alive; the sanitizers catch a use after free.
TEST_F(ArmatureAnimationTest, ArmatureRemovedInsideItsHandlerDiesSafely) {
    Armature* armature = addArmature("hero");
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature* source, MovementEventType type, const std::string& id) {
            // Records before the removal, while the armature that the event came from is certainly
            // still there.
            events.push_back({host.getFrame(), type, id});
            if (type == MovementEventType::LOOP_COMPLETE) {
                source->removeFromParent();
            }
        });
    armature->getAnimation()->play("idle");
    host.step(30);
    // From here on the raw pointer isn't used, as the armature may be gone; the scene and the log
    // are asked instead. The 20 steps after the removal must add no event.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(events,
              (std::vector<MovementEvent>{{1, START, "idle"}, {10, LOOP_COMPLETE, "idle"}}));
}

// Three frames of "fire" pass before the pause and three are left after it, so COMPLETE comes in
// frame 3 + 10 + 3 = 16. No second START is reported on resuming.
TEST_F(ArmatureAnimationTest, PausedPlayerNeitherReportsNorAdvances) {
    Armature* armature = addArmature("hero");
    armature->getAnimation()->play("fire");
    host.step(3);
    armature->getAnimation()->pause();
    host.step(10);
    EXPECT_EQ(events.size(), 1u);
    armature->getAnimation()->resume();
    host.step(10);
    const std::vector<MovementEvent> expected = {{1, START, "fire"}, {16, COMPLETE, "fire"}};
    EXPECT_EQ(events, expected);
}

// Pausing the node itself must give the same timeline as pausing its player.
TEST_F(ArmatureAnimationTest, PausedNodeNeitherReportsNorAdvances) {
    Armature* armature = addArmature("hero");
    armature->getAnimation()->play("fire");
    host.step(3);
    armature->pause();
    host.step(10);
    armature->resume();
    host.step(10);
    const std::vector<MovementEvent> expected = {{1, START, "fire"}, {16, COMPLETE, "fire"}};
    EXPECT_EQ(events, expected);
}

// Doesn't use addArmature, since that would put the armature on the scene at once. After 20 frames
// off the scene the movement still starts from its beginning, so START comes in frame 21 and
// COMPLETE in 26.
TEST_F(ArmatureAnimationTest, ArmatureOffTheSceneReportsNothingUntilItEnters) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(exportPath("hero"));
    // With no parent to hold it, the armature needs this reference to live through the 20 steps.
    engine::RefPtr<Armature> armature(Armature::create("hero"));
    record(armature);
    armature->getAnimation()->play("fire");
    host.step(20);
    EXPECT_TRUE(events.empty());
    scene->addChild(armature);
    host.step(6);
    const std::vector<MovementEvent> expected = {{21, START, "fire"}, {26, COMPLETE, "fire"}};
    EXPECT_EQ(events, expected);
}

// Two frames are played, five pass off the scene and four finish the movement, so COMPLETE comes 2
// + 5 + 4 = 11 frames after play. Exactly two events also mean that coming back reports no second
// START.
TEST_F(ArmatureAnimationTest, RemovalWithOrWithoutCleanupResumesWhenAddedAgain) {
    for (const bool cleanup : {false, true}) {
        SCOPED_TRACE(cleanup ? "with clean-up" : "without clean-up");
        events.clear();
        Armature* armature = addArmature("hero");
        // Keeps the armature alive between its removal and its return to the scene.
        const engine::RefPtr<Armature> keep(armature);
        const uint64_t base = host.getFrame();
        armature->getAnimation()->play("fire");
        host.step(2);
        armature->removeFromParentAndCleanup(cleanup);
        host.step(5);
        scene->addChild(armature);
        host.step(4);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1].frame - base, 11u);
        EXPECT_EQ(events[1].type, COMPLETE);
        armature->removeFromParent();
    }
}

// Stopping is silent: neither COMPLETE nor LOOP_COMPLETE follows, though the 30 further steps
// would hold three loops. The name stays readable, so it can't be used to tell whether a movement
// is still playing.
TEST_F(ArmatureAnimationTest, StopEndsTheMovementAndKeepsItsId) {
    Armature* armature = addArmature("hero");
    armature->getAnimation()->play("idle");
    host.step(5);
    armature->getAnimation()->stop();
    host.step(30);
    EXPECT_EQ(events, (std::vector<MovementEvent>{{1, START, "idle"}}));
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "idle");
}

TEST_F(ArmatureAnimationTest, UnknownNameAndIndexOutOfRangeChangeNothing) {
    Armature* armature = addArmature("hero");
    ArmatureAnimation* animation = armature->getAnimation();
    animation->play("fire");
    host.step(2);
    animation->play("no_such_movement");
    // The three movements have the indexes 0 to 2, so 3 is the first one past the end.
    animation->playWithIndex(3);
    animation->playWithIndex(-1);
    // A list without a single known name is ignored as a whole, and "fire" still completes in
    // frame 6.
    animation->playWithNames({"missing", "also_missing"});
    host.step(10);
    EXPECT_EQ(events, (std::vector<MovementEvent>{{1, START, "fire"}, {6, COMPLETE, "fire"}}));
}

// An entry's name joins armature and movement with a slash, and its asker is the method that was
// called. Known names leave no entry, even in a list that also holds an unknown one.
TEST_F(ArmatureAnimationTest, UnknownMovementNamesAreRecordedAsMissingAssets) {
    engine::MissingAssets* missing = engine::MissingAssets::getInstance();
    // The store is a singleton, so it is emptied first for the count below to cover this test's
    // names only, and again at the end.
    missing->clear();
    ArmatureAnimation* animation = addArmature("hero")->getAnimation();
    animation->play("fire");
    animation->playWithNames({"idle", "gone"});
    animation->play("no_such_movement");
    ASSERT_EQ(missing->getEntries().size(), 2u);
    EXPECT_EQ(missing->getEntries()[0].name, "hero/gone");
    EXPECT_EQ(missing->getEntries()[0].asker, "ArmatureAnimation::playWithNames");
    EXPECT_EQ(missing->getEntries()[1].name, "hero/no_such_movement");
    EXPECT_EQ(missing->getEntries()[1].asker, "ArmatureAnimation::play");
    missing->clear();
}

// Indexes follow the order of getMovementNames. The current name is empty before the first play
// and changes during the call itself, with no step needed.
TEST_F(ArmatureAnimationTest, PlayByIndexCountsFromTheFirstMovement) {
    Armature* armature = addArmature("hero");
    ArmatureAnimation* animation = armature->getAnimation();
    EXPECT_EQ(animation->getMovementCount(), 3);
    EXPECT_EQ(animation->getMovementNames(), (std::vector<std::string>{"idle", "fire", "burst"}));
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    for (int index = 0; index < 3; ++index) {
        animation->playWithIndex(index);
        EXPECT_EQ(animation->getCurrentMovementID(), animation->getMovementNames()[index]);
    }
}

}  // namespace
}  // namespace armature_test
