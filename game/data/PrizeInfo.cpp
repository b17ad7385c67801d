/*
 * Builds prize records and hands them out autoreleased, so a caller keeping one must retain it.
 */
#include "game/data/PrizeInfo.h"

PrizeInfo* PrizeInfo::create() {
    auto* record = new PrizeInfo();
    if (!record->init()) {
        delete record;
        return nullptr;
    }
    record->autorelease();
    return record;
}

PrizeInfo::~PrizeInfo() = default;
