/*
 * Builds the lottery page and guards its wheel. init stacks the frame, the wheel and the top bar;
 * later calls look the wheel up by name and act on it while it is ready, so a spin or a board
 * refresh holds off both closing and a ten-draw.
 */
#include "game/rewards/ShowLotteryLayer.h"

#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/LargeWindowFrame.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/menu/GoldFigure.h"
#include "game/menu/TopBar.h"
#include "game/rewards/LotteryDrawLayer.h"

namespace {

constexpr int kFrameZ = 100;
constexpr int kWheelZ = 200;
constexpr int kEffectZ = 400;
constexpr float kFrameTiles = 15;
const char* const kWheelName = "choujianglayer";

}  // namespace

bool ShowLotteryLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    if (PlaneUpgradeBGLayer* frame =
            PlaneUpgradeBGLayer::create(kFrameTiles, {{"bg", "mui100_4.png"},
                                                      {"top", "mui100_2.png"},
                                                      {"bottom", "mui100_3_4.png"},
                                                      {"closeNormalImage", "close1_1.png"},
                                                      {"closeSelectImage", "close1_2.png"},
                                                      {"topEFF", "gdui2_1"},
                                                      {"bottomEFF", "gdui6_2"},
                                                      {"title", "mui100_1.png"},
                                                      {"titleTXT", "mui100_txt7.png"}})) {
        frame->delegate = this;
        addChild(frame, kFrameZ, "choujiang");
    }
    auto* wheel = new LotteryDrawLayer();
    // The page holds its own reference once the wheel is added, so the release below drops just
    // the one from new; a wheel that failed to build is freed there.
    if (wheel->init()) {
        addChild(wheel, kWheelZ, kWheelName);
    }
    wheel->release();

    LargeWindowFrame::addBackdrop(this);
    addUI();
    addGlobalMenu();
    return true;
}

void ShowLotteryLayer::addUI() {
    LargeWindowFrame::addHeaderEffect(this, kEffectZ);
}

void ShowLotteryLayer::addGlobalMenu() {
    goldNode = TopBar::build(this, false);
    TopBar::addTopUp(this);
}

void ShowLotteryLayer::updateGoldSprite() {
    GoldFigure::redraw(goldNode);
}

void ShowLotteryLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    auto* wheel = dynamic_cast<LotteryDrawLayer*>(getChildByName(kWheelName));
    // The close sound plays even when the page stays. Closing mid-spin would take the wheel away
    // before its last tick hands over the prize.
    if (wheel != nullptr && wheel->isReady) {
        removeFromParent();
    }
}

void ShowLotteryLayer::setShowCharing(bool forgetDialog) {
    auto* wheel = dynamic_cast<LotteryDrawLayer*>(getChildByName(kWheelName));
    // lotteryDrawTen checks for a settling order but not isReady, so that check is made here, as
    // in the wheel's button handler. The forgetDialog value stays on the wheel for later draws as
    // well.
    if (wheel != nullptr && wheel->isReady) {
        wheel->forgetDialog = forgetDialog;
        wheel->lotteryDrawTen();
    }
}
