#include "PlaneLayer.h"

// Stand-ins for operations of neighbouring subjects that the try-out battle calls; each subject's
// own file replaces its line here.
void PlaneLayer::checkMyBulletWithEnemy() {}
void PlaneLayer::initNonpeHeight() {}
void PlaneLayer::checkMyBulletWithLifeMissile() {}
void PlaneLayer::CheckDenfenseBullets() {}
void PlaneLayer::checkTempMissileWithEnemy() {}
void PlaneLayer::deleteAllEnemyAnimation() {}
