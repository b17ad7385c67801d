#pragma once

#include <vector>

#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "game/data/PrizeInfo.h"

class IconSprite;

namespace engine {
class RefCounted;
class Sprite;
}  // namespace engine

// The lottery wheel, the child "choujianglayer" of the lottery page: a board of twelve prizes
// drawn from the prize table and kept in "tb_current_prize.json", shown as a ring of slots with a
// pulsing highlight. A single draw spins the highlight onto the drawn slot and pays it out; a
// ten-draw pays out the top prize and nine more draws at once. After either, once the reward
// pop-up closes, a new board is drawn. It also holds the reward icon that every reward display
// of the game shares.
class LotteryDrawLayer : public engine::Layer {
  public:
    static constexpr int kOneDrawTag = 9;
    static constexpr int kTenDrawsTag = 11;
    static constexpr int kSlots = 12;

    // One reward as an icon: its picture in the reward frame with the count "x<num>" at the lower
    // right; type 1 an item (id 1000 gold), type 2 a skill; null for any other type.
    static IconSprite* getSpriteByTypeAndPidAndNum(int type, int pid, int num);
    // The wheel of the lottery page "cj" on the title screen, else on the start page, else of the
    // evolution screen's lottery page; null when none is open.
    static LotteryDrawLayer* openBoard();
    // The grade (1 to 5) of a grade-draw value from 0 to 100.
    static int gradeOfValue(int value);

    LotteryDrawLayer() = default;

    // Seeds the game's random picks from the clock, restores the saved board or draws a new one,
    // and builds the wheel.
    bool init() override;

    // The saved board. A file that is not a whole board (twelve prizes holding every grade, none
    // of a count below 0) is kept aside as ".bad" and leaves the board empty.
    void read();
    void save();
    // A new board, saved: three prizes of each of grades 1 to 3, two of grade 4, one of grade 5,
    // each at most once, in random slot order.
    void initPrize();
    // Draws a grade and sets targetSlot to one of that grade's slots (to any slot when the grade
    // has none; 0 on an empty board).
    void createNeedPrize();
    // The top prize and nine grade draws, ordered as pack 14; nothing while an order settles.
    void lotteryDrawTen();
    // Orders pack 13, whose grant spins the wheel; nothing while an order settles.
    void lotteryDrawOnce();
    // Board queries; null when no prize fits.
    PrizeInfo* getVEMOPrize();
    PrizeInfo* getMaxXHPrize();
    PrizeInfo* getMaxJBPrize();
    PrizeInfo* getMaxSKPrize();

    void initUI();
    void addSp();
    // Both draw buttons.
    void callBack(engine::RefCounted* sender);
    // The spin of a single draw, onto a slot of a drawn grade.
    void lotteryPrize();
    void lotteryDrawAni(float dt);
    // After a draw's reward pop-up closes: the board is not ready until a new one is on screen
    // half a second later.
    void lotteryReFreshOnce();
    void lotteryReFresh(float dt);
    // The slots' icons again from the board.
    void refreshSp();
    // A new board on the slots.
    void refreshPrize();
    engine::Sprite* getDiamondByNum(int n);

    // Ticks done by the running spin, 0 when idle, and the ticks it takes.
    int tickCount = 0;
    int stepCount = 0;
    // 1-based slots: the last drawn one and the one under the highlight.
    int targetSlot = 0;
    int currentSlot = 1;
    // Slot k shows prizes[k - 1].
    engine::RefVector<PrizeInfo> prizes;
    // Holds the buttons, the slots and the highlight; a child of the layer.
    engine::Sprite* boardNode = nullptr;
    bool forgetDialog = true;
    // False while a spin or a board refresh runs.
    bool isReady = true;
    engine::RefVector<engine::Sprite> slotSprites;
    engine::Sprite* lightSprite = nullptr;
    // A result on its way to the reward pop-up: pids, counts and types in parallel.
    std::vector<int> prizePids;
    std::vector<int> prizeNums;
    std::vector<int> prizeTypes;

  private:
    // Twelve prizes holding every grade.
    bool boardIsWhole() const;
    void addDrawButtons();
    void showPrize(engine::Sprite* slot);
    void addResult(const PrizeInfo& prize);
};
