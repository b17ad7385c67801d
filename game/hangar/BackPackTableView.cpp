/*
 * Feeds the scrolling list of the backpack with one cell for each bag entry of the current type.
 * The rows vector only supplies the row count; a cell gets its index, type and check box setting
 * and reads the entry itself, so the vector has to be refreshed together with the cells. Selection
 * changes come in from the cells as updateShow and go on to the owner.
 */
#include "game/hangar/BackPackTableView.h"

#include "engine/ui/TableView.h"
#include "game/data/MyUtil.h"
#include "game/hangar/BackPachCell.h"

BackPackTableView* BackPackTableView::create() {
    auto* view = new BackPackTableView();
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool BackPackTableView::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    rows = MyUtil::getUserPackageByType(currentType);
    tableView = engine::TableView::create(this, engine::Size(kRowWidth, kViewHeight));
    tableView->setDirection(engine::ScrollView::Direction::VERTICAL);
    tableView->setPosition(0.0f, kViewY);
    tableView->setDelegate(this);
    tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    addChild(tableView);
    return true;
}

void BackPackTableView::reloadDataByType(int type) {
    currentType = type;
    reload();
}

void BackPackTableView::reloadDtatWithIsBtn(bool showCheck) {
    showCheckBoxes = showCheck;
    reload();
}

void BackPackTableView::reload() {
    // Read before reloadData, which asks for the row count; a stale list would give too many or
    // too few cells after a sale.
    rows = MyUtil::getUserPackageByType(currentType);
    tableView->reloadData();
}

void BackPackTableView::updateShow() {
    if (owner != nullptr) {
        owner->updateShow();
    }
}

void BackPackTableView::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

engine::Size BackPackTableView::tableCellSizeForIndex(engine::TableView*, long) {
    // The size is the same for each row: at 94 high, six rows fill the 564 of the view exactly.
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* BackPackTableView::tableCellAtIndex(engine::TableView* table, long index) {
    // Null when there is no cell to reuse, in which case a new one is built.
    auto* cell = dynamic_cast<BackPachCell*>(table->dequeueCell());
    if (cell != nullptr) {
        cell->updateCell(index, currentType, showCheckBoxes);
    } else {
        cell = BackPachCell::create(index, currentType, showCheckBoxes);
    }
    if (cell != nullptr) {
        cell->delegate = this;
    }
    return cell;
}

long BackPackTableView::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<long>(rows.size());
}
