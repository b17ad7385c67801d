/*
 * Drives an edit box through a simulated keyboard and through taps, and checks the text it holds
 * and the events its delegate receives. The fixture puts a box on a running scene and records each
 * delegate call as an "event:text" string, so one vector comparison covers order, count and
 * content. Typing and committing take effect only between beginEditing and commitEditing, while
 * setText works at any time and stays silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Host.h"
#include "engine/ui/EditBox.h"

namespace {

using engine::EditBox;
using engine::Size;
using engine::Vec2;

class EventLog : public engine::EditBoxDelegate {
  public:
    void editBoxEditingDidBegin(EditBox* box) override { add("begin", box->getText()); }
    void editBoxEditingDidEnd(EditBox* box) override { add("end", box->getText()); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { add("changed", text); }
    void editBoxReturn(EditBox* box) override { add("return", box->getText()); }

    void add(const std::string& event, const std::string& text) {
        events.push_back(event + ":" + text);
    }
    std::vector<std::string> events;
};

// A 180 x 40 box at the centre of the screen.
class EditBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        box = EditBox::create(Size(180, 40), engine::Scale9Sprite::create());
        // With its anchor in the middle the box covers x 150 to 330 and y 407 to 447; the tap test
        // relies on these edges.
        box->setPosition(240, 427);
        box->setDelegate(&log);
        scene->addChild(box);
    }

    engine::testing::Host host;
    engine::Scene* scene = nullptr;
    EditBox* box = nullptr;
    EventLog log;
};

// Typed text is appended, and each change reports the whole text, not just the new part. The end
// of editing is reported before the return.
TEST_F(EditBoxTest, KeyboardReportsInTheOrderOfARealOne) {
    box->beginEditing();
    box->typeText("ab");
    box->typeText("c");
    box->commitEditing();
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin:", "changed:ab", "changed:abc",
                                                    "end:abc", "return:abc"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getText(), "abc");
}

TEST_F(EditBoxTest, KeyboardDoesNothingUnlessEditing) {
    box->typeText("ab");
    box->commitEditing();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(box->getText(), "");
}

TEST_F(EditBoxTest, MaximumLengthCountsCharacters) {
    box->setMaxLength(4);
    box->beginEditing();
    box->typeText("h\xC3\xA9llo");  // "héllo": five characters, six bytes
    // The box already holds four characters, so this is dropped and no change is reported.
    box->typeText("!");
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin:", "changed:h\xC3\xA9ll"}));
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abcd");
    // Zero lifts the limit.
    box->setMaxLength(0);
    box->setText("abcdef");
    EXPECT_EQ(box->getText(), "abcdef");
}

TEST_F(EditBoxTest, SetTextTellsTheDelegateNothing) {
    box->setText("random name");
    EXPECT_EQ(box->getText(), "random name");
    EXPECT_TRUE(log.events.empty());
}

TEST_F(EditBoxTest, TapOnTheBoxBeginsEditing) {
    // x = 340 is 10 past the right edge, so the tap misses.
    host.tap(Vec2(240 + 100, 427));
    EXPECT_TRUE(log.events.empty());
    // (320, 412) is just inside the lower right corner.
    host.tap(Vec2(240 + 80, 427 - 15));
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin:"}));
    // A tap while editing is already under way must not report a second begin.
    host.tap(Vec2(240, 427));
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(EditBoxTest, BackgroundTakesTheBoxSize) {
    box->setPlaceHolder("nickname");
    box->setFontSize(20);
    EXPECT_EQ(box->getPlaceHolder(), "nickname");
    EXPECT_EQ(box->getFontSize(), 20);
    EXPECT_EQ(box->getContentSize(), Size(180, 40));
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(box->getBackgroundSprite()->getContentSize(), Size(180, 40));
    EXPECT_EQ(box->getBackgroundSprite()->getParent(), box);
}

TEST_F(EditBoxTest, DelegateMayRemoveTheBoxWhenEditingEnds) {
    class Closer : public EventLog {
      public:
        void editBoxEditingDidEnd(EditBox* box) override {
            EventLog::editBoxEditingDidEnd(box);
            // The scene lets go of the box in the middle of commitEditing, which must still be
            // able to deliver the return event afterwards. The event is logged first, while the
            // box is certainly still there to be read.
            box->removeFromParent();
        }
    };
    Closer closer;
    box->setDelegate(&closer);
    box->beginEditing();
    box->commitEditing();
    EXPECT_EQ(closer.events, (std::vector<std::string>{"begin:", "end:", "return:"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
