#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Layer.h"
#include "game/data/StoryModel.h"

class IconSprite;
class PlaneEventDelegate;

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace engine

// A stage's dialogue over the battle. Each line belongs to the left or the right speaker's panel,
// which slides in for its first line; the text is typed out a character every 0.05 s, stays 2 s
// and gives way to the next line. A tap completes the line being typed, or skips the pause after
// a complete one. After the last line both panels slide out, the owner hears 555 once and the
// layer removes itself.
class StoryLayer : public engine::Layer {
  public:
    // Text rows of the typing are this many bytes long (17 characters of three bytes).
    static constexpr std::size_t kRowBytes = 51;

    // The first line starts at once; the caller adds the layer. Null when it cannot be built.
    static StoryLayer* create(std::vector<StoryModel> lines, PlaneEventDelegate* delegate);

    using engine::Layer::init;
    bool init(std::vector<StoryModel> lines, PlaneEventDelegate* delegate);
    // Starts the next line, or ends the dialogue when none is left.
    void nextStep();
    // Slides the panels out, then reports the result and leaves.
    void storyOver();
    // Types the text into the label, a character a step, and moves on 2 s after the whole text.
    void setContentForLabel(std::string text, engine::Label* label);
    // The text with the typing's line breaks.
    static std::string modString(std::string text);

    engine::Size visibleSize;
    std::vector<StoryModel> lines;
    bool leftShown = false;
    bool rightShown = false;
    // 1 left, 2 right.
    int speakerSide = 1;
    // One past the line that plays.
    std::size_t lineIndex = 0;
    // Runs the typing, the pause and the step to the next line.
    engine::Sprite* typeNode = nullptr;
    // 0 waiting, 1 typing, 2 line shown whole.
    int typeState = 0;
    engine::Sprite* leftPanel = nullptr;
    engine::Sprite* rightPanel = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // Not owned: the battle layer that added the dialogue outlives it.
    PlaneEventDelegate* delegate = nullptr;
    IconSprite* leftHead = nullptr;
    engine::Label* leftName = nullptr;
    engine::Label* leftText = nullptr;
    IconSprite* rightHead = nullptr;
    engine::Label* rightName = nullptr;
    engine::Label* rightText = nullptr;

  protected:
    StoryLayer() = default;

  private:
    struct Panel {
        engine::Sprite* panel;
        IconSprite* head;
        engine::Label* name;
        engine::Label* text;
    };

    Panel buildPanel(bool left);
    void showLine(const StoryModel& line);
    void onTap();
};
