/*
 * Hosts menus and battles as tagged children of one lazily created scene and keeps their shared
 * displays current. getInstance ties the gold hooks to the scene, so a change of gold reaches the
 * open screens through updateGoldDisplay, and counted spending reaches the title screen through
 * checkAchievement. A one-second tick counts the online gift down in the saved user info and puts
 * a badge on the gift button at zero. The start page is looked up by tag before one is created, so
 * an existing page is shown again instead of being added twice.
 */
#include "game/app/UIScene.h"

#include <climits>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/battle/runtime/Global.h"
#include "game/data/GoldHooks.h"
#include "game/data/MyUtil.h"
#include "game/hangar/PlaneEvolutionLayer.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/menu/AchievementLayer.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShopLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/GiftLayer.h"
#include "game/rewards/ShowLotteryLayer.h"

UIScene* UIScene::m_instance = nullptr;

namespace {

// The tick runs every second, first shortly after it is started, and in practice never runs out.
constexpr float kTickInterval = 1.0f;
// With 5 left, the ticks at about 0.01, 1.01, 2.01, 3.01 and 4.01 s save 4, 3, 2, 1 and 0, and the
// one at 5.01 s finds the zero and adds the badge.
constexpr float kTickDelay = 0.01f;
constexpr unsigned int kTickRepeat = UINT_MAX;

int currentGiftIndex() {
    return static_cast<int>(MyUtil::getUserInfoByType(USER_ONLINE_INDEX, 0));
}

// The countdown is stored per gift index, so the current index is read first to pick the right
// value.
int currentCountdown() {
    return static_cast<int>(MyUtil::getUserInfoByType(USER_ONLINE_GIFT, currentGiftIndex()));
}

void loadSheet(const char* plist) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

void loadArmature(const std::string& exportFile) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(exportFile);
}

}  // namespace

UIScene* UIScene::getInstance() {
    if (m_instance == nullptr) {
        auto* scene = new UIScene();
        // At 0 there is nothing left to count, so the tick stays off until openTimeSch is called.
        if (currentCountdown() != 0) {
            scene->openTimeSch();
        }
        // Set before init, so that a getInstance call made while init runs returns this scene
        // instead of creating another.
        m_instance = scene;
        // From now on a change of gold redraws the open figures and the achievement badge.
        GoldHooks::goldChanged = [] { m_instance->updateGoldDisplay(); };
        GoldHooks::spendingCounted = [] { m_instance->checkAchievement(); };
        // A test host that resets the engine lets go of the scene with everything else.
        engine::ResetRegistry::add([] {
            // The hooks use m_instance without a null check, so they are cleared before the scene
            // is released.
            GoldHooks::goldChanged = nullptr;
            GoldHooks::spendingCounted = nullptr;
            if (m_instance != nullptr) {
                m_instance->release();
                m_instance = nullptr;
            }
        });
        scene->init();
    }
    return m_instance;
}

UIScene* UIScene::existingInstance() {
    return m_instance;
}

bool UIScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    Global::getInstance()->initPar();
    exitDialogOpen = false;
    return true;
}

void UIScene::initLayer(bool /*unused*/) {
    // The new title holds one reference and addChild takes the scene's own. The single release
    // below then serves both outcomes: after a successful init the scene keeps the title, after a
    // failed one the title is destroyed.
    auto* title = new FirstShowLayer();
    if (title->init()) {
        addChild(title, kTitleZOrder, kTitleTag);
    }
    title->release();
}

void UIScene::initNormalLayer(bool showRankUp, int endless) {
    auto* page = dynamic_cast<ShouYeLayer*>(getChildByTag(kStartPageTag));
    if (page != nullptr) {
        // A reused page takes the new endless value, listens for keys again and is shown.
        // showRankUp has an effect only when the page is created.
        page->endlessEntry = endless;
        page->setkeyBoardListen(true);
        page->setVisible(true);
        return;
    }
    page = ShouYeLayer::createWithModel(CREATE_MODEL_HOME, showRankUp, endless);
    if (page != nullptr) {
        addChild(page, kStartPageZOrder, kStartPageTag);
    }
}

void UIScene::initStageChoose(bool cameFromWin) {
    auto* page = dynamic_cast<ShouYeLayer*>(getChildByTag(kStartPageTag));
    if (page != nullptr) {
        // The page may still carry the endless value of an earlier initNormalLayer, so it is set
        // back to 0. Its key listening is left as it is, and cameFromWin counts only for a new
        // page.
        page->endlessEntry = 0;
        page->setVisible(true);
        return;
    }
    page = ShouYeLayer::createWithModel(CREATE_MODEL_STAGE_MAP, cameFromWin, 0);
    if (page != nullptr) {
        addChild(page, kStartPageZOrder, kStartPageTag);
    }
}

void UIScene::updateTime(float /*dt*/) {
    const int index = currentGiftIndex();
    const int countdown = currentCountdown();
    if (countdown > 0) {
        // Saved under the index read at the top, so the value stays with the gift it was read for.
        MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, countdown - 1, index);
        return;
    }
    // A countdown below zero (a damaged profile) is no gift to claim: the tick leaves it alone.
    if (countdown < 0) {
        return;
    }
    // The tick stops at zero even when there is no button to mark. The name check below keeps a
    // second badge off a button that already has one, for example when the tick was restarted at
    // zero.
    unschedule(schedule_selector(UIScene::updateTime));
    engine::Node* button = giftButton();
    if (button == nullptr || button->getChildByName(kGiftBadgeName) != nullptr) {
        return;
    }
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("tips1.png");
    if (badge != nullptr) {
        badge->setPosition(65, 55);
        button->addChild(badge, 0, kGiftBadgeName);
    }
}

// Goes from the title to its backdrop and on to the button. A missing level gives null, so callers
// must check the result as updateTime does.
engine::Node* UIScene::giftButton() const {
    engine::Node* title = getChildByTag(kTitleTag);
    engine::Node* backdrop =
        title != nullptr ? title->getChildByTag(FirstShowLayer::kBackdropTag) : nullptr;
    return backdrop != nullptr ? backdrop->getChildByName("libao") : nullptr;
}

void UIScene::openTimeSch() {
    schedule(schedule_selector(UIScene::updateTime), kTickInterval, kTickRepeat, kTickDelay);
}

// Called through GoldHooks::goldChanged, whichever screens happen to be open. dynamic_cast gives
// null both for a missing child and for one of another type, so screens that are not there are
// skipped.
void UIScene::updateGoldDisplay() {
    if (engine::Node* title = getChildByTag(kTitleTag)) {
        if (auto* upgrade = dynamic_cast<PlaneUpgradeLayer*>(title->getChildByName("zjsj"))) {
            upgrade->updateGoldSprite();
            // The shop can hang under the upgrade page or directly under the title, so both places
            // are searched.
            if (auto* shop = dynamic_cast<ShopLayer*>(upgrade->getChildByName("shangcheng"))) {
                shop->updateGoldSprite();
            }
        }
        if (auto* lottery = dynamic_cast<ShowLotteryLayer*>(title->getChildByName("cj"))) {
            lottery->updateGoldSprite();
        }
        if (auto* shop = dynamic_cast<ShopLayer*>(title->getChildByName("shangcheng"))) {
            shop->updateGoldSprite();
        }
        if (auto* gift = dynamic_cast<GiftLayer*>(title->getChildByName(GiftLayer::kName))) {
            gift->updateGoldSprite();
        }
        if (auto* achievement =
                dynamic_cast<AchievementLayer*>(title->getChildByName("Achievement"))) {
            achievement->updateGoldSprite();
        }
    }
    if (auto* page = dynamic_cast<ShouYeLayer*>(getChildByTag(kStartPageTag))) {
        page->updateGoldSprite();
        if (auto* lottery = dynamic_cast<ShowLotteryLayer*>(page->getChildByName("cj"))) {
            lottery->updateGoldSprite();
        }
        // PlaneEvolutionLayer does its own lookup for a lottery page, apart from the "cj" child
        // tried above.
        if (ShowLotteryLayer* lottery = PlaneEvolutionLayer::lotteryPageOn(page)) {
            lottery->updateGoldSprite();
        }
    }
}

void UIScene::checkAchievement() {
    // Does nothing while the scene has no title screen, so spending may be counted before one
    // exists.
    if (auto* title = dynamic_cast<FirstShowLayer*>(getChildByTag(kTitleTag))) {
        title->checkAchievementFinish();
    }
}

void UIScene::refreshUserName() {}

void UIScene::loadResource() {}

// Loads the same three sheets and four armatures that StageLoading2 lists, so a change to the menu
// set concerns both places.
void UIScene::loadUIResource() {
    loadSheet("images/ui/main_ui100.plist");
    loadSheet("images/ui/gk_ui100.plist");
    loadArmature("animation/ui/main_ui_tx.ExportJson");
    loadArmature("animation/ui/gkeff/gk_ui100_eff.ExportJson");
    loadArmature("animation/ui/battle_map_ui.ExportJson");
    loadSheet("images/ui/main_ui101.plist");
    loadArmature("animation/ui/uieff/gd_charge_ui.ExportJson");
}

// These three sheets and four armatures also stand in StageLoading3's lists.
void UIScene::loadGlobalResource() {
    loadSheet("images/ui/gd_ui100.plist");
    loadSheet("animation/barrage_tx/pb_class_img.plist");
    loadArmature("animation/barrage_tx/pb_class_a.ExportJson");
    loadArmature("animation/barrage_tx/barrage_tx_a.ExportJson");
    loadSheet("images/ui/num1.plist");
    loadArmature("animation/ui/uieff/gd_ui_eff_a.ExportJson");
    loadArmature("animation/ui/uieff/guide.ExportJson");
}

// Loads the eight pieces that StageLoading2 and StageLoading3 request asynchronously.
void UIScene::loadMyPlaneResource() {
    for (int piece = 1; piece <= 4; ++piece) {
        loadArmature("animation/fighter/fighter1_" + std::to_string(piece) + ".ExportJson");
    }
    for (int piece = 1; piece <= 4; ++piece) {
        loadArmature("animation/fighter/wingman1_" + std::to_string(piece) + ".ExportJson");
    }
}
