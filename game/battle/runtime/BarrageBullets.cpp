#include "BarrageBullets.h"

#include "BarrageInfo.h"
#include "MyUtil.h"

BulletModel* firstBulletOf(const BarrageInfo* barrage) {
    if (barrage == nullptr || barrage->bulletIds == nullptr || barrage->bulletIds->empty()) {
        return nullptr;
    }
    return MyUtil::getBulletById(barrage->bulletIds->front());
}
