#pragma once

#include <map>
#include <vector>

#include "game/data/OwnedFighter.h"

// Owned fighters: static members of MyUtil. The list owns its records until the process ends; the
// save file "tb_fighter0.json" is its copy, rewritten whole by saveEqList.
class MyUtilOwnedFighters {
  public:
    // Loads the list on the first call (writing the default file on a first run). A save file
    // that is damaged is kept aside as ".bad" and the list starts from the default rows; one whose
    // rows lack a level or a star rank (or hold one that is not a number) is kept aside too, and
    // those values read as a new part's.
    static std::map<int, OwnedFighter*>* getEquipmentsList(bool ignored);
    static void writeDefaultFighterFile();
    // Null for a fid the player does not own.
    static OwnedFighter* getEquipmentById(int fid);
    static bool isExitFighterById(int fid);
    static bool isExitFighterByElementId(int element);
    // Dictionary fids of that element that the player does not own, ascending.
    static std::vector<int> getFighterVectorByElementId(int element);
    // Adds a part the dictionary defines and the player lacks, then saves.
    static void saveEqById(int fid);
    // Brings every part to the best level of its kind, saves the list, then switches on the
    // skills that the owned variants earn and saves the skills; false when the list was not saved.
    static bool saveEqList();
    // Whether saveEqList can save now: an upgrade asks before it pays.
    static bool canSaveEqList();
    static void updateUpLevelToTopByFid(int fid);
    // The equipped fid of kinds 1 to 4, -1 where none is equipped.
    static std::vector<int> getMyPlaneInfo();

    // fid -> owned part.
    static std::map<int, OwnedFighter*>* EquipmentsList;
};
