/*
 * Opens the battle dialogs one by one in a parameterized test, lets each run for four seconds and
 * requires the engine's list of missing assets to stay empty. A case carries a function that
 * builds its dialog and hangs it either on the running battle layer or, once the battle is paused,
 * on the UI scene. The sheets and the battle have to be in place before the dialog opens, because
 * a dialog asks for its frames as it is built and while it plays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/resources/MissingAssets.h"
#include "game/battle/scene/ChoosePlaneLayer.h"
#include "game/battle/scene/GamePauseLayer.h"
#include "game/battle/scene/GameResultLayer.h"
#include "game/battle/scene/RevivalLayer.h"

namespace {

// Each battle dialog opened on the pack's own sheets, with the names it asks for in a run of a few
// seconds (counting, stars, badges) that the pack lacks.
struct DialogCase {
    const char* name;
    std::function<engine::Node*(BattleDouble*)> open;
};

// googletest finds this overload by argument-dependent lookup, so a failure shows the case's name
// instead of the bytes of the struct.
void PrintTo(const DialogCase& dialog, std::ostream* out) {
    *out << dialog.name;
}

class DialogAssetsTest : public DialogsFixture, public ::testing::WithParamInterface<DialogCase> {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        for (const char* sheet : {"images/ui/main_ui100.plist", "images/ui/num1.plist",
                                  "images/ui/warui100.plist", "images/ui/war_img.plist"}) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "animation/ui/uieff/gd_ui_eff_a.ExportJson");
        battle = addBattle();
        // Cleared last, so that names recorded during the loading above or while the battle was
        // added are not charged to the dialog.
        engine::MissingAssets::getInstance()->clear();
    }

    static std::vector<std::string> missingNames() {
        std::vector<std::string> names;
        for (const engine::MissingAsset& entry :
             engine::MissingAssets::getInstance()->getEntries()) {
            names.push_back(entry.name + " (" + entry.asker + ")");
        }
        return names;
    }

    BattleDouble* battle = nullptr;
};

TEST_P(DialogAssetsTest, ThePackHoldsEveryFrameAndPictureTheDialogShows) {
    engine::Node* dialog = GetParam().open(battle);
    ASSERT_NE(dialog, nullptr);
    host.advance(4);
    // Comparing with an empty list, rather than checking a size, makes a failure print the missing
    // names with their askers.
    EXPECT_EQ(missingNames(), std::vector<std::string>());
}

// A null dialog is handed back without being added, so the test's own assertion reports the failed
// creation.
engine::Node* onBattle(BattleDouble* battle, engine::Node* dialog, int z) {
    if (dialog != nullptr) {
        battle->addChild(dialog, z);
    }
    return dialog;
}

// The dialog becomes a sibling of the battle under the UI scene, at z 100 against the battle's 1,
// so it is no part of the subtree that was paused.
engine::Node* overPausedBattle(BattleDouble* battle, engine::Node* dialog) {
    PlaneLayer::pause(battle);
    if (dialog != nullptr) {
        UIScene::getInstance()->addChild(dialog, 100);
    }
    return dialog;
}

INSTANTIATE_TEST_SUITE_P(
    BattleDialogs, DialogAssetsTest,
    ::testing::Values(
        // Three stars and a new best score light every star and show the badge.
        DialogCase{"Won",
                   [](BattleDouble* battle) {
                       return onBattle(battle, GameResultLayer::create(1, 3, 4, 2, 1, 4200, 10, 2),
                                       5000);
                   }},
        DialogCase{"Lost",
                   [](BattleDouble* battle) {
                       return onBattle(battle, GameResultLayer::create(1, 0, 0, 0, 0, 0, 100, 0),
                                       5000);
                   }},
        DialogCase{"Pause",
                   [](BattleDouble* battle) {
                       return overPausedBattle(battle, GamePauseLayer::create());
                   }},
        DialogCase{
            "Revive",
            [](BattleDouble* battle) { return overPausedBattle(battle, RevivalLayer::create()); }},
        // Every state of a fighter: free, flown already, and two to buy.
        DialogCase{"Chooser",
                   [](BattleDouble* battle) {
                       return onBattle(battle,
                                       ChoosePlaneLayer::createWithParam({0, 1, 2, 2}, battle),
                                       1000000);
                   }}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
