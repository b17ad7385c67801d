/*
 * Equips a window with the shared top bar and a vertical table, for which the window itself is
 * data source and delegate. The digits holder kept from the bar is what later gold redraws work
 * on.
 */
#include "game/menu/TableWindow.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "game/app/DesignSize.h"
#include "game/menu/GoldFigure.h"
#include "game/menu/TopBar.h"

void TableWindow::onResultValue(int /*value*/) {}

// build comes first, because addTopUp looks up the menu it creates.
void TableWindow::addGlobalMenu() {
    goldDigits = TopBar::build(this, true);
    TopBar::addTopUp(this);
}

void TableWindow::updateGoldSprite() {
    GoldFigure::redraw(goldDigits);
}

void TableWindow::addTableView(float height, float bottom) {
    tableView = engine::TableView::create(this, engine::Size(kDesignWidth, height));
    tableView->setDirection(engine::ScrollView::Direction::VERTICAL);
    tableView->setDelegate(this);
    tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    tableView->setIgnoreAnchorPointForPosition(false);
    tableView->setAnchorPoint(engine::Vec2(0, 0));
    tableView->setPosition(0, bottom);
    addChild(tableView, 0);
}
