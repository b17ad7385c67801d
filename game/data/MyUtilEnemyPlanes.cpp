/*
 * Loads the enemy plane table on the first lookup and answers later ones by plane id from the same
 * map.
 */
#include "game/data/MyUtilEnemyPlanes.h"

#include "game/data/GPlane.h"
#include "game/data/KeyedTable.h"

std::map<int, GPlane>* MyUtilEnemyPlanes::planeList = nullptr;

void MyUtilEnemyPlanes::getPlaneListInfo() {
    KeyedTable::loadOnce(planeList, "dic_plane.json", &GPlane::planeid);
}

GPlane* MyUtilEnemyPlanes::getPlaneById(int planeid) {
    getPlaneListInfo();
    return KeyedTable::find(*planeList, planeid);
}
