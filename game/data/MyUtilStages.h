#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/PassInfo.h"
#include "game/data/StageModel.h"
#include "rapidjson/fwd.h"

// Stage scripts and fleets: static members of MyUtil.
//
// Ownership: a script read hands its caller the whole StageList (groups, their lists and their
// entries); nothing of it is cached. The fleet table owns its lists and entries until the process
// ends; callers get pointers into it, and lists that pick entries from both a group and a fleet
// hold plain, non-owning PassInfo pointers.
class MyUtilStages {
  public:
    // Reads the script at `path` (along the search paths), writes its header into StageInfo and
    // returns its groups. A missing or broken script gives an empty list and a header with empty
    // names; a script without a "data" array gives null and leaves the fleet table alone.
    static std::unique_ptr<StageList> getStageListInfo(std::string path);
    // One new entry per element of `array`, in order; empty when it is not an array.
    static std::unique_ptr<PassInfoList> getPassInfoByJsonArray(const rapidjson::Value& array);

    static void getFleetListInfo();
    // The fleet's entries, owned by the table; null for an unknown fleet.
    static PassInfoList* getFleetById(int fleetid);
    // A cell of barrage waves: ";" between waves, "#" between the shots of a wave, each shot
    // "barrage id,delay,attack" with the delay in fifths of a second (given back in seconds).
    static void readWaveCell(const std::string& cell, std::vector<std::vector<int>>& barrages,
                             std::vector<std::vector<float>>& delays,
                             std::vector<std::vector<float>>& attacks);

    // Fleet id -> its entries.
    static std::map<int, PassInfoList*>* fleetList;
};
