/*
 * Finds a barrage's leading bullet, testing each link before following it, so a gap gives null.
 */
#include "game/battle/runtime/BarrageBullets.h"

#include "game/data/BarrageInfo.h"
#include "game/data/MyUtil.h"

BulletModel* firstBulletOf(const BarrageInfo* barrage) {
    if (barrage == nullptr || barrage->bulletIds == nullptr || barrage->bulletIds->empty()) {
        return nullptr;
    }
    return MyUtil::getBulletById(barrage->bulletIds->front());
}
