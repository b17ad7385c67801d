#include "PlaneLayer.h"

// Stand-ins for operations of neighbouring subjects that the frame and the player control call;
// each subject's own file replaces its line here.
void PlaneLayer::startGame() {}
