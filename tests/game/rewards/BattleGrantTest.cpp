/*
 * Buys packs during a running battle and checks what reaches the player's gold, planes and
 * pop-ups. Each test opens a charging dialog on the battle layer, presses its buy button and gives
 * the grant a quarter of a second to arrive. The dialog hangs on the battle layer, while the
 * reward pop-ups are counted on the one scene, so the two are looked for in different places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "game/app/UIScene.h"
#include "game/battle/scene/StageEndFixture.h"
#include "game/data/MyUtil.h"
#include "game/menu/FirstShowLayer.h"
#include "game/rewards/Charging.h"
#include "game/rewards/ChargingLayer.h"

namespace {

// Packs bought over a battle that runs on the one scene.
class BattleGrantTest : public StageEndFixture {
  protected:
    void SetUp() override {
        StageEndFixture::SetUp();
        moveOntoTheOneScene();
    }

    // The reference handed back keeps the dialog alive after it leaves the layer, so a test can
    // still ask it for its parent.
    engine::RefPtr<ChargingLayer> openPack(int pack) {
        const engine::RefPtr<ChargingLayer> dialog(
            ChargingLayer::createChargingLayerWithIdAndNumber(pack, 100));
        PlaneLayer::pause(layer);
        layer->addChild(dialog, 1000);
        return dialog;
    }

    static std::size_t popUps() {
        std::size_t count = 0;
        for (const engine::Node* child : UIScene::getInstance()->getChildren()) {
            count += child->getName() == FirstShowLayer::kRewardPopUpName ? 1 : 0;
        }
        return count;
    }
};

TEST_F(BattleGrantTest, APlanePackBoughtInBattleIsCreditedOnceAndMarksThePlaneOwned) {
    // A hard stage's plane states: the first plane chosen, the others not owned.
    layer->planeStates = {1, 2, 2, 2};
    const long long gold = MyUtil::getUserGold();
    const engine::RefPtr<ChargingLayer> dialog = openPack(8);
    dialog->clickBigBtn();
    stepSeconds(0.25f);
    EXPECT_EQ(popUps(), 1u);
    EXPECT_EQ(MyUtil::getUserGold(), gold + 5000);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Just the second entry changes, from 2 to 0; the chosen plane keeps its 1, so buying a plane
    // does not switch to it.
    EXPECT_EQ(layer->planeStates, (std::vector<int>{1, 0, 2, 2}));
    for (const int fid : {101, 201, 301, 401}) {
        EXPECT_TRUE(MyUtil::isExitFighterById(fid)) << fid;
    }
}

TEST_F(BattleGrantTest, AGrantAfterItsDialogClosedLeavesTheCountdownToItself) {
    // Adds the difference to 5000, whatever the profile held before, so the 0 expected below means
    // that exactly 5000 was spent.
    ASSERT_TRUE(MyUtil::addUserGold(static_cast<int>(5000 - MyUtil::getUserGold())));
    const engine::RefPtr<ChargingLayer> dialog = openPack(3);
    dialog->clickBigBtn();
    dialog->closeAllLayer(nullptr);
    stepSeconds(0.25f);
    EXPECT_EQ(MyUtil::getUserGold(), 0);
    EXPECT_EQ(popUps(), 1u);
    // Still counting down, then gone.
    EXPECT_EQ(dialog->getParent(), layer);
    EXPECT_EQ(dialog->getChildrenCount(), 1u);
    EXPECT_TRUE(host.stepUntil([&] { return dialog->getParent() == nullptr; }, 600));
}

}  // namespace
