#pragma once

#include <string>

#include "game/data/GPlane.h"
#include "game/data/MyUtil.h"

// Puts a plane row of a 40 x 40 box, ratio 1 and explosion 1 into the plane table.
inline void addPlaneRow(int id, const std::string& img, int kind, const std::string& folder,
                        const std::string& extension) {
    GPlane plane;
    plane.planeid = id;
    plane.img = img;
    plane.dir = kind;
    plane.folder = folder;
    plane.extension = extension;
    plane.ratio = 1;
    plane.bomb = 1;
    plane.w = 40;
    plane.h = 40;
    (*MyUtil::planeList)[id] = plane;
}
