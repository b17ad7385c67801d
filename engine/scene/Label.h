#pragma once

#include <string>

#include "engine/base/Color4B.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A system-font text. Without real fonts its size follows a fixed metric: each line is as wide as
// its code points (half the font size for ASCII, the full size for any other), rounded up, and
// ceil(1.2 x size) high; a given dimension replaces the measured one.
class Label : public Node {
  public:
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& font) { fontName_ = font; }
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return fontSize_; }
    // 0 in either direction means "measure the text".
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }

    void setAlignment(TextHAlignment hAlignment) { hAlignment_ = hAlignment; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { hAlignment_ = hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment) { vAlignment_ = vAlignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    // The metric on its own, for a text of the given font size.
    static Size measure(const std::string& text, float fontSize);

    void describeFields(DumpFields& fields) const override;

  protected:
    Label() = default;

  private:
    void updateContentSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::WHITE;
};

}  // namespace engine
