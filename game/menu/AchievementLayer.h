#pragma once

#include <vector>

#include "game/data/AchievementModel.h"
#include "game/menu/TableWindow.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The achievements window: one row per achievement chain with its current tier, its progress,
// its rewards and a claim button, under the shared top bar.
class AchievementLayer : public TableWindow {
  public:
    // Tags of a row's parts.
    enum RowTag : int {
        kStarTag = 1,
        kNameTag = 2,
        kInfoTag = 3,
        kProgressTag = 4,
        kIconsTag = 5,
        kStatusTag = 6,
        kMenuTag = 7,
    };
    static constexpr int kClaimButtonTag = 1;

    // Shows the banner ad while the window exists.
    AchievementLayer() = default;
    bool init() override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long index) override;
    long numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long index) override;
    void closeAllLayer(engine::Node* node) override;

    void initData();
    void addUI();
    // The reward icons of a row's record, with their info taps.
    engine::Node* getShowIcons(int row);
    // kind 1 gold or an item, 2 a skill, 3 an item with the corner badge.
    engine::Node* getIcon(int id, int count, int kind);
    // The sign and the digits of n, ending at x 0.
    static engine::Node* getSpriteByNum(int n);
    static void graySprite(engine::Sprite* sprite);
    // Claims the tier of the row when it is still claimable.
    void getGiftById(int row);

    std::vector<AchievementModel> records;
    bool ready = false;

  private:
    // Fills a new or reused row with the record of `index`.
    void fillRow(engine::TableViewCell* cell, long index);
    void buildRow(engine::TableViewCell* cell);
};
