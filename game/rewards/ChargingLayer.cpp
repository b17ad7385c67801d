#include "ChargingLayer.h"

#include "DictionaryTable.h"

ChargingLayer* ChargingLayer::createChargingLayerWithIdAndNumber(int packId, int number) {
    auto* layer = new ChargingLayer();
    if (!layer->initWithIdAndNumber(packId, number)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChargingLayer::initWithIdAndNumber(int pack, int count) {
    if (!engine::Layer::init() ||
        DictionaryTable::getInstance()->getDicBuyModelByID(pack) == nullptr) {
        return false;
    }
    packId = pack;
    number = count;
    return true;
}
