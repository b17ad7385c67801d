/*
 * Creates an armor for a fid and computes its blood from the fid's record plus the upgrade for its
 * level; without a record, blood keeps its value.
 */
#include "game/battle/player/Armor.h"

#include "game/data/MyUtil.h"

Armor* Armor::createWithFid(int fid) {
    auto* armor = new Armor();
    armor->init();
    armor->autorelease();
    armor->setFid(fid);
    return armor;
}

bool Armor::init() {
    return true;
}

void Armor::updateHp() {
    const FighterModel* record = MyUtil::getWPById(fid);
    if (record == nullptr) {
        return;
    }
    blood = static_cast<float>(record->hp + MyUtil::getPlaneUpDataByIdAndLevel(record->fid, level));
}
