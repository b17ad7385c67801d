/*
 * Checks in which frame the calls inside a composed action fire, with time advancing a sixtieth of
 * a second per step. One parameterised test is driven by a table: a case builds its action from a
 * factory of recording call-backs, the fixture's node runs it, the host steps, and the noted
 * frames are compared with the expected list. Frame 1 is the first step after the action is run,
 * so d seconds are used up in the frame where d * 60 is reached. Two plain tests then cover
 * actions started during a step and the moment an action leaves its node.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ActionsFixture.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

using namespace engine;

namespace {

using Note = std::function<CallFunc*()>;

// Holds a function instead of a finished action because Google Test evaluates the parameter list
// before a fixture object exists, while the call-backs need a live fixture to record into.
struct TimingCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    std::string name;
    std::function<Action*(const Note& note)> build;
    int frames;
    // In firing order, with one entry per call: two calls in the first frame give {1, 1}.
    std::vector<uint64_t> expectedFrames;
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// TimingCase; otherwise a failure prints the parameter as raw bytes.
void PrintTo(const TimingCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class ActionTimingTest : public ActionsFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTimingTest, CallBacksFireOnTheExpectedFrames) {
    const TimingCase& c = GetParam();
    node->runAction(c.build([this] { return noteFrame(); }));
    // Where an action ends within its case, the steps run past the last expected call, so a
    // surplus call would show up too.
    host.step(c.frames);
    EXPECT_EQ(firedFrames, c.expectedFrames);
}

// Both ends are inclusive: (15, 120, 15) gives the eight frames 15, 30 and so on up to 120. The
// stride must be above zero or the loop never ends.
std::vector<uint64_t> everyFrameFrom(uint64_t first, uint64_t last, uint64_t stride) {
    std::vector<uint64_t> frames;
    for (uint64_t f = first; f <= last; f += stride) {
        frames.push_back(f);
    }
    return frames;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionTimingTest,
    ::testing::Values(
        TimingCase{"InstantAloneRunsNextFrame", [](const Note& n) { return n(); }, 3, {1}},
        TimingCase{
            "HalfSecondDelayThenCall",
            [](const Note& n) { return Sequence::create(DelayTime::create(0.5f), n(), nullptr); },
            40,
            {30}},
        TimingCase{"RepeatedFadesThenCall",
                   [](const Note& n) {
                       // One blink lasts 0.14 s, five last 0.7 s, and 0.7 * 60 = 42.
                       auto* blink =
                           Sequence::create(FadeOut::create(0.07f), FadeIn::create(0.07f), nullptr);
                       return Sequence::create(Repeat::create(blink, 5), n(), nullptr);
                   },
                   60,
                   {42}},
        TimingCase{"ZeroDelayUsesNoTime",
                   [](const Note& n) {
                       return Sequence::create(n(), DelayTime::create(0.0f), n(), nullptr);
                   },
                   3,
                   {1, 1}},
        TimingCase{"CallsAroundADelay",
                   [](const Note& n) {
                       // The first call takes no time, so the delay gets the whole of frame 1 and
                       // ends in frame 60, not 61.
                       return Sequence::create(n(), DelayTime::create(1.0f), n(), nullptr);
                   },
                   70,
                   {1, 60}},
        TimingCase{"DelaysInARowCarryLeftOverTime",
                   [](const Note& n) {
                       // Each delay is 1.5 frames long, so they end at 1.5, 3.0 and 4.5 and fire
                       // in frames 2, 3 and 5. Dropping the left-over half frame would give 2, 4
                       // and 6.
                       return Sequence::create(DelayTime::create(0.025f), n(),
                                               DelayTime::create(0.025f), n(),
                                               DelayTime::create(0.025f), n(), nullptr);
                   },
                   10,
                   {2, 3, 5}},
        TimingCase{"SpawnLastsAsLongAsItsLongestChild",
                   [](const Note& n) {
                       // The shorter child ends in frame 12, but the outer call has to wait for
                       // the longer one and so shares frame 30 with the inner call.
                       auto* both = Spawn::create(
                           DelayTime::create(0.2f),
                           Sequence::create(DelayTime::create(0.5f), n(), nullptr), nullptr);
                       return Sequence::create(both, n(), nullptr);
                   },
                   40,
                   {30, 30}},
        TimingCase{"RepeatRestartsItsInnerAction",
                   [](const Note& n) {
                       return Repeat::create(
                           Sequence::create(DelayTime::create(0.1f), n(), nullptr), 3);
                   },
                   40,
                   {6, 12, 18}},
        TimingCase{
            "RepeatZeroTimesRunsNothing",
            [](const Note& n) { return Sequence::create(Repeat::create(n(), 0), n(), nullptr); },
            3,
            {1}},
        TimingCase{"RepeatOfAnInstantRunsAllAtOnce",
                   [](const Note& n) { return Repeat::create(n(), 3); },
                   3,
                   {1, 1, 1}},
        TimingCase{"ShortRepeatsCatchUp",
                   [](const Note& n) {
                       // A run lasts 0.6 of a frame, so the runs end at 0.6, 1.2, 1.8, 2.4 and
                       // 3.0. Two of them can end in one step, and both calls must fire there.
                       return Repeat::create(
                           Sequence::create(DelayTime::create(0.01f), n(), nullptr), 5);
                   },
                   5,
                   {1, 2, 2, 3, 3}},
        TimingCase{"RepeatForeverKeepsItsRhythm",
                   [](const Note& n) {
                       return RepeatForever::create(
                           Sequence::create(DelayTime::create(0.25f), n(), nullptr));
                   },
                   120, everyFrameFrom(15, 120, 15)},
        TimingCase{
            "RepeatForeverOfAnInstantRunsOncePerFrame",
            [](const Note& n) { return RepeatForever::create(Sequence::create(n(), nullptr)); },
            3,
            {1, 2, 3}},
        TimingCase{"HugeRepeatCountIsNotUnrolled",
                   [](const Note& n) {
                       // 180 frames cover three runs of 60; the count only has to be accepted
                       // without the work growing with it.
                       return Repeat::create(
                           Sequence::create(DelayTime::create(1.0f), n(), nullptr), 99999999);
                   },
                   180,
                   {60, 120, 180}},
        TimingCase{"EasedSequenceStillFiresItsCalls",
                   [](const Note& n) {
                       // The whole sequence lasts 1 s, so t = 0.9 is frame 54, and the last call
                       // comes at t = 1 in frame 60.
                       return EaseExponentialIn::create(Sequence::create(
                           DelayTime::create(0.5f), n(), DelayTime::create(0.5f), n(), nullptr));
                   },
                   70,
                   // 2^(10(t - 1)) reaches 0.5 only at t = 0.9.
                   {54, 60}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

using ActionFrameTest = ActionsFixture;

// The call in frame 1 starts one action on its own node and one on another node. Both must wait
// for frame 2, whichever order the nodes are stepped in.
TEST_F(ActionFrameTest, AnActionRunInsideAStepFirstStepsOnTheNextFrame) {
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(CallFunc::create([this, other] {
        firedFrames.push_back(frame());
        other->runAction(noteFrame());
        node->runAction(noteFrame());
    }));
    host.step(3);
    EXPECT_EQ(firedFrames, (std::vector<uint64_t>{1, 2, 2}));
}

// Four runs of 0.1 s take 24 frames: the action is still running after 23 and gone from the node
// after one more. The final position of 4 * 10 = 40 shows that no run was lost or repeated.
TEST_F(ActionFrameTest, ARepeatedCountFinishesExactlyAfterItsLastRun) {
    Action* repeat = node->runAction(Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 4));
    host.step(23);
    EXPECT_FALSE(repeat->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    host.step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.0f);
}

}  // namespace
