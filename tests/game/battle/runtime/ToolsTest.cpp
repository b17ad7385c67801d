/*
 * Exercises the static helpers of Tools, the state kept by its single instance, and the two ways
 * of walking a PoolList that changes underway, forEachStillListed and LiveSnapshot. Where a helper
 * draws from rand, the test seeds the generator, takes the same draws in the same order, and seeds
 * again before the call, so the jitter is known. The list tests work on the fixture's enemy pool
 * and compare the entries met with the ones created.
 */
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/LiveWalk.h"

namespace {

using ToolsTest = BattleFixture;

TEST_F(ToolsTest, TheHitPointIsTheOverlapsMiddleAndBottomJitteredByRand) {
    const std::vector<engine::Rect> shots{engine::Rect(0, 0, 4, 4), engine::Rect(10, 20, 20, 10)};
    const std::vector<engine::Rect> enemies{engine::Rect(100, 100, 5, 5),
                                            engine::Rect(20, 25, 40, 40)};
    // The horizontal jitter is drawn before the vertical one, each from 0 to 5. Seeding again with
    // the same number replays both draws inside the helper, so swapping its two draws would break
    // the expectations.
    srand(7);
    const int jitterX = rand() % 6;
    const int jitterY = rand() % 6;
    srand(7);
    const HitPoint hit = Tools::collsionPosition(shots, enemies);
    ASSERT_TRUE(hit.hit);
    // The second shot covers x 10 to 30 and y 20 to 30, the second enemy x 20 to 60 and y 25 to
    // 65. They share x 20 to 30 and y 25 to 30, so the middle is x 25 and the bottom y 25. The
    // first rectangles meet nothing.
    EXPECT_FLOAT_EQ(hit.point.x, 25.0f + static_cast<float>(jitterX));
    EXPECT_FLOAT_EQ(hit.point.y, 25.0f + static_cast<float>(jitterY));
}

TEST_F(ToolsTest, AHitAtTheOriginIsStillAHitAndNoOverlapIsNone) {
    // A seed whose first two draws are both 0 mod 6: no jitter at all.
    unsigned int seed = 1;
    // Seeding afresh on each try means a second draw skipped by && cannot shift the sequence of
    // the next seed.
    for (;; ++seed) {
        srand(seed);
        const int first = rand() % 6;
        if (first == 0 && rand() % 6 == 0) {
            break;
        }
    }
    // The search has used up the two zero draws; seeding again hands them to the helper.
    srand(seed);
    // Touching edges count; the overlap is the single point (0, 0).
    const HitPoint atOrigin =
        Tools::collsionPosition({engine::Rect(-4, -4, 4, 4)}, {engine::Rect(0, 0, 4, 4)});
    EXPECT_TRUE(atOrigin.hit);
    // The point equals a default Vec2, so callers have to tell a hit from a miss by the flag, not
    // by the coordinates.
    EXPECT_EQ(atOrigin.point, engine::Vec2());

    const HitPoint none =
        Tools::collsionPosition({engine::Rect(0, 0, 4, 4)}, {engine::Rect(10, 10, 4, 4)});
    EXPECT_FALSE(none.hit);
    EXPECT_FALSE(Tools::collsionPosition({}, {engine::Rect(0, 0, 4, 4)}).hit);
}

TEST_F(ToolsTest, CascadingOpacityReachesTheWholeSubtree) {
    engine::Node* root = engine::Node::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    child->addChild(grandchild);
    root->addChild(child);
    Tools::changeAllCas(root);
    for (engine::Node* node : {root, child, grandchild}) {
        EXPECT_TRUE(node->isCascadeOpacityEnabled());
        EXPECT_FALSE(node->isCascadeColorEnabled());
    }
    // Only the root's opacity changes, so 100 on the grandchild shows that it came down through
    // the child.
    root->setOpacity(100);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 100);
}

TEST_F(ToolsTest, DirectionOfAnAngleHasAVerticalPartOfOne) {
    constexpr float kPi = 3.14159265358979f;
    struct Case {
        float radians;
        engine::Vec2 expected;
    };
    // The result is not a unit vector: at a quarter of pi it is (1, 1). At 0 and pi, where no
    // vertical part exists, it is one point sideways.
    for (const Case& c :
         {Case{0, {1, 0}}, Case{kPi, {-1, 0}}, Case{kPi / 2, {0, 1}}, Case{-kPi / 2, {0, -1}},
          Case{kPi / 4, {1, 1}}, Case{3 * kPi / 2, {0, -1}}, Case{-3 * kPi / 4, {-1, -1}}}) {
        SCOPED_TRACE(c.radians);
        const engine::Vec2 direction = Tools::getVecByRotation(c.radians);
        EXPECT_NEAR(direction.x, c.expected.x, 1e-5);
        EXPECT_NEAR(direction.y, c.expected.y, 1e-5);
        // The bullet's own version is compared just for angles above -pi and up to pi, which
        // leaves out the 3 * pi / 2 case.
        if (c.radians > -kPi && c.radians <= kPi) {
            const engine::Vec2 shots = spriteBullet()->getVecByRotation(c.radians);
            EXPECT_NEAR(shots.x, c.expected.x, 1e-5);
            EXPECT_NEAR(shots.y, c.expected.y, 1e-5);
        }
    }
}

TEST_F(ToolsTest, SharedListsHoldTheirBulletsAndThePuppetCountStartsAtZero) {
    Tools* tools = Tools::getInstance();
    EXPECT_FLOAT_EQ(tools->getAngelTimes(), 0);
    tools->setAngelTimes(3);
    EXPECT_FLOAT_EQ(tools->angelTimes, 3);
    Bullet* measure = armatureBullet();
    const unsigned int references = measure->getReferenceCount();
    tools->measureBullets.pushBack(measure);
    // The extra count is the list's own reference to the bullet.
    EXPECT_EQ(measure->getReferenceCount(), references + 1);
    EXPECT_FLOAT_EQ(tools->getDesignWidth(), 480);
    EXPECT_FLOAT_EQ(tools->getDesignHeight(), 854);
}

TEST_F(ToolsTest, ALiveWalkSkipsWhatEarlierStepsTookOffTheList) {
    PoolList<EnemyPlane>& enemies = pools->enemyPlanes;
    std::vector<EnemyPlane*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(EnemyPlane::create());
        enemies.pushBack(made.back());
    }
    std::vector<EnemyPlane*> visited;
    forEachStillListed(enemies, [&](EnemyPlane* enemy) {
        visited.push_back(enemy);
        if (enemy == made[0]) {
            // A hit that kills the next enemy and spawns a new one.
            enemies.eraseObject(made[1]);
            enemies.pushBack(EnemyPlane::create());
        }
        // A nested walk over the same list must not disturb the progress of the outer one.
        forEachStillListed(enemies, [](EnemyPlane*) {});
    });
    EXPECT_EQ(visited, (std::vector<EnemyPlane*>{made[0], made[2], made[3]}));
}

TEST_F(ToolsTest, ASnapshotHoldsItsEntriesAndKnowsWhichAreStillListedAfterEachChange) {
    PoolList<EnemyPlane>& enemies = pools->enemyPlanes;
    std::vector<EnemyPlane*> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(EnemyPlane::create());
        enemies.pushBack(made.back());
    }
    LiveSnapshot<EnemyPlane> snapshot;
    {
        const LiveSnapshot<EnemyPlane>::Scope scope(snapshot, enemies);
        const int held = made[1]->getReferenceCount();
        enemies.eraseObject(made[1]);
        // The list's reference is gone and the snapshot's remains, so made[1] can still be read
        // although live(1) is null.
        EXPECT_EQ(made[1]->getReferenceCount(), held - 1) << "still held by the snapshot";
        EXPECT_EQ(snapshot.live(1), nullptr);
        // A kill and a spawn leave the length as it was.
        enemies.eraseObject(made[3]);
        enemies.pushBack(EnemyPlane::create());
        // made[0] rejoins at the back of the list but keeps index 0 in the snapshot, so it is
        // still reported first.
        enemies.eraseObject(made[0]);
        enemies.pushBack(made[0]);
        std::vector<EnemyPlane*> listed;
        // Two indices past the end are asked for on purpose; live() has to answer null there.
        for (std::size_t i = 0; i < snapshot.size() + 2; ++i) {
            if (EnemyPlane* enemy = snapshot.live(i)) {
                listed.push_back(enemy);
            }
        }
        EXPECT_EQ(listed, (std::vector<EnemyPlane*>{made[0], made[2], made[4]}))
            << "new entries are not part of the walk; an entry listed again is live";
    }
    EXPECT_EQ(snapshot.size(), 0u) << "let go at the end of the scope";
}

}  // namespace
