/*
 * Checks a two-button question dialog from the tap to the answer. A tap on a button goes from the
 * frame to the hint, which is the frame's delegate, and the hint passes a result code to its own
 * delegate, here a recorder, before it removes itself. The tests cover the parts shown, the code
 * for each button, an owner that destroys its screens during the answer, and touches that miss the
 * buttons.
 */
#include "game/app/HintUpLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/app/PlaneUpgradeBGLayer.h"

namespace {

using engine::Vec2;

// The code is stored before the callback runs, so it is on record even if the callback tears down
// the hint. The callback runs inside the hint's own answer, not a frame later.
struct AnswerRecorder : PlaneEventDelegate {
    void onResultValue(int code) override {
        codes.push_back(code);
        if (onAnswer) {
            onAnswer();
        }
    }
    std::vector<int> codes;
    std::function<void()> onAnswer;
};

// The stage map's arrangement: a screen holding the hint, over a screen that counts its touches.
class HintUpLevelTest : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        engine::Layer* below = engine::Layer::create();
        scene->addChild(below);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        engine::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(listener, below);

        owner = engine::Layer::create();
        scene->addChild(owner, 1);
        hint = HintUpLevel::create();
        ASSERT_NE(hint, nullptr);
        hint->delegate = &recorder;
        owner->addChild(hint.get(), 1100);
        // The frame is the hint's first child and the warning label its second. The pointer holds
        // no reference, so it must not be used once the hint is gone.
        frame = dynamic_cast<PlaneUpgradeBGLayer*>(hint->getChildren().at(0));
        ASSERT_NE(frame, nullptr);
    }

    AnswerRecorder recorder;
    engine::Layer* owner = nullptr;
    // This reference keeps the hint alive after it removes itself, so tests can still ask for its
    // parent.
    engine::RefPtr<HintUpLevel> hint;
    PlaneUpgradeBGLayer* frame = nullptr;
    int touchesBelow = 0;
};

TEST_F(HintUpLevelTest, IsASmallDialogWithOnlyTheTwoAnswers) {
    EXPECT_EQ(frame->getLocalZOrder(), HintUpLevel::kFrameZOrder);
    // The delegate is stored as a base pointer, whose address may differ from that of the whole
    // object, so the cast makes both sides the same type.
    EXPECT_EQ(frame->delegate, static_cast<PlaneEventDelegate*>(hint.get()));
    EXPECT_EQ(frame->bodyNode->getChildrenCount(), 3u);
    EXPECT_NE(frame->leftButtonMenu, nullptr);
    EXPECT_NE(frame->rightButtonMenu, nullptr);
    EXPECT_EQ(frame->bigButtonMenu, nullptr);
    EXPECT_EQ(frame->closeMenu, nullptr);
    EXPECT_EQ(frame->titleSprite, nullptr);
    EXPECT_EQ(frame->nameLabel, nullptr);

    auto* warning = dynamic_cast<engine::Label*>(hint->getChildren().at(1));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getString(), MyUtil::getChineseByKey("dic10076"));
    EXPECT_EQ(warning->getSystemFontSize(), 20.0f);
    EXPECT_EQ(warning->getPosition(), Vec2(240, 427));
}

struct ButtonCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    bool left;
    int code;
};

// Readable in test names and failures.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.label;
}

class HintUpLevelButtonTest : public HintUpLevelTest,
                              public ::testing::WithParamInterface<ButtonCase> {
  protected:
    Vec2 buttonPosition() const {
        return (GetParam().left ? frame->leftButtonMenu : frame->rightButtonMenu)->getPosition();
    }
};

TEST_P(HintUpLevelButtonTest, ReportsExactlyOneAnswerThenRemovesItself) {
    // Stays false if no answer comes, so the later check also proves that the callback ran while
    // the hint was still attached.
    bool attachedWhenAnswered = false;
    recorder.onAnswer = [this, &attachedWhenAnswered] {
        attachedWhenAnswered = hint->getParent() == owner;
    };
    host.tap(buttonPosition());
    EXPECT_EQ(recorder.codes, std::vector<int>{GetParam().code});
    EXPECT_TRUE(attachedWhenAnswered);
    EXPECT_EQ(hint->getParent(), nullptr);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_open.mp3"});

    host.step();
    // The same spot is now free, so the second tap adds no code and reaches the screen below.
    host.tap(buttonPosition());
    EXPECT_EQ(recorder.codes.size(), 1u);
    EXPECT_EQ(touchesBelow, 1);
}

// Nothing but the screens holds the hint here, so it dies with them in the middle of its answer.
TEST_P(HintUpLevelButtonTest, OwnerMayTearDownItsScreensWhileHandlingTheAnswer) {
    // Read now, because the frame goes away with the hint during the answer.
    const Vec2 button = buttonPosition();
    recorder.onAnswer = [this] { owner->removeFromParentAndCleanup(true); };
    hint = nullptr;
    host.step();
    host.tap(button);
    host.step();
    EXPECT_EQ(recorder.codes, std::vector<int>{GetParam().code});
    // Only the touch-counting layer is left; the owner went with everything it held.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, HintUpLevelButtonTest,
                         ::testing::Values(ButtonCase{"left", true, 2001},
                                           ButtonCase{"right", false, 2000}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HintUpLevelTest, TouchesOutsideTheButtonsDoNothing) {
    // The middle point lies on the dialog itself and the other two near opposite corners; none of
    // them may answer, close the hint or reach the screen below.
    for (const Vec2& point : {Vec2(10, 10), Vec2(240, 427), Vec2(470, 840)}) {
        host.tap(point);
    }
    EXPECT_TRUE(recorder.codes.empty());
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(hint->getParent(), owner);
}

}  // namespace
