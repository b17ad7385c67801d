#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/app/DesignSize.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/data/SkillModel.h"

namespace engine {
class TableView;
}

// The scrolling list of the player's super skills on the hangar's skill page: one skill cell per
// owned skill. Passes the cells' change notices on to the page that owns it.
class DefTableView : public engine::Layer,
                     public engine::TableViewDataSource,
                     public engine::TableViewDelegate,
                     public PlaneEventDelegate {
  public:
    static constexpr float kRowWidth = kDesignWidth;
    static constexpr float kRowHeight = 95.0f;
    static constexpr float kViewHeight = 475.0f;
    static constexpr float kViewY = 107.0f;

    // Null when the layer cannot be initialised.
    static DefTableView* create();

    bool init() override;

    // A cell changed a skill's equipped state: the owner redraws.
    void updateShow() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long index) override;
    long numberOfCellsInTableView(engine::TableView* table) override;

    // The owning page; not owned, set by it right after creation.
    PlaneEventDelegate* delegate = nullptr;
    // A child of this view; the order singleton reloads it after a skill purchase.
    engine::TableView* tableView = nullptr;

  protected:
    DefTableView() = default;

  private:
    // Read once when the view is built; only its length is used.
    std::vector<SkillModel> skills;
};
