#pragma once

#include <vector>

#include "UserPassInfo.h"

// Stage records: static members of MyUtil. Mode 1 is the hard stages, any other mode the normal
// ones. Nothing is cached: every read parses the file again.
class MyUtilStageRecords {
  public:
    static std::vector<UserPassInfo> getUserPassInfoByType(int mode);
    static void saveUserPassDataByType(std::vector<UserPassInfo> list, int mode);
};
