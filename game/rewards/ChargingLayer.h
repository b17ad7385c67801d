#pragma once

#include "PlaneEventDelegate.h"
#include "engine/scene/Layer.h"

// The pack-offer dialog: one pack of the pack catalogue in the shared dialog frame, its buy and
// close buttons. Creating one starts a new order of that pack on the order singleton `Charging`.
class ChargingLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // Null, and nothing to add, for a pack the catalogue lacks; the order is reset either way.
    // The caller adds the dialog to a parent that stays on screen while it is open.
    static ChargingLayer* createChargingLayerWithIdAndNumber(int packId, int MRId);

    using engine::Layer::init;
    bool initWithIdAndNum(int packId, int MRId);
    void addUIByNum(int packId);

    // Closing: in a battle the revive pack ends the battle, the plane packs just close, and
    // every other pack resumes the battle after the countdown.
    void closeAllLayer(engine::Node* node) override;
    // Buying: the settlement in gold, then the order singleton's poll.
    void clickBigBtn() override;
    virtual int getId() const { return id; }
    virtual void setId(int value) { id = value; }
    virtual int getMRId() const { return MRId; }
    virtual void setMRId(int value) { MRId = value; }

    int id = 0;
    int MRId = 0;

  protected:
    ChargingLayer() = default;
};
