/*
 * Checks the size a label works out from its text, font size and given dimensions, after creation
 * and again after each setter. No frame is stepped in between, so the new size has to be there as
 * soon as it is asked for.
 */
#include "engine/scene/Label.h"

#include "NodesFixture.h"

using engine::Label;
using engine::Size;

namespace {

class LabelTest : public NodesFixture {};

}  // namespace

TEST_F(LabelTest, SizeFollowsTheSystemFontMetric) {
    struct Case {
        const char* text;
        float fontSize;
        Size dimensions;
        Size expected;
    };
    // An ASCII character is half the font size wide, the accented and CJK ones here the full size,
    // and a line is 1.2 times the size high. Two accented letters around a t at size 10 make 10 +
    // 5 + 10 = 25, and 18 x 1.2 = 21.6 rounds up to 22.
    const Case cases[] = {
        {"", 20, Size(), Size(0, 0)},
        {"abc", 20, Size(), Size(30, 24)},
        {"abc", 15, Size(), Size(23, 18)},                       // 22.5 rounds up
        {"\xE4\xB8\xAD\xE6\x96\x87", 20, Size(), Size(40, 24)},  // two CJK code points
        {"a\xE4\xB8\xAD", 25, Size(), Size(38, 30)},             // 1.2 x 25 stays 30
        {"\xC3\xA9t\xC3\xA9", 10, Size(), Size(25, 12)},         // two-byte code points
        {"ab\ncdef", 10, Size(), Size(20, 24)},                  // widest line, two lines
        {"abc", 18, Size(200, 0), Size(200, 22)},                // given width wins
        {"abc", 18, Size(0, 50), Size(27, 50)},                  // given height wins
        {"abc", 18, Size(200, 50), Size(200, 50)},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "Arial", c.fontSize, c.dimensions);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.expected) << c.text << " @" << c.fontSize;
    }
}

TEST_F(LabelTest, ChangesReMeasure) {
    Label* label = Label::createWithSystemFont("ab", "Helvetica", 20);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    label->setString("abcd");
    EXPECT_EQ(label->getContentSize(), Size(40, 24));
    label->setSystemFontSize(10);
    EXPECT_EQ(label->getContentSize(), Size(20, 12));
    label->setDimensions(100, 0);
    EXPECT_EQ(label->getContentSize(), Size(100, 12));
    // Zero means no given width, so the measured 4 x 5 = 20 comes back.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), Size(20, 12));
}
