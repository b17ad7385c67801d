#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/app/DesignSize.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class TableView;
}

class PackageModel;

// The backpack's list of the bag entries of one package type, one row each, with check boxes in
// sell mode. Passes the rows' selection changes on to its owner.
class BackPackTableView : public engine::Layer,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate,
                          public PlaneEventDelegate {
  public:
    static constexpr float kRowWidth = kDesignWidth;
    static constexpr float kRowHeight = 94.0f;
    static constexpr float kViewHeight = 564.0f;
    static constexpr float kViewY = 128.0f;

    // Null when the layer cannot be initialised.
    static BackPackTableView* create();

    // A row's selection changed: the owner recomputes its total.
    void updateShow() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long index) override;
    long numberOfCellsInTableView(engine::TableView* table) override;
    bool init() override;

    // Lists the entries of another package type.
    void reloadDataByType(int type);
    // Shows or hides the rows' check boxes, re-reading the current type.
    void reloadDtatWithIsBtn(bool showCheck);

    // Not owned; set by the window's body right after creation.
    PlaneEventDelegate* owner = nullptr;
    // A child of this layer.
    engine::TableView* tableView = nullptr;
    // The entries listed, read again at every reload.
    std::vector<PackageModel*> rows;
    int currentType = 1;
    bool showCheckBoxes = false;

  protected:
    BackPackTableView() = default;

  private:
    void reload();
};
