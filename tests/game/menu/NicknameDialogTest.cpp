/*
 * Checks the nickname dialog: which names it accepts, and what typing, confirming, rolling the
 * dice and closing do to the stored name. The fixture opens the dialog on a scene with a known
 * list of blocked names, and the tests work it through its edit box and real taps on its menus.
 * Results are read from the settings, the save file, the tips on the scene and the log of played
 * sounds. The blocked list is shared, so it is saved first and restored at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EditBox.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/SceneFixture.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/menu/Constructed.h"
#include "game/menu/ShowInputName.h"

namespace {

class NicknameDialogTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The list is replaced before the dialog is built, so "admin" and "gm" are the blocked
        // names from the start.
        savedBlocked = *MyUtil::getPBNames();
        *MyUtil::getPBNames() = {"admin", "gm"};
        scene = runScene(false);
        dialog = constructAndInit<ShowInputName>();
        scene->addChild(dialog, 500);
        host.step();
    }

    void TearDown() override {
        *MyUtil::getPBNames() = savedBlocked;
        SceneFixture::TearDown();
    }

    const PlaneUpgradeBGLayer* frame() const {
        // The frame with the confirm and close buttons is a child under tag 1000; anything else
        // there gives null.
        return dynamic_cast<const PlaneUpgradeBGLayer*>(dialog->getChildByTag(1000));
    }

    // Taps through the host instead of calling the item, so the touch has to find the button on
    // screen. A failed assertion leaves this helper only, and the test goes on.
    void tapFirstItem(const engine::Menu* menu) {
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->getChildren().empty());
        host.tap(menu->convertToWorldSpace(menu->getChildren().front()->getPosition()));
        host.step();
    }

    void type(const std::string& name) {
        dialog->editBox->beginEditing();
        dialog->editBox->typeText(name);
        dialog->editBox->commitEditing();
        // The dialog slides back down after editing; 0.2 seconds lets it come to rest before the
        // next tap.
        host.advance(0.2);
    }

    void confirm() { tapFirstItem(frame()->bigButtonMenu); }

    // The floating tips on the one scene.
    int tips() const {
        // Tips are told from the scene's other children by their z-order.
        int count = 0;
        for (const engine::Node* child : scene->getChildren()) {
            count += child->getLocalZOrder() == UIScene::kTipZOrder ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> playedEffects() const {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : host.getAudioLog()) {
            if (call.method == "playEffect") {
                files.emplace_back(call.file);
            }
        }
        return files;
    }

    static std::string storedName() {
        // The default "unset" shows that no name was ever stored, which an empty text would not.
        return engine::SettingsStore::getInstance()->getStringForKey("username", "unset");
    }

    std::vector<std::string> savedBlocked;
    UIScene* scene = nullptr;
    ShowInputName* dialog = nullptr;
};

TEST(NicknameRuleTest, AcceptsOneToEighteenBytesThatAreNoBlockedNameAsAWhole) {
    // This test has no fixture, so it saves and restores the shared list itself.
    const std::vector<std::string> saved = *MyUtil::getPBNames();
    *MyUtil::getPBNames() = {"admin", "gm"};
    struct Case {
        std::string name;
        bool acceptable;
    };
    const std::string threeBytes = "\xe5\x90\x8d";
    // Length is counted in bytes: six three-byte characters make 18 and pass, while 6 + 4 * 3 + 1
    // = 19 bytes fail with just eleven characters. A blocked name has to match in full and in
    // case, so "admin1", "xgm" and "Admin" pass.
    for (const Case& c :
         {Case{"", false}, Case{"a", true}, Case{std::string(18, 'x'), true},
          Case{std::string(19, 'x'), false},
          Case{threeBytes + threeBytes + threeBytes + threeBytes + threeBytes + threeBytes, true},
          Case{std::string(6, 'x') + threeBytes + threeBytes + threeBytes + threeBytes + "x",
               false},
          Case{"admin", false}, Case{"admin1", true}, Case{"gm", false}, Case{"xgm", true},
          Case{"Admin", true}}) {
        EXPECT_EQ(ShowInputName::checkName(c.name), c.acceptable) << c.name.size() << " " << c.name;
    }
    *MyUtil::getPBNames() = saved;
}

TEST_F(NicknameDialogTest, ConfirmStoresAnAcceptableNameFlushedAndCloses) {
    // Confirming takes the dialog off the scene; this reference keeps it alive for the check of
    // its parent.
    const engine::RefPtr<ShowInputName> held(dialog);
    type(std::string(18, 'n'));
    confirm();
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(storedName(), std::string(18, 'n'));
    // Looks in the file itself, as the settings object would return the name even if it had not
    // been written out.
    EXPECT_NE(readSave("settings.json").find(std::string(18, 'n')), std::string::npos);
    EXPECT_EQ(tips(), 0);
    EXPECT_EQ(playedEffects().back(), "sounds/ui_open.mp3");
}

TEST_F(NicknameDialogTest, ARefusedNameKeepsTheDialogAndItsTextBehindATipThatGoesAway) {
    // One name for each reason to refuse: empty, one byte too long, and blocked. The text is set
    // directly, with no editing session.
    for (const std::string& refused : {std::string(), std::string(19, 'n'), std::string("gm")}) {
        dialog->editBox->setText(refused);
        confirm();
        // The next name needs the same dialog, so the test stops here if it has closed.
        ASSERT_EQ(dialog->getParent(), scene) << refused;
        EXPECT_EQ(dialog->editBox->getText(), refused);
        EXPECT_EQ(storedName(), "unset");
    }
    // One tip each; every tip removes itself 1.15 s after it came.
    EXPECT_EQ(tips(), 3);
    host.advance(1.2);
    EXPECT_EQ(tips(), 0);
    EXPECT_EQ(readSave("settings.json").find("username"), std::string::npos);
}

TEST_F(NicknameDialogTest, TheDiceOnlyFillsTheBoxAndConfirmJudgesWhatItDrew) {
    // The dice has its own menu, found among the dialog's children by its z-order of 10000.
    const engine::Menu* diceMenu = nullptr;
    for (const engine::Node* child : dialog->getChildren()) {
        if (child->getLocalZOrder() == 10000) {
            diceMenu = dynamic_cast<const engine::Menu*>(child);
        }
    }
    tapFirstItem(diceMenu);
    const std::string drawn = dialog->editBox->getText();
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(storedName(), "unset");
    // The log holds the dice's sound and nothing else, so opening the dialog was silent.
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"sounds/ui_open.mp3"});

    *MyUtil::getPBNames() = {drawn};
    // The name just drawn is now the blocked one, so confirm has to refuse it: a drawn name gets
    // the same check as a typed one.
    confirm();
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(storedName(), "unset");
}

TEST_F(NicknameDialogTest, CloseSavesNothing) {
    engine::SettingsStore::getInstance()->setStringForKey("username", "Ace");
    const engine::RefPtr<ShowInputName> held(dialog);
    // "Other" is a name that confirm would accept, so finding "Ace" afterwards shows that closing
    // does not store the box's text.
    dialog->editBox->setText("Other");
    tapFirstItem(frame()->closeMenu);
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(storedName(), "Ace");
    EXPECT_EQ(playedEffects().back(), "sounds/ui_close.mp3");
}

TEST_F(NicknameDialogTest, TheDialogRisesWhileEditingAndComesBackAfter) {
    // Both moves are done within 0.1 seconds: up by the keyboard lift when editing begins, and
    // back to exactly 0 once it is committed.
    dialog->editBox->beginEditing();
    host.advance(0.1);
    EXPECT_FLOAT_EQ(dialog->getPositionY(), ShowInputName::kKeyboardLift);
    dialog->editBox->commitEditing();
    host.advance(0.1);
    EXPECT_FLOAT_EQ(dialog->getPositionY(), 0);
}

}  // namespace
