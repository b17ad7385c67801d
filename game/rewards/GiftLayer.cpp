/*
 * Builds the gift screen from up to three offers and keeps it in step with claims. The constructor
 * takes the offers, init lays out a cell per existing offer, and the click handlers run after a
 * claim or purchase. A handler finds its cell by name, then has the record rewritten in place or
 * removes the cell and closes the gap. The records stay owned by the layer, and the cells just
 * point at them.
 */
#include "game/rewards/GiftLayer.h"

#include "engine/actions/MoveTo.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/LargeWindowFrame.h"
#include "game/menu/GoldFigure.h"
#include "game/menu/TopBar.h"
#include "game/rewards/GiftCell.h"
#include "game/rewards/GiftOffers.h"

namespace {

constexpr int kFrameZ = 10;
constexpr int kCellZ = 50;
constexpr int kEffectZ = 50;
constexpr float kFrameTiles = 16;
constexpr float kFirstSlotY = 580;
constexpr float kSlotStep = 100;
constexpr float kSlideSeconds = 0.5f;

void playOpen() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
}

void slideTo(engine::Node* cell, const engine::Vec2& position) {
    cell->runAction(engine::MoveTo::create(kSlideSeconds, position));
}

}  // namespace

// The raw pointers are declared ahead of the owning ones, so an initialiser for them would read
// owners not yet constructed; they are set in the body instead. An offer that does not exist
// leaves both null.
GiftLayer::GiftLayer()
    : online(GiftOffers::currentOnline()),
      newPlayer(GiftOffers::newPlayer()),
      vip(GiftOffers::vipDaily()) {
    onlineModel = online.get();
    newPlayerModel = newPlayer.get();
    vipModel = vip.get();
}

GiftLayer* GiftLayer::create() {
    auto* layer = new GiftLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GiftLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    LargeWindowFrame::add(this, this, kFrameTiles, "mui100_txt10.png", kFrameZ);
    addCells();
    LargeWindowFrame::addBackdrop(this);
    addUI();
    addGlobalMenu();
    return true;
}

void GiftLayer::addCells() {
    // The array order is the order on screen, top to bottom. The click handlers rely on it when
    // they decide which cells lie below a removed one.
    const struct {
        GiftDataModel* model;
        const char* name;
    } slots[] = {{onlineModel, kOnlineCellName},
                 {vipModel, kVipCellName},
                 {newPlayerModel, kNewPlayerCellName}};
    // y moves down only once a cell was made, so a missing offer leaves no gap: with all three the
    // cells stand at 580, 480 and 380, without the VIP pack at 580 and 480.
    float y = kFirstSlotY;
    for (const auto& slot : slots) {
        if (slot.model == nullptr) {
            continue;
        }
        if (GiftCell* cell = GiftCell::create(slot.model)) {
            cell->delegate = this;
            cell->setPosition(0, y);
            addChild(cell, kCellZ, slot.name);
            y -= kSlotStep;
        }
    }
}

void GiftLayer::addUI() {
    LargeWindowFrame::addHeaderEffect(this, kEffectZ);
}

void GiftLayer::addGlobalMenu() {
    goldNode = TopBar::build(this, false);
    TopBar::addTopUp(this);
}

void GiftLayer::updateGoldSprite() {
    GoldFigure::redraw(goldNode);
}

// A null result tells the click handlers that the cell was never added or has already gone.
GiftCell* GiftLayer::cellNamed(const char* name) const {
    return dynamic_cast<GiftCell*>(getChildByName(name));
}

void GiftLayer::clickLeftBtn() {
    playOpen();
    GiftCell* cell = cellNamed(kOnlineCellName);
    if (onlineModel == nullptr || cell == nullptr) {
        return;
    }
    // The refresh reads the saved index again, so the claim must have advanced it before this
    // handler runs.
    if (GiftOffers::refreshOnline(*onlineModel)) {
        cell->model = onlineModel;
        cell->updateData();
        return;
    }
    // The chain has ended: the cells below move up one slot each.
    engine::Vec2 slot = cell->getPosition();
    // With all three cells, VIP slides from 480 to 580 and the new-player pack from 380 to 480.
    // Without a VIP cell the slot is not lowered, and the new-player pack takes 580 itself.
    if (GiftCell* vipCell = cellNamed(kVipCellName)) {
        slideTo(vipCell, slot);
        slot.y -= kSlotStep;
    }
    if (GiftCell* newPlayerCell = cellNamed(kNewPlayerCellName)) {
        slideTo(newPlayerCell, slot);
    }
    removeChild(cell, true);
}

void GiftLayer::clickRightBtn() {
    playOpen();
    GiftCell* cell = cellNamed(kNewPlayerCellName);
    if (newPlayerModel == nullptr || cell == nullptr) {
        return;
    }
    if (GiftOffers::refreshNewPlayer(*newPlayerModel)) {
        cell->model = newPlayerModel;
        cell->updateData();
    } else {
        // This cell is the lowest, so nothing has to slide after it.
        removeChild(cell, true);
    }
}

void GiftLayer::clickBigBtn() {
    playOpen();
    GiftCell* cell = cellNamed(kVipCellName);
    if (cell == nullptr) {
        return;
    }
    if (GiftCell* newPlayerCell = cellNamed(kNewPlayerCellName)) {
        slideTo(newPlayerCell, cell->getPosition());
    }
    GiftOffers::recordVipClaim();
    removeChild(cell, true);
}

void GiftLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    // Comes last, since leaving the parent may end the layer's life.
    removeFromParent();
}
