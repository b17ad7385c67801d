#pragma once

#include <string>

struct BackgroudModel;

// Header of the stage being played: written by the stage-script reader, read by the battle.
class StageInfo {
  public:
    // Created on first use; lives until the process ends or a reset.
    static StageInfo* getInstance();

    // Shared record of the background table; never owned here.
    BackgroudModel* bgModel = nullptr;
    std::string music;
    std::string bossMusic;
    // The background pictures follow the fighter sideways (x = -1/8 of the fighter's x).
    bool bgMove = false;

  private:
    StageInfo() = default;
};
