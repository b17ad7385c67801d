#include "PlaneLayer.h"

void PlaneLayer::updateStageGroup(float) {}
int PlaneLayer::getBossLevel(int level) {
    return level;
}
