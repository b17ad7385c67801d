/*
 * Loads the shared sheets and armatures before the title screen appears. startLoading loads the
 * sheets and requests the armatures directly, without waiting for the intro movement as
 * StageLoading2 does. checkLoadFinsh holds back until allLoaded is true, then adds the title
 * screen to the scene and removes this one.
 */
#include "game/app/StageLoading3.h"

#include <string>

#include "game/app/UIScene.h"

namespace {

const char* const kSheets[] = {
    "images/ui/firstshow.",
    "images/ui/del_img.",
    "images/ui/war_img.",
    "images/ui/warui100.",
    "images/bg/bg100.",
    "images/bg/bg101.",
    "images/ui/war_js_img.",
    "animation/enemy/enemy_img.",
    "images/ui/main_ui100.",
    "images/ui/gk_ui100.",
    "images/ui/main_ui101.",
    "images/ui/gd_ui100.",
    "animation/barrage_tx/pb_class_img.",
    "images/ui/num1.",
    "images/ui/newshouye.",
    "images/ui/zjshengji.",
};

// One file is asked for twice; the store still reports one completion per request.
const char* const kArmatures[] = {
    "animation/barrage_tx/bomb_tx_a.ExportJson",
    "animation/barrage_tx/missile_a.ExportJson",
    "animation/barrage_tx/pb_class_b.ExportJson",
    "animation/ui/warning_boss.ExportJson",
    "animation/ui/prop_1.ExportJson",
    "animation/ui/wareff/war_eff_a.ExportJson",
    "animation/ui/wareff/war_eff_b.ExportJson",
    "animation/skill/skill_a.ExportJson",
    "animation/ui/wareff/war_eff_c.ExportJson",
    "animation/ui/main_ui_tx.ExportJson",
    "animation/ui/gkeff/gk_ui100_eff.ExportJson",
    "animation/ui/battle_map_ui.ExportJson",
    "animation/ui/uieff/gd_charge_ui.ExportJson",
    "animation/barrage_tx/pb_class_a.ExportJson",
    "animation/barrage_tx/barrage_tx_a.ExportJson",
    "animation/ui/uieff/gd_ui_eff_a.ExportJson",
    "animation/ui/uieff/guide.ExportJson",
    "animation/ui/wareff/war_eff_c.ExportJson",
};

// Pieces are numbered from 1, so 4 gives fighter1_1 to fighter1_4 and wingman1_1 to wingman1_4, 8
// files together.
constexpr int kFighterPieces = 4;

}  // namespace

StageLoading3* StageLoading3::createWithParam() {
    // The new object holds one reference. On failure release drops it; on success autorelease
    // leaves it to the pool, so the caller must add or retain the screen before the pool is
    // emptied.
    auto* screen = new StageLoading3();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool StageLoading3::init() {
    return initFrame();
}

void StageLoading3::fillLoadLists() {
    sheetNames.assign(std::begin(kSheets), std::end(kSheets));
    armatureFiles.assign(std::begin(kArmatures), std::end(kArmatures));
    for (const char* kind : {"fighter", "wingman"}) {
        for (int piece = 1; piece <= kFighterPieces; ++piece) {
            armatureFiles.push_back(std::string("animation/fighter/") + kind + "1_" +
                                    std::to_string(piece) + ".ExportJson");
        }
    }
    imagesExpected = 0;
    // Counted from the finished list, duplicates included: 18 listed entries and 8 pieces give 26.
    // Counting distinct files would give 25 and could let the screen close with one request still
    // open.
    armaturesExpected = static_cast<int>(armatureFiles.size());
}

void StageLoading3::startLoading() {
    loadResource();
}

void StageLoading3::loadResource() {
    loadSheets();
    requestArmatures();
}

void StageLoading3::checkLoadFinsh() {
    if (!allLoaded()) {
        return;
    }
    // The title screen is added before this screen goes, so the scene is not left without either
    // of them.
    UIScene::getInstance()->initLayer(false);
    removeMy();
}
