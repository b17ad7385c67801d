/*
 * Opens the settings window over a running scene, taps it at fixed points and checks what changed.
 * Each test calls open() first, which sets the two static audio flags, creates the window and
 * finds its frame among the children. Taps go through the host as touches, and the results are
 * read from the audio flags, the stored settings, the displayed frames, the played effects and the
 * logged banner calls. The parameterized suite runs one flip test for both switches.
 */
#include "game/app/NoticeShowLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/menu/CloseGameUI.h"
#include "support/BridgeLog.h"

namespace {

using engine::Vec2;

// Used both as the expected node positions and as the points to tap, so a moved switch must be
// updated here once for both uses.
const Vec2 kMusicSwitch(325, 470);
const Vec2 kEffectSwitch(325, 392);

// Compares against the cached frame of that name. A null node or one that is no sprite gives
// false, because the cast then yields null.
bool showsFrame(const engine::Node* node, const char* frameName) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr &&
           sprite->isFrameDisplayed(
               engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// The switch as a restarted app reads it back.
bool stored(const char* key) {
    // Dropping the instance makes the next getInstance() start afresh. The default is true, so a
    // key never saved also reads as true, and a false result is what proves that a save took
    // place.
    engine::SettingsStore::reset();
    return engine::SettingsStore::getInstance()->getBoolForKey(key, true);
}

class NoticeShowLayerTest : public DialogsFixture {
  protected:
    // Opens the window as the title screen does, with the two switches as given.
    void open(bool music, bool effect) {
        // Both flags are set before create(), since the window is expected to show them as soon as
        // it is open.
        AudioUtil::music = music;
        AudioUtil::effect = effect;
        window = NoticeShowLayer::create();
        ASSERT_NE(window, nullptr);
        scene->addChild(window.get(), 500);
        // The frame has no accessor here, so it is picked out of the direct children by type.
        for (engine::Node* child : window->getChildren()) {
            if (auto* found = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
                frame = found;
            }
        }
        // ASSERT macros return from the function they stand in, which is why open() has to return
        // void.
        ASSERT_NE(frame, nullptr);
    }

    // Looked up by tag on each call, so no pointer to a switch is kept between calls.
    engine::Node* musicSwitch() const {
        return window->getNode3()->getChildByTag(NoticeShowLayer::kMusicSwitchTag);
    }
    engine::Node* effectSwitch() const {
        return window->getNode3()->getChildByTag(NoticeShowLayer::kEffectSwitchTag);
    }
    // Counts direct children of the window only; a dialog added to another node is not seen.
    int exitDialogs() const {
        int count = 0;
        for (engine::Node* child : window->getChildren()) {
            count += dynamic_cast<CloseGameUI*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }

    // This reference keeps the window alive after it leaves the scene, so a test can still ask for
    // its parent.
    engine::RefPtr<NoticeShowLayer> window;
    // Not owned: valid only as long as the window keeps the frame as its child.
    PlaneUpgradeBGLayer* frame = nullptr;
};

TEST_F(NoticeShowLayerTest, SwitchesShowTheSavedSettingsBesideTheirCaptions) {
    open(false, true);
    ASSERT_NE(musicSwitch(), nullptr);
    ASSERT_NE(effectSwitch(), nullptr);
    // A flag that is off shows lbxz_1.png and one that is on shows lbxz_2.png, so opening with
    // different values also tells the two switches apart.
    EXPECT_TRUE(showsFrame(musicSwitch(), "lbxz_1.png"));
    EXPECT_TRUE(showsFrame(effectSwitch(), "lbxz_2.png"));
    EXPECT_EQ(musicSwitch()->getPosition(), kMusicSwitch);
    EXPECT_EQ(effectSwitch()->getPosition(), kEffectSwitch);

    std::vector<std::string> captions;
    for (engine::Node* child : window->getNode3()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            captions.push_back(label->getString());
            EXPECT_EQ(label->getSystemFontName(), "Helvetica");
            EXPECT_EQ(label->getPositionX(), 130.0f);
        }
    }
    // Compared in child order, so the caption of sq021 has to be added before that of sq022.
    EXPECT_EQ(captions, (std::vector<std::string>{MyUtil::getChineseByKey("sq021"),
                                                  MyUtil::getChineseByKey("sq022")}));
    EXPECT_EQ(window->getNode3()->getLocalZOrder(), NoticeShowLayer::kSettingsPageZOrder);
    EXPECT_EQ(frame->getLocalZOrder(), NoticeShowLayer::kFrameZOrder);
    EXPECT_NE(frame->bigButtonMenu, nullptr);
    EXPECT_NE(frame->closeMenu, nullptr);
    EXPECT_EQ(frame->leftButtonMenu, nullptr);
}

struct SwitchCase {
    const char* label;
    Vec2 point;
    const char* key;
    // Pointers to the static flags, so one test body can check that its own flag changes and the
    // other stays on.
    bool* flipped;
    bool* untouched;
};

// Readable in test names and failures.
void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.label;
}

class NoticeShowLayerSwitchTest : public NoticeShowLayerTest,
                                  public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(NoticeShowLayerSwitchTest, EachTapFlipsExactlyOneSwitchAndSavesIt) {
    open(true, true);
    const SwitchCase& each = GetParam();
    // The address of the flipped flag decides which node is tapped and which must keep its frame.
    engine::Node* toggle = each.flipped == &AudioUtil::music ? musicSwitch() : effectSwitch();
    engine::Node* other = toggle == musicSwitch() ? effectSwitch() : musicSwitch();
    // Both flags start on, so three taps give off, on, off. The third shows that the switch still
    // works after a full round.
    for (bool expected : {false, true, false}) {
        host.tap(each.point);
        EXPECT_EQ(*each.flipped, expected);
        EXPECT_TRUE(*each.untouched);
        EXPECT_EQ(stored(each.key), expected);
        EXPECT_TRUE(showsFrame(toggle, expected ? "lbxz_2.png" : "lbxz_1.png"));
        EXPECT_TRUE(showsFrame(other, "lbxz_2.png"));
    }
}

// The effect case taps off the centre, at (325 + 29, 392 + 14) = (354, 406), so it also checks
// that the touch area reaches beyond the middle.
INSTANTIATE_TEST_SUITE_P(Switches, NoticeShowLayerSwitchTest,
                         ::testing::Values(SwitchCase{"music", kMusicSwitch, "isPlayMusic",
                                                      &AudioUtil::music, &AudioUtil::effect},
                                           SwitchCase{"effect", kEffectSwitch + Vec2(29, 14),
                                                      "isPlayEffect", &AudioUtil::effect,
                                                      &AudioUtil::music}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(NoticeShowLayerTest, TouchBesideTheSwitchesFlipsNothing) {
    open(true, false);
    // The first point lies halfway between the switches at y 470 and 392, the second 31 left of
    // the music switch's centre, the third in the caption column at x 130, the last near a corner.
    for (const Vec2& point : {Vec2(325, 431), Vec2(294, 470), Vec2(130, 392), Vec2(10, 10)}) {
        host.tap(point);
    }
    EXPECT_TRUE(AudioUtil::music);
    EXPECT_FALSE(AudioUtil::effect);
    EXPECT_EQ(exitDialogs(), 0);
    EXPECT_EQ(window->getParent(), scene);
}

TEST_F(NoticeShowLayerTest, BigButtonOpensOneExitDialogAndNoSecondWhileItIsOpen) {
    open(true, true);
    host.tap(frame->bigButtonMenu->getPosition());
    EXPECT_EQ(exitDialogs(), 1);
    EXPECT_TRUE(UIScene::getInstance()->exitDialogOpen);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_open.mp3"});

    // Called directly, so the check for an open dialog is reached even if that dialog would take a
    // tap.
    window->clickBigBtn();
    EXPECT_EQ(exitDialogs(), 1);
    EXPECT_EQ(playedEffects().size(), 1u);
}

TEST_F(NoticeShowLayerTest, QuitButtonDoesNothingWhileAnExitDialogIsOpenElsewhere) {
    open(true, true);
    // Only the flag is set and no dialog exists, which shows that the flag alone is enough to
    // block the button.
    UIScene::getInstance()->exitDialogOpen = true;
    host.tap(frame->bigButtonMenu->getPosition());
    EXPECT_EQ(exitDialogs(), 0);
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(NoticeShowLayerTest, CloseButtonClosesTheWindowAndTheBannerGoesWithIt) {
    open(true, true);
    EXPECT_EQ(BridgeLog::bannerCalls(), std::vector<std::string>{"1"});
    host.tap(frame->closeMenu->getPosition());
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_close.mp3"});
    // Gives up the test's own reference, which would otherwise keep the closed window alive; the
    // "0" banner call is expected only after that and one more step. The frame pointer must not be
    // used from here on.
    window = nullptr;
    host.step();
    EXPECT_EQ(BridgeLog::bannerCalls(), (std::vector<std::string>{"1", "0"}));
}

}  // namespace
