/*
 * Gives each callback an empty body, so a class that mixes this in overrides just the ones it
 * answers.
 */
#include "game/app/PlaneEventDelegate.h"

void PlaneEventDelegate::closeAllLayer(engine::Node* /*node*/) {}

void PlaneEventDelegate::updateShow() {}

void PlaneEventDelegate::clickBigBtn() {}

void PlaneEventDelegate::clickLeftBtn() {}

void PlaneEventDelegate::clickRightBtn() {}

void PlaneEventDelegate::onResultValue(int /*code*/) {}

void PlaneEventDelegate::choosePlaneIndex(int /*index*/) {}
