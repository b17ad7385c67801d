/*
 * Runs the enemy code on the shipped tables and art: barrages are fired, enemies, stones and
 * bosses are built from their rows, and damaged copies of rows are fed to the same factories. The
 * fixture first builds the battle on small test assets and then swaps in the shipped pack, so a
 * table read after SetUp comes from the pack. Assets that could not be found are collected by a
 * shared list that is emptied at the end of SetUp.
 */
#include <cmath>
#include <set>
#include <string>

#include "EnemyFixture.h"
#include "engine/resources/MissingAssets.h"
#include "engine/resources/SpriteFrameCache.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/EnemyShot.h"
#include "game/data/BarrageInfo.h"
#include "game/data/GPlane.h"

namespace {

// The shipped pack, scrambled as the battle reads it.
class EnemyContentTest : public EnemyFixture {
  protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // Has to follow the base SetUp, which reads the barrage and bullet tables from the test
        // assets; this call drops them so that the next lookup loads the shipped ones.
        useShippedPack();
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"animation/barrage_tx/pb_class_img.plist",
                                  "animation/enemy/enemy_img.plist", "images/ui/war_img.plist"}) {
            frames->addSpriteFramesWithFile(sheet);
        }
        // The shipped bullet armatures in place of the fixture's.
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        for (const char* name : {"pb_class_a", "pb_class_b"}) {
            armatures->removeArmatureFileInfo(std::string(FIXTURES_DIR) + "/battle/" + name +
                                              ".ExportJson");
            armatures->addArmatureFileInfo(std::string("animation/barrage_tx/") + name +
                                           ".ExportJson");
        }
        // Placed before the list is cleared, so that whatever the player's plane fails to find is
        // not blamed on an enemy.
        placePlane({240, 100});
        // Only what the enemies ask for counts below.
        engine::MissingAssets::getInstance()->clear();
    }
};

TEST_F(EnemyContentTest, EveryBulletPatternTypeHasABarrageThatFires) {
    // The comparison at the end works both ways: a pattern no row uses fails it, and so does a row
    // with a pattern not named here. Fourteen rows cover thirteen patterns, so one pattern appears
    // twice.
    const std::set<int> patterns{1, 2, 7, 9, 11, 12, 13, 17, 19, 21, 24, 26, 61};
    std::set<int> shipped;
    for (int id = 101; id <= 114; ++id) {
        SCOPED_TRACE(id);
        BarrageInfo* barrage = MyUtil::getBarrageById(id);
        ASSERT_NE(barrage, nullptr);
        shipped.insert(barrage->barType);
        EnemyPlane* enemy = spawn({240, 700});
        enemy->lauchBulletById(id, 10);
        // Half a second at 60 frames per second, so that shots with a short delay are out before
        // the list is checked.
        host.step(30);
        EXPECT_FALSE(enemy->bullets.empty());
        for (Bullet* bullet : enemy->bullets) {
            EXPECT_FALSE(bullet->getRect().empty());
        }
    }
    EXPECT_EQ(shipped, patterns);
}

TEST_F(EnemyContentTest, TheFirstRowsFireDownTheScreen) {
    // Rows 6 and 11 are full rings, which fly every way.
    for (int id : {1, 2, 3, 4, 5, 7, 8, 9, 10, 12}) {
        SCOPED_TRACE(id);
        BarrageInfo* barrage = MyUtil::getBarrageById(id);
        ASSERT_NE(barrage, nullptr);
        // The y axis points up, so a heading with a negative y flies toward the bottom of the
        // screen.
        for (float angle : *barrage->angles) {
            EXPECT_LT(enemy_shot::headingOf(angle).y, 0) << angle;
        }
    }
}

TEST_F(EnemyContentTest, EnemyRowsShowTheirVisualsWithCollisionBoxes) {
    struct Case {
        int planeId;
        std::size_t boxes;
    };
    for (const Case& c : {Case{40, 1}, Case{41, 2}, Case{2, 1}}) {
        SCOPED_TRACE(c.planeId);
        EnemyPlane* enemy = EnemyPlane::createEnemy(MyUtil::getPlaneById(c.planeId), layer);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getRectCollision().size(), c.boxes);
        EXPECT_EQ(enemy->planeId, c.planeId);
        EXPECT_EQ(enemy->getPLayer(), layer);
    }
    EnemyPlane* plain = EnemyPlane::createEnemy(MyUtil::getPlaneById(42), layer);
    EXPECT_EQ(plain->showNode->getContentSize(), engine::Size(44, 44));
    EnemyPlane* stone = EnemyPlane::createStoneEnemyById(3, layer);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->showNode->getContentSize(), engine::Size(60, 60));
    // The list has gathered misses from all the enemies built above. ADD_FAILURE does not stop the
    // test, so one run names every missing asset.
    for (const auto& missing : host.getMissingAssets()) {
        ADD_FAILURE() << missing.name;
    }
}

// Such an enemy would have nothing to hit or parts out of reach, and its wave would wait for it
// for ever: none is made, and the wave goes on without it.
TEST_F(EnemyContentTest, ARowTheBattleCannotShowMakesNoEnemyNorBoss) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; each
        // spoils one field of the row it is given.
        void (*damage)(GPlane&);
        bool made;
    };
    // The scale cases mark the border: 0 and -1 still make an enemy, -1e30 does not. NaN needs its
    // own case because every ordered comparison with it is false, so a check that only asks
    // whether the scale is too large would let it through.
    const Case cases[] = {
        {"an unknown kind", [](GPlane& row) { row.dir = 0; }, false},
        {"an armature no export holds", [](GPlane& row) { row.img = "nowhere"; }, false},
        {"no armature name", [](GPlane& row) { row.img.clear(); }, false},
        {"a scale far past the screen", [](GPlane& row) { row.ratio = -1e30f; }, false},
        {"a scale that is no number", [](GPlane& row) { row.ratio = std::nanf(""); }, false},
        {"a scale of 0, as a missing ratio reads", [](GPlane& row) { row.ratio = 0; }, true},
        {"a mirrored scale", [](GPlane& row) { row.ratio = -1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since getPlaneById hands out the row of the shared table and damage done there
        // would spoil the cases that follow.
        GPlane enemy = *MyUtil::getPlaneById(40);
        c.damage(enemy);
        EXPECT_EQ(EnemyPlane::createEnemy(&enemy, layer) != nullptr, c.made);
        // The same damage goes through the boss factory too, as enemies and bosses are made by
        // separate calls and both must refuse the row.
        GPlane boss = *MyUtil::getPlaneById(1950);
        c.damage(boss);
        EXPECT_EQ(BossPlane::createBossWithType(0, &boss, layer, 0) != nullptr, c.made);
    }
}

}  // namespace
