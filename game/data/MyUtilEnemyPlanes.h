#pragma once

#include <map>

class GPlane;

// Enemy plane table: static members of MyUtil.
class MyUtilEnemyPlanes {
  public:
    // Plane id to record; null until the first use.
    static std::map<int, GPlane>* planeList;

    static void getPlaneListInfo();
    // Null for an id the table lacks.
    static GPlane* getPlaneById(int planeid);
};
