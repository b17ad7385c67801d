#pragma once

#include <map>
#include <string>

class BarrageInfo;

// Barrage table: static members of MyUtil.
class MyUtilBarrages {
  public:
    // Barrage id to record, from both barrage files; null until the first use.
    static std::map<int, BarrageInfo>* barrageList;

    static void getBarrageListInfo();
    // Null for an id the table lacks.
    static BarrageInfo* getBarrageById(int barrageid);

  private:
    static void addBarrageFile(const std::string& name);
};
