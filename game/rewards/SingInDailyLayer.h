#pragma once

#include <vector>

#include "engine/base/Size.h"
#include "engine/scene/Layer.h"
#include "game/app/BannerWhileOpen.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class Sprite;
}

class SingPrizeInfo;

// The daily sign-in dialog: the seven-day chain of rewards as a grid of cells, the days already
// claimed marked, and a big button that claims today's reward (doubled for a VIP player). Opened
// after today's claim it only shows the chain. It shows the banner for as long as it lives.
class SingInDailyLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    // `haveGot`: today's reward was already taken. Null when the layer cannot be initialised.
    static SingInDailyLayer* createWithHaveGot(bool haveGot);

    // The sprites as children of a new layer, in rows of `cols` cells of cellSize from the
    // layer's origin downwards, the block of `count` cells centred on the screen. Fewer than one
    // column lays out as one.
    static engine::Layer* getLayerByVectorAndSize(std::vector<engine::Sprite*>& sprites,
                                                  engine::Size cellSize, int cols, int count);

    using engine::Layer::init;
    virtual bool init(bool haveGot);

    virtual bool getGetIt() const { return getIt; }
    virtual void setGetIt(bool value) { getIt = value; }
    // The close button.
    void closeAllLayer(engine::Node* node) override;
    // The claim of today's reward; a dialog of a day already claimed only closes.
    void clickBigBtn() override;
    // The VIP offer (the dialog shows no button for it): a VIP player's gift screen, else the
    // VIP pack's offer, on the title screen in place of this dialog.
    void clickVipBtn();

  private:
    SingInDailyLayer() = default;

    engine::Sprite* dayCell(const SingPrizeInfo& prize, int index, int currentDay);

    bool getIt = false;
    BannerWhileOpen bannerWhileOpen;
};
