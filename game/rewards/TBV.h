#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/rewards/GiftDataModel.h"

namespace engine {
class TableView;
}

// The timed online gift and the current new-player pack as rows of a table, reloaded once a
// second; it rebuilds their records after a claim or a purchase, as the gift screen does.
class TBV : public engine::Layer,
            public engine::TableViewDataSource,
            public engine::TableViewDelegate,
            public PlaneEventDelegate {
  public:
    static TBV* create();
    bool init() override;

    // The once-a-second tick: the first row's countdown goes down by one (in memory) and the
    // rows are redrawn.
    void up(float dt);

    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, long index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, long index) override;
    long numberOfCellsInTableView(engine::TableView* table) override;
    // The online gift was claimed: the chain's next gift, or its row leaves.
    void clickLeftBtn() override;
    // A new-player pack was bought: the next level's, or its row leaves.
    void clickRightBtn() override;

    engine::TableView* tableView = nullptr;
    // The rows in display order.
    std::vector<GiftDataModel*> models;
    // The records, owned by the table; null when their source record is missing.
    GiftDataModel* onlineModel = nullptr;
    GiftDataModel* newPlayerModel = nullptr;

  private:
    // Builds both records.
    TBV();

    void removeRow(const GiftDataModel* record);

    std::unique_ptr<GiftDataModel> online;
    std::unique_ptr<GiftDataModel> newPlayer;
};
