#include "PlaneLayerDisplay.h"

#include "EnemyMissile.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"

PlaneLayerDisplay* PlaneLayerDisplay::createPlaneLayerDisplay(int fid) {
    auto* layer = new PlaneLayerDisplay();
    if (!layer->initWithFid(fid)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaneLayerDisplay::initWithFid(int) {
    return engine::Layer::init();
}
