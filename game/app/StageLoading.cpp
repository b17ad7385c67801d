/*
 * Takes the player from the menus into a battle. When the loading movement ends, the start page is
 * dropped and the common sheets and armatures are requested; checkLoadFinsh goes on once these
 * loads and a short delay are both done. Stage mode then loads the armatures of its own enemies as
 * a second round, while the other modes build their battle at once. Every mode ends in addBattle,
 * which hands the battle to this screen's parent, or returns to the menus when there is none, and
 * removes the screen.
 */
#include "game/app/StageLoading.h"

#include <cstdio>
#include <set>
#include <string>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/resources/TextureCache.h"
#include "game/app/AudioUtil.h"
#include "game/app/InfoStatistics.h"
#include "game/app/UIScene.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/battle/scene/PlaneLayerDisplay.h"
#include "game/battle/scene/PlaneLayerEndless.h"
#include "game/data/GPlane.h"
#include "game/data/MyUtil.h"
#include "game/menu/FirstShowLayer.h"

namespace {

const char* const kSheets[] = {
    "images/ui/del_img.", "images/ui/war_img.",    "images/ui/warui100.",        "images/bg/bg100.",
    "images/bg/bg101.",   "images/ui/war_js_img.", "animation/enemy/enemy_img.",
};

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
};

// The start page's third plane; its carousel makes the preview again when the page is rebuilt.
constexpr int kReleasedShowcaseKey = 2;
constexpr float kIntroSettleDelay = 0.3f;
constexpr int kBattleZOrder = 1;
// Enemies of this kind are plain sprites from the enemy sheet.
constexpr int kSpriteEnemyKind = 1;
constexpr int kOwnFighterPieces = 4;

// The pattern must hold exactly one int conversion; text over 63 characters is cut.
std::string formatted(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof(text), pattern, value);
    return text;
}

// The distinct armature exports of the stage's enemies, in byte order.
std::set<std::string> enemyArmatureFiles(const StageList* groups) {
    // A set, because an enemy may appear in many groups: each file is requested once, and the
    // set's size is the number of completions to wait for.
    std::set<std::string> files;
    if (groups == nullptr) {
        return files;
    }
    for (const auto& group : *groups) {
        if (group == nullptr || group->entries == nullptr) {
            continue;
        }
        for (const auto& entry : *group->entries) {
            // Entries that are null or name an unknown plane are passed over, so one bad entry
            // does not stop the stage.
            const GPlane* plane = entry != nullptr ? MyUtil::getPlaneById(entry->pid) : nullptr;
            if (plane != nullptr && plane->dir != kSpriteEnemyKind) {
                // No dot is put before the extension, so the plane's data has to supply it.
                files.insert("animation/" + plane->folder + "/" + plane->img + plane->extension);
            }
        }
    }
    return files;
}

}  // namespace

StageLoading* StageLoading::createWithParam(int id, int param, int mode) {
    auto* screen = new StageLoading();
    if (!screen->init(id, param, mode)) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool StageLoading::init(int id, int battleParam, int battleMode) {
    stageId = id;
    param = battleParam;
    mode = battleMode;
    imagesLoaded = 0;
    armaturesLoaded = 0;
    planeArmaturesLoaded = 0;
    planeArmaturesExpected = 0;
    // Comes last, so that the stage's values and the zeroed counters are in place before the frame
    // is set up.
    return initFrame();
}

void StageLoading::fillLoadLists() {
    sheetNames.assign(std::begin(kSheets), std::end(kSheets));
    armatureFiles.assign(std::begin(kArmatures), std::end(kArmatures));
    imagesExpected = 0;
    // Taken from the list, nine entries here, so that a new export is waited for without a second
    // edit.
    armaturesExpected = static_cast<int>(armatureFiles.size());
}

void StageLoading::startLoading() {
    onLoadingMovementComplete([this] {
        // The loads are requested before the delay starts, so they can run during it.
        doNext();
        scheduleOnce(schedule_selector(StageLoading::removeMyLayer), kIntroSettleDelay);
    });
}

void StageLoading::doNext() {
    releaseShowcasePreview();
    hideTitleAndRemoveSceneChild(UIScene::kStartPageTag);
    loadSheets();
    requestArmatures();
}

void StageLoading::removeMyLayer(float) {
    introDone = 1;
    // Checked here as well, because the loads may have finished during the delay.
    checkLoadFinsh();
}

void StageLoading::checkLoadFinsh() {
    // The intro flag and the loads may come in either order; whichever is last gets through.
    // loadsFinished then turns away later calls, so the mode is started only once.
    if (introDone == 0 || !allLoaded() || loadsFinished) {
        return;
    }
    loadsFinished = true;
    // Swaps the menu sounds for the battle's; returnToMenus swaps them back if no battle can be
    // built.
    AudioUtil::releaseUIFile();
    AudioUtil::loadWarFile();
    switch (mode) {
        case kStageMode:
            startStageMode();
            break;
        case kEndlessMode:
            // The endless layer reads its own segments.
            addBattle(PlaneLayerEndless::create(param));
            InfoStatistics::gamePassBegin("stage_wujin");
            break;
        case kTryOutMode:
            // Stage 7 reads stage/p007.json here, but stage/stage07.json in stage mode. The shared
            // stage data is set before the layer is created.
            PlaneLayer::stageData =
                MyUtil::getStageListInfo(formatted("stage/p%03d.json", stageId));
            addBattle(PlaneLayerDisplay::createPlaneLayerDisplay(stageId));
            break;
        default:
            break;
    }
}

void StageLoading::startStageMode() {
    PlaneLayer::stageData = MyUtil::getStageListInfo(formatted("stage/stage%02d.json", stageId));
    const std::set<std::string> files = enemyArmatureFiles(PlaneLayer::stageData.get());
    // Must be set before the first request: a completion that found zero here would start the
    // battle before the other enemies are loaded.
    planeArmaturesExpected = static_cast<int>(files.size());
    if (files.empty()) {
        loadPlaneCallBack(1.0f);
    } else {
        // Each callback holds its own copy of this pointer, so the screen lives until the last
        // load has reported, even if it has left the scene by then.
        engine::RefPtr<StageLoading> self(this);
        engine::ArmatureDataManager* store = engine::ArmatureDataManager::getInstance();
        for (const std::string& file : files) {
            store->addArmatureFileInfoAsync(
                file, [self](float progress) { self->loadPlaneCallBack(progress); });
        }
    }
    // The number is not padded here: stage 7 is reported as stage_7, though its file is stage07.
    InfoStatistics::gamePassBegin(formatted("stage_%d", stageId).c_str());
}

void StageLoading::loadPlaneCallBack(float) {
    ++planeArmaturesLoaded;
    // An empty enemy set counts one completion against none expected.
    if (planeArmaturesLoaded < planeArmaturesExpected) {
        return;
    }
    // Without a single bullet neither side can fire, and a stage with a boss could never end.
    MyUtil::getBulletListInfo();
    if (MyUtil::bulletList->empty()) {
        // Null takes the same way back to the menus as a battle that could not be built.
        addBattle(nullptr);
        return;
    }
    addBattle(PlaneLayer::create(stageId, static_cast<float>(param)));
}

void StageLoading::addBattle(engine::Node* battle) {
    // Only the first call counts; a late completion neither adds a second battle nor returns to
    // the menus again.
    if (battleAdded) {
        return;
    }
    battleAdded = true;
    if (battle == nullptr) {
        // A damaged or missing stage script builds no battle: back to the menus the player came
        // from, never a hidden title screen with nothing over it.
        returnToMenus();
    } else if (getParent() != nullptr) {
        getParent()->addChild(battle, kBattleZOrder, PlaneLayer::kBattleTag);
    }
    // Runs on both ways out, after the battle or the menus have been put in place.
    removeMy();
}

void StageLoading::returnToMenus() {
    // Undoes the sound swap of checkLoadFinsh before the menu music starts.
    AudioUtil::releaseWarFile();
    AudioUtil::loadUIFile();
    AudioUtil::startPlayBGM("menubg.mp3");
    // A stage starts from the stage map, the endless mode from the start page's home view.
    if (mode == kStageMode) {
        UIScene::getInstance()->initStageChoose(false);
    } else {
        UIScene::getInstance()->initNormalLayer(false, 0);
    }
}

// Drops the armature data and the texture of pieces 1 to 4 of both kinds, eight pairs in all. The
// "0" is appended to the number as text: piece 2 of the fighter is fighter1_2.ExportJson with the
// texture fighter1_20.png.
void StageLoading::releaseMyPlane() {
    engine::ArmatureDataManager* store = engine::ArmatureDataManager::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (int i = 1; i <= kOwnFighterPieces; ++i) {
        for (const char* piece : {"fighter", "wingman"}) {
            const std::string base = std::string("animation/fighter/") + piece + "1_";
            store->removeArmatureFileInfo(base + std::to_string(i) + ".ExportJson");
            textures->removeTextureForKey(base + std::to_string(i) + "0.png");
        }
    }
}

void StageLoading::releaseShowcasePreview() {
    // The cast gives null both when no child has the tag and when the child is of another type.
    auto* title =
        dynamic_cast<FirstShowLayer*>(UIScene::getInstance()->getChildByTag(UIScene::kTitleTag));
    if (title == nullptr) {
        return;
    }
    // Only a preview that is there is released, and only once.
    auto preview = title->planeShowcase.find(kReleasedShowcaseKey);
    if (preview != title->planeShowcase.end() && preview->second != nullptr) {
        preview->second->release();
        // The entry stays in the map with a null value, which the test above skips on a second
        // call.
        preview->second = nullptr;
    }
}
