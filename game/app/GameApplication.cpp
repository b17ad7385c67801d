#include "game/app/GameApplication.h"

#include <cstdio>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/resources/DurableFile.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SaveStore.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/DesignSize.h"
#include "game/app/LogoScene.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"

namespace {

constexpr float kFrameInterval = 1.0f / 60.0f;

const char* const kAttemptsKey = "chuangguantimes";
const char* const kResetDayKey = "ZXday";
const char* const kFirstRunKey = "fir";
// The balances the first-run gift pays up to, "<gold> <item count>", kept before it pays.
const char* const kFirstRunTargetsKey = "firGift";

constexpr int kFirstOnlineGift = 1;
constexpr long long kFirstGiftCountdown = 120;
constexpr int kFirstRunGold = 10000;
constexpr int kFirstRunItem = 100;
constexpr int kFirstRunItemCount = 10;

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

struct GiftTargets {
    long long gold = 0;
    int item = 0;
};

bool readGiftTargets(GiftTargets& targets) {
    const std::string text = settings()->getStringForKey(kFirstRunTargetsKey);
    return std::sscanf(text.c_str(), "%lld %d", &targets.gold, &targets.item) == 2;
}

void keepGiftTargets(const GiftTargets& targets) {
    settings()->setStringForKey(kFirstRunTargetsKey,
                                std::to_string(targets.gold) + " " + std::to_string(targets.item));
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
    engine::SaveStore::getInstance()->openFolder(files->getWritablePath());
    engine::DurableFile::removeStaleTemporaries(files->getWritablePath());
    loadFightersAndClearAttempts();
    restoreAudioSwitches();
    runDailyReset();
    engine::Director::getInstance()->runWithScene(LogoScene::createScene());
    // The one scene must not exist yet: while "fir" is set the gold goes in without a redraw.
    payFirstRunGift();
    engine::SaveStore::getInstance()->commit();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // The system may end a background app without a word.
    engine::SaveStore::getInstance()->drain();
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

// The targets reach the disk before anything is paid, and paying only tops the balances up to
// them: a launch killed at any moment pays the rest at the next launch, never a second gift.
void GameApplication::payFirstRunGift() {
    if (!settings()->getBoolForKey(kFirstRunKey, true)) {
        return;
    }
    GiftTargets targets;
    if (!readGiftTargets(targets)) {
        targets.gold = ClampedInt::sum64(MyUtil::getUserGold(), kFirstRunGold);
        targets.item =
            ClampedInt::sum(MyUtil::getXHNumberByXHId(kFirstRunItem), kFirstRunItemCount);
        keepGiftTargets(targets);
        // Unkept targets could not stop a second payment: the next launch tries again.
        if (!settings()->flush()) {
            return;
        }
    }
    const long long goldShort = targets.gold - MyUtil::getUserGold();
    if (goldShort > 0) {
        MyUtil::addUserGold(ClampedInt::toInt(goldShort));
    }
    const int itemShort =
        ClampedInt::difference(targets.item, MyUtil::getXHNumberByXHId(kFirstRunItem));
    if (itemShort > 0) {
        MyUtil::subXingHun(kFirstRunItem, -itemShort);
    }
    settings()->setBoolForKey(kFirstRunKey, false);
    settings()->setStringForKey(kFirstRunTargetsKey, "");
    settings()->flush();
}
