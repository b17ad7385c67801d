/*
 * Runs actions on the fixture's node and compares what the node shows after a counted number of
 * frames with values worked out by hand. Sixty frames make one second here, so an action of 1.0f
 * stands halfway after host.step(30). The table of KindCase rows drives one shared test: a row
 * builds its action, with() derives the expected poses from kRest, and Pose's comparison and
 * printing report any difference. The tests after it cover what one row can't show: actions that
 * overlap, turns from various angles, stopping early, the raw output of the easing curves, a
 * subclass of the timed base, and null or empty lists.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ActionsFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"

using namespace engine;

namespace {

// What a node shows, as one comparable value.
struct Pose {
    float x, y, scaleX, scaleY, skewX, skewY;
    // Opacity and the colours are compared exactly, unlike the floats above, so an opacity of 127
    // does not pass for 128.
    int opacity;
    int red, green, blue;
    bool visible;

    // The values are given by position, so they must stay in the order in which the fields are
    // declared; two swapped floats would still compile.
    static Pose of(const Node* node) {
        return Pose{node->getPositionX(), node->getPositionY(),     node->getScaleX(),
                    node->getScaleY(),    node->getRotationSkewX(), node->getRotationSkewY(),
                    node->getOpacity(),   node->getColor().r,       node->getColor().g,
                    node->getColor().b,   node->isVisible()};
    }
};

// The tolerance is absolute: 49.9995 passes for 50, 49.99 does not. It absorbs the rounding that
// builds up when a second is added from sixty frame times.
bool near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

bool operator==(const Pose& a, const Pose& b) {
    return near(a.x, b.x) && near(a.y, b.y) && near(a.scaleX, b.scaleX) &&
           near(a.scaleY, b.scaleY) && near(a.skewX, b.skewX) && near(a.skewY, b.skewY) &&
           a.opacity == b.opacity && a.red == b.red && a.green == b.green && a.blue == b.blue &&
           a.visible == b.visible;
}

// GoogleTest prints both poses with this when EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& out, const Pose& p) {
    return out << "pos(" << p.x << ", " << p.y << ") scale(" << p.scaleX << ", " << p.scaleY
               << ") skew(" << p.skewX << ", " << p.skewY << ") opacity " << p.opacity << " rgb("
               << p.red << ", " << p.green << ", " << p.blue << ") "
               << (p.visible ? "visible" : "hidden");
}

// The node starts at (100, 200), scale 1, rotation 0, opacity 255, white, visible.
const Pose kRest{100, 200, 1, 1, 0, 0, 255, 255, 255, 255, true};

// Works on a copy of kRest, so a case names just the properties its action changes, and the
// comparison also proves that the others stayed as they were.
Pose with(std::function<void(Pose&)> change) {
    Pose pose = kRest;
    change(pose);
    return pose;
}

// The action is held as a function that makes it, so it is created inside the running test and not
// when the table is set up.
struct KindCase {
    std::string name;
    std::function<Action*()> build;
    Pose halfway;  // after 30 frames
    Pose end;      // after 90 frames
};

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

class ActionKindTest : public ActionsFixture, public ::testing::WithParamInterface<KindCase> {};

// The checks fall on frames 30 and 90. A one-second action is over at frame 60, so the last 30
// frames also show that the end pose holds and that the finished action has been taken off the
// node.
TEST_P(ActionKindTest, InterpolatesFromTheStartAndEndsExactly) {
    const KindCase& c = GetParam();
    node->setPosition(kRest.x, kRest.y);
    node->runAction(c.build());
    host.step(30);
    EXPECT_EQ(Pose::of(node), c.halfway);
    host.step(60);
    EXPECT_EQ(Pose::of(node), c.end);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Some halfway values, worked out. The one-hop jump is at its top, 200 + 50 = 250, while two hops
// are back on the ground. BezierConfig lists the end point first, then the two control points:
// BezierBy is at 3/8 (0, 100) + 3/8 (100, 100) + 1/8 (100, 0) = (50, 75) from the start. FadeOut
// cuts 127.5 down to 127. The third of four blinks is just starting, with its hidden half. At half
// time the exponential ease-in has covered 1/32 of 1024, which is 32, and the ease-out 31/32,
// which is 992.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionKindTest,
    ::testing::Values(
        KindCase{"MoveBy", [] { return MoveBy::create(1.0f, Vec2(60, -40)); },
                 with([](Pose& p) { p.x = 130, p.y = 180; }),
                 with([](Pose& p) { p.x = 160, p.y = 160; })},
        KindCase{"MoveTo", [] { return MoveTo::create(1.0f, Vec2(0, 0)); },
                 with([](Pose& p) { p.x = 50, p.y = 100; }),
                 with([](Pose& p) { p.x = 0, p.y = 0; })},
        KindCase{"JumpByInPlace", [] { return JumpBy::create(1.0f, Vec2(0, 0), 50, 1); },
                 with([](Pose& p) { p.y = 250; }), kRest},
        KindCase{"JumpByTwoHops", [] { return JumpBy::create(1.0f, Vec2(100, 0), 20, 2); },
                 with([](Pose& p) { p.x = 150; }), with([](Pose& p) { p.x = 200; })},
        KindCase{"JumpTo", [] { return JumpTo::create(1.0f, Vec2(0, 200), 10, 1); },
                 with([](Pose& p) { p.x = 50, p.y = 210; }), with([](Pose& p) { p.x = 0; })},
        KindCase{"BezierBy",
                 [] { return BezierBy::create(1.0f, BezierConfig{{100, 0}, {0, 100}, {100, 100}}); },
                 with([](Pose& p) { p.x = 150, p.y = 275; }), with([](Pose& p) { p.x = 200; })},
        KindCase{"BezierToUsesAbsolutePoints",
                 [] { return BezierTo::create(1.0f, BezierConfig{{0, 0}, {100, 0}, {0, 0}}); },
                 with([](Pose& p) { p.x = 50, p.y = 25; }),
                 with([](Pose& p) { p.x = 0, p.y = 0; })},
        KindCase{"ScaleToUniform", [] { return ScaleTo::create(1.0f, 3.0f); },
                 with([](Pose& p) { p.scaleX = p.scaleY = 2; }),
                 with([](Pose& p) { p.scaleX = p.scaleY = 3; })},
        KindCase{"ScaleToXY", [] { return ScaleTo::create(1.0f, 0.0f, 2.0f); },
                 with([](Pose& p) { p.scaleX = 0.5f, p.scaleY = 1.5f; }),
                 with([](Pose& p) { p.scaleX = 0, p.scaleY = 2; })},
        KindCase{"ScaleByTwiceFromTheStart",
                 [] {
                     // The second ScaleBy must read the scale when its turn comes: 1 * 2 = 2 at
                     // frame 30, then 2 * 2 = 4 at frame 60. Had both measured from the scale at
                     // creation, the end would be 2.
                     return Sequence::create(ScaleBy::create(0.5f, 2.0f), ScaleBy::create(0.5f, 2.0f),
                                             nullptr);
                 },
                 with([](Pose& p) { p.scaleX = p.scaleY = 2; }),
                 with([](Pose& p) { p.scaleX = p.scaleY = 4; })},
        KindCase{"RotateBy", [] { return RotateBy::create(1.0f, 450.0f); },
                 with([](Pose& p) { p.skewX = p.skewY = 225; }),
                 with([](Pose& p) { p.skewX = p.skewY = 450; })},
        KindCase{"RotateToTheShortWay", [] { return RotateTo::create(1.0f, 270.0f); },
                 with([](Pose& p) { p.skewX = p.skewY = -45; }),
                 with([](Pose& p) { p.skewX = p.skewY = -90; })},
        KindCase{"FadeOut", [] { return FadeOut::create(1.0f); },
                 with([](Pose& p) { p.opacity = 127; }), with([](Pose& p) { p.opacity = 0; })},
        KindCase{"FadeToThenIn",
                 [] { return Sequence::create(FadeTo::create(0.5f, 55), FadeIn::create(0.5f), nullptr); },
                 with([](Pose& p) { p.opacity = 55; }), kRest},
        KindCase{"TintTo", [] { return TintTo::create(1.0f, 55, 155, 255); },
                 with([](Pose& p) { p.red = 155, p.green = 205; }),
                 with([](Pose& p) { p.red = 55, p.green = 155; })},
        KindCase{"BlinkRestoresVisibility", [] { return Blink::create(1.0f, 4); },
                 with([](Pose& p) { p.visible = false; }), kRest},
        KindCase{"InstantsInASequence",
                 [] {
                     // Hide and Place take no time, so both are done in the first frame and the
                     // delay still gets its full second. Show follows when the delay ends, which
                     // is why the node is hidden at frame 30 and visible at frame 90.
                     return Sequence::create(Hide::create(), Place::create(Vec2(5, 6)),
                                             DelayTime::create(1.0f), Show::create(), nullptr);
                 },
                 with([](Pose& p) { p.x = 5, p.y = 6, p.visible = false; }),
                 with([](Pose& p) { p.x = 5, p.y = 6; })},
        KindCase{"SpawnRunsTogether",
                 [] {
                     // The parts differ in length: at frame 30 the fade is complete while the move
                     // has done 5 of its 10. The fade has to stay at 0 while the spawn goes on for
                     // the longer move.
                     return Spawn::create(MoveBy::create(1.0f, Vec2(10, 0)),
                                          FadeOut::create(0.5f), nullptr);
                 },
                 with([](Pose& p) { p.x = 105, p.opacity = 0; }),
                 with([](Pose& p) { p.x = 110, p.opacity = 0; })},
        KindCase{"EaseInLagsBehind",
                 [] { return EaseExponentialIn::create(MoveBy::create(1.0f, Vec2(1024, 0))); },
                 with([](Pose& p) { p.x = 132; }), with([](Pose& p) { p.x = 1124; })},
        KindCase{"EaseOutRunsAhead",
                 [] { return EaseExponentialOut::create(MoveBy::create(1.0f, Vec2(1024, 0))); },
                 with([](Pose& p) { p.x = 1092; }), with([](Pose& p) { p.x = 1124; })}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

using ActionKindsTest = ActionsFixture;

// Each move adds its own change to the position it finds, so several can share a node. From the
// origin, x ends at 60 + 1000 and y at 30 + 0, as the jump lands where it took off. A move that
// wrote start plus progress would wipe out the others and the jolt of 1000.
TEST_F(ActionKindsTest, MovesRunningTogetherAddUp) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
    node->runAction(JumpBy::create(1.0f, Vec2(0, 0), 40, 2));
    host.step(15);
    node->setPosition(node->getPositionX() + 1000, node->getPositionY());  // kept, not undone
    host.step(45);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1060.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 30.0f);
}

// The MoveTo is created with the node at x = 10 but starts at x = 0, after the MoveBy. A distance
// fixed at creation would be 10 and end at x = 10 instead of 20.
TEST_F(ActionKindsTest, AMoveToAimsFromWhereItStarts) {
    node->setPosition(10, 10);
    Action* move = MoveTo::create(0.5f, Vec2(20, 10));
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(-10, 0)), move, nullptr));
    host.step(60);
    EXPECT_EQ(node->getPosition(), Vec2(20, 10));
}

// The two skews turn separately: 0 + 90 and 180 + 90. Writing one angle to both would lose the
// difference of 180 that mirrors the node.
TEST_F(ActionKindsTest, RotationsKeepAMirroringSkew) {
    node->setRotationSkewY(180.0f);
    node->runAction(RotateBy::create(0.5f, 90.0f));
    host.step(30);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 90.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 270.0f);
}

// The end is the raw angle left on the node, not brought into one turn: 350 to 10 ends at 370.
struct TurnCase {
    float from;
    float to;
    float end;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.from << " to " << c.to;
}

class RotateToTest : public ActionsFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotateToTest, TurnsTheShortWay) {
    node->setRotation(GetParam().from);
    node->runAction(RotateTo::create(0.5f, GetParam().to));
    host.step(30);
    EXPECT_FLOAT_EQ(node->getRotation(), GetParam().end);
}

// A turn of more than 180 degrees goes the other way round: 0 to 270 becomes -90, and -90 to 180
// also turns by -90 and ends at -180. From 370, whole turns are dropped first, leaving 10, so the
// end is 30 and not 390.
INSTANTIATE_TEST_SUITE_P(Turns, RotateToTest,
                         ::testing::Values(TurnCase{0, 90, 90}, TurnCase{0, 270, -90},
                                           TurnCase{350, 10, 370}, TurnCase{370, 30, 30},
                                           TurnCase{-350, 0, -360}, TurnCase{-90, 180, -180},
                                           TurnCase{45, 45, 45}));

// The node starts hidden, so what is restored must be the state found at the start, not simply
// visible. Five blinks give 0.2 s each, hidden for the first 0.1 s; frame 9 is at 0.15 s, in the
// visible half.
TEST_F(ActionKindsTest, BlinkStoppedEarlyRestoresVisibility) {
    node->setVisible(false);
    node->runAction(Blink::create(1.0f, 5));
    host.step(9);
    EXPECT_TRUE(node->isVisible());
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible());
}

// The probe records the times the ease hands on, and they are compared without tolerance. The bare
// curves miss their ends: 2^-10 is about 0.001 at time 0 for the ease-in, and the ease-out reaches
// about 0.999 at time 1, so both ends need handling of their own.
TEST_F(ActionKindsTest, EasingCurvesHitTheirEndsExactly) {
    struct Probe : public ActionInterval {
        Probe() { initWithDuration(1.0f); }
        Probe* clone() const override { return new Probe(); }
        void update(float time) override { times.push_back(time); }
        std::vector<float> times;
    };
    for (bool easeIn : {true, false}) {
        auto* probe = new Probe();
        // Hands the reference from new to the pool, as a create() function does, so the test has
        // nothing to release.
        probe->autorelease();
        Action* ease = easeIn ? static_cast<Action*>(EaseExponentialIn::create(probe))
                              : static_cast<Action*>(EaseExponentialOut::create(probe));
        ease->startWithTarget(node);
        ease->update(0.0f);
        ease->update(1.0f);
        EXPECT_EQ(probe->times, (std::vector<float>{0.0f, 1.0f})) << (easeIn ? "in" : "out");
    }
}

// A subclass of the timed-action base, as the game's screen shake is.
class Wobble : public ActionInterval {
  public:
    static Wobble* create(float duration) {
        auto* wobble = new Wobble();
        wobble->initWithDuration(duration);
        wobble->autorelease();
        return wobble;
    }
    // Passes on the duration alone; the copy reads its own start position when it is started.
    Wobble* clone() const override { return create(_duration); }
    // The position is read at each start, not at creation, so every round of a Repeat returns to
    // where that round began.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        _start = target->getPosition();
    }
    void update(float time) override {
        // The offset is dropped at time 1, so an action that runs to its end leaves the node in
        // place without relying on stop().
        _target->setPosition(_start + Vec2(time < 1.0f ? 3.0f : 0.0f, 0.0f));
    }
    // Puts the node back before the base class's stop(), while _target can still be used. This
    // covers an action that is cut off midway.
    void stop() override {
        _target->setPosition(_start);
        ActionInterval::stop();
    }

  private:
    Vec2 _start;
};

TEST_F(ActionKindsTest, ATimedActionSubclassIsStartedUpdatedAndStopped) {
    node->setPosition(10, 10);
    node->runAction(Wobble::create(0.5f));
    host.step(10);
    EXPECT_EQ(node->getPosition(), Vec2(13, 10));
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));

    // Running the clone shows that copying a Repeat also copies the custom action inside it,
    // through Wobble::clone().
    node->runAction(Repeat::create(Wobble::create(0.1f), 3)->clone());
    // Three rounds of 0.1 s take 18 frames. After 17 the last round is still offset by 3; the next
    // frame ends it.
    host.step(17);
    EXPECT_EQ(node->getPosition(), Vec2(13, 10));
    host.step(1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The first null closes the list, so the delay of 5 s is ignored and the duration is 1, not 6. An
// empty sequence is accepted and finishes in its first frame, whereas Repeat and the ease refuse a
// null action by returning null. A spawn lasts as long as its longest part, here 3 and not 5.
TEST_F(ActionKindsTest, ListsEndAtTheFirstNullAndMayBeEmpty) {
    Sequence* cut = Sequence::create(DelayTime::create(1.0f), nullptr, DelayTime::create(5.0f));
    EXPECT_FLOAT_EQ(cut->getDuration(), 1.0f);
    Sequence* empty = Sequence::create(std::vector<FiniteTimeAction*>{});
    node->runAction(empty);
    host.step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(EaseExponentialIn::create(nullptr), nullptr);
    EXPECT_FLOAT_EQ(
        Spawn::create(DelayTime::create(2.0f), DelayTime::create(3.0f), nullptr)->getDuration(),
        3.0f);
}

}  // namespace
