#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A row of a table view. The table sets its index when it shows the cell and keeps it for reuse
// once the row leaves the view.
class TableViewCell : public Node {
  public:
    static constexpr long kInvalidIndex = -1;

    static TableViewCell* create();

    long getIdx() const { return index_; }
    void setIdx(long index) { index_ = index; }
    // Forgets the row: the index becomes kInvalidIndex.
    void reset() { index_ = kInvalidIndex; }

    void describeFields(DumpFields& fields) const override;

  protected:
    TableViewCell() = default;
    ~TableViewCell() override = default;

  private:
    long index_ = kInvalidIndex;
};

}  // namespace engine
