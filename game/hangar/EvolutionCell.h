#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class Armature;
class Label;
class Menu;
class ProgressTimer;
}  // namespace engine

class Equipment;
class IconSprite;
class PlaneEventDelegate;

// One row of the evolution screen for one piece: its icon and stars, name, level against the cap
// of its star rank, the star it has and the next, its star souls against what the next star needs,
// and the evolve button the screen shows on the selected row. Evolving spends the souls and raises
// the saved star rank by one, up to the top star.
class EvolutionCell : public engine::Sprite {
  public:
    static constexpr int kTopStar = 4;
    // A guide pointer on the start page for the evolve button.
    static constexpr int kGuidePointerTag = 9013;

    // Autoreleased; null when the sprite cannot be built.
    static EvolutionCell* create(Equipment* piece);
    using engine::Sprite::init;
    virtual bool init(Equipment* piece);

    // Re-reads the row's values; a piece the save or the fighter dictionary lacks reads as
    // nothing owned (level and star 0, no picture, no name).
    void updateData();
    // Raises the saved star by one and redraws; a piece the save lacks is left alone.
    void updateCell();
    // Re-reads the values and redraws the soul bar and count.
    void lotteryUP();
    // The evolve button: spends the souls and has the delegate complete the rise, or shows the
    // tip that the souls do not suffice.
    void evolve();

    // Whether the next star can be paid for now: an owned piece below the top star whose rank the
    // star table prices, with the souls it asks, of an item the bag can take them from.
    bool canEvolve() const;
    // The soul bar's fill: the souls against the requirement, full where nothing is required.
    float soulPercent() const;

    PlaneEventDelegate* delegate = nullptr;
    engine::Sprite* background = nullptr;
    engine::Menu* evolveMenu = nullptr;
    engine::Sprite* statusSprite = nullptr;
    engine::Armature* selectionEffect = nullptr;
    IconSprite* icon = nullptr;
    int level = 0;
    int maxLevel = 0;
    int fid = 0;
    int star = 0;
    int maxStar = kTopStar;
    int souls = 0;
    int soulsNeeded = 0;
    int imageId = 0;
    std::string name;
    engine::Label* levelLabel = nullptr;
    engine::Sprite* starSprite = nullptr;
    engine::Sprite* arrowSprite = nullptr;
    engine::Sprite* nextStarSprite = nullptr;
    engine::ProgressTimer* soulBar = nullptr;
    engine::Label* soulLabel = nullptr;

  protected:
    EvolutionCell() = default;

  private:
    bool atTopStar() const { return star >= maxStar; }
    void addStarLine(const engine::Vec2& namePosition);
    void addSoulBar(const engine::Vec2& captionPosition);
    void addButtons(const engine::Size& box);
    void addEvolveEffect();
    // The bar, and the souls against the requirement or, at the top star, the fully evolved text.
    void redrawSouls();
    // The top star: no next star, no button, the still status mark.
    void showTopStar();
    static void removeGuidePointer();
    // The start page carousel's growth panel, when it has one, for the new star.
    static void refreshGrowthPanel();
};
