#pragma once

#include "engine/scene/Layer.h"

class IconSprite;

// The lottery wheel of the lottery page, where it is the child "choujianglayer". It also holds
// the reward icon that every reward display of the game shares.
class LotteryDrawLayer : public engine::Layer {
  public:
    // One reward as an icon: its picture in the reward frame with the count "x<num>" at the lower
    // right; type 1 an item (id 1000 gold), type 2 a skill; null for any other type.
    static IconSprite* getSpriteByTypeAndPidAndNum(int type, int pid, int num);

    // After a draw's reward pop-up closes: the board is not ready until it is refreshed half a
    // second later.
    void lotteryReFreshOnce();
    void lotteryReFresh(float dt);

    // False while a board refresh runs.
    bool isReady = true;
};
