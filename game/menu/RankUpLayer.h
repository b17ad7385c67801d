#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
}

// The start page's pop-up after an endless run that raised the player on the leaderboard: the
// player's row and the row below it swap places while the ranks change, then a touch closes it.
class RankUpLayer : public engine::Layer {
  public:
    bool init() override;

    // Rank 1 to 3 as its medal, 0 as a zero, higher ranks as digits.
    static engine::Node* getRankByNum(int n);
    // The digits of n, most significant first, from x 0.
    static engine::Node* getScoreByNum(int n);

    bool closable = false;
    engine::Node* ownRankNode = nullptr;
    engine::Node* otherRankNode = nullptr;
    engine::Node* ownRow = nullptr;
    engine::Node* otherRow = nullptr;

  private:
    // Half-way through the swap: the new ranks, a burst, a sound and a shake.
    void swapRanks(int rank);
    void placeRanks(int ownRank, int otherRank);
};
