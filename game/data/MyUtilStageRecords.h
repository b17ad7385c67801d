#pragma once

// Stage records: static members of MyUtil.
class MyUtilStageRecords {
  public:
};
