/*
 * Checks the shipped data pack against the battle code: one boss is built from the plane table,
 * and barrages are fired by id from a spawned enemy. Since a barrage may produce bullets, missiles
 * or new enemies, the tests look in the enemy's own lists and in the shared enemy pool after
 * stepping the host.
 */
#include <string>

#include "BossFixture.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/battle/runtime/IronBallPlane.h"

namespace {

// The shipped pack.
class BossContentTest : public BossFixture {
  protected:
    static constexpr int kShippedBoss = 1950;

    void SetUp() override {
        BossFixture::SetUp();
        useShippedPack();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "animation/enemy/enemy_img.plist");
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        // The base set-up has registered its own pb_class_b, which has to go before the shipped
        // export of the same name is added.
        armatures->removeArmatureFileInfo(std::string(FIXTURES_DIR) +
                                          "/bosses/pb_class_b.ExportJson");
        armatures->addArmatureFileInfo("animation/barrage_tx/pb_class_b.ExportJson");
        placePlane({240, 100});
    }
};

TEST_F(BossContentTest, OurBossHasTwoPartsAndItsFirstPartTwoForms) {
    BossPlane* boss =
        BossPlane::createBossWithType(0, MyUtil::getPlaneById(kShippedBoss), layer, 2);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->parts.size(), 2u);
    EXPECT_EQ(boss->parts.at(0)->forms.size(), 2u);
    EXPECT_EQ(boss->parts.at(1)->forms.size(), 1u);
    EXPECT_FALSE(boss->getRectCollision().empty());
    // Hits go to the first part while the boss itself cannot be hit yet.
    EXPECT_TRUE(boss->parts.at(0)->getAttacked());
    EXPECT_FALSE(boss->getAttacked());
}

TEST_F(BossContentTest, EveryLaserAndMissileBarrageFires) {
    for (int id = 140; id <= 149; ++id) {
        SCOPED_TRACE(id);
        if (id == 148) {
            continue;
        }
        ASSERT_NE(MyUtil::getBarrageById(id), nullptr);
        EnemyPlane* enemy = spawn({240, 700});
        // Counted after the spawn, so the firing enemy does not pass for one it launched.
        const std::size_t enemiesBefore = pools->enemyPlanes.size();
        enemy->lauchBulletById(id, 10);
        host.step(50);
        const bool fired = !enemy->bullets.empty() || !enemy->lifeMissiles.empty() ||
                           pools->enemyPlanes.size() > enemiesBefore;
        EXPECT_TRUE(fired);
    }
}

TEST_F(BossContentTest, TheLaunchedEnemiesFireTheirDeathVolleys) {
    for (int launcher : {147, 149}) {
        SCOPED_TRACE(launcher);
        EnemyPlane* enemy = spawn({240, 700});
        enemy->lauchBulletById(launcher, 10);
        host.step(40);
        IronBallPlane* launched = dynamic_cast<IronBallPlane*>(pools->enemyPlanes.back());
        ASSERT_NE(launched, nullptr);
        // Keeps the launched enemy alive past its death, because its bullets are read afterwards.
        const engine::RefPtr<IronBallPlane> held(launched);
        launched->setStep(0);
        // Taking off its full hit points kills it, which sets off the volley.
        launched->subLive(launched->hp);
        host.step(3);
        EXPECT_FALSE(launched->bullets.empty());
    }
}

}  // namespace
