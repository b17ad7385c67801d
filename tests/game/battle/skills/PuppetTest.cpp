/*
 * Checks the ring of guards that setPuppet creates: where they stand, how they close up after
 * losses and how the ring ends. Ring size follows the number of guards: the effect's scale is 2
 * for five, 1.5 for three and 1 for one, and the radius is 90 times that. Each guard also counts
 * for one in the multiplier kept by Tools, which is shared between tests and set back to 0 by the
 * base fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/battle/skills/SkillFixture.h"

namespace {

class PuppetTest : public SkillFixture {
  protected:
    // The skill state is set by hand and the guards are asked for directly, so these tests do not
    // go through absoluteField.
    void SetUp() override {
        SkillFixture::SetUp();
        armatures()->addArmatureFileInfo("animation/fighter/fighter1_2.ExportJson");
        placeFighter(101);
        plane->planeState = 4;
        plane->setPuppet(5);
    }

    static engine::ArmatureDataManager* armatures() {
        return engine::ArmatureDataManager::getInstance();
    }

    // A guard destroyed by enemy fire, as the battle's collision pass takes it out.
    void loseGuard(std::size_t index) {
        // The order matters: upPuppet runs last, when both the list and the multiplier already
        // show the loss.
        EnemyPlane* guard = plane->puppets.at(index);
        guard->removeFromParent();
        plane->puppets.eraseObject(guard);
        Tools* tools = Tools::getInstance();
        tools->setAngelTimes(tools->getAngelTimes() - 1);
        plane->upPuppet();
    }

    // Angles are compared by the remainder of a full turn, so 216 passes for -144.
    void expectRing(int radius, const std::vector<float>& rotations) {
        ASSERT_EQ(plane->puppets.size(), rotations.size());
        for (std::size_t k = 0; k < rotations.size(); ++k) {
            SCOPED_TRACE(k);
            EnemyPlane* guard = plane->puppets.at(k);
            EXPECT_NEAR(guard->getPosition().length(), static_cast<float>(radius), 0.01);
            EXPECT_NEAR(std::remainder(guard->getRotation() - rotations[k], 360.0f), 0, 0.01);
        }
    }
};

TEST_F(PuppetTest, FiveGuardsStandOnARingAndMultiplyByFive) {
    expectRing(180, {0, -72, -144, 144, 72});
    // Five guards stand 72 degrees apart, and 57.29578 turns degrees into radians. The second one
    // is expected at about x -171.2, y 55.6.
    const engine::Vec2 second = plane->puppets.at(1)->getPosition();
    EXPECT_NEAR(second.x, -180 * std::sin(72 / 57.29578f), 0.01);
    EXPECT_NEAR(second.y, 180 * std::cos(72 / 57.29578f), 0.01);
    EXPECT_FLOAT_EQ(Tools::getInstance()->getAngelTimes(), 5);
    EXPECT_EQ(plane->puppetRing->getParent(), layer);
    EXPECT_EQ(plane->puppetRing->getPosition(), engine::Vec2(240, 600));
    EXPECT_FLOAT_EQ(plane->ringEffect1->getScale(), 0);
    host.step(80);
    EXPECT_FLOAT_EQ(plane->ringEffect1->getScale(), 2) << "grown at the guards' first loop";
    EXPECT_GT(plane->puppetRing->getRotation(), 0);
}

TEST_F(PuppetTest, LossesCloseTheRingUpAndLowerTheMultiplier) {
    host.step(80);
    // Index 1 twice removes the second and third of the original guards, as the list closes up
    // after the first loss.
    loseGuard(1);
    loseGuard(1);
    host.step(1);
    const float turned = plane->puppetRing->getRotation();
    host.step(10);
    EXPECT_FLOAT_EQ(plane->puppetRing->getRotation(), turned) << "still while closing up";
    host.step(12);
    expectRing(135, {0, -120, 120});
    EXPECT_FLOAT_EQ(plane->ringEffect1->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(Tools::getInstance()->getAngelTimes(), 3);
    host.step(5);
    EXPECT_GT(plane->puppetRing->getRotation(), turned) << "turning again once all are placed";

    loseGuard(0);
    loseGuard(0);
    host.step(30);
    expectRing(90, {0});
    EXPECT_FLOAT_EQ(plane->ringEffect1->getScale(), 1);
    loseGuard(0);
    EXPECT_FLOAT_EQ(Tools::getInstance()->getAngelTimes(), 0);
    EXPECT_EQ(plane->puppetRing->getParent(), nullptr);
    EXPECT_EQ(plane->ringEffect1, nullptr);
}

TEST_F(PuppetTest, AGuardLostDuringTheEntranceStillLetsTheRingGrow) {
    loseGuard(0);
    host.step(20);
    // By frame 20 the ring has the size for four guards, 1.75. It still reaches 2 later, while the
    // multiplier stays at 4.
    EXPECT_FLOAT_EQ(plane->ringEffect1->getScale(), 1.75f);
    host.step(60);
    EXPECT_FLOAT_EQ(plane->ringEffect1->getScale(), 2);
    EXPECT_FLOAT_EQ(Tools::getInstance()->getAngelTimes(), 4);
}

TEST_F(PuppetTest, GuardsTakeEnemyFireWithoutMultiplyingOrCountingIt) {
    layer->initZSH();
    EnemyPlane* guard = plane->puppets.at(0);
    guard->subLive(100);
    EXPECT_FLOAT_EQ(guard->hp, 999999 - 100);
    EXPECT_EQ(layer->zshTotal, 0);
    EXPECT_FALSE(pools->enemyPlanes.contains(guard));
}

TEST_F(PuppetTest, LossesWhileTheRingVanishesStillEndIt) {
    host.step(80);
    // The loss comes before any frame of the vanishing has run, so the multiplier first drops by
    // one and reaches 0 only with the end of the ring.
    plane->finish101();
    loseGuard(4);
    EXPECT_FLOAT_EQ(Tools::getInstance()->getAngelTimes(), 4);
    host.step(30);
    EXPECT_EQ(plane->puppetRing->getParent(), nullptr);
    EXPECT_TRUE(plane->puppets.empty());
    EXPECT_FLOAT_EQ(Tools::getInstance()->getAngelTimes(), 0);
}

TEST_F(PuppetTest, LosingTheOneGuardStillVanishingEndsTheRing) {
    host.step(80);
    plane->finish101();
    // Four have played their vanishing; the fifth is shot down before it has.
    plane->puppetsVanished = 4;
    // With four counted as vanished, this loss leaves no guard to wait for, so the ring ends
    // within the call and no step is needed.
    loseGuard(4);
    EXPECT_FLOAT_EQ(Tools::getInstance()->getAngelTimes(), 0);
    EXPECT_EQ(plane->puppetRing->getParent(), nullptr);
    EXPECT_TRUE(plane->puppets.empty());
}

}  // namespace
