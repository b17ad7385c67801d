#pragma once

#include <map>

#include "game/data/DicBuy.h"
#include "game/data/DicReward.h"

// The gift screen's two tables: gift packs and the online-gift chain, each loaded by the first
// lookup that finds it empty. A lookup of an id without a record leaves a null entry behind, so a
// table is never read twice, even when its file gave nothing.
class DictionaryTable final {
  public:
    static DictionaryTable* getInstance();
    // The records are owned here.
    ~DictionaryTable();
    DictionaryTable(const DictionaryTable&) = delete;
    DictionaryTable& operator=(const DictionaryTable&) = delete;

    DicBuy* getDicBuyModelByID(int id);
    DicReward* getDicRewardModelByID(int id);

    void loadDicBuyModels();
    void loadDicRewardModels();

    std::map<int, DicBuy*> buyModels;
    std::map<int, DicReward*> rewardModels;

  private:
    DictionaryTable() = default;
};
