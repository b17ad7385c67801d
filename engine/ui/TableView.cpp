/*
 * Shows a scrolling column of rows while holding cells just for those that cross the view.
 * reloadData asks the data source for every row's size and stores where each row starts; after
 * that, each onScroll finds the visible range, moves cells outside it to a free list and asks the
 * source for the missing ones, which it may build from dequeueCell. Nothing is laid out before the
 * first load, which onEnter triggers if nobody has done so. Row starts are measured from the first
 * row, so the fill order matters only when converting to or from container coordinates.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container) {
    TableView* table = new TableView();
    table->dataSource_ = dataSource;
    if (table->initWithViewSize(viewSize, container)) {
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) {
        return false;
    }
    setDirection(Direction::VERTICAL);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) {
        return;
    }
    fillOrder_ = order;
    if (loaded_) {
        reloadData();
    }
}

void TableView::onEnter() {
    ScrollView::onEnter();
    if (!loaded_) {
        reloadData();
    }
}

void TableView::reloadData() {
    const bool firstLoad = !loaded_;
    // Set before the onScroll call at the end, which lays out cells only once this is true.
    loaded_ = true;
    touchedCell_ = nullptr;
    RefVector<TableViewCell> used;
    // Emptying the list first makes the layout below request a cell for every visible row, so rows
    // that stay in view also get new content.
    used.swap(usedCells_);
    for (TableViewCell* cell : used) {
        recycle(cell);
    }
    measureRows();
    setContentSize(Size(getViewSize().width, contentHeight_));
    // The first load starts at the top; later loads keep the place, inside the new content.
    const Vec2 offset =
        firstLoad ? Vec2(0.0f, minContainerOffset().y) : clampOffset(getContentOffset());
    getContainer()->setPosition(offset);
    onScroll();
}

TableViewCell* TableView::dequeueCell() {
    if (freeCells_.empty()) {
        return nullptr;
    }
    TableViewCell* cell = freeCells_.front();
    // The free list may hold the last reference, so the cell is retained across the erase;
    // autorelease then keeps it alive long enough for the caller to take it.
    cell->retain();
    freeCells_.erase(std::size_t{0});
    cell->autorelease();
    return cell;
}

void TableView::onScroll() {
    // Layout comes before the delegate is told, so the delegate finds the cells already matching
    // the new offset.
    if (loaded_) {
        layOutCells();
    }
    ScrollView::onScroll();
}

void TableView::measureRows() {
    rows_.clear();
    contentHeight_ = 0.0f;
    const long count = dataSource_ == nullptr ? 0 : dataSource_->numberOfCellsInTableView(this);
    if (count <= 0) {
        return;
    }
    rows_.reserve(static_cast<std::size_t>(count));
    for (long index = 0; index < count; ++index) {
        const Size size = dataSource_->tableCellSizeForIndex(this, index);
        // A negative height counts as 0, which keeps the starts from ever decreasing, as the
        // binary searches in visibleRows require. Heights of 40, 60 and 50 give starts of 0, 40
        // and 100 and a total of 150.
        const float height = std::max(size.height, 0.0f);
        rows_.push_back(Row{contentHeight_, height, size.width});
        contentHeight_ += height;
    }
}

void TableView::visibleRows(long& first, long& last) const {
    // The view's span along the rows, measured from the first row's edge of the content.
    const float scale = getContainer()->getScaleY();
    // Dividing by the scale turns view units into content units. With content of 500, a view of
    // 200, scale 1 and offset -300, bottom is 300 and top is 500; filled top down, that gives low
    // 0 and high 200, so rows of 50 yield the range 0 to 4, with 4 excluded.
    const float bottom = -getContentOffset().y / scale;
    const float top = bottom + getViewSize().height / scale;
    const bool topDown = fillOrder_ == VerticalFillOrder::TOP_DOWN;
    const float low = topDown ? contentHeight_ - top : bottom;
    const float high = topDown ? contentHeight_ - bottom : top;
    // Both comparisons leave out a row that merely touches the view's edge. The second search
    // starts from the first one's result, so last is never below first.
    const auto begin = std::partition_point(rows_.begin(), rows_.end(), [low](const Row& row) {
        return row.start + row.height <= low;
    });
    const auto end = std::partition_point(begin, rows_.end(),
                                          [high](const Row& row) { return row.start < high; });
    first = static_cast<long>(begin - rows_.begin());
    last = static_cast<long>(end - rows_.begin());
}

void TableView::layOutCells() {
    long first = 0;
    long last = 0;
    visibleRows(first, last);
    // Recycling comes before filling, so the data source can reuse the cells freed here. The index
    // advances only past a kept cell, because an erase shifts the next one into its place.
    for (std::size_t i = 0; i < usedCells_.size();) {
        TableViewCell* cell = usedCells_.at(i);
        if (cell->getIdx() >= first && cell->getIdx() < last) {
            ++i;
            continue;
        }
        const RefPtr<TableViewCell> keep(cell);
        usedCells_.erase(i);
        recycle(cell);
    }
    for (long index = first; index < last; ++index) {
        if (usedCellAt(index) == nullptr) {
            showRow(index);
        }
    }
}

void TableView::recycle(TableViewCell* cell) {
    // The free list takes the cell before the container lets go of it, so the removal cannot
    // destroy it.
    freeCells_.pushBack(cell);
    cell->reset();
    if (cell->getParent() == getContainer()) {
        getContainer()->removeChild(cell, true);
    }
}

void TableView::showRow(long index) {
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, index);
    // The row stays empty, and the data source is asked for it again at the next layout.
    if (cell == nullptr) {
        return;
    }
    // Leaving both lists and the old parent could drop the last reference before the container
    // takes the cell.
    const RefPtr<TableViewCell> keep(cell);
    // A data source may hand back a cell without dequeuing it, even one still in use.
    freeCells_.eraseObject(cell);
    usedCells_.eraseObject(cell);
    cell->setIdx(index);
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(positionOfRow(index));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent() != nullptr) {
            cell->removeFromParentAndCleanup(false);
        }
        getContainer()->addChild(cell);
    }
    // Inserting before the first higher index keeps the list in row order: with rows 3 and 4 in
    // use, row 2 goes to the front and row 5 to the end.
    const auto position =
        std::find_if(usedCells_.begin(), usedCells_.end(),
                     [index](TableViewCell* used) { return used->getIdx() > index; });
    usedCells_.insert(static_cast<std::size_t>(position - usedCells_.begin()), cell);
}

Vec2 TableView::positionOfRow(long index) const {
    const Row& row = rows_[static_cast<std::size_t>(index)];
    if (fillOrder_ == VerticalFillOrder::TOP_DOWN) {
        // The cell's anchor is its bottom left, so this is the row's lower edge: with heights of
        // 40, 60 and 50, the rows sit at 110, 50 and 0.
        return Vec2(0.0f, contentHeight_ - row.start - row.height);
    }
    return Vec2(0.0f, row.start);
}

long TableView::rowAt(const Vec2& containerPoint) const {
    const float along = fillOrder_ == VerticalFillOrder::TOP_DOWN
                            ? contentHeight_ - containerPoint.y
                            : containerPoint.y;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // A point on a shared edge belongs to the later row, and a row of height 0 never matches.
        // The x coordinate plays no part.
        if (along >= rows_[i].start && along < rows_[i].start + rows_[i].height) {
            return static_cast<long>(i);
        }
    }
    return TableViewCell::kInvalidIndex;
}

TableViewCell* TableView::usedCellAt(long index) const {
    for (TableViewCell* cell : usedCells_) {
        if (cell->getIdx() == index) {
            return cell;
        }
    }
    return nullptr;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) {
        return false;
    }
    // The container's space already accounts for scrolling and scale. The row found may still have
    // no cell, if the data source returned null for it.
    const long row = rowAt(getContainer()->convertTouchToNodeSpace(touch));
    touchedCell_ = row == TableViewCell::kInvalidIndex ? nullptr : usedCellAt(row);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Read after the base call, which updates the flag; from then on the touch is a drag and
    // cannot select a cell.
    if (isTouchMoved()) {
        touchedCell_ = nullptr;
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    const RefPtr<TableViewCell> cell = touchedCell_;
    touchedCell_ = nullptr;
    // Worked out before the base call clears the moved flag. The location check catches a touch
    // that ends elsewhere without a move call, and the list check drops a cell that was recycled
    // while the finger was down.
    const bool tapped = cell != nullptr && !isTouchMoved() &&
                        touch->getLocation() == touch->getStartLocation() &&
                        usedCells_.contains(cell);
    ScrollView::onTouchEnded(touch, event);
    // The delegate is told last, when the drag is over and touchedCell_ is cleared, so it may
    // reload the table; the local reference keeps the cell alive meanwhile.
    if (tapped && tableDelegate_ != nullptr) {
        tableDelegate_->tableCellTouched(this, cell);
    }
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    touchedCell_ = nullptr;
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace engine
