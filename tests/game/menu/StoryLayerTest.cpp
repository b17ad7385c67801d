/*
 * Steps the dialogue layer frame by frame and checks when each line slides in, is typed, pauses
 * and gives way to the next. typeState is 0 while a line waits to be typed, 1 while it is typed
 * and 2 once it stands whole; time moves it on, and taps cut the typing and the pause short. After
 * the last line both panels slide out, the owner receives 555 once and the layer leaves its
 * parent. Expected times are sums of the frame constants, so a change in the layer's timing has to
 * be matched there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Host.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/menu/StoryLayer.h"

namespace {

// Keeps each code in order, so a repeated report shows up as well as a wrong one.
struct ResultRecorder : PlaneEventDelegate {
    void onResultValue(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// Frames at 60 a second: a character 3 frames, the pause 120, a slide 12 and the growth 6.
constexpr int kCharacter = 3;
constexpr int kPause = 120;
// Coming in is the slide plus the growth, 12 + 6 = 18 frames; going out has no growth and takes
// 12.
constexpr int kSlideIn = 18;
constexpr int kSlideOut = 12;
constexpr int kSameSideWait = 30;

class StoryLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        host.step();
    }

    // A pos of 1 speaks on the left, other values on the right. The id is the same for all lines,
    // as no test depends on it.
    static StoryModel line(int pos, const std::string& msg, const std::string& name = "Reyes") {
        StoryModel model;
        model.pos = pos;
        model.id = 1;
        model.name = name;
        model.msg = msg;
        return model;
    }

    // The layer removes itself from the scene when it ends; the reference in held keeps it alive
    // so that tests can still read its panels and parent.
    StoryLayer* open(std::vector<StoryModel> lines) {
        StoryLayer* story = StoryLayer::create(std::move(lines), &owner);
        held = story;
        scene->addChild(story);
        return story;
    }

    void tap() { host.tap(engine::Vec2(240, 427)); }

    // Members are destroyed in reverse order: held lets go of the layer before the recorder it
    // reports to and before the host.
    engine::testing::Host host;
    engine::Scene* scene = nullptr;
    ResultRecorder owner;
    engine::RefPtr<StoryLayer> held;
};

// The left panel slides in and grows before typing; one character a step; the pause after the
// whole line; the right panel then slides in for its first line.
TEST_F(StoryLayerTest, TypesEachLineOnItsPanelThenReportsTheEndOnceAndLeaves) {
    StoryLayer* story = open({line(1, "abcd", "Reyes"), line(2, "xy", "Pilot")});
    EXPECT_EQ(story->leftName->getString(), "Reyes");
    EXPECT_EQ(story->typeState, 0);
    EXPECT_TRUE(story->leftShown);
    EXPECT_FALSE(story->rightShown);
    host.step(kSlideIn);
    EXPECT_FLOAT_EQ(story->leftPanel->getPositionX(), 0);
    EXPECT_FLOAT_EQ(story->leftPanel->getScaleY(), 1);
    EXPECT_EQ(story->typeState, 1);
    host.step(1);
    EXPECT_EQ(story->leftText->getString(), "a");
    host.step(3 * kCharacter);
    EXPECT_EQ(story->leftText->getString(), "abcd");
    // The last character is out but the state is still 1: typing ends on the next character step,
    // which finds nothing left. A line of n characters thus takes 1 + 3n frames, here 13.
    EXPECT_EQ(story->typeState, 1);
    host.step(kCharacter);
    EXPECT_EQ(story->typeState, 2);
    host.step(kPause);
    EXPECT_EQ(story->rightName->getString(), "Pilot");
    EXPECT_EQ(story->rightText->getString(), "");
    // The whole second line: 18 to come in, 1 + 2 * 3 to type and 120 of pause, 145 frames. The
    // result still waits for the slide out.
    host.step(kSlideIn + 1 + 2 * kCharacter + kPause);
    EXPECT_EQ(story->rightText->getString(), "xy");
    EXPECT_TRUE(owner.codes.empty());
    host.step(kSlideOut);
    EXPECT_EQ(owner.codes, std::vector<int>{555});
    EXPECT_EQ(story->getParent(), nullptr);
    EXPECT_FLOAT_EQ(story->leftPanel->getPositionX(), -480);
    EXPECT_FLOAT_EQ(story->rightPanel->getPositionX(), 480);
    // Another second shows that the report is not repeated.
    host.step(60);
    EXPECT_EQ(owner.codes.size(), 1u);
}

TEST_F(StoryLayerTest, NoLinesEndsAfterTheSlideOut) {
    StoryLayer* story = open({});
    EXPECT_FALSE(story->leftShown);
    EXPECT_FALSE(story->rightShown);
    // With nothing to say the slide out starts at creation, so the report comes on frame 12 and
    // not on frame 11.
    host.step(kSlideOut - 1);
    EXPECT_TRUE(owner.codes.empty());
    host.step(1);
    EXPECT_EQ(owner.codes, std::vector<int>{555});
    EXPECT_EQ(story->getParent(), nullptr);
}

TEST_F(StoryLayerTest, EveryPosOtherThanOneSpeaksOnTheRight) {
    // The layers are neither added to the scene nor stepped: create itself picks the side of the
    // first line.
    for (int pos : {0, 2, 3, -1}) {
        StoryLayer* story = StoryLayer::create({line(pos, "a")}, &owner);
        ASSERT_NE(story, nullptr);
        EXPECT_TRUE(story->rightShown) << pos;
        EXPECT_FALSE(story->leftShown) << pos;
        EXPECT_EQ(story->speakerSide, 2) << pos;
    }
}

// The second line of a side waits 0.5 s and does not slide; the idle right panel still leaves
// before the result.
TEST_F(StoryLayerTest, ASecondLineOfTheSameSideWaitsHalfASecond) {
    StoryLayer* story = open({line(1, "a"), line(1, "b")});
    host.step(kSlideIn + 1 + kCharacter + kPause);
    // lineIndex counts the lines already started, so it is 2 during the second of two lines.
    EXPECT_EQ(story->lineIndex, 2u);
    EXPECT_EQ(story->typeState, 0);
    // The old text stays for the whole wait; the new line's first character appears one frame
    // after typing starts.
    host.step(kSameSideWait - 1);
    EXPECT_EQ(story->leftText->getString(), "a");
    host.step(1);
    EXPECT_EQ(story->typeState, 1);
    host.step(1);
    EXPECT_EQ(story->leftText->getString(), "b");
    host.step(kCharacter + kPause);
    EXPECT_TRUE(owner.codes.empty());
    host.step(kSlideOut);
    EXPECT_EQ(owner.codes, std::vector<int>{555});
    // The right panel was parked at 480 and never came in, so the same slide of 480 takes it on to
    // 960.
    EXPECT_FLOAT_EQ(story->rightPanel->getPositionX(), 960);
}

TEST_F(StoryLayerTest, TapsFollowTheTypingState) {
    StoryLayer* story = open({line(1, "abcdefgh"), line(2, "z")});
    tap();
    host.step(kSlideIn / 2);
    tap();
    EXPECT_EQ(story->lineIndex, 1u) << "a tap while the panel slides in does nothing";
    // Completes the slide begun above: 9 + 9 + 1 + 3 = 22 frames in all, which is two characters.
    host.step(kSlideIn - kSlideIn / 2 + 1 + kCharacter);
    EXPECT_EQ(story->leftText->getString(), "ab");
    tap();
    EXPECT_EQ(story->typeState, 2);
    EXPECT_EQ(story->leftText->getString(), "abcdefgh");
    // Stops one frame short of the pause's end, so the move to line two can come from the tap
    // alone.
    host.step(kPause - 1);
    EXPECT_EQ(story->lineIndex, 1u);
    tap();
    EXPECT_EQ(story->lineIndex, 2u) << "a second tap starts the next line at once";
    EXPECT_EQ(story->typeState, 0);
    tap();
    EXPECT_EQ(story->lineIndex, 2u);
}

TEST_F(StoryLayerTest, ATapAfterTheTypingEndsMovesOnAtOnce) {
    StoryLayer* story = open({line(1, "ab"), line(1, "c")});
    host.step(kSlideIn + 1 + 2 * kCharacter);
    ASSERT_EQ(story->typeState, 2);
    tap();
    EXPECT_EQ(story->lineIndex, 2u);
    // The second line needs 30 + 1 + 3 + 120 + 12 = 166 frames, so 240 run past its end; the pause
    // cut short by the tap must not disturb it.
    host.step(kPause * 2);
    EXPECT_EQ(story->leftText->getString(), "c");
}

TEST_F(StoryLayerTest, AnEmptyTextIsShownWholeAtOnce) {
    StoryLayer* story = open({line(1, ""), line(1, "b")});
    // The first typing step already finds nothing to type, so the line is whole after 18 + 1
    // frames.
    host.step(kSlideIn + 1);
    EXPECT_EQ(story->typeState, 2);
    host.step(kPause);
    EXPECT_EQ(story->lineIndex, 2u);
}

TEST_F(StoryLayerTest, RowsBreakEveryFiftyOneBytes) {
    struct Case {
        std::size_t bytes;
        std::vector<std::size_t> rows;
    };
    // Exact multiples get no trailing break: 102 bytes give two rows and one newline, 103 a third
    // row of one byte.
    for (const Case& test :
         std::vector<Case>{{51, {51}}, {52, {51, 1}}, {102, {51, 51}}, {103, {51, 51, 1}}}) {
        const std::string broken = StoryLayer::modString(std::string(test.bytes, 'a'));
        std::vector<std::size_t> rows;
        std::size_t start = 0;
        for (std::size_t end = broken.find('\n'); end != std::string::npos;
             start = end + 1, end = broken.find('\n', start)) {
            rows.push_back(end - start);
        }
        // The last row has no newline after it, so the loop leaves it out.
        rows.push_back(broken.size() - start);
        EXPECT_EQ(rows, test.rows) << test.bytes;
    }
}

// Three-byte characters type one a step and break after 17 of them; a two-byte character at the
// row's end moves to the next row whole.
TEST_F(StoryLayerTest, TypingAndBreaksKeepCharactersWhole) {
    const std::string wide = "\xe4\xb8\x80";  // three bytes
    std::string eighteen;
    for (int i = 0; i < 18; ++i) {
        eighteen += wide;
    }
    // 17 characters of three bytes fill the 51 bytes exactly; the eighteenth opens the next row.
    EXPECT_EQ(StoryLayer::modString(eighteen), eighteen.substr(0, 51) + "\n" + wide);
    // 50 bytes plus a two-byte character would make 52, so the break goes before it and the row
    // stays at 50. The "b" is a separate literal because it is a hex digit and would be read as
    // part of the escape.
    const std::string cut = std::string(50, 'a') + "\xc3\xa9" + "b";
    EXPECT_EQ(StoryLayer::modString(cut), std::string(50, 'a') + "\n\xc3\xa9" + "b");

    // Characters of three, two and one byte each take a single step of 3 frames.
    StoryLayer* story = open({line(1, wide + "\xc3\xa9" + "b")});
    host.step(kSlideIn + 1);
    EXPECT_EQ(story->leftText->getString(), wide);
    host.step(kCharacter);
    EXPECT_EQ(story->leftText->getString(), wide + "\xc3\xa9");
    host.step(kCharacter);
    EXPECT_EQ(story->leftText->getString(), wide + "\xc3\xa9" + "b");
    host.step(kCharacter);
    EXPECT_EQ(story->typeState, 2);
}

}  // namespace
