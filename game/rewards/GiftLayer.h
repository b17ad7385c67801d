#pragma once

#include <memory>

#include "engine/scene/Layer.h"
#include "game/app/BannerWhileOpen.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/rewards/GiftDataModel.h"

class GiftCell;

namespace engine {
class Sprite;
}

// The gift screen: the timed online gift, the current new-player pack and the VIP daily pack as
// cells one under another, with the top bar. A claim or purchase shows the next offer of its kind
// in the same cell, or takes the cell away and slides the ones below up.
class GiftLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // The name of the screen on the title screen, and the names of its cells.
    static constexpr const char* kName = "gift";
    static constexpr const char* kOnlineCellName = "zx";
    static constexpr const char* kVipCellName = "vip";
    static constexpr const char* kNewPlayerCellName = "xs";

    static GiftLayer* create();
    bool init() override;

    // Redraws the top bar's gold figure.
    void updateGoldSprite();
    void closeAllLayer(engine::Node* node) override;
    // The VIP daily pack was claimed: its cell leaves for the rest of the day.
    void clickBigBtn() override;
    // The online gift was claimed: the next one of the chain, or its cell leaves.
    void clickLeftBtn() override;
    // A new-player pack was bought: the next level's, or its cell leaves.
    void clickRightBtn() override;

    // The offers; null for one that is not shown. The screen owns them.
    GiftDataModel* onlineModel = nullptr;
    GiftDataModel* newPlayerModel = nullptr;
    GiftDataModel* vipModel = nullptr;
    engine::Sprite* goldNode = nullptr;

  private:
    // Decides the offers.
    GiftLayer();

    void addCells();
    void addUI();
    void addGlobalMenu();
    GiftCell* cellNamed(const char* name) const;

    std::unique_ptr<GiftDataModel> online;
    std::unique_ptr<GiftDataModel> newPlayer;
    std::unique_ptr<GiftDataModel> vip;
    BannerWhileOpen bannerWhileOpen;
};
