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
class PackageModel;
class PlaneEventDelegate;

// One bag entry in the backpack's table: icon, name, count and unit price, and in sell mode a
// check box that chooses the whole stack for sale. The entry is re-read from the bag by its row.
class BackPachCell : public engine::TableViewCell {
  public:
    // Autoreleased; null when the cell cannot be built.
    static BackPachCell* create(long index, int type, bool showCheck);
    virtual bool init(long index, int type, bool showCheck);

    // Reloads and redraws the cell for another row; label positions stay.
    void updateCell(long index, int type, bool showCheck);
    // Loads the row's entry into the fields; a row past the bag's list reads as empty.
    void updateData(long index, int type, bool showCheck);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // Told when a selection changes; the table that serves the cell. Not owned.
    PlaneEventDelegate* delegate = nullptr;
    engine::Sprite* background = nullptr;
    IconSprite* icon = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Sprite* checkBox = nullptr;
    int number = 0;
    int price = 0;
    bool selected = false;
    std::string name;
    std::string iconFile;
    engine::Label* countLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    long index = 0;
    int type = 0;

  protected:
    BackPachCell() = default;

  private:
    // The entry of the row in a fresh read of the bag; null past its end.
    PackageModel* entry() const;
    void showIconKind();
    void showSelection();
    // A caption of the key with its value label after it, both on the background.
    engine::Label* addCaptionedValue(const char* key, const engine::Vec2& position);
};
