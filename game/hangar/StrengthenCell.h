#pragma once

#include "engine/base/RefVector.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Armature;
}

class IconSprite2;
class PlaneEventDelegate;

// One row of the upgrade screen: the piece's plate with its level badge, ten level pips in two
// tiers (levels 1 to 10, then 11 to 20) and the selection effect the screen switches on.
class StrengthenCell : public engine::Sprite {
  public:
    static constexpr int kPipCount = 10;

    // Autoreleased; null when the sprite cannot be built.
    static StrengthenCell* create(int fid);
    using engine::Sprite::init;
    virtual bool init(int fid);

    // Reads the saved level of the row's piece; a piece the save lacks reads as level 0.
    void updateData();
    // Raises the saved level by n, redraws and tells the delegate; a piece the save lacks is left
    // alone.
    void updateCell(int n);
    // Whether the save holds the record of the row's piece, which a rise needs.
    bool hasRecord() const;

    // The pip frame at index for level.
    static const char* pipFrame(int level, int index);

    PlaneEventDelegate* delegate = nullptr;
    engine::Sprite* background = nullptr;
    engine::RefVector<engine::Sprite> pips;
    engine::Armature* selectionEffect = nullptr;
    IconSprite2* icon = nullptr;
    int level = 0;
    int fid = 0;

  protected:
    StrengthenCell() = default;
};
