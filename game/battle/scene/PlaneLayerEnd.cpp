#include "PlaneLayer.h"

void PlaneLayer::passSuccess2() {}
void PlaneLayer::gameResultBack(bool, bool) {}
void PlaneLayer::addSkyBackground() {}
void PlaneLayer::updateSkyBackground(float) {}
void PlaneLayer::addRandomProp(float) {}
void PlaneLayer::onResultValue(int) {}
void PlaneLayer::gameOverResultDialog() {}
void PlaneLayer::gameSuccess() {}
void PlaneLayer::gameOver() {}
void PlaneLayer::initSkyBackgroud() {}
