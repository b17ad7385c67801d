#include "RewardsRoad.h"

#include <string>

#include "EvolutionRoadStep.h"
#include "GiftRoadStep.h"
#include "LotteryRoadStep.h"
#include "MenuRoad.h"

bool RewardsRoad::play() {
    return playLottery() && GiftRoadStep::claimOnlineGift(steps);
}

bool RewardsRoad::playLottery() {
    const std::string levels = EvolutionRoadStep::whyNotAtLevelTen();
    if (!levels.empty()) {
        steps.note("no lottery page: only the evolution screen opens it, and " + levels);
        return true;
    }
    MenuRoad menus(steps);
    return menus.toStartPage() &&
           EvolutionRoadStep::throughNextStage(
               steps, "lottery page", [this](int gkid) { return lotteryThroughEvolution(gkid); }) &&
           menus.homeToTitleScreen();
}

bool RewardsRoad::lotteryThroughEvolution(int gkid) {
    return EvolutionRoadStep::open(steps, gkid) &&
           EvolutionRoadStep::visitLotteryPage(steps,
                                               [](LotteryRoadStep& lottery) {
                                                   return lottery.takeTopUp() &&
                                                          lottery.drawOnce() && lottery.drawTen();
                                               }) &&
           EvolutionRoadStep::close(steps);
}
