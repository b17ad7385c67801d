/*
 * Loads the bullet table into a map keyed by bulletid on the first lookup, then answers later
 * lookups from that map.
 */
#include "game/data/MyUtilBullets.h"

#include "game/data/BulletModel.h"
#include "game/data/KeyedTable.h"

std::map<int, BulletModel>* MyUtilBullets::bulletList = nullptr;

void MyUtilBullets::getBulletListInfo() {
    KeyedTable::loadOnce(bulletList, "dic_bullet.json", &BulletModel::bulletid);
}

BulletModel* MyUtilBullets::getBulletById(int bulletid) {
    getBulletListInfo();
    return KeyedTable::find(*bulletList, bulletid);
}
