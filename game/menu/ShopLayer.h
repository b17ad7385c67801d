#pragma once

#include <vector>

#include "game/data/SkillModel.h"
#include "game/menu/TableWindow.h"

namespace engine {
class TableViewCell;
}  // namespace engine

// The shop window of the five super skills: a row per skill whose button opens that row's skill
// pack offer, under the shared top bar.
class ShopLayer : public TableWindow {
  public:
    static constexpr int kBackgroundTag = 10;
    // Row i opens the pack kFirstPack + i.
    static constexpr int kFirstPack = 17;

    // Shows the banner ad while the window exists.
    ShopLayer() = default;
    bool init() override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long index) override;
    long numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long index) override;
    void closeAllLayer(engine::Node* node) override;

    void initData();
    void addUI();

    std::vector<SkillModel> skills;
    engine::TableViewCell* selectedCell = nullptr;

  private:
    void buildRow(engine::TableViewCell* cell, long index);
    void openPack(long index);
};
