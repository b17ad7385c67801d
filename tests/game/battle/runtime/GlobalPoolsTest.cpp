/*
 * Checks the pools that lend out bullets, particles, jewels and effects. A node is either free or
 * used, and a used bullet is also listed on the side that fired it, the player's or the enemy's. A
 * take moves a node from free to used and cleans it, and a return moves it back by its own kind,
 * even when the caller names another group. The clearing calls at the end of the file's cycle
 * differ in what they keep: clearBullets leaves the effect lists alone, clearWarBuffer empties
 * them.
 */
#include <functional>

#include "BattleFixture.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/armature/Armature.h"
#include "game/battle/player/Chains.h"
#include "game/battle/runtime/EnemyPlane.h"

namespace {

using GlobalPoolsTest = BattleFixture;

// One bullet group as its callers see it.
struct GroupCase {
    const char* name;
    std::function<Bullet*()> make;
    // The three accessors return references to the pool's own lists, so a check made after a take
    // or a return sees the current state and not a copy.
    std::function<PoolList<Bullet>&(Global&)> free;
    std::function<PoolList<Bullet>&(Global&)> used;
    std::function<PoolList<Bullet>&(Global&)> side;
    // The calls receive the pool as an argument, so the table can be built without access to a
    // fixture object.
    std::function<void(Global&, Bullet*)> addFree;
    std::function<Bullet*(Global&)> takeOne;
    std::function<void(Global&, Bullet*)> giveBack;
};

// The return type must be written out: a lambda that deduces it would return the list by value,
// and the checks would look at a copy.
#define LIST(member) [](Global& g) -> PoolList<Bullet>& { return g.member; }
#define CALL(member) [](Global& g, Bullet* b) { g.member(b); }
#define TAKE(member) [](Global& g) { return g.member(); }

// The node made for each row has to fit its group, because a return sorts by the node's kind:
// sprites for groups 0 and 3, pb_class_a for group 1 and the lasers, pb_class_b for group 2.
// Groups 2 and 3 belong to the enemy's side, the others to the player's.
std::vector<GroupCase> groupCases() {
    const auto sprite = [] { return BattleFixture::spriteBullet(); };
    const auto armatureA = [] { return BattleFixture::armatureBullet(); };
    const auto armatureB = [] { return BattleFixture::armatureBullet("pb_class_b"); };
    return {
        {"group0", sprite, LIST(availableBullets0), LIST(unAvailableBullets0), LIST(myPlaneBullets),
         CALL(addAvailableBullet0), TAKE(getAvailableBulletSingle0),
         CALL(removeUnAvailableBullet0)},
        {"group1", armatureA, LIST(availableBullets), LIST(unAvailableBullets),
         LIST(myPlaneBullets), CALL(addAvailableBullet), TAKE(getAvailableBulletSingle),
         CALL(removeUnAvailableBullet)},
        {"group2", armatureB, LIST(availableBullets2), LIST(unAvailableBullets2),
         LIST(enemyBullets), CALL(addAvailableBullet2), TAKE(getAvailableBulletSingle2),
         CALL(removeUnAvailableBullet2)},
        {"group3", sprite, LIST(availableBullets3), LIST(unAvailableBullets3), LIST(enemyBullets),
         CALL(addAvailableBullet3), TAKE(getAvailableBulletSingle3),
         CALL(removeUnAvailableBullet3)},
        {"lasers", armatureA, LIST(availableLasers), LIST(unAvailableLasers), LIST(myPlaneBullets),
         CALL(addAvailableLaser), TAKE(getAvailableLaserSingle), CALL(removeUnAvailableLaser)},
    };
}

#undef LIST
#undef CALL
#undef TAKE

TEST_F(GlobalPoolsTest, TakesAndReturnsMoveNodesBetweenTheListsOfEachGroup) {
    for (const GroupCase& group : groupCases()) {
        SCOPED_TRACE(group.name);
        for (int i = 0; i < 3; ++i) {
            group.addFree(*pools, group.make());
        }
        Bullet* first = group.takeOne(*pools);
        Bullet* second = group.takeOne(*pools);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        // Three nodes went in and two were taken, which leaves one free and two used.
        EXPECT_EQ(group.free(*pools).size(), 1u);
        EXPECT_EQ(group.used(*pools).size(), 2u);
        EXPECT_TRUE(group.side(*pools).contains(first));

        group.giveBack(*pools, first);
        // The repeated return is deliberate: a shot can be reported finished more than once, and a
        // second entry in the free list would later hand the same node to two users.
        group.giveBack(*pools, first);
        EXPECT_EQ(group.free(*pools).size(), 2u) << "a free node is never listed twice";
        EXPECT_EQ(group.used(*pools).size(), 1u);
        EXPECT_FALSE(group.side(*pools).contains(first));
        EXPECT_TRUE(group.side(*pools).contains(second));

        // All three nodes are free again after this, so three takes succeed and the fourth finds
        // nothing. A bullet take does not make a new node, so callers have to handle null.
        group.giveBack(*pools, second);
        EXPECT_NE(group.takeOne(*pools), nullptr);
        EXPECT_NE(group.takeOne(*pools), nullptr);
        EXPECT_NE(group.takeOne(*pools), nullptr);
        EXPECT_EQ(group.takeOne(*pools), nullptr) << "an empty free list gives null";
        // The player groups share one side list and the enemy groups another, so what is left over
        // must go before the next group runs.
        pools->clearBullets();
    }
}

TEST_F(GlobalPoolsTest, RegisteredNodesJoinTheFreeListWhenFirstReturned) {
    Bullet* made = spriteBullet();
    // A node made outside the pool enters straight as used. It appears in the used and the side
    // list but not in the free one until it is returned.
    pools->addUnAvailableBullet0(made);
    EXPECT_TRUE(pools->unAvailableBullets0.contains(made));
    EXPECT_TRUE(pools->myPlaneBullets.contains(made));
    EXPECT_TRUE(pools->availableBullets0.empty());
    Tools::removeBulletWithType(made, made->getType());
    EXPECT_TRUE(pools->availableBullets0.contains(made));
    EXPECT_TRUE(pools->unAvailableBullets0.empty());
}

TEST_F(GlobalPoolsTest, ANodeGoesBackToTheGroupOfItsOwnKind) {
    Bullet* sprite = spriteBullet();
    Bullet* armature = armatureBullet();
    // The two nodes are registered in each other's group on purpose. The return must take each out
    // of the list it was put in, yet file it as free under its own kind.
    pools->addUnAvailableBullet(sprite);
    pools->addUnAvailableBullet0(armature);
    pools->removeUnAvailableBullet(sprite);
    pools->removeUnAvailableBullet0(armature);
    EXPECT_TRUE(pools->availableBullets0.contains(sprite));
    EXPECT_TRUE(pools->availableBullets.contains(armature));
    EXPECT_TRUE(pools->availableBullets.size() == 1u);
    EXPECT_TRUE(pools->unAvailableBullets.empty());
    EXPECT_TRUE(pools->unAvailableBullets0.empty());
    EXPECT_TRUE(pools->myPlaneBullets.empty());

    Bullet* misnamed = spriteBullet();
    pools->addUnAvailableBullet0(misnamed);
    // The caller passes type 2 for a sprite. The node's own kind wins, otherwise an armature take
    // could later receive a sprite.
    pools->removeBulletWithType1(misnamed, 2);
    EXPECT_TRUE(pools->availableBullets0.contains(misnamed));
    EXPECT_FALSE(pools->availableBullets.contains(misnamed));
    EXPECT_FALSE(pools->unAvailableBullets0.contains(misnamed));

    Bullet* enemySprite = spriteBullet();
    // The same holds on the enemy's side: a sprite registered in group 2 ends up free in group 3.
    pools->addUnAvailableBullet2(enemySprite);
    Tools::removeBulletWithType2(enemySprite, 2);
    EXPECT_TRUE(pools->availableBullets3.contains(enemySprite));
    EXPECT_TRUE(pools->availableBullets2.empty());
    EXPECT_TRUE(pools->enemyBullets.empty());
}

TEST_F(GlobalPoolsTest, GroupZeroTakesOnlySpriteNodes) {
    pools->addAvailableBullet0(armatureBullet());
    // The free list is not empty here, but the armature in it does not count, so the take gives
    // null.
    EXPECT_EQ(pools->getAvailableBulletSingle0(), nullptr);
    Bullet* sprite = spriteBullet();
    pools->addAvailableBullet0(sprite);
    EXPECT_EQ(pools->getAvailableBulletSingle0(), sprite);
    // The one node left is the armature, which the take skipped and did not remove.
    EXPECT_EQ(pools->availableBullets0.size(), 1u);
}

TEST_F(GlobalPoolsTest, ATakenNodeStartsCleanWhateverItsLastFlightLeft) {
    int timerCalls = 0;
    int movementEvents = 0;
    Bullet* used = armatureBullet();
    scene->addChild(used);
    // Each property set from here on is one that a flight may leave changed, and it has a matching
    // check after the take. A new field on Bullet that flights modify needs both a line here and
    // one below.
    used->setScale(0.5f);
    used->setRotation(40);
    used->setRotationSkewY(180);
    used->setVisible(false);
    used->setOpacity(0);
    used->setBulletType(BULLET_BOUNCE);
    used->canHit = false;
    used->bounceSpent = true;
    used->collisionCount = 2;
    used->omega = 90;
    used->addHitEnemy(EnemyPlane::create());
    used->target = EnemyPlane::create();
    used->schedule([&timerCalls](float) { ++timerCalls; }, "left-over");
    used->runAction(engine::MoveBy::create(1, engine::Vec2(100, 0)));
    // The show node has its own actions and opacity, so cleaning the bullet alone would leave this
    // fade running on the picture.
    used->getShowSprite()->runAction(engine::FadeOut::create(1));
    auto* armature = static_cast<engine::Armature*>(used->getShowSprite());
    armature->getAnimation()->setMovementEventCallFunc(
        [&movementEvents](engine::Armature*, engine::MovementEventType, const std::string&) {
            ++movementEvents;
        });
    armature->getAnimation()->play("pb_shot1");
    // Lets the timer, the actions and the movement make some progress, so that there is something
    // to clean up.
    host.step(3);
    const int callsBefore = timerCalls;
    const int eventsBefore = movementEvents;
    // Put on the free list directly, while still on the scene and in motion. No recycling call has
    // touched it, so whatever is clean afterwards was cleaned by the take.
    pools->addAvailableBullet(used);

    Bullet* taken = pools->getAvailableBulletSingle();
    ASSERT_EQ(taken, used);
    EXPECT_EQ(taken->getParent(), nullptr);
    EXPECT_FLOAT_EQ(taken->getScale(), 1);
    EXPECT_FLOAT_EQ(taken->getRotation(), 0);
    EXPECT_FLOAT_EQ(taken->getRotationSkewY(), 0);
    EXPECT_TRUE(taken->isVisible());
    EXPECT_EQ(taken->getOpacity(), 255);
    EXPECT_EQ(taken->getShowSprite()->getOpacity(), 255);
    EXPECT_EQ(taken->getBulletType(), BULLET_PLAIN);
    EXPECT_TRUE(taken->canHit);
    EXPECT_FALSE(taken->bounceSpent);
    EXPECT_EQ(taken->collisionCount, 0);
    EXPECT_FLOAT_EQ(taken->omega, 0);
    EXPECT_TRUE(taken->hitEnemies.empty());
    EXPECT_EQ(taken->target.get(), nullptr);
    EXPECT_EQ(taken->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(taken->getShowSprite()->getNumberOfRunningActions(), 0u);

    // Back on the scene and playing the same movement, any timer, action or handler that had
    // survived would now run again and show up in the counters or the position.
    scene->addChild(taken);
    armature->getAnimation()->play("pb_shot1");
    const engine::Vec2 placed = taken->getPosition();
    host.step(30);
    EXPECT_EQ(timerCalls, callsBefore) << "the last user's timer does not come back";
    EXPECT_EQ(movementEvents, eventsBefore) << "the last user's movement handler is gone";
    EXPECT_EQ(taken->getPosition(), placed) << "the last flight does not go on";
}

TEST_F(GlobalPoolsTest, LifeMissilesAreMadeWhenNoneIsFreeAndReusedWithTheirNewRecord) {
    BulletModel small = spriteModel("eb_red1.png", 6, 9);
    BulletModel big = spriteModel("eb_blue1.png", 12, 12);
    // With nothing free, this take makes a node from the record and lists it as running, unlike
    // the bullet groups above, which give null.
    Bullet* made = pools->getHpLifeMissile(&small);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(pools->runningLifeMissiles.contains(made));
    EXPECT_TRUE(pools->freeLifeMissiles.empty());
    pools->removeRunningLifeMissile(made);
    // A second return must not list the missile twice.
    pools->removeRunningLifeMissile(made);
    EXPECT_EQ(pools->freeLifeMissiles.size(), 1u);
    EXPECT_TRUE(pools->runningLifeMissiles.empty());

    // The hit is added after the return, so it is the next take that has to forget it; otherwise
    // the reused missile would pass over an enemy it had not hit in this flight.
    made->addHitEnemy(EnemyPlane::create());
    EXPECT_EQ(pools->getHpLifeMissile(&big), made);
    EXPECT_FLOAT_EQ(made->getWidthB(), 12);
    EXPECT_TRUE(made->hitEnemies.empty());
    EXPECT_TRUE(pools->freeLifeMissiles.empty());

    Bullet* guided = pools->getGDBullet(&small);
    pools->removeRunningGDBullet(guided);
    // Guided bullets follow the same pattern with lists of their own: the returned node is handed
    // out again and counted as running.
    EXPECT_EQ(pools->getGDBullet(&big), guided);
    EXPECT_TRUE(pools->runningGDBullets.contains(guided));
}

TEST_F(GlobalPoolsTest, PlayerShotsGoBackByStatusAndKind) {
    Bullet* laser = armatureBullet();
    pools->addUnAvailableLaser(laser);
    laser->setBulletType(BULLET_LASER);
    Bullet* sprite = spriteBullet();
    pools->addUnAvailableBullet0(sprite);
    Bullet* beam = spriteBullet();
    beam->setBulletType(BULLET_BEAM);
    // Enters the beam in the player's list only, not in the used list of a group, so there is no
    // free list it should return to.
    pools->addMyPlaneBullets(beam);
    for (Bullet* shot : {laser, sprite, beam}) {
        scene->addChild(shot);
    }

    // Decides by status first and by kind second. The laser is an armature but goes to the laser
    // list, the plain sprite goes to group 0, and the beam is only taken off the scene and out of
    // the player's list.
    pools->clearMyAllBullet();
    EXPECT_TRUE(pools->availableLasers.contains(laser));
    EXPECT_TRUE(pools->unAvailableLasers.empty());
    EXPECT_TRUE(pools->availableBullets0.contains(sprite));
    EXPECT_FALSE(pools->availableBullets0.contains(beam)) << "a beam belongs to its equipment";
    EXPECT_FALSE(pools->availableBullets.contains(beam));
    EXPECT_TRUE(pools->myPlaneBullets.empty());
    for (Bullet* shot : {laser, sprite, beam}) {
        EXPECT_EQ(shot->getParent(), nullptr);
    }
}

TEST_F(GlobalPoolsTest, ClearingKeepsTheParticleIdsAndTheEffectPools) {
    pools->initPar();
    ASSERT_GT(pools->freeParticles.count(5), 0u);
    MyParticleSystem* spark = pools->getParticleFromFreeVectorById(5);
    ASSERT_NE(spark, nullptr);
    scene->addChild(spark);
    // The particle is not returned within the call; the step after it lets the ending run, and
    // only then is the particle in its free list.
    spark->endPar(0);
    host.step();
    EXPECT_TRUE(pools->freeParticles.at(5).contains(spark));
    pools->getBaoZhaFormFree();
    Bullet* enemyShot = spriteBullet();
    pools->addUnAvailableBullet3(enemyShot);
    scene->addChild(enemyShot);

    pools->clearBullets();
    // The id stays as a key although its list is now empty, so looking the list up with at() keeps
    // working after a clear.
    EXPECT_GT(pools->freeParticles.count(5), 0u);
    EXPECT_TRUE(pools->freeParticles.at(5).empty());
    EXPECT_EQ(enemyShot->getParent(), nullptr);
    EXPECT_TRUE(pools->enemyBullets.empty());
    // The blast taken above is still listed as used, because clearBullets does not touch the
    // effect pools; clearWarBuffer below does.
    EXPECT_EQ(pools->usedBaoZhas.size(), 1u);
    // The free list was just emptied, so this take has to supply a particle from elsewhere and
    // list it as running.
    MyParticleSystem* fresh = pools->getParticleFromFreeVectorById(5);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(pools->runningParticles.contains(fresh));

    pools->clearWarBuffer();
    EXPECT_TRUE(pools->usedBaoZhas.empty());
}

TEST_F(GlobalPoolsTest, MadeAheadParticlesAreTakenOnlyWhereANewOneWouldBeMade) {
    pools->stockParticles(5, 2);
    ASSERT_EQ(pools->particleStock[5].size(), 2u);
    // The take is expected to use the last stocked particle, so the pointer is noted before it is
    // removed.
    MyParticleSystem* stocked = pools->particleStock[5].back();
    MyParticleSystem* taken = pools->getParticleFromFreeVectorById(5);
    EXPECT_EQ(taken, stocked);
    EXPECT_EQ(pools->particleStock[5].size(), 1u);
    EXPECT_TRUE(pools->runningParticles.contains(taken));

    // A returned one is reused before the stock is touched.
    scene->addChild(taken);
    taken->endPar(0);
    host.step();
    ASSERT_TRUE(pools->freeParticles.at(5).contains(taken));
    // The order is free list first, then the stock: the returned particle comes back and the stock
    // stays at one.
    EXPECT_EQ(pools->getParticleFromFreeVectorById(5), taken);
    EXPECT_EQ(pools->particleStock[5].size(), 1u);

    // The count is a target and not an amount to add: one is in stock, so two more are made.
    pools->stockParticles(5, 3);
    EXPECT_EQ(pools->particleStock[5].size(), 3u) << "stocking tops up to the count";
    pools->clearBullets();
    // The whole map is emptied, ids included, in contrast to freeParticles, which keeps its ids.
    EXPECT_TRUE(pools->particleStock.empty()) << "the stock goes with the battle";
}

TEST_F(GlobalPoolsTest, JewelsComeFromAndGoBackToTheListOfTheirKind) {
    struct Case {
        PropType kind;
        // A pointer to the member list lets one loop check all kinds. Large jewels and chests name
        // the same list, so those two kinds share it.
        PoolList<PropSprite2> Global::*free;
    };
    for (const Case& c :
         {Case{PROP_JEWEL_SMALL, &Global::freeJewels6},
          Case{PROP_JEWEL_MIDDLE, &Global::freeJewels7},
          Case{PROP_JEWEL_LARGE, &Global::freeJewels8}, Case{PROP_CHEST, &Global::freeJewels8}}) {
        SCOPED_TRACE(c.kind);
        PropSprite2* jewel = pools->getPropSpriteFormFree(c.kind);
        ASSERT_NE(jewel, nullptr);
        EXPECT_EQ(jewel->propType, c.kind);
        scene->addChild(jewel);
        pools->removeJewel(jewel);
        pools->removeJewel(jewel);
        EXPECT_EQ(jewel->getParent(), nullptr);
        // Still one after two returns. The brackets are needed because the call would otherwise
        // bind before the member pointer.
        EXPECT_EQ((pools->*c.free).size(), 1u);
        EXPECT_EQ(pools->getPropSpriteFormFree(c.kind), jewel);
        pools->clearWarBuffer();
    }
}

TEST_F(GlobalPoolsTest, EffectTakesComeCleanAndFallBackToNewNodes) {
    BaoZhaNode* blast = pools->getBaoZhaFormFree();
    ASSERT_NE(blast, nullptr);
    scene->addChild(blast);
    blast->hitMarker = true;
    blast->setScale(0.65f);
    // Moved to the free list by hand, without any cleaning, so the checks below show what the take
    // itself resets.
    pools->freeBaoZhas.pushBack(blast);
    pools->usedBaoZhas.eraseObject(blast);
    EXPECT_EQ(pools->getBaoZhaFormFree(), blast);
    EXPECT_FALSE(blast->hitMarker);
    EXPECT_FLOAT_EQ(blast->getScale(), 1);
    EXPECT_EQ(blast->getParent(), nullptr);

    PropSprite* pickup = pools->getPropSpriteFormFree();
    ASSERT_NE(pickup, nullptr);
    scene->addChild(pickup);
    // A jewel kind's endless spin, and a pickup drawn to the plane.
    pickup->armature->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.3f, 360)));
    pickup->attracted = true;
    pickup->setScale(2);
    // Ten frames turn the armature by about 46 degrees, at 360 in 1.3 seconds, so the rotation of
    // 0 expected below has to come from a reset.
    host.step(10);
    pools->freePropSprites.pushBack(pickup);
    pools->usedPropSprites.eraseObject(pickup);
    // The endless spin sits on the armature and not on the pickup, so the take has to stop the
    // child's actions as well as reset the pickup itself.
    EXPECT_EQ(pools->getPropSpriteFormFree(), pickup);
    EXPECT_FLOAT_EQ(pickup->getScale(), 1);
    EXPECT_FALSE(pickup->attracted);
    EXPECT_FLOAT_EQ(pickup->armature->getRotation(), 0);
    EXPECT_EQ(pickup->armature->getNumberOfRunningActions(), 0u);
    // Neither kind has a free node yet, so both takes have to make one and list it as used.
    EXPECT_NE(pools->getBulletDelFree(), nullptr);
    EXPECT_NE(pools->getBulletDelSpriteFree(), nullptr);
    EXPECT_EQ(pools->usedBulletDels.size(), 1u);
    EXPECT_EQ(pools->usedBulletDelSprites.size(), 1u);
}

TEST_F(GlobalPoolsTest, ClearingChainsSparesBossParts) {
    EnemyPlane* held = EnemyPlane::create();
    EnemyPlane* part = EnemyPlane::create();
    // Apart from this type the two enemies are set up alike, so a difference after the clear comes
    // from the type alone.
    part->setPlaneType(ENEMY_BOSS_PART);
    for (EnemyPlane* enemy : {held, part}) {
        Chains* chain = Chains::create();
        scene->addChild(chain);
        enemy->setChain(chain);
        enemy->chained = true;
        enemy->catchMarked = true;
        pools->enemyPlanes.pushBack(enemy);
    }
    // Kept aside because the enemy's own pointer is null after the clear, and the chain node must
    // still be checked for having left the scene.
    Chains* heldChain = held->getChain();

    pools->clearChains();
    EXPECT_EQ(held->getChain(), nullptr);
    EXPECT_FALSE(held->chained);
    EXPECT_FALSE(held->catchMarked);
    EXPECT_EQ(heldChain->getParent(), nullptr);
    // The boss part keeps both its chain and its chained flag, so code that clears chains cannot
    // assume that none is left.
    EXPECT_NE(part->getChain(), nullptr);
    EXPECT_TRUE(part->chained);
}

TEST_F(GlobalPoolsTest, AnEnemyIsLiveWhileItIsListed) {
    EnemyPlane* enemy = EnemyPlane::create();
    // Creating an enemy does not make it live, and null is a valid question with the answer no.
    // Only membership in the list counts: this enemy is not on the scene at any point.
    EXPECT_FALSE(pools->isEnemyLive(enemy));
    EXPECT_FALSE(pools->isEnemyLive(nullptr));
    pools->enemyPlanes.pushBack(enemy);
    EXPECT_TRUE(pools->isEnemyLive(enemy));
    pools->enemyPlanes.eraseObject(enemy);
    EXPECT_FALSE(pools->isEnemyLive(enemy));
}

}  // namespace
