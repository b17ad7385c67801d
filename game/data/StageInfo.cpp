/*
 * Hands out the single shared stage header, registering it with CacheReset when it is first made.
 */
#include "game/data/StageInfo.h"

#include "game/data/CacheReset.h"

StageInfo* StageInfo::getInstance() {
    static StageInfo* instance = nullptr;
    if (instance == nullptr) {
        instance = new StageInfo();
        CacheReset::freeOnReset(instance);
    }
    return instance;
}
