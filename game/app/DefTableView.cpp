/*
 * Feeds a vertical table view with one skill cell per entry in the player's skill list. The layer
 * is the table's data source and delegate and also the delegate of each cell it hands out, so a
 * cell's change notice travels from cell to layer to owning page.
 */
#include "game/app/DefTableView.h"

#include "engine/ui/TableView.h"
#include "game/data/MyUtil.h"
#include "game/hangar/SkillCell.h"

DefTableView* DefTableView::create() {
    auto* view = new DefTableView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool DefTableView::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Read before the table exists, since the table asks this object for its row count when it
    // loads.
    skills = MyUtil::getUserSkillModel();
    tableView = engine::TableView::create(this, engine::Size(kRowWidth, kViewHeight));
    tableView->setDirection(engine::ScrollView::Direction::VERTICAL);
    tableView->setPosition(0.0f, kViewY);
    tableView->setDelegate(this);
    tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    addChild(tableView);
    return true;
}

void DefTableView::updateShow() {
    if (delegate != nullptr) {
        delegate->updateShow();
    }
}

void DefTableView::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

engine::Size DefTableView::tableCellSizeForIndex(engine::TableView*, long) {
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* DefTableView::tableCellAtIndex(engine::TableView* table, long index) {
    // The cast gives null when no recycled cell is waiting, and a new one is then created. A
    // reused cell still shows its former row until updateCell refills it.
    auto* cell = dynamic_cast<SkillCell*>(table->dequeueCell());
    if (cell != nullptr) {
        cell->updateCell(index);
    } else {
        cell = SkillCell::create(index);
    }
    if (cell != nullptr) {
        // Needed for new cells, without which their notices would not reach updateShow.
        cell->delegate = this;
    }
    return cell;
}

long DefTableView::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<long>(skills.size());
}
