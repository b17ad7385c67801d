/*
 * Checks which pack a tap on the plane hint offers, by the plane id in the settings. Each case
 * saves its id, opens the start page, lays the hint over it on the scene and taps once. The hint
 * is then gone, and the charging dialogs are looked for on the page, not on the scene that held
 * the hint.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "RewardsFixture.h"
#include "engine/services/SettingsStore.h"
#include "game/menu/ShouYeLayer.h"
#include "game/rewards/BuyPlaneHint.h"
#include "game/rewards/ChargingLayer.h"

namespace {

// Zero means "none" in both fields: plane 0 leaves the id unsaved, and pack 0 expects no offer.
struct HintCase {
    int plane;
    int pack;
};

// Readable in test names and failures.
void PrintTo(const HintCase& c, std::ostream* out) {
    *out << "plane " << c.plane << " pack " << c.pack;
}

class BuyPlaneHintTest : public RewardsFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(BuyPlaneHintTest, ATapAnywhereClosesItAndOffersThePlanesPackOnTheStartPage) {
    if (GetParam().plane != 0) {
        engine::SettingsStore::getInstance()->setIntegerForKey("buyPlaneId", GetParam().plane);
    }
    openTitle();
    UIScene::getInstance()->initNormalLayer(false, 0);
    host.step();
    engine::Node* page = UIScene::getInstance()->getChildByTag(UIScene::kStartPageTag);
    ASSERT_NE(page, nullptr);
    auto* hint = new BuyPlaneHint();
    ASSERT_TRUE(hint->init());
    const engine::RefPtr<BuyPlaneHint> held(hint);
    // Gives up the reference that came with new; `held` keeps its own, so the hint can still be
    // asked for its parent after it closes.
    hint->release();
    UIScene::getInstance()->addChild(hint, 2000);
    host.step();

    host.tap(engine::Vec2(240, 100));
    EXPECT_EQ(hint->getParent(), nullptr);
    const std::vector<ChargingLayer*> offers = dialogsOn(page);
    if (GetParam().pack == 0) {
        EXPECT_TRUE(offers.empty());
        return;
    }
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->getId(), GetParam().pack);
    EXPECT_EQ(offers[0]->getLocalZOrder(), 500);
}

INSTANTIATE_TEST_SUITE_P(Planes, BuyPlaneHintTest,
                         ::testing::Values(HintCase{102, 7}, HintCase{103, 30}, HintCase{101, 8},
                                           HintCase{0, 0}),
                         [](const ::testing::TestParamInfo<HintCase>& info) {
                             return "Plane" + std::to_string(info.param.plane);
                         });

}  // namespace
