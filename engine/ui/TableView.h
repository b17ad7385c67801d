#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

// A vertical list of rows over a scroll view. Only the rows inside the view have cells; a cell
// whose row leaves the view is recycled (removed with clean-up and kept) for the data source to
// take back with dequeueCell. The rows load on the first reloadData or when the table enters the
// scene, with the first row at the top of the view.
class TableView : public ScrollView {
  public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the delegate of the scroll view underneath.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    // Lays the rows out again when it changes after loading.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Recycles every cell in use, asks the data source again for the rows and their sizes, keeps
    // the offset (moved back inside the content) and asks for the cells now in view.
    void reloadData();
    // The oldest recycled cell, handed over (autoreleased), or null.
    TableViewCell* dequeueCell();

    void onEnter() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

  protected:
    TableView() = default;
    ~TableView() override = default;

    void onScroll() override;

  private:
    struct Row {
        float start = 0.0f;  // distance from the first row's edge
        float height = 0.0f;
        float width = 0.0f;
    };

    void measureRows();
    // The rows overlapping the view, as [first, last); empty when first == last.
    void visibleRows(long& first, long& last) const;
    void layOutCells();
    void recycle(TableViewCell* cell);
    void showRow(long index);
    Vec2 positionOfRow(long index) const;
    long rowAt(const Vec2& containerPoint) const;
    TableViewCell* usedCellAt(long index) const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    bool loaded_ = false;
    std::vector<Row> rows_;
    float contentHeight_ = 0.0f;
    RefVector<TableViewCell> usedCells_;  // by ascending index
    RefVector<TableViewCell> freeCells_;  // oldest first
    RefPtr<TableViewCell> touchedCell_;
};

}  // namespace engine
