#pragma once

#include <vector>

#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "game/app/BannerWhileOpen.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/data/PlayerInfo.h"

namespace engine {
class Label;
class RefCounted;
class Sprite;
}  // namespace engine

struct EndlessBuff;

// The endless entry dialog of the start page: the held pre-run buff, a row that buys a random
// buff for gold, a row of start items with their pack, and the big button that starts a run.
class ShowEndlessSkyLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    enum ButtonTag : int {
        kTopTipTag = 100,
        kBuffButtonTag = 101,
        kItemsButtonTag = 102,
        kItemsButtonTag2 = 103,
    };
    static constexpr int kGuideTag = 9014;
    static constexpr int kBuffPrice = 500;

    // Shows the banner ad while the dialog exists.
    ShowEndlessSkyLayer() = default;
    bool init() override;
    // Starts the run with the held buff.
    void clickBigBtn() override;
    void closeAllLayer(engine::Node* node) override;

    // Rebuilds both item rows; the pack code calls it after the endless items are granted.
    void refreshButtomItem();
    void menuCallBack(engine::RefCounted* sender);
    void initData();
    void addUI();
    // Shows the buff held in the settings.
    void setBuff();
    // Draws a random buff the player may hold and keeps it; false, drawing nothing, when the
    // table has no such buff.
    bool refreshBuff();
    void refreshTopItem();
    // The digits of n, least significant at x 0, ending there.
    static engine::Node* getSpriteByNum(int n);
    // The digits of n, most significant first, from x 0.
    static engine::Node* getScoreByNum(int n);
    // The gold icon and the price.
    static engine::Node* getGlodAndNum();
    void addXinshou1();

    // Whether the player may draw this buff: no trial of an owned fighter, VIP buffs for VIPs.
    static bool mayDraw(const EndlessBuff& buff);
    static bool anyDrawable();

    engine::RefVector<engine::Node> topRows;
    engine::RefVector<engine::Sprite> itemRows;
    std::vector<PlayerInfo> topRecords;
    engine::Sprite* buffIcon = nullptr;
    engine::Label* buffLabel = nullptr;
    int buffId = 0;

  private:
    // The 500-gold row: spends and draws, or offers gold.
    void buyBuff();
    void showBuff(const EndlessBuff& buff);

    BannerWhileOpen bannerWhileOpen;
};
