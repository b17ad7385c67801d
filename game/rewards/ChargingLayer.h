#pragma once

#include <vector>

#include "engine/base/RefVector.h"
#include "engine/base/Size.h"
#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/data/Items.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The pack-offer dialog: one pack of the pack catalogue in the shared dialog frame (title, the
// contents as a grid of reward icons, the price in gold, a buy button; plane packs also show the
// plane's card and banner). Creating one starts a new order of that pack on the order singleton
// `Charging`, which settles, grants and closes it.
class ChargingLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // Null, and nothing to add, for a pack the catalogue lacks; the order is reset either way.
    // The caller adds the dialog to a parent that stays on screen while it is open: the top-up
    // offer after a failed order and the icons' info pop-ups go on that parent too.
    static ChargingLayer* createChargingLayerWithIdAndNumber(int packId, int MRId);

    // The plane-card star row: the label "fjji.png" at x 0 and n stars ending on it.
    static engine::Node* getStarNodeByNum(int n);

    using engine::Layer::init;
    bool initWithIdAndNum(int packId, int MRId);
    void addUIByNum(int packId);
    // One reward icon per entry of a type the icons know, each with its info tap; cellSize is
    // the size of an icon's picture.
    void addsp(engine::RefVector<Items>& items, std::vector<engine::Sprite*>& icons,
               engine::Size& cellSize);

    // Closing: in a battle the revive pack ends the battle, the plane packs just close, and
    // every other pack resumes the battle after the countdown. The order no longer touches it.
    void closeAllLayer(engine::Node* node) override;
    // Buying this dialog's pack: the settlement in gold, then the order singleton's poll. While
    // an order is settling a tap charges nothing.
    void clickBigBtn() override;
    virtual int getId() const { return id; }
    virtual void setId(int value) { id = value; }
    virtual int getMRId() const { return MRId; }
    virtual void setMRId(int value) { MRId = value; }

    int id = 0;
    int MRId = 0;

  protected:
    ChargingLayer() = default;

  private:
    void addPriceLine(engine::Node* frame, const engine::Vec2& button);
    void addPlaneArt(engine::Node* frame);
};
