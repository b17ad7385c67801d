/*
 * Plays out boss fights in a stepped battle: parts and body take hits through subLive, and the
 * host clock is advanced in between. Form changes, deaths, jumps, departures and the switching of
 * the fighter's fire follow from those hits, and the tests read them back from the boss, the layer
 * and the pools. Many checks sit right at a threshold or at a set moment of a timeline, so hit
 * sizes and advances have to be changed together. The few extra frames added to an advance keep a
 * check off the boundary itself.
 */
#include <algorithm>
#include <limits>

#include "BossFixture.h"
#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/LiveWalk.h"

namespace {

class BossTest : public BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        placeFighter();
    }

    bool firing() { return layer->myPlane->getLauchBullet(); }

    // A part without a marker counts as one whose marker is hidden, so the helper can also be
    // asked about parts that have already died.
    static bool markerShown(SubBossPlane* part) {
        return part->marker != nullptr && part->marker->isVisible();
    }

    // A null node, or one that is no armature, gives an empty name instead of a crash, so a wrong
    // node shows up as a failed comparison.
    static std::string movementOf(engine::Node* node) {
        auto* armature = dynamic_cast<engine::Armature*>(node);
        return armature != nullptr ? armature->getAnimation()->getCurrentMovementID() : "";
    }
};

// Lower numbers are fought first: the two parts of priority 1 open together, while the part of
// priority 2 and the body wait. That makes two targets at the start and one, the body, at the end.
TEST_F(BossTest, PartsAreFoughtByPriorityBeforeTheBody) {
    BossPlane* boss = spawnBoss(10000, {{form(1, 10)}, {form(1, 10)}, {form(2, 10)}});
    SubBossPlane* first = boss->parts.at(0);
    SubBossPlane* second = boss->parts.at(1);
    SubBossPlane* third = boss->parts.at(2);
    EXPECT_TRUE(first->getAttacked());
    EXPECT_TRUE(second->getAttacked());
    EXPECT_FALSE(third->getAttacked());
    EXPECT_FALSE(boss->getAttacked());
    EXPECT_TRUE(markerShown(first));
    EXPECT_TRUE(markerShown(second));
    EXPECT_FALSE(markerShown(third));
    EXPECT_EQ(boss->getAttkedCount(), 2);

    // A hit of exactly the remaining hit points ends a part that has a single form. One such death
    // is not enough, because the other part of priority 1 still keeps the third closed.
    first->subLive(first->hp);
    EXPECT_FALSE(third->getAttacked());
    second->subLive(second->hp);
    EXPECT_TRUE(third->getAttacked());
    EXPECT_TRUE(markerShown(third));
    EXPECT_FALSE(boss->getAttacked());

    third->subLive(third->hp);
    EXPECT_TRUE(boss->parts.empty());
    EXPECT_TRUE(boss->getAttacked());
    EXPECT_EQ(boss->getAttkedCount(), 1);
    // Dead parts are gone from boss->parts, hence the pointers taken at the start. Their priority
    // becomes the largest int, which puts them behind any real priority when the order is decided.
    for (SubBossPlane* part : {first, second, third}) {
        EXPECT_FALSE(markerShown(part));
        EXPECT_EQ(part->getAttackedPriority(), std::numeric_limits<int>::max());
        EXPECT_FALSE(pools->isEnemyLive(part));
    }
}

TEST_F(BossTest, APartOfTheBodysPriorityShowsItsMarkerUntilTheOrderIsDecidedAgain) {
    // Priority 10 ties with the body, so this part does not come before it. Spawning decides the
    // marker by whether the part can be hit; updateAttackedPriority decides it by the order, and
    // only then does it go off.
    BossPlane* boss = spawnBoss(10000, {{form(10, 10)}});
    SubBossPlane* part = boss->parts.at(0);
    ASSERT_TRUE(part->getAttacked());
    EXPECT_TRUE(markerShown(part)) << "a new part's marker shows whenever the part can be hit";
    boss->updateAttackedPriority();
    EXPECT_TRUE(part->getAttacked());
    EXPECT_FALSE(markerShown(part)) << "markers show only while parts come before the body";
}

TEST_F(BossTest, APartPassesOnAtMostItsRemainingHitPoints) {
    struct Case {
        float guards;
        float partHpBefore;
        float damage;
        float partLoss;
        float bossLoss;
    };
    // First case: 500 off the part and the body alike. Second: the part has 200 left, so the body
    // loses 200 and the other 300 are lost. Third: three guards triple the part's loss to 300, but
    // the body, outside their square, loses the plain 100.
    for (const Case& c : {Case{0, 3000, 500, 500, 500}, Case{0, 200, 500, 200, 200},
                          Case{3, 3000, 100, 300, 100}}) {
        Tools::getInstance()->setAngelTimes(c.guards);
        BossPlane* boss = spawnBoss(10000, {{form(1, 30), form(1, 30)}});
        SubBossPlane* part = boss->parts.at(0);
        // The cases count on this value, 30 percent of the boss's 10000.
        ASSERT_FLOAT_EQ(part->maxHp, 3000);
        // The part within the guards' square around (240, 600), the body well outside it.
        boss->setPosition(engine::Vec2(240, 1000));
        // A part's position is an offset from its boss, so 1000 - 400 puts it at height 600.
        part->setPosition(engine::Vec2(0, -400));
        part->hp = c.partHpBefore;
        part->subLive(c.damage);
        EXPECT_FLOAT_EQ(boss->hp, 10000 - c.bossLoss) << c.damage;
        if (c.partLoss < c.partHpBefore) {
            EXPECT_FLOAT_EQ(part->hp, c.partHpBefore - c.partLoss);
        } else {
            // An emptied part goes on to its second form with that form's full hit points. With
            // one form in the list it would die here instead.
            EXPECT_EQ(part->formIndex, 1);
            EXPECT_FLOAT_EQ(part->hp, 3000);
        }
    }
}

TEST_F(BossTest, TheScreenBombSharesAreCapped) {
    struct Case {
        bool sequence;
        bool halfEscape;
        int bars;
        float expected;
    };
    // The same bomb of 1000 hits a boss of 9000. With three bars it counts for 450, for a boss of
    // a sequence for a third of that, and with zero bars for 1050, more than the value passed in.
    for (const Case& c : {Case{false, false, 3, 450}, Case{true, false, 3, 150},
                          Case{false, true, 3, 450}, Case{false, false, 0, 1050}}) {
        layer->bossKind4 = c.sequence;
        BossPlane* boss = spawnBoss(9000, {}, c.bars);
        boss->halfHpEscape = c.halfEscape;
        EXPECT_FLOAT_EQ(boss->getHeDanATK(1000), c.expected);
    }
    layer->bossKind4 = false;
    BossPlane* boss = spawnBoss(9000, {{form(1, 10)}, {form(1, 10)}}, 3);
    // Half of the 450 that the body takes in the first case above.
    EXPECT_FLOAT_EQ(boss->parts.at(0)->getHeDanATK(1000), 225);
    boss->halfHpEscape = true;
    // A quarter of the maximum is the ceiling here: 500 / 4 = 125, however large the bomb. In the
    // loop's third case that ceiling would be 2250, well above the 450, so it did not show.
    boss->maxHp = 500;
    EXPECT_FLOAT_EQ(boss->getHeDanATK(100000), 125);
}

TEST_F(BossTest, ABossSequenceLeavesAtItsThresholdAndOnlyTheLastGivesFireBack) {
    layer->bossKind4 = true;
    layer->kind4GroupCount = 1;
    std::vector<BossPlane*> group;
    for (int index = 0; index < 3; ++index) {
        group.push_back(spawnBoss(9000));
        layer->bosses.pushBack(group.back());
    }
    // With three bosses the threshold is a third of 9000: a loss of 2999 changes nothing, and one
    // more point starts the departure and stops the fighter's fire.
    group[0]->subLive(2999);
    EXPECT_TRUE(firing());
    group[0]->subLive(1);
    EXPECT_FALSE(firing());
    EXPECT_FALSE(layer->fireAfterRevive);

    const float startY = 600;
    // The first boss sets off after 1.3 s and needs 2 s to leave; the next starts as it goes. So
    // the three are gone at about 3.3, 5.3 and 7.3 s, and the advances stop just past each change.
    // Fire must stay off until the last one has left.
    host.advance(1.3f + frames(2));
    EXPECT_LT(group[0]->getPositionY(), startY);
    EXPECT_FLOAT_EQ(group[1]->getPositionY(), startY);
    host.advance(2.0f);
    EXPECT_LT(group[1]->getPositionY(), startY);
    EXPECT_FLOAT_EQ(group[2]->getPositionY(), startY);
    EXPECT_EQ(group[0]->getParent(), nullptr);
    EXPECT_FALSE(firing());
    host.advance(2.0f);
    EXPECT_LT(group[2]->getPositionY(), startY);
    EXPECT_EQ(group[1]->getParent(), nullptr);
    EXPECT_FALSE(firing());
    host.advance(2.0f);
    EXPECT_EQ(group[2]->getParent(), nullptr);
    EXPECT_FALSE(pools->isEnemyLive(group[2]));
    EXPECT_TRUE(firing());
    EXPECT_TRUE(layer->fireAfterRevive);
}

// Parts of a boss that has left the scene are not on screen: they leave the live list with it,
// or the stage waits for them for good; the next sequence group brings them back with the boss.
TEST_F(BossTest, ALeavingBossTakesItsPartsOffTheLiveListAndBringsThemBack) {
    layer->bossKind4 = true;
    layer->kind4GroupCount = 1;
    BossPlane* boss = spawnBoss(9000, {{form(1, 10)}, {form(1, 10)}});
    layer->bosses.pushBack(boss);
    layer->bosses.pushBack(spawnBoss(9000));
    // A copy of the list, so the checks below do not depend on what the boss does with its own
    // list while it leaves.
    const engine::RefVector<SubBossPlane> parts = boss->parts;
    ASSERT_EQ(parts.size(), 2u);
    // Half of 9000, the threshold when the sequence has two bosses.
    boss->subLive(4500);
    host.advance(1.3f + 2.0f + frames(2));
    ASSERT_EQ(boss->getParent(), nullptr);
    for (SubBossPlane* part : parts) {
        EXPECT_FALSE(pools->isEnemyLive(part));
    }
    // The boss itself is put back into the layer and the live list by hand; initSubEnemy then has
    // to do the same for its parts, or they could not be found as live enemies.
    layer->lowerLayer->addChild(boss);
    pools->enemyPlanes.pushBack(boss);
    boss->initSubEnemy();
    for (SubBossPlane* part : parts) {
        EXPECT_TRUE(pools->isEnemyLive(part));
    }
}

TEST_F(BossTest, AHalfHpBossEscapesAtExactlyHalf) {
    BossPlane* boss = spawnBoss(1000);
    boss->halfHpEscape = true;
    // 499 of 1000 is one point short of half. The next hit lands on exactly 500, which already
    // counts as reached. This kind of departure has no 1.3 s wait, so 2 s and a margin are enough.
    boss->subLive(499);
    EXPECT_TRUE(firing());
    boss->subLive(1);
    EXPECT_FALSE(firing());
    host.advance(2.0f + frames(2));
    EXPECT_EQ(boss->getParent(), nullptr);
    EXPECT_FALSE(pools->isEnemyLive(boss));
    EXPECT_TRUE(firing());
    EXPECT_FALSE(layer->bossDefeated) << "an escape is no defeat";
}

TEST_F(BossTest, ABossKilledWhileLeavingGivesFireBackAndLetsTheStageMoveOn) {
    for (bool sequence : {false, true}) {
        // Both passes use the same layer, so the flags, the boss list and the fire switch left by
        // the first pass are set afresh.
        layer->bossDefeated = false;
        layer->bossKind4 = sequence;
        layer->kind4GroupCount = 0;
        layer->bosses.clear();
        layer->myPlane->setLauchBullet(true);
        BossPlane* boss = spawnBoss(1000);
        // Exactly one reason to leave is active in each pass: half hit points or the sequence.
        // Either way 500 of 1000 is the trigger.
        boss->halfHpEscape = !sequence;
        if (sequence) {
            layer->bosses.pushBack(boss);
            layer->bosses.pushBack(spawnBoss(1000));
            layer->kind4GroupCount = 1;
        }
        boss->subLive(500);
        ASSERT_FALSE(firing());
        // Half a second in, the departure is still under way, and the second 500 takes the boss to
        // zero.
        host.advance(0.5f);
        EXPECT_TRUE(boss->subLive(500));
        EXPECT_TRUE(layer->bossDefeated) << sequence;
        EXPECT_TRUE(firing()) << sequence;
        EXPECT_TRUE(layer->bossDying);
        // Long enough for the death to finish and for the departure, due after at most 3.3 s, to
        // have run out as well. Had it survived the death, it could still change the fire or the
        // phase here.
        host.advance(4.0f);
        EXPECT_TRUE(firing());
        EXPECT_FALSE(layer->bossDying) << sequence;
        EXPECT_EQ(layer->phase, 2);
        EXPECT_EQ(boss->getParent(), nullptr);
        layer->phase = 1;
    }
}

TEST_F(BossTest, ABossThatLeavesTakesItsBarWithItAndKeepsNoPointerToIt) {
    layer->bossKind4 = true;
    layer->kind4GroupCount = 0;
    BossPlane* boss = spawnBoss(1000);
    layer->bosses.pushBack(boss);
    layer->bosses.pushBack(spawnBoss(1000));
    engine::Sprite* frame = engine::Sprite::create();
    // Keeps the frame alive after it is taken off the layer, so that its parent can still be read.
    // The bar needs no such hold, since it is only compared through the boss's pointers.
    const engine::RefPtr<engine::Sprite> heldFrame(frame);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create());
    frame->addChild(bar);
    layer->addChild(frame);
    boss->hpBarFrame = frame;
    boss->hpBar = bar;
    boss->hpBarShown = true;
    boss->subLive(500);
    ASSERT_TRUE(boss->leaving);
    host.advance(4.0f);
    EXPECT_EQ(boss->getParent(), nullptr);
    EXPECT_EQ(heldFrame->getParent(), nullptr);
    EXPECT_EQ(boss->hpBarFrame, nullptr);
    EXPECT_EQ(boss->hpBar, nullptr);
    EXPECT_EQ(boss->hpBarNext, nullptr);
}

TEST_F(BossTest, TheLastOfNineBlastsIsAtTheBossAndLeavesItFaint) {
    BossPlane* boss = spawnBoss(100);
    boss->subLive(100);
    EXPECT_TRUE(layer->bossDying);
    EXPECT_FALSE(pools->isEnemyLive(boss));
    // Looks for a blast at exactly the boss's own position; the first eight have to be elsewhere.
    const auto blastAtBoss = [this] {
        return std::any_of(
            pools->usedBaoZhas.begin(), pools->usedBaoZhas.end(),
            [](BaoZhaNode* blast) { return blast->getPosition() == engine::Vec2(240, 600); });
    };
    // Blasts come 0.2 s apart, and each fade takes 28 off the opacity. Just past 1.6 s seven fades
    // are done: 255 - 196 = 59. The ninth blast at 1.8 s comes with the eighth fade, 255 - 224 =
    // 31, and also removes the boss and ends its dying.
    host.advance(8 * 0.2f + frames(3));
    EXPECT_FALSE(blastAtBoss());
    EXPECT_EQ(boss->getOpacity(), 255 - 28 * 7);
    host.advance(0.2f);
    EXPECT_EQ(boss->getOpacity(), 31);
    EXPECT_TRUE(blastAtBoss());
    EXPECT_EQ(boss->getParent(), nullptr);
    EXPECT_FALSE(layer->bossDying);
}

TEST_F(BossTest, TheJumpingBossJumpsAtEverySecondEndOfAForm) {
    BossPlane* boss = spawnBoss(10000, {{form(1, 10), form(1, 10)}, {form(1, 10)}}, 1, 1901);
    SubBossPlane* part = boss->parts.at(0);
    // The first hit only ends a form, the second ends the part, and both count towards partDeaths.
    // The second count sets off the jump, during which the remaining part, now at index 0, is
    // paused and the body stays closed.
    part->subLive(part->hp);
    EXPECT_EQ(boss->partDeaths, 1);
    EXPECT_FALSE(part->paused);
    part->subLive(part->hp);
    EXPECT_EQ(boss->partDeaths, 2);
    EXPECT_TRUE(boss->parts.at(0)->paused);
    EXPECT_FALSE(boss->getAttacked());
    // The jump takes 4.5 s in three stages; afterwards the boss must be back at its starting
    // height.
    host.advance(1 + 2 + 1.5f + frames(3));
    EXPECT_FALSE(boss->parts.at(0)->paused);
    EXPECT_FLOAT_EQ(boss->getPositionY(), 600);
}

TEST_F(BossTest, TheBossJumpGrowsLandsAndShakesLooseFourStones) {
    // The plane rows 1001 to 1004 have to exist before the jump, which shakes the stones loose as
    // it lands.
    for (int n = 1; n <= 4; ++n) {
        addPlaneRow(1000 + n, "stone_t", 1, "normal", ".png");
    }
    BossPlane* boss = spawnBoss(10000);
    layer->bossTiaoYue(boss);
    // Near the top of the jump the boss is drawn almost twice its size; at 1 s it has landed and
    // its scale is back to exactly 1.
    host.advance(0.7f + frames(2));
    EXPECT_GT(boss->getScale(), 1.8f);
    host.advance(0.3f + frames(2));
    EXPECT_FLOAT_EQ(boss->getScale(), 1);
    int stones = 0;
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        if (enemy->getPlaneType() == ENEMY_STONE) {
            ++stones;
            EXPECT_FLOAT_EQ(enemy->maxHp, 300);
            EXPECT_EQ(enemy->getParent(), layer->lowerLayer);
        }
    }
    EXPECT_EQ(stones, 4);
}

TEST_F(BossTest, AFormChangeRestartsFireAtOnceOrAfterItsTransition) {
    BossPlane* boss =
        spawnBoss(10000, {{form(1, 10), form(1, 10)}, {form(1, 10), form(1, 10, "gun_open")}});
    SubBossPlane* same = boss->parts.at(0);
    SubBossPlane* changing = boss->parts.at(1);
    same->subLive(same->hp);
    changing->subLive(changing->hp);
    // Running actions stand for a scheduled barrage. The first part's next form has no transition,
    // so it has some at once; the other must play gun_open for 0.5 s first.
    EXPECT_GT(same->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(changing->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(movementOf(changing->showNode), "gun_open");
    host.advance(0.5f + frames(2));
    EXPECT_GT(changing->getNumberOfRunningActions(), 0u);
}

TEST_F(BossTest, TheAttackMovementRunsFromTheFirstToOneSecondAfterTheLastBarrage) {
    BossPlane* boss =
        spawnBoss(10000, {{form(1, 10, "gun_main", "gun_main", {0.5f, 0.2f, 0.3f}, 10)}});
    SubBossPlane* part = boss->parts.at(0);
    // The second call must not start the fire over; the times below count from the first.
    boss->lauchBullet(nullptr);
    boss->lauchBullet(nullptr);
    EXPECT_TRUE(part->fireStarted);
    // The delays put the barrages at 0.5, 0.7 and 1.0 s, so the attack movement spans 0.5 to 2.0
    // s. The four advances stop two frames before and after each of those ends.
    host.advance(0.5f - frames(2));
    EXPECT_EQ(movementOf(part->showNode), "gun_main");
    host.advance(frames(4));
    EXPECT_EQ(movementOf(part->showNode), "gun_fire");
    host.advance(1.5f - frames(4));
    EXPECT_EQ(movementOf(part->showNode), "gun_fire");
    host.advance(frames(4));
    EXPECT_EQ(movementOf(part->showNode), "gun_main");
    EXPECT_EQ(part->waveCounter, 1);
}

TEST_F(BossTest, PartsDyingWhileTheirBossWalksThemLeaveTheWalkSound) {
    BossPlane* boss = spawnBoss(10000, {{form(1, 10)}, {form(1, 10)}, {form(1, 10)}});
    int visited = 0;
    // Each hit removes the visited part from the very list being walked. All three must still be
    // visited, and the body loses 3 * 1000.
    forEachStillListed(boss->parts, [&visited](SubBossPlane* part) {
        ++visited;
        part->subLive(part->hp);
    });
    EXPECT_EQ(visited, 3);
    EXPECT_TRUE(boss->parts.empty());
    EXPECT_FLOAT_EQ(boss->hp, 7000);
    EXPECT_TRUE(boss->getAttacked());
}

TEST_F(BossTest, AFormWithoutWavesFiresNothing) {
    WuQiHz empty = form(1, 10);
    // The lists are reached through pointers that copies of a form share, so they are emptied
    // before the boss is spawned from it.
    empty.waveBarrageIds->clear();
    empty.waveDelays->clear();
    BossPlane* boss = spawnBoss(10000, {{empty}});
    SubBossPlane* part = boss->parts.at(0);
    part->lauchBullet();
    EXPECT_EQ(part->waveCounter, 0);
    EXPECT_EQ(part->getNumberOfRunningActions(), 0u);
}

TEST_F(BossTest, PartsKeepTheirWaveListsAfterTheBossAndItsWeaponSetsAreGone) {
    // Declared outside the block so the copied forms outlive the boss. The boss never gets a
    // parent, so the step after the block lets it go; the copies must then keep the shared lists
    // alive by themselves.
    std::vector<WuQiHz> forms;
    {
        BossPlane* boss = BossPlane::createBossWithType(0, MyUtil::getPlaneById(kBossId), layer, 1);
        ASSERT_NE(boss, nullptr);
        ASSERT_EQ(boss->parts.size(), 2u);
        forms = boss->parts.at(0)->forms;
        EXPECT_EQ(forms.front().waveBarrageIds, boss->weaponSets.front().front().waveBarrageIds);
        EXPECT_EQ(boss->parts.at(0)->getLocalZOrder(),
                  boss->weaponSets.front().front().layer * 100);
    }
    host.step();
    EXPECT_FALSE(forms.front().waveBarrageIds->empty());
}

TEST_F(BossTest, PullingFollowsThePullTypeAndTheForm) {
    BossPlane* boss = spawnBoss(100);
    struct Case {
        int pullType;
        bool formChanged;
        bool pull;
    };
    // Type 1 pulls only before the form has changed and type 2 only after; type 0 pulls even after
    // a change, and type 3 does not pull before one.
    for (const Case& c : {Case{0, true, true}, Case{1, false, true}, Case{1, true, false},
                          Case{2, false, false}, Case{2, true, true}, Case{3, false, false}}) {
        boss->pullType = c.pullType;
        boss->formChanged = c.formChanged;
        EXPECT_EQ(boss->isCanPull(), c.pull) << c.pullType;
    }
}

}  // namespace
