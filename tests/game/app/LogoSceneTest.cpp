/*
 * Launches the game up to the logo screen and follows it until the loading screen takes over. The
 * intro armature must finish before the logo is ready; until then touches do nothing and no music
 * plays. The first touch after that starts the change of scene, which takes effect on the next
 * frame. Sound is checked through the audio log, which lists the files passed to each audio
 * method.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLaunchFixture.h"
#include "engine/armature/Armature.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/StageLoading3.h"
#include "support/AudioLog.h"

namespace {

const char* const kBackground = "images/ui/logo_bg.jpg";

std::vector<std::string> audioCalls(const char* method) {
    return AudioLog::filesOf(method);
}

// Effects are logged by path, so "ui_open" is counted as "sounds/ui_open.mp3".
std::size_t effectCount(const std::string& name) {
    std::size_t count = 0;
    for (const std::string& file : audioCalls("playEffect")) {
        count += file == "sounds/" + name + ".mp3" ? 1 : 0;
    }
    return count;
}

// Returns the first child at this z order, or null if there is none or it is not an armature. The
// intro sits at 20 and the glow at 0.
engine::Armature* armatureAt(const engine::Node* layer, int zOrder) {
    for (engine::Node* child : layer->getChildren()) {
        if (child->getLocalZOrder() == zOrder) {
            return dynamic_cast<engine::Armature*>(child);
        }
    }
    return nullptr;
}

class LogoSceneTest : public GameLaunchFixture {
  protected:
    void SetUp() override {
        GameLaunchFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // runningLogo() without checking it again.
        ASSERT_TRUE(launch());
        ASSERT_NE(runningLogo(), nullptr);
    }

    // Gives up after 600 frames, about 10 seconds, and returns false, so callers must assert the
    // result.
    bool waitForIntro() {
        return host.stepUntil([] { return runningLogo()->isReady(); }, 600);
    }
};

TEST_F(LogoSceneTest, BuildsTheLogoOverItsBackground) {
    LogoScene* logo = runningLogo();
    ASSERT_EQ(logo->getChildrenCount(), 3u);

    engine::Armature* intro = armatureAt(logo, 20);
    engine::Armature* glow = armatureAt(logo, 0);
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(intro->getArmatureName(), "logo_ui");
    EXPECT_EQ(intro->getAnimation()->getCurrentMovementID(), "logo1_1");
    EXPECT_EQ(glow->getAnimation()->getCurrentMovementID(), "logo1_99");
    EXPECT_EQ(intro->getPosition(), engine::Vec2(240, 427));
    EXPECT_EQ(glow->getPosition(), engine::Vec2(240, 427));

    auto* background = dynamic_cast<engine::Sprite*>(logo->getChildren().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), -20);
    EXPECT_EQ(background->getPosition(), engine::Vec2(240, 427));
    // The picture fills the 480 x 854 screen, centred at (240, 427).
    EXPECT_EQ(background->getContentSize(), engine::Size(480, 854));
    EXPECT_TRUE(host.getMissingAssets().empty());
}

TEST_F(LogoSceneTest, PreloadsTheGlobalThenTheMenuEffectsAndPlaysTheOpening) {
    const std::vector<std::string> preloaded = audioCalls("preloadEffect");
    // The order is pinned by the first and fifth of the ten entries.
    ASSERT_EQ(preloaded.size(), 10u);
    EXPECT_EQ(preloaded.front(), "sounds/flyaway.mp3");
    EXPECT_EQ(preloaded[4], "sounds/menu_ui.mp3");
    EXPECT_EQ(audioCalls("playEffect"), std::vector<std::string>{"sounds/flyaway.mp3"});

    // The second effect is due exactly 60 frames after the build: silent at frame 59, played at
    // frame 60.
    host.step(59);
    EXPECT_EQ(effectCount("shit"), 0u);
    host.step(1);
    EXPECT_EQ(effectCount("shit"), 1u);
    // A second after the build, long before the intro is over.
    EXPECT_FALSE(runningLogo()->isReady());
}

TEST_F(LogoSceneTest, MusicStartsAndTheLoopPlaysWhenTheIntroCompletes) {
    EXPECT_TRUE(audioCalls("playBackgroundMusic").empty());
    ASSERT_TRUE(waitForIntro());

    EXPECT_EQ(audioCalls("playBackgroundMusic"), std::vector<std::string>{"sounds/menubg.mp3"});
    // The same armature goes on from logo1_1 to the looping movement logo1_2.
    EXPECT_EQ(armatureAt(runningLogo(), 20)->getAnimation()->getCurrentMovementID(), "logo1_2");
    // Five more seconds let the movement go on, and the music must not be started again.
    host.advance(5.0);
    EXPECT_EQ(audioCalls("playBackgroundMusic").size(), 1u);
}

TEST_F(LogoSceneTest, TouchesDuringTheIntroAreIgnored) {
    int touches = 0;
    // Taps once per pass until the intro ends. The limit of 600 stops the loop if the logo never
    // becomes ready.
    while (!runningLogo()->isReady()) {
        host.tap(screenCentre());
        ++touches;
        ASSERT_EQ(UIScene::existingInstance(), nullptr);
        ASSERT_LT(touches, 600);
        host.step(1);
    }
    // Makes sure the intro was long enough for the taps to mean something.
    EXPECT_GT(touches, 60);
    EXPECT_EQ(effectCount("ui_open"), 0u);
}

TEST_F(LogoSceneTest, TheFirstTouchAfterTheIntroMovesOnOnce) {
    ASSERT_TRUE(waitForIntro());
    // The background must be in the cache now, or finding it absent after the touch would prove
    // nothing.
    ASSERT_NE(engine::TextureCache::getInstance()->getTextureForKey(kBackground), nullptr);
    engine::Scene* logoScene = engine::Director::getInstance()->getRunningScene();

    host.tap(screenCentre());
    // Comes before the next frame, while the logo scene is still running. It must not play the
    // sound or start the change a second time, which fits isReady() being false again after the
    // first touch.
    host.tap(engine::Vec2(20, 20));

    EXPECT_EQ(effectCount("ui_open"), 1u);
    UIScene* scene = UIScene::existingInstance();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    engine::Node* loading = scene->getChildByTag(UIScene::kLoadingTag);
    EXPECT_NE(dynamic_cast<StageLoading3*>(loading), nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), 500);
    EXPECT_FALSE(runningLogo()->isReady());
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(kBackground), nullptr);
    // The replacement waits for the next frame.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), logoScene);

    host.step(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    // The logo has been replaced, so a touch here must not play its sound again.
    host.tap(screenCentre());
    EXPECT_EQ(effectCount("ui_open"), 1u);
}

TEST_F(LogoSceneTest, WithBothSwitchesOffTheLogoIsSilentAndTheMusicIsOnlyRemembered) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setBoolForKey("isPlayMusic", false);
    settings->setBoolForKey("isPlayEffect", false);
    // The switches have to be saved before the relaunch, since the new run reads them from the
    // store.
    settings->flush();
    ASSERT_TRUE(relaunch(kFirstDay));

    ASSERT_TRUE(leaveLogo());
    // The launch in SetUp already played the opening effect, so the empty log covers the
    // relaunched run alone.
    EXPECT_TRUE(audioCalls("playEffect").empty());
    EXPECT_TRUE(audioCalls("playBackgroundMusic").empty());
    EXPECT_EQ(AudioUtil::currentMusic, "menubg.mp3");

    // Turning music on plays the remembered track without anyone asking for it again.
    AudioUtil::setMusicState(true);
    EXPECT_EQ(audioCalls("playBackgroundMusic"), std::vector<std::string>{"sounds/menubg.mp3"});
}

}  // namespace
