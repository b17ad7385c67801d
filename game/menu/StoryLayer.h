#pragma once

#include <vector>

#include "StoryModel.h"
#include "engine/scene/Layer.h"

class PlaneEventDelegate;

// The dialogue of a stage's story: one line per touch; after the last one it reports 555 to its
// delegate and closes.
class StoryLayer : public engine::Layer {
  public:
    // Null when the layer cannot be initialised.
    static StoryLayer* create(std::vector<StoryModel> lines, PlaneEventDelegate* delegate);

    using engine::Layer::init;
    bool init(std::vector<StoryModel> lines, PlaneEventDelegate* delegate);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Shows the next line, or ends the story after the last one.
    void nextLine();

    std::vector<StoryModel> lines;
    std::size_t shown = 0;

  protected:
    StoryLayer() = default;

  private:
    PlaneEventDelegate* delegate = nullptr;
    bool finished = false;
};
