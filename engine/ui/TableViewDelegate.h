#pragma once

#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
  public:
    // A touch began and ended on the cell without moving.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

}  // namespace engine
