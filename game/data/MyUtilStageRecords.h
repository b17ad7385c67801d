#pragma once

#include <vector>

#include "game/data/UserPassInfo.h"

// Stage records: static members of MyUtil. Mode 1 is the hard stages, any other mode the normal
// ones. Nothing is cached: every read parses the file again.
class MyUtilStageRecords {
  public:
    static std::vector<UserPassInfo> getUserPassInfoByType(int mode);
    // False when the file could not be written; the old file is then left as it was.
    static bool saveUserPassDataByType(std::vector<UserPassInfo> list, int mode);
};
