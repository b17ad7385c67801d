#pragma once

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/services/SettingsStore.h"
#include "engine/testing/Host.h"
#include "game/app/AudioUtil.h"
#include "game/app/StageLoading3.h"
#include "game/app/UIScene.h"
#include "game/hangar/PlaneEvolutionLayer.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/hangar/SuperSkillLayer.h"
#include "game/menu/FirstShowLayer.h"
#include "game/rewards/GiftLayer.h"
#include "game/rewards/LotteryDrawLayer.h"
#include "game/rewards/ShowLotteryLayer.h"
#include "support/StageBattles.h"

// The menus' screens of the shipped pack opened one at a time over the title screen and left
// idle, for the benchmark and the release test that count the heap.
namespace idle_screens {

// A screen is measured once it has been open this long, for this long.
constexpr int kSettleFrames = 60;
constexpr int kMeasuredFrames = 600;
// A one-draw spin of the lottery wheel lasts about 400 frames before its prize pops up: these
// come after its first second and before the pop-up.
constexpr int kSpinFrames = 240;
// The start-up loading screen's depth on the one scene, and the frames it may take.
constexpr int kLoadingZ = 500;
constexpr int kLoadingFrames = 1200;
// Side windows go over the title screen at this depth, as its own buttons put them.
constexpr int kWindowZ = 500;
// The set of pieces the evolution screen shows: the fresh save's plane 100.
constexpr int kFirstPiece = 100;
constexpr int kPieceStep = 100;

// One screen: how it is opened (the node it adds, null when it could not be made), what the
// figures call it, whether a preview on it fires shots, whether it stays open when its measure is
// over (the title screen, under every window), and how many frames are measured.
struct Screen {
    const char* name;
    const char* what;
    engine::Node* (*open)();
    bool fires = false;
    bool stays = false;
    int measured = kMeasuredFrames;
    // What must still be under way when the measure starts and ends; null when nothing must.
    bool (*underWay)(engine::Node* opened) = nullptr;
};

// The session: the one scene running the title screen on the shipped content, the new-player
// guides done so that no pointer covers a screen. Made on first use, for the process.
class Menus {
  public:
    static Menus& get() {
        static Menus menus;
        return menus;
    }

    // Opens the screen and gives it a frame to come in.
    engine::Node* open(const Screen& screen) {
        engine::Node* opened = screen.open();
        if (opened != nullptr) {
            opened->retain();
            host.step(1);
        }
        return opened;
    }

    // The first second of the open screen.
    void settle() { host.step(kSettleFrames); }

    void frame() { host.step(1); }

    bool stillOpen(const Screen&, engine::Node* opened) const {
        return opened->getParent() != nullptr && opened->isRunning();
    }

    // Closes the screen and lets the frame that cleans it up run.
    void close(const Screen& screen, engine::Node* opened) {
        if (!screen.stays && opened->getParent() != nullptr) {
            opened->removeFromParent();
        }
        opened->release();
        host.step(1);
    }

    static FirstShowLayer* title() {
        return dynamic_cast<FirstShowLayer*>(
            UIScene::getInstance()->getChildByTag(UIScene::kTitleTag));
    }

    engine::testing::Host host;

  private:
    Menus() {
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        for (const char* guide :
             {"isXinShou1", "isXinShou2", "isXinShou3", "isXinShou4", "isXinShou5"}) {
            settings->setBoolForKey(guide, false);
        }
        AudioUtil::setEffectState(true);
        // As the logo's touch starts the game: the start-up loading screen loads what the menus
        // and battles need, then opens the title screen.
        UIScene* ui = UIScene::getInstance();
        ui->addChild(StageLoading3::createWithParam(), kLoadingZ, UIScene::kLoadingTag);
        engine::Director::getInstance()->runWithScene(ui);
        host.stepUntil(
            [ui] {
                return title() != nullptr && ui->getChildByTag(UIScene::kLoadingTag) == nullptr;
            },
            kLoadingFrames);
        host.step(kSettleFrames);
    }

    stage_battles::Session session;
};

// A side window over the title screen, as the title screen's buttons add it.
inline engine::Node* overTitle(engine::Node* window, const char* name) {
    FirstShowLayer* title = Menus::title();
    if (window == nullptr || title == nullptr) {
        return nullptr;
    }
    title->addChild(window, kWindowZ, name);
    return window;
}

// The lottery page over the title screen, as its button adds it.
inline engine::Node* lotteryPage() {
    auto* page = new ShowLotteryLayer();
    engine::Node* opened = page->init() ? overTitle(page, "cj") : nullptr;
    page->release();
    return opened;
}

inline LotteryDrawLayer* wheelOf(engine::Node* page) {
    return page == nullptr
               ? nullptr
               : dynamic_cast<LotteryDrawLayer*>(page->getChildByName("choujianglayer"));
}

// The wheel turns until its prize pops up.
inline bool wheelSpins(engine::Node* page) {
    const LotteryDrawLayer* wheel = wheelOf(page);
    return wheel != nullptr && !wheel->isReady;
}

// The lottery page with its one-draw button tapped, as a player taps it: the wheel spins.
inline engine::Node* spinningLottery() {
    engine::Node* page = lotteryPage();
    LotteryDrawLayer* wheel = wheelOf(page);
    if (wheel == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : wheel->boardNode->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            engine::Node* button = menu->getChildByTag(LotteryDrawLayer::kOneDrawTag);
            if (button != nullptr) {
                Menus::get().host.tap(menu->convertToWorldSpace(button->getPosition()));
                return page;
            }
        }
    }
    return nullptr;
}

// The start page, in the mode the title screen's start item or the stage road opens it.
inline engine::Node* startPage(bool stageMap) {
    UIScene* ui = UIScene::getInstance();
    if (stageMap) {
        ui->initStageChoose(false);
    } else {
        ui->initNormalLayer(false, 0);
    }
    return ui->getChildByTag(UIScene::kStartPageTag);
}

// The screens, in the order they are measured: the windows over the title screen first, as the
// start page in its stage-map mode takes the title screen away.
inline const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"title", "the title screen", [] { return static_cast<engine::Node*>(Menus::title()); },
         false, true},
        {"gift", "the gift screen, its online gift counting down",
         [] { return overTitle(GiftLayer::create(), GiftLayer::kName); }},
        {"lottery", "the lottery page, idle", lotteryPage},
        {"lottery_spin", "the lottery page, its wheel spinning", spinningLottery, false, false,
         kSpinFrames, wheelSpins},
        {"upgrade", "the upgrade screen",
         [] { return overTitle(PlaneUpgradeLayer::createScene(), "zjsj"); }},
        {"evolution", "the evolution screen",
         [] {
             return overTitle(PlaneEvolutionLayer::createScene(
                                  {kFirstPiece, kFirstPiece + kPieceStep,
                                   kFirstPiece + 2 * kPieceStep, kFirstPiece + 3 * kPieceStep}),
                              PlaneEvolutionLayer::kScreenName);
         }},
        {"super_skill", "the super-skill page",
         [] { return overTitle(SuperSkillLayer::createLayer(), SuperSkillLayer::kPageName); }},
        {"start_page", "the start page, its plane preview firing", [] { return startPage(false); }},
        {"stage_map", "the chapter chooser and its stage map", [] { return startPage(true); }},
    };
    return all;
}

}  // namespace idle_screens
