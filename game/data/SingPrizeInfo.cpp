/*
 * Builds sign-in day records and hands them out autoreleased; a failed init gives null.
 */
#include "game/data/SingPrizeInfo.h"

SingPrizeInfo* SingPrizeInfo::create() {
    auto* record = new SingPrizeInfo();
    if (!record->init()) {
        delete record;
        return nullptr;
    }
    record->autorelease();
    return record;
}

SingPrizeInfo::~SingPrizeInfo() = default;
