#pragma once

#include <vector>

#include "StoryModel.h"
#include "engine/base/Size.h"
#include "engine/scene/Layer.h"

class PlaneEventDelegate;

namespace engine {
class Label;
}

// A stage's dialogue over the battle: each line is typed out, a character every 0.05 s, stays
// 2 s and gives way to the next; after the last one the owner hears 555 and the layer removes
// itself. The speakers' panels and portraits are not drawn yet: one label shows the line.
class StoryLayer : public engine::Layer {
  public:
    // The first line starts at once; the caller adds the layer. Null when it cannot be built.
    static StoryLayer* create(std::vector<StoryModel> lines, PlaneEventDelegate* delegate);

    using engine::Layer::init;
    bool init(std::vector<StoryModel> lines, PlaneEventDelegate* delegate);
    // Starts the next line, or ends the dialogue when none is left.
    void nextStep();
    // Reports the result once and leaves.
    void storyOver();

    engine::Size visibleSize;
    std::vector<StoryModel> lines;
    std::size_t lineIndex = 0;
    engine::Node* typeNode = nullptr;
    // 0 waiting, 1 typing, 2 line shown whole.
    int typeState = 0;
    engine::Label* text = nullptr;
    // Not owned: the battle layer that added the dialogue outlives it.
    PlaneEventDelegate* delegate = nullptr;

  protected:
    StoryLayer() = default;
};
