#pragma once

#include "engine/base/Size.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;

    virtual Size tableCellSizeForIndex(TableView* table, long index) = 0;
    // The cell showing row `index`: one taken back with TableView::dequeueCell and refilled, or a
    // new one. Null leaves the row empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, long index) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
