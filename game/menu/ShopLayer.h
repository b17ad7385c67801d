#pragma once

#include <vector>

#include "BannerWhileOpen.h"
#include "PlaneEventDelegate.h"
#include "SkillModel.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Armature;
class Sprite;
class TableView;
class TableViewCell;
}  // namespace engine

// The shop window of the five super skills: a row per skill whose button opens that row's skill
// pack offer, under the shared top bar.
class ShopLayer : public engine::Layer,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate,
                  public PlaneEventDelegate {
  public:
    static constexpr int kBackgroundTag = 10;
    // Row i opens the pack kFirstPack + i.
    static constexpr int kFirstPack = 17;

    // Shows the banner ad while the window exists.
    ShopLayer() = default;
    bool init() override;
    void onResultValue(int value) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long index) override;
    long numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long index) override;
    void closeAllLayer(engine::Node* node) override;

    void initData();
    void addUI();
    void addGlobalMenu();
    // Redraws the top bar's gold figure.
    void updateGoldSprite();

    engine::TableView* tableView = nullptr;
    std::vector<SkillModel> skills;
    engine::TableViewCell* selectedCell = nullptr;
    engine::Sprite* goldDigits = nullptr;
    engine::Armature* highlight = nullptr;

  private:
    void buildRow(engine::TableViewCell* cell, long index);
    void openPack(long index);

    BannerWhileOpen bannerWhileOpen;
};
