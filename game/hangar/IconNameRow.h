#pragma once

#include <functional>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class IconSprite;

// The parts a list cell of the hangar builds alike, the bag's and the skills': the swallowing
// touch listener, the row plate centred across the screen, the icon at the plate's left and the
// name after it.
class IconNameRow {
  public:
    using TouchBegan = std::function<bool(engine::Touch*, engine::Event*)>;

    // Listens to the cell's touches in scene-graph order, swallowing the ones `began` takes.
    static engine::EventListenerTouchOneByOne* listen(engine::Node* cell, TouchBegan began);
    // The plate of the row, added to the cell with its bottom `lift` above the cell's.
    static engine::Sprite* addBackground(engine::Node* cell, float lift);
    // Places the icon, when there is one, on the plate; gives where it stands.
    static engine::Vec2 addIcon(engine::Sprite* background, IconSprite* icon);
    // The name in cyan, left-aligned at `at` on the plate.
    static engine::Label* addName(engine::Sprite* background, const std::string& name,
                                  const engine::Vec2& at);
};
