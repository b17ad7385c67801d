#include <string>
#include <vector>

#include "StageEndFixture.h"
#include "engine/core/Director.h"
#include "game/app/UIScene.h"
#include "game/app/YiJie.h"
#include "game/data/MyUtil.h"
#include "game/data/UserDataType.h"
#include "game/rewards/Charging.h"
#include "game/rewards/ChargingLayer.h"

namespace {

// The battle layer on the running one scene under its tag, as the loading screen puts it, and
// the pack catalogue of the pack, paused by a pack dialog opened over it.
class StageEndPackTest : public StageEndFixture {
  protected:
    void SetUp() override {
        StageEndFixture::SetUp();
        moveOntoTheOneScene();
    }

    ChargingLayer* openPack(int pack) {
        ChargingLayer* dialog = ChargingLayer::createChargingLayerWithIdAndNumber(pack, 100);
        if (dialog != nullptr) {
            PlaneLayer::pause(layer);
            UIScene::getInstance()->addChild(dialog, 100);
        }
        return dialog;
    }
};

TEST_F(StageEndPackTest, APackTheCatalogueLacksOpensNothingAndLeavesAnEmptyOrder) {
    EXPECT_EQ(ChargingLayer::createChargingLayerWithIdAndNumber(4242, 100), nullptr);
    Charging* order = Charging::getInstance();
    EXPECT_EQ(order->getId(), 4242);
    EXPECT_EQ(order->curLayer, nullptr);
    EXPECT_TRUE(order->items.empty());
    ChargingLayer* dialog = openPack(2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(order->curLayer.get(), dialog);
    EXPECT_EQ(order->items.size(), 1u);
}

TEST_F(StageEndPackTest, ClosingAPackInBattleCountsDownThenResumesTheBattle) {
    const engine::RefPtr<ChargingLayer> dialog(openPack(2));
    dialog->closeAllLayer(nullptr);
    ASSERT_EQ(dialog->getChildrenCount(), 1u);
    EXPECT_TRUE(layer->isPaused());
    EXPECT_TRUE(host.stepUntil([&] { return dialog->getParent() == nullptr; }, 600));
    EXPECT_FALSE(layer->isPaused());
}

TEST_F(StageEndPackTest, ClosingTheRevivePackInBattleOpensTheFailureDialogAtOnce) {
    const engine::RefPtr<ChargingLayer> dialog(openPack(5));
    dialog->closeAllLayer(nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(layer->isPaused());
    EXPECT_EQ(resultDialogZ(), std::vector<int>{100000});
}

TEST_F(StageEndPackTest, TakingTheRevivePackSetsTheRevivesAndRevivesTheFighter) {
    MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, 7, 0);
    layer->gameOver();
    const engine::RefPtr<ChargingLayer> dialog(openPack(5));
    dialog->clickBigBtn();
    stepSeconds(0.25f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The pack's first entry holds one revive: the count becomes 0, whatever it was.
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_REVIVAL_NUM, 0), 0);
    EXPECT_TRUE(plane->alive);
    EXPECT_TRUE(plane->isVisible());
    EXPECT_FALSE(layer->isPaused());
}

TEST_F(StageEndPackTest, TakingTheSlotPackInBattleOpensTheThirdSlotAndFillsIt) {
    MyUtil::saveSkillInfo({100, 101, -1});
    layer->skillSlotIds = {100, 101, -1};
    layer->slotUnlockPending = true;
    const engine::RefPtr<ChargingLayer> dialog(openPack(2));
    dialog->clickBigBtn();
    stepSeconds(0.25f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The battle waits under the resume countdown; the slot is filled when it ends.
    EXPECT_TRUE(layer->isPaused());
    ASSERT_NE(layer->getChildByName("daojishi"), nullptr);
    EXPECT_EQ(layer->skillSlotIds[2], -1);
    EXPECT_TRUE(host.stepUntil([&] { return layer->getChildByName("daojishi") == nullptr; }, 600));
    EXPECT_EQ(layer->skillSlotIds, (std::vector<int>{100, 101, 103}));
    EXPECT_EQ(MyUtil::getSkillActiveInfo(), (std::vector<int>{100, 101, 103}));
    EXPECT_FALSE(layer->isPaused());
    // The pack's skill uses are in the save.
    for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
        if (skill.sid == 104) {
            EXPECT_EQ(skill.times, 2);
        }
    }
}

}  // namespace
