#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"

class ShowLotteryLayer;

// The evolution screen's frame layer: the dialog frame, whose big button opens the lottery page
// on the screen, and the body "show" with the plane and its four evolution rows.
class PlaneEvolutionLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // The screen's name on the start page, and its lottery page's name on the screen.
    static constexpr const char* kScreenName = "zjjh";
    static constexpr const char* kLotteryPageName = "lo";

    // The screen for the pieces host, wingman, side weapon and armour, autoreleased; the caller
    // adds it.
    static PlaneEvolutionLayer* createScene(std::vector<int> fids);
    // The lottery page open on the evolution screen of the start page; null when there is none.
    static ShowLotteryLayer* lotteryPageOn(engine::Node* startPage);

    void closeAllLayer(engine::Node* node) override;
    void clickBigBtn() override;
    // Has the body re-read every row's souls.
    void upCell();
    void addXinshou1();

  protected:
    PlaneEvolutionLayer() = default;
};
