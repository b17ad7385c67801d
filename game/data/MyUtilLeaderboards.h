#pragma once

#include <string>
#include <vector>

#include "game/data/PlayerInfo.h"

// Leaderboards and player names: static members of MyUtil.
class MyUtilLeaderboards {
  public:
    // The rank list: "tb_rank.json" when saved, else the table "dic_rank.json".
    static std::vector<PlayerInfo>* getRankListInfo();
    // The top list: "tb_rank_top.json" when saved, else the first rows of the rank list.
    static std::vector<PlayerInfo>* getRankTopListInfo();
    // Replaces both lists from a leaderboard reply and saves them. A reply that is not whole
    // changes nothing.
    static void updateRankList(std::string reply);

    // A surname and a given name drawn at random, joined directly.
    static std::string getRandomName();
    // Words that a nickname may not be.
    static std::vector<std::string>* getPBNames();

    static std::vector<PlayerInfo>* rankList;
    static std::vector<PlayerInfo>* rankTopList;
    static std::vector<std::string>* xing;
    static std::vector<std::string>* ming;
    static std::vector<std::string>* pbNames;
};
