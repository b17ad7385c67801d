#include "GameApplication.h"

#include "AudioUtil.h"
#include "LogoScene.h"
#include "MyUtil.h"
#include "Tools.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/SettingsStore.h"

namespace {

constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 854.0f;
constexpr float kFrameInterval = 1.0f / 60.0f;

const char* const kAttemptsKey = "chuangguantimes";
const char* const kResetDayKey = "ZXday";
const char* const kFirstRunKey = "fir";

constexpr int kFirstOnlineGift = 1;
constexpr long long kFirstGiftCountdown = 120;
constexpr int kFirstRunGold = 10000;
constexpr int kFirstRunItem = 100;
constexpr int kFirstRunItemCount = 10;

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

void loadFightersAndClearAttempts() {
    MyUtil::getEquipmentsList(false);
    settings()->setIntegerForKey(kAttemptsKey, 0);
    settings()->flush();
}

}  // namespace

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    setUpView();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath("json");
    files->addSearchPath("Resources");
    files->addSearchPath("Resources/json");
    // Before the first data file is read.
    MyUtil::isEncoding = true;
    engine::DurableFile::removeStaleTemporaries(files->getWritablePath());
    loadFightersAndClearAttempts();
    restoreAudioSwitches();
    runDailyReset();
    engine::Director::getInstance()->runWithScene(LogoScene::createScene());
    // The one scene must not exist yet: while "fir" is set the gold goes in without a redraw.
    payFirstRunGift();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

void GameApplication::initZhanJi() {
    loadFightersAndClearAttempts();
}

void GameApplication::setUpView() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (view == nullptr) {
        view = engine::GLView::create("vemo");
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(kFrameInterval);
}

void GameApplication::restoreAudioSwitches() {
    AudioUtil::setMusicState(settings()->getBoolForKey("isPlayMusic", true));
    AudioUtil::setEffectState(settings()->getBoolForKey("isPlayEffect", true));
}

void GameApplication::runDailyReset() {
    Tools::getInstance();
    const int today = Tools::getToday();
    // Same day, or a clock set back: nothing; the stored day never goes down.
    if (today <= settings()->getIntegerForKey(kResetDayKey, 0)) {
        return;
    }
    settings()->setIntegerForKey(kResetDayKey, today);
    MyUtil::saveUserInfoByType(USER_ONLINE_INDEX, kFirstOnlineGift, 0);
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, kFirstGiftCountdown, kFirstOnlineGift);
    // Kept at once: an unsaved day would reset the gift chain again at the next launch.
    settings()->flush();
}

void GameApplication::payFirstRunGift() {
    if (!settings()->getBoolForKey(kFirstRunKey, true)) {
        return;
    }
    MyUtil::addUserGold(kFirstRunGold);
    MyUtil::subXingHun(kFirstRunItem, -kFirstRunItemCount);
    settings()->setBoolForKey(kFirstRunKey, false);
    settings()->flush();
}
