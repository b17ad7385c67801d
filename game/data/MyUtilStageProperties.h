#pragma once

#include <map>

#include "game/data/PassProperty.h"

// Stage properties: static members of MyUtil. The table owns its records until the process ends.
class MyUtilStageProperties {
  public:
    // Stage id -> record, in id order; built (with the link pass) on first use.
    static std::map<int, PassProperty*>* getPassPropertyInfo();
    // Null for a stage id the table lacks.
    static PassProperty* getPassPropertyById(int gkid);

    static std::map<int, PassProperty*>* passDicList;
};
