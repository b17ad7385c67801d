#include "PlaneLayer.h"

// Stand-ins for operations of neighbouring subjects that the frame and the player control call;
// each subject's own file replaces its line here.
void PlaneLayer::startGame() {}
void PlaneLayer::initJueShaBg() {}
void PlaneLayer::initFreeProp() {}
void PlaneLayer::initBaoZaFreeA() {}
void PlaneLayer::clearMyAllBullet() {}
void PlaneLayer::changeBulletToGold() {}
void PlaneLayer::enemyHappenChange(EnemyPlane*) {}
