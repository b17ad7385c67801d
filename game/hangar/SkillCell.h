#pragma once

#include <string>

#include "engine/ui/TableViewCell.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class IconSprite;
class PlaneEventDelegate;

// One owned super skill in the loadout's table: icon with the uses left, name, effect text and a
// check box that puts the skill into a slot or takes it out.
class SkillCell : public engine::TableViewCell {
  public:
    // Autoreleased; null when the cell cannot be built.
    static SkillCell* create(long index);
    virtual bool init(long index);

    // Reloads and redraws the cell for another row.
    void updateCell(long index);
    // Loads the row's record into the fields; a row the list no longer has reads as empty.
    void updateData(long index);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    enum SkillState : int {
        kOwned = 1,
        kEquipped = 2,
    };

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // Told to refresh after a toggle; set by the table that serves the cell.
    PlaneEventDelegate* delegate = nullptr;
    engine::Sprite* background = nullptr;
    IconSprite* icon = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* explainLabel = nullptr;
    engine::Sprite* equippedMark = nullptr;
    engine::Sprite* checkBox = nullptr;
    std::string iconPath;
    std::string skillName;
    std::string explain;
    int state = 0;
    int times = 0;
    long index = 0;
    int sid = 0;

  protected:
    SkillCell() = default;

  private:
    // Ticks or unticks the skill; false when nothing could change.
    bool toggle();
    // The offer of more uses of this skill, on the page body that holds the table.
    void openUsesOffer();
    void showState();
};
