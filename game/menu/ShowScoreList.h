#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/data/PlayerInfo.h"

namespace engine {
class Node;
}

// The leaderboard dialog: the first ten rows of the cached leaderboard in their stored order,
// each with its rank mark, VIP mark, nickname and score, the player's own row highlighted and
// under the player's own nickname. It saves nothing.
class ShowScoreList : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr std::size_t kMaxRows = 10;

    bool init() override;
    void closeAllLayer(engine::Node* node) override;

    // A fresh copy of the cached leaderboard.
    void initData();
    // The tabs and the column header strip.
    void addTopUI();
    // One row for each of the first ten of `rankRows`.
    void addItem();
    // The score's digits, most significant first, from x 0; a single zero below 1.
    static engine::Node* getScoreByNum(int score);
    // Ranks 1 to 3 as medals, higher ranks as digits (set 4 from four digits on), none below 1.
    static engine::Node* getRankByNum(int rank);

    std::vector<PlayerInfo> rankRows;
};
