/*
 * Starts and restarts the application through the launch fixture and checks what each start leaves
 * in the profile, the settings, the view and the running scene. The typical test launches once,
 * edits saved counters or settings, relaunches at a chosen clock time and compares what survived.
 * Counters come straight from MyUtil, while settings that must have reached storage are read
 * through storedSettings(), which drops the live store first. Tests that edit settings flush them
 * before going on, or the edit would be lost with that store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLaunchFixture.h"
#include "engine/core/GLView.h"
#include "engine/resources/SaveStore.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/battle/runtime/Tools.h"

namespace {

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

// What the next process would read: unflushed settings do not count.
engine::SettingsStore* storedSettings() {
    engine::SettingsStore::reset();
    return engine::SettingsStore::getInstance();
}

long long counter(UserDataType type, int index) {
    return MyUtil::getUserInfoByType(type, index);
}

int itemCount(int pid) {
    return MyUtil::getXHNumberByXHId(pid);
}

class StartupTest : public GameLaunchFixture {};

TEST_F(StartupTest, FreshInstallPaysTheStartingGiftAndShowsTheLogo) {
    ASSERT_TRUE(launch());

    EXPECT_EQ(MyUtil::getUserGold(), 10000);
    EXPECT_EQ(itemCount(100), 10);
    EXPECT_EQ(counter(USER_ONLINE_INDEX, 0), 1);
    EXPECT_EQ(counter(USER_ONLINE_GIFT, 1), 120);
    ASSERT_NE(runningLogo(), nullptr);
    EXPECT_EQ(UIScene::existingInstance(), nullptr);

    engine::SettingsStore* stored = storedSettings();
    // Each default differs from the expected value, so a key that was never stored fails the check
    // instead of passing by its default.
    EXPECT_FALSE(stored->getBoolForKey("fir", true));
    EXPECT_EQ(stored->getIntegerForKey("ZXday", 0), Tools::getToday());
    EXPECT_EQ(stored->getIntegerForKey("chuangguantimes", -1), 0);
    EXPECT_TRUE(stored->getBoolForKey("isPlayMusic", false));
    EXPECT_TRUE(stored->getBoolForKey("isPlayEffect", false));
    // Drained before the disk is looked at, so a write still waiting in the save store cannot make
    // the file seem absent.
    engine::SaveStore::getInstance()->drain();
    EXPECT_TRUE(std::filesystem::exists(saveDir + "/tb_fighter0.json"));
}

TEST_F(StartupTest, LaunchSetsUpViewPathsAndScrambling) {
    // A path set before the launch has to survive it: the list expected below keeps it in front,
    // with a slash added.
    engine::FileUtils::getInstance()->setSearchPaths({"first"});
    ASSERT_TRUE(launch());

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "vemo");
    EXPECT_EQ(view->getDesignResolutionSize().width, 480);
    EXPECT_EQ(view->getDesignResolutionSize().height, 854);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
    // The comparison is exact, so the expected value is divided as float and then widened.
    // Dividing 1.0 by 60.0 as double gives different low digits and would fail.
    EXPECT_EQ(director->getAnimationInterval(), static_cast<double>(1.0f / 60.0f));
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"first/", "json/", "Resources/", "Resources/json/"}));
    EXPECT_TRUE(MyUtil::isEncoding);

    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                                attrs.depthBits, attrs.stencilBits, attrs.multisamplingCount}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(StartupTest, AnExistingViewIsKept) {
    // The view is installed before the launch, which must keep it and still give it the design
    // size.
    engine::GLView* own = engine::GLView::create("own");
    engine::Director::getInstance()->setOpenGLView(own);
    ASSERT_TRUE(launch());
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView(), own);
    EXPECT_EQ(own->getDesignResolutionSize().width, 480);
}

TEST_F(StartupTest, SameDayRelaunchChangesNothingButTheAttemptCounter) {
    ASSERT_TRUE(launch());
    // 10000 - 2500 leaves 7500 after the relaunch; a gift paid twice would show 17500.
    MyUtil::addUserGold(-2500);
    MyUtil::saveUserInfoByType(USER_ONLINE_INDEX, 3, 0);
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 45, 3);
    settings()->setIntegerForKey("chuangguantimes", 4);
    settings()->flush();

    ASSERT_TRUE(relaunch(kFirstDay + 3600));

    EXPECT_EQ(MyUtil::getUserGold(), 7500);
    EXPECT_EQ(itemCount(100), 10);
    EXPECT_EQ(counter(USER_ONLINE_INDEX, 0), 3);
    EXPECT_EQ(counter(USER_ONLINE_GIFT, 3), 45);
    EXPECT_EQ(storedSettings()->getIntegerForKey("chuangguantimes", -1), 0);
}

struct DayCase {
    const char* name;
    double clockTime;
    bool resets;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DayCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const DayCase& day, std::ostream* out) {
    *out << day.name;
}

class StartupDayTest : public GameLaunchFixture, public ::testing::WithParamInterface<DayCase> {};

TEST_P(StartupDayTest, DailyResetRunsOnlyOnALaterDay) {
    ASSERT_TRUE(launch());
    // Taken before the relaunch moves the clock, because getToday() follows it.
    const int firstDay = Tools::getToday();
    MyUtil::saveUserInfoByType(USER_ONLINE_INDEX, 4, 0);
    // Slot 1 is emptied and slot 4 filled to tell a reset from a wipe: a reset refills slot 1 to
    // 120 and sets the index back to 1, but slot 4 keeps its 300 either way.
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 0, 1);
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 300, 4);

    ASSERT_TRUE(relaunch(GetParam().clockTime));

    const bool resets = GetParam().resets;
    EXPECT_EQ(counter(USER_ONLINE_INDEX, 0), resets ? 1 : 4);
    EXPECT_EQ(counter(USER_ONLINE_GIFT, 1), resets ? 120 : 0);
    EXPECT_EQ(counter(USER_ONLINE_GIFT, 4), 300);
    // Without a reset the stored day must stay as it was. With the clock set back three days,
    // today is earlier than the stored day, and storing it would make the true date count as a new
    // day later.
    EXPECT_EQ(storedSettings()->getIntegerForKey("ZXday", 0),
              resets ? Tools::getToday() : firstDay);
    // The starting gift is paid once per install.
    EXPECT_EQ(MyUtil::getUserGold(), 10000);
    EXPECT_EQ(itemCount(100), 10);
}

// The first two cases sit on either side of the turn: 57599 seconds after kFirstDay is still the
// first day, 57600 is the next. ClockSetBack shows that a different day is not enough; it has to
// be a later one.
INSTANTIATE_TEST_SUITE_P(
    Days, StartupDayTest,
    // The first day began at 16:00 UTC the evening before and ends at 16:00 UTC.
    ::testing::Values(
        DayCase{"SameDayLater", GameLaunchFixture::kFirstDay + 16 * 3600 - 1, false},
        DayCase{"JustAfterTheDayTurns", GameLaunchFixture::kFirstDay + 16 * 3600, true},
        DayCase{"NextDay", GameLaunchFixture::kFirstDay + GameLaunchFixture::kOneDay, true},
        DayCase{"ClockSetBack", GameLaunchFixture::kFirstDay - 3 * GameLaunchFixture::kOneDay,
                false}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, ADayResetIsKeptSoTheSameDayDoesNotResetAgain) {
    ASSERT_TRUE(launch());
    // This relaunch resets and must store the new day. Otherwise the one ten minutes later would
    // still compare with the first day and put the index back from 2 to 1.
    ASSERT_TRUE(relaunch(kFirstDay + kOneDay));
    MyUtil::saveUserInfoByType(USER_ONLINE_INDEX, 2, 0);
    MyUtil::saveUserInfoByType(USER_ONLINE_GIFT, 60, 2);

    ASSERT_TRUE(relaunch(kFirstDay + kOneDay + 600));

    EXPECT_EQ(counter(USER_ONLINE_INDEX, 0), 2);
    EXPECT_EQ(counter(USER_ONLINE_GIFT, 2), 60);
}

TEST_F(StartupTest, StoredSwitchesAreRestored) {
    ASSERT_TRUE(launch());
    // A fresh install stores both switches as true, so false can only come from what is saved
    // here.
    settings()->setBoolForKey("isPlayMusic", false);
    settings()->setBoolForKey("isPlayEffect", false);
    settings()->flush();

    ASSERT_TRUE(relaunch(kFirstDay));

    EXPECT_FALSE(AudioUtil::getMusicState());
    EXPECT_FALSE(AudioUtil::getEffectState());
}

TEST_F(StartupTest, BackgroundStopsTheFrameLoopAndTheGiftCountdown) {
    ASSERT_TRUE(launch());
    ASSERT_TRUE(leaveLogo());
    host.advance(3.0);
    const long long before = counter(USER_ONLINE_GIFT, 1);
    const uint64_t frame = host.getFrame();

    host.enterBackground();
    host.advance(10.0);
    EXPECT_EQ(host.getFrame(), frame);
    EXPECT_EQ(counter(USER_ONLINE_GIFT, 1), before);
    // Going to the background stops frames and countdown but leaves the music state at Playing.
    EXPECT_EQ(engine::AudioEngine::getInstance()->getMusicState(),
              engine::AudioEngine::MusicState::Playing);

    host.enterForeground();
    host.advance(2.0);
    // Two seconds at 60 frames each give 120 frames and two ticks. The ten seconds in the
    // background are not caught up.
    EXPECT_EQ(host.getFrame(), frame + 120);
    EXPECT_EQ(counter(USER_ONLINE_GIFT, 1), before - 2);
}

TEST_F(StartupTest, InitZhanJiLoadsTheFightersAndClearsTheAttemptCounter) {
    ASSERT_TRUE(launch());
    settings()->setIntegerForKey("chuangguantimes", 7);
    settings()->flush();

    // The 7 is already flushed, so reading 0 back proves that initZhanJi() flushes its own write
    // too.
    application->initZhanJi();

    EXPECT_EQ(storedSettings()->getIntegerForKey("chuangguantimes", -1), 0);
    EXPECT_NE(MyUtil::getEquipmentById(100), nullptr);
}

}  // namespace
