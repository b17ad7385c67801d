#pragma once

#include "engine/scene/Layer.h"

// The pack-offer dialog of one pack of the pack catalogue.
class ChargingLayer : public engine::Layer {
  public:
    // Null for a pack the catalogue lacks; the caller then adds nothing.
    static ChargingLayer* createChargingLayerWithIdAndNumber(int packId, int number);
    bool initWithIdAndNumber(int packId, int number);

    int packId = 0;
    int number = 0;

  protected:
    ChargingLayer() = default;
};
