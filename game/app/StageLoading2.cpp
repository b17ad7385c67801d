/*
 * Reloads the menu resources after a battle and then opens the menu view chosen by the target. The
 * end of the intro movement triggers the battle's removal and the loads. A 0.3 s timer and the
 * finished loads are both conditions in checkLoadFinsh, so the page opens once the later of the
 * two is met. The screen removes itself last.
 */
#include "game/app/StageLoading2.h"

#include <string>

#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/UIScene.h"

namespace {

const char* const kSheets[] = {
    "images/ui/main_ui100.",
    "images/ui/gk_ui100.",
    "images/ui/main_ui101.",
};

const char* const kArmatures[] = {
    "animation/ui/main_ui_tx.ExportJson",
    "animation/ui/gkeff/gk_ui100_eff.ExportJson",
    "animation/ui/battle_map_ui.ExportJson",
    "animation/ui/uieff/gd_charge_ui.ExportJson",
};

constexpr int kOwnFighterPieces = 4;
constexpr float kIntroSettleDelay = 0.3f;

// The carousel page of a plane id; planes without a page of their own show the first.
int carouselPageOf(int planeId) {
    // 101 gives page 4, 102 gives 2 and 103 gives 3; another id, including the 0 of an unset
    // setting, gives 0.
    switch (planeId) {
        case 101:
            return 4;
        case 102:
            return 2;
        case 103:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

StageLoading2* StageLoading2::createWithParam(int target, bool flag) {
    auto* screen = new StageLoading2();
    if (!screen->init(target, flag)) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool StageLoading2::init(int returnTarget, bool pageFlag) {
    // Both values are stored before initFrame, so whatever the frame starts already finds them.
    target = returnTarget;
    flag = pageFlag;
    return initFrame();
}

void StageLoading2::fillLoadLists() {
    sheetNames.assign(std::begin(kSheets), std::end(kSheets));
    armatureFiles.assign(std::begin(kArmatures), std::end(kArmatures));
    for (int i = 1; i <= kOwnFighterPieces; ++i) {
        armatureFiles.push_back("animation/fighter/fighter1_" + std::to_string(i) + ".ExportJson");
        armatureFiles.push_back("animation/fighter/wingman1_" + std::to_string(i) + ".ExportJson");
    }
    // No image completions are waited for. The armatures are 4 fixed files plus 4 fighter and
    // wingman pairs, so 12 completions are expected.
    imagesExpected = 0;
    armaturesExpected = static_cast<int>(armatureFiles.size());
}

void StageLoading2::startLoading() {
    onLoadingMovementComplete([this] {
        doNext();
        scheduleOnce(schedule_selector(StageLoading2::removeMyLayer), kIntroSettleDelay);
    });
}

void StageLoading2::doNext() {
    hideTitleAndRemoveSceneChild(UIScene::kBattleTag);
    loadSheets();
    requestArmatures();
}

void StageLoading2::removeMyLayer(float) {
    introDone = true;
    checkLoadFinsh();
}

void StageLoading2::checkLoadFinsh() {
    // Loads that finish within the 0.3 s stop here on introDone, and removeMyLayer's own call then
    // opens the page. pageOpened is set before the page is built, so a repeated or nested call
    // returns.
    if (!introDone || !allLoaded() || pageOpened) {
        return;
    }
    pageOpened = true;
    AudioUtil::releaseWarFile();
    AudioUtil::loadUIFile();
    AudioUtil::startPlayBGM("menubg.mp3");
    openTargetPage();
    removeMy();
}

void StageLoading2::openTargetPage() {
    UIScene* scene = UIScene::getInstance();
    switch (target) {
        case kStartPageTarget:
            scene->initNormalLayer(flag, 0);
            break;
        case kEndlessReturnTarget:
            // The page setting is written first, so a start page built by the next call can
            // already read it.
            rememberEndlessPlanePage();
            scene->initNormalLayer(flag, 1);
            break;
        case kStageMapTarget:
            scene->initStageChoose(flag);
            break;
        // An unknown target opens nothing, yet checkLoadFinsh still closes the screen.
        default:
            break;
    }
}

void StageLoading2::rememberEndlessPlanePage() {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    if (settings->getBoolForKey("buyPlaneState", false)) {
        // Not flushed here; the next flush of the store writes it.
        settings->setIntegerForKey("page",
                                   carouselPageOf(settings->getIntegerForKey("buyPlaneId", 0)));
    }
}
