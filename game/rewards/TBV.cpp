/*
 * Shows at most two gift records as rows of a vertical table. The constructor builds the records
 * and lists those that exist; the table then pulls row count, size and cells from that list
 * through its data source callbacks. A claim or purchase comes back through the cells' delegate,
 * refreshes the record in place or drops its row, and reloads the table so that the change shows.
 */
#include "game/rewards/TBV.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "engine/ui/TableView.h"
#include "game/app/DesignSize.h"
#include "game/data/DicReward.h"
#include "game/data/DictionaryTable.h"
#include "game/data/MyUtil.h"
#include "game/rewards/GiftCell.h"
#include "game/rewards/GiftOffers.h"

namespace {

constexpr float kTickInterval = 1.0f;
constexpr float kTickDelay = 0.01f;
const engine::Size kViewSize(kDesignWidth, 620);
// Two rows take 212 of the view's 620, so both fit without scrolling.
const engine::Size kRowSize(kDesignWidth, 106);
constexpr float kViewY = 110;

// The online gift of the saved index; an index of 0 shows the first gift with its full time.
std::unique_ptr<GiftDataModel> firstOnlineRow() {
    const int index = static_cast<int>(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0));
    if (index != 0) {
        return GiftOffers::online(index);
    }
    std::unique_ptr<GiftDataModel> row = GiftOffers::online(1);
    if (row != nullptr) {
        // Overwrites whatever countdown online(1) set with the full time of reward 1.
        row->countdown = DictionaryTable::getInstance()->getDicRewardModelByID(1)->getTime();
    }
    return row;
}

}  // namespace

TBV::TBV() : online(firstOnlineRow()), newPlayer(GiftOffers::newPlayer()) {
    onlineModel = online.get();
    newPlayerModel = newPlayer.get();
    // The online gift goes in first and so is the top row when both exist; a missing record gets
    // no row.
    for (GiftDataModel* record : {onlineModel, newPlayerModel}) {
        if (record != nullptr) {
            models.push_back(record);
        }
    }
}

TBV* TBV::create() {
    auto* table = new TBV();
    if (!table->init()) {
        table->release();
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool TBV::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // The constructor has already filled the list, so the table can query this layer from here on.
    tableView = engine::TableView::create(this, kViewSize);
    tableView->setDirection(engine::ScrollView::Direction::VERTICAL);
    tableView->setDelegate(this);
    tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    tableView->setPosition(0, kViewY);
    addChild(tableView);
    schedule(schedule_selector(TBV::up), kTickInterval, engine::REPEAT_FOREVER, kTickDelay);
    return true;
}

void TBV::up(float /*dt*/) {
    if (!models.empty()) {
        --models.front()->countdown;
    }
    tableView->reloadData();
}

void TBV::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) {}

engine::Size TBV::tableCellSizeForIndex(engine::TableView* /*table*/, long /*index*/) {
    return kRowSize;
}

long TBV::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<long>(models.size());
}

engine::TableViewCell* TBV::tableCellAtIndex(engine::TableView* table, long index) {
    GiftDataModel* record = models[static_cast<std::size_t>(index)];
    // Every table cell of this table is a gift cell.
    if (auto* recycled = static_cast<GiftCell*>(table->dequeueCell())) {
        // A recycled cell may have shown the other record, so its content is set anew.
        recycled->delegate = this;
        recycled->showModel(record);
        return recycled;
    }
    GiftCell* cell = GiftCell::create(record);
    if (cell != nullptr) {
        cell->delegate = this;
    }
    return cell;
}

void TBV::removeRow(const GiftDataModel* record) {
    // Only the pointer leaves the list: the record stays owned by its unique_ptr, and removing it
    // twice is harmless.
    models.erase(std::remove(models.begin(), models.end(), record), models.end());
}

void TBV::clickLeftBtn() {
    // False from the refresh means no gift is left to show.
    if (onlineModel != nullptr && !GiftOffers::refreshOnline(*onlineModel)) {
        removeRow(onlineModel);
    }
    tableView->reloadData();
}

void TBV::clickRightBtn() {
    if (newPlayerModel != nullptr && !GiftOffers::refreshNewPlayer(*newPlayerModel)) {
        removeRow(newPlayerModel);
    }
    tableView->reloadData();
}
