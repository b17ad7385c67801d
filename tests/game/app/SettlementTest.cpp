/*
 * Runs orders through the YiJie singleton and checks what each leaves behind: the buy state, the
 * pack id, the gold in the profile and the shortage tips on the running UIScene. The fixture
 * writes a save and starts the scene, a test sets the gold to a known amount, and sendSMS then
 * settles the order within the call, so results are read without stepping frames. Frames are
 * advanced just for the tip's lifetime.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SceneFixture.h"
#include "engine/scene/Label.h"
#include "game/app/YiJie.h"
#include "game/data/MyUtil.h"

namespace {

class SettlementTest : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        markLaunched();
        // No online countdown running, so that only the settlement writes the profile.
        writeSave("tb_user_info.json", "{\"online_gift1\":0}");
        // Started last, so that the scene comes up with the save already in place.
        scene = runScene(false);
    }

    // addUserGold takes a change, not a total, so the difference to the present gold is passed:
    // with 7000 owned, giveGold(10) adds -6990. A failed assertion leaves this helper, not the
    // calling test.
    void giveGold(int gold) {
        ASSERT_TRUE(MyUtil::addUserGold(gold - static_cast<int>(MyUtil::getUserGold())));
    }

    // The shortage tips floating on the one scene.
    int tipCount() const {
        int tips = 0;
        // Tips are recognised by their z order, so nothing else on the scene may use kTipZOrder.
        for (const engine::Node* child : scene->getChildren()) {
            tips += child->getLocalZOrder() == UIScene::kTipZOrder ? 1 : 0;
        }
        return tips;
    }

    UIScene* scene = nullptr;
};

// One order: the gold owned before it, and the state and gold expected after it. A refused order
// must leave the gold as it was.
struct PurchaseCase {
    int pack;
    int gold;
    int expectedState;
    long long expectedGold;
};

// Readable in test names and failures.
void PrintTo(const PurchaseCase& c, std::ostream* out) {
    *out << "pack " << c.pack << " with " << c.gold << " gold";
}

class PurchaseTest : public SettlementTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, SettlesAgainstThePrice) {
    const PurchaseCase& purchase = GetParam();
    giveGold(purchase.gold);
    YiJie::getInstance()->sendSMS(purchase.pack);
    EXPECT_EQ(YiJie::getInstance()->getBuyState(), purchase.expectedState);
    EXPECT_EQ(YiJie::getInstance()->packId, purchase.pack);
    EXPECT_FALSE(YiJie::getInstance()->busy);
    EXPECT_EQ(MyUtil::getUserGold(), purchase.expectedGold);
    // A refusal shows exactly one tip, a settled order none.
    EXPECT_EQ(tipCount(), purchase.expectedState == YiJie::kBuyFailed ? 1 : 0);
}

// Packs 3 and 4 are tried at their price and one gold below: 5000 settles pack 3 down to 0, 4999
// is refused and stays 4999. Pack 6 takes 6000 of 6500. Packs 99 and 5 settle without a charge,
// even with 0 gold.
INSTANTIATE_TEST_SUITE_P(Prices, PurchaseTest,
                         ::testing::Values(PurchaseCase{3, 5000, YiJie::kBought, 0},
                                           PurchaseCase{3, 4999, YiJie::kBuyFailed, 4999},
                                           PurchaseCase{4, 19999, YiJie::kBuyFailed, 19999},
                                           PurchaseCase{4, 20000, YiJie::kBought, 0},
                                           PurchaseCase{6, 6500, YiJie::kBought, 500},
                                           PurchaseCase{17, 1000, YiJie::kBought, 0},
                                           PurchaseCase{21, 900, YiJie::kBuyFailed, 900},
                                           PurchaseCase{99, 0, YiJie::kBought, 0},
                                           PurchaseCase{5, 10, YiJie::kBought, 10}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) {
                             // Test names must be unique and free of spaces and punctuation, hence
                             // forms such as pack3gold4999.
                             return "pack" + std::to_string(info.param.pack) + "gold" +
                                    std::to_string(info.param.gold);
                         });

TEST_F(SettlementTest, ShortageTipRisesThenRemovesItself) {
    giveGold(10);
    YiJie::getInstance()->sendSMS(18);
    ASSERT_EQ(tipCount(), 1);
    engine::Node* tip = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (child->getLocalZOrder() == UIScene::kTipZOrder) {
            tip = child;
        }
    }
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(tip->getChildren().size(), 1u);
    const auto* text = dynamic_cast<const engine::Label*>(tip->getChildren().at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), MyUtil::getChineseByKey("zuanshitips"));
    EXPECT_FLOAT_EQ(tip->getScaleY(), 0);
    // The tip starts flat, 200 above the middle of the 854 high screen, at 627.
    EXPECT_FLOAT_EQ(tip->getPositionY(), 854.0f / 2 + 200);

    // The tip is still there after 1.0 second and gone by 1.2.
    host.advance(1.0);
    EXPECT_EQ(tipCount(), 1);
    host.advance(0.2);
    EXPECT_EQ(tipCount(), 0);
}

TEST_F(SettlementTest, FreePackStillSavesTheProfile) {
    YiJie::getInstance()->sendSMS(12);
    EXPECT_EQ(YiJie::getInstance()->getBuyState(), YiJie::kBought);
    // The save began without goldNum, so its presence shows that the profile was written although
    // nothing was charged.
    EXPECT_EQ(readSave("tb_user_info.json"), "{\"goldNum\":0,\"online_gift1\":0}");
}

TEST_F(SettlementTest, AnOrderIsChargedOnce) {
    giveGold(12000);
    YiJie* settlement = YiJie::getInstance();
    settlement->sendSMS(3);
    ASSERT_EQ(MyUtil::getUserGold(), 7000);
    // Settling the same order again must not take the price a second time.
    settlement->sendPay();
    EXPECT_EQ(MyUtil::getUserGold(), 7000);
    EXPECT_EQ(settlement->getBuyState(), YiJie::kBought);
    // A new order is a new charge.
    settlement->sendSMS(3);
    EXPECT_EQ(MyUtil::getUserGold(), 2000);
}

TEST_F(SettlementTest, OrdersAskedForWhileBusyAreIgnored) {
    giveGold(12000);
    YiJie* settlement = YiJie::getInstance();
    settlement->sendSMS(17);
    ASSERT_EQ(MyUtil::getUserGold(), 11000);
    // Set by hand to hold the settlement in the middle of an order. Both entry points must then
    // leave gold, pack id and state from pack 17 untouched.
    settlement->busy = true;
    settlement->sendSMS(3);
    settlement->sendPay2(3);
    EXPECT_EQ(MyUtil::getUserGold(), 11000);
    EXPECT_EQ(settlement->packId, 17);
    EXPECT_EQ(settlement->getBuyState(), YiJie::kBought);
    // Setting the state also ends the busy phase, even when the new state is pending.
    settlement->setBuyState(YiJie::kBuyPending);
    EXPECT_FALSE(settlement->busy);
}

}  // namespace
