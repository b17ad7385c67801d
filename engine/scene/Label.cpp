/*
 * Gives a text node a content size computed from its characters. A change of text, font size or
 * dimensions is stored and then passes through updateContentSize, which calls measure and lets
 * positive dimensions override the result. Alignment and font name play no part in the size, so
 * changing them triggers no new measurement.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/DumpFields.h"

namespace engine {

namespace {

// Keeps products such as 1.2 x 25 from rounding up past the whole number they stand for.
constexpr double kRoundingSlack = 1e-6;

// A product a hair above 30 still gives 30, while 30.5 gives 31.
double roundUp(double value) {
    return std::ceil(value - kRoundingSlack);
}

// Bytes that continue a UTF-8 sequence add nothing; every other byte above ASCII starts one wide
// code point.
bool isContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

Label* Label::create() {
    auto* label = new Label();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    Label* label = create();
    if (label == nullptr) {
        return nullptr;
    }
    // The fields are written directly so that the closing setString measures once, with all of
    // them in place.
    label->fontName_ = font;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->setString(text);
    return label;
}

bool Label::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    updateContentSize();
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateContentSize();
}

void Label::setSystemFontSize(float fontSize) {
    fontSize_ = fontSize;
    updateContentSize();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateContentSize();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
}

// Example: "Aé", a newline and "B" at size 20 give lines of 10 + 20 = 30 and 10, so the width is
// 30; two lines of 24 make the height 48. A trailing newline counts as one more line.
Size Label::measure(const std::string& text, float fontSize) {
    if (text.empty()) {
        return Size::ZERO;
    }
    double widest = 0.0;
    double line = 0.0;
    int lines = 1;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') {
            widest = std::max(widest, line);
            line = 0.0;
            ++lines;
        } else if (byte < 0x80) {
            line += 0.5 * fontSize;
        } else if (!isContinuationByte(byte)) {
            line += fontSize;
        }
    }
    // The last line has no newline to close it, so it is compared here.
    widest = std::max(widest, line);
    // The height is rounded per line, before multiplying: at size 12, 14.4 becomes 15, so three
    // lines take 45, not 44.
    const double lineHeight = roundUp(1.2 * fontSize);
    return Size(static_cast<float>(roundUp(widest)), static_cast<float>(lineHeight * lines));
}

void Label::updateContentSize() {
    Size size = measure(text_, fontSize_);
    // Each direction is replaced on its own. Text is not wrapped, so a narrow fixed width does not
    // add to the measured height.
    if (dimensions_.width > 0.0f) {
        size.width = dimensions_.width;
    }
    if (dimensions_.height > 0.0f) {
        size.height = dimensions_.height;
    }
    setContentSize(size);
}

void Label::describeFields(DumpFields& fields) const {
    fields.add("text", "\"" + text_ + "\"");
    fields.add("font", fontName_);
    fields.add("fontSize", fontSize_);
}

}  // namespace engine
