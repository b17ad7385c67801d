#include "PlaneLayer.h"

void PlaneLayer::collisionDetection(float) {}
