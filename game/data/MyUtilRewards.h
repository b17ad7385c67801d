#pragma once

#include <map>
#include <vector>

#include "game/data/EndlessBuff.h"
#include "game/data/EveryDayModel.h"
#include "game/data/PrizeInfo.h"
#include "game/data/SingPrizeInfo.h"

// Reward tables: static members of MyUtil.
class MyUtilRewards {
  public:
    // Prize-wheel grade (1 to 5, all five always present) to its prizes, from "dic_zp.json".
    static std::map<int, std::vector<PrizeInfo*>*>* getPrizeInfo();
    // The sign-in calendar of "dic_day.json", in file order.
    static std::vector<SingPrizeInfo*>* getSingInDailyInfo();
    // The endless mode's pre-run buffs of "dic_endless_Buff.json", in file order.
    static std::vector<EndlessBuff*>* getEndlessBuffList();
    // Buff id k is the k-th record of that list; null for an id outside it (a stale saved id).
    static const EndlessBuff* getEndlessBuffById(int id);

    // Gift lists, read afresh on every call. The argument is not used.
    static std::vector<EveryDayModel> getChuangguanGift(int stage);
    static std::vector<EveryDayModel> getEveryDayGift();

    static std::map<int, std::vector<PrizeInfo*>*>* prizeInfos;
    static std::vector<SingPrizeInfo*>* singInDailyInfo;
    static std::vector<EndlessBuff*>* endlessBuffList;
};
