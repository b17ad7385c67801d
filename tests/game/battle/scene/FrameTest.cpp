/*
 * Builds battle layers through FrameFixture's createLayer, then sets their fields and calls their
 * methods directly, and reads the outcome from child nodes, frame names, positions and the audio
 * log. The script, the stage header, the settings and the owned parts sit outside the layer, so a
 * test arranges them before createLayer wherever creation has to see them. A layer's removal takes
 * the script with it, and a test that builds several stepped layers sets a new script between
 * them. Background movement comes from scroll, because createLayer unschedules the layer's own
 * scrolling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FrameFixture.h"
#include "engine/armature/Armature.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ProgressTimer.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/scene/GamePauseLayer.h"

namespace {

using Frames = std::vector<std::pair<std::string, float>>;

// Adds background records and a search for pause dialogs to the fixture. The stage header points
// at the record without owning it, so the record has to outlive the layers that read it.
class FrameTest : public FrameFixture {
  protected:
    // A background record of the given layers (image name, z, speed, repeat count).
    struct BackgroundLayer {
        // A name like 01_sky.png resolves to the frame sky.png, without the leading number;
        // tiny.jpg is read as an image file.
        std::string image;
        // The tile layers end up 10000 below this value, which keeps them behind the battle: 3
        // becomes -9997.
        int z;
        // Points moved down per frame at a scrollSpeed of 100. At 50, a speed of 4 moves 2 points
        // a frame.
        float speed;
        // Counted in tiles, not in wraps; creation turns it into bgRepeatsLeft by the number of
        // tiles in a half.
        int repeats;
    };

    // Call it before createLayer, which builds the tiles from the record. The returned reference
    // lets a test add decorations to the same record, and an empty list gives a record without
    // tile layers.
    BackgroudModel& useBackground(const std::vector<BackgroundLayer>& layers) {
        background = std::make_unique<BackgroudModel>();
        // The four lists run in parallel: the same index in all of them describes one layer, so
        // every entry must push to all four.
        for (const BackgroundLayer& entry : layers) {
            background->layerImages->push_back(entry.image);
            background->layerZ->push_back(entry.z);
            background->layerSpeeds->push_back(entry.speed);
            background->layerRepeats->push_back(entry.repeats);
        }
        // A raw pointer into the member below; FrameFixture::TearDown clears it before the member
        // is destroyed.
        StageInfo::getInstance()->bgModel = background.get();
        return *background;
    }

    // Frames run with the background scrolling, as the battle's loop runs it.
    void scroll(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // Called by hand, so host.step() can run actions and schedules without shifting the
            // background, and positions follow from the frame count alone.
            layer->backgroundMove(1.0f / 60);
        }
    }

    // Looks among the scene's children, since the dialog is a sibling of the battle layer and not
    // its child.
    int pauseDialogs() const {
        int count = 0;
        for (engine::Node* child : scene->getChildren()) {
            count += dynamic_cast<GamePauseLayer*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }

    // The first dialog on the scene, or null when none is open, which the tests use to show that a
    // key or tap did nothing.
    GamePauseLayer* pauseDialog() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<GamePauseLayer*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Owns the record for the whole test. A second useBackground call would destroy the previous
    // one, so no layer still using it may be left.
    std::unique_ptr<BackgroudModel> background;
};

TEST_F(FrameTest, CreationBuildsTheWholeBattle) {
    // Turns the tutorial off; with it on, the cooldown checked below would be 0 instead of 60.
    settings()->setBoolForKey("isXinShou2", false);
    // No frame is run yet, so the cooldown is read as creation left it, before any tick can change
    // it.
    ASSERT_NE(createLayer(1, 250, false), nullptr);
    EXPECT_EQ(layer->superSkillCooldown, 60);
    EXPECT_EQ(layer->superSkillCooldownLeft, 60);
    host.step();

    EXPECT_EQ(layer->getTag(), PlaneLayer::kBattleTag);
    EXPECT_EQ(layer->lowerLayer->getLocalZOrder(), 5);
    EXPECT_EQ(layer->upperLayer->getLocalZOrder(), 20);
    // The first fighter flies, still holding fire until the sortie.
    ASSERT_NE(layer->myPlane, nullptr);
    EXPECT_EQ(layer->myPlane->getParent(), layer);
    EXPECT_EQ(layer->myPlane->getLocalZOrder(), 10);
    EXPECT_FALSE(layer->myPlane->getLauchBullet());
    EXPECT_EQ(layer->planesDeployed, 1);
    ASSERT_NE(layer->wingmanAnchor, nullptr);
    EXPECT_EQ(layer->wingmanAnchor->getTag(), 520);
    // The stage power of 250 given to createLayer is weighed against the attack of the fighter
    // that was deployed, so the expected value is computed and not fixed.
    EXPECT_FLOAT_EQ(layer->enemyAtkK, PlaneLayer::enemyAttackFor(250, layer->myPlane->getAtk()));

    // initParam's state.
    EXPECT_FLOAT_EQ(layer->groupIndex, -1);
    EXPECT_FLOAT_EQ(layer->scrollSpeed, 100);
    EXPECT_TRUE(layer->battleFrozen);
    EXPECT_TRUE(layer->fireAfterRevive);
    EXPECT_EQ(layer->phase, 1);
    EXPECT_FLOAT_EQ(layer->hostLaserLength, 854);
    EXPECT_FLOAT_EQ(layer->wingLaserLength2, 854);
    EXPECT_TRUE(layer->isScheduled(schedule_selector(PlaneLayer::AbsoluteSchedule)));
    EXPECT_EQ(layer->rewardMultiplier, 1);

    // The pools hold their pre-made bullets.
    EXPECT_EQ(pools->availableBullets.size(), 20u);
    EXPECT_EQ(pools->availableBullets3.size(), 150u);
    EXPECT_EQ(pools->availableBullets2.size(), 50u);
    EXPECT_EQ(pools->freeLifeMissiles.size(), 25u);
    // The number in a pool's name is not its bullet type: availableBullets2 holds type 3 and
    // availableBullets holds type 2.
    EXPECT_EQ(pools->availableBullets2.at(0)->getType(), 3);
    EXPECT_EQ(pools->availableBullets.at(0)->getType(), 2);

    // The HUD, the warning and the finger's streak.
    EXPECT_EQ(framesOf(layer->scoreDigits), (Frames{{"num2_0.png", 0}}));
    EXPECT_FLOAT_EQ(layer->hpBar->getPercentage(), 100);
    EXPECT_TRUE(layer->hpBarNormal);
    ASSERT_NE(layer->reviveDigits, nullptr);
    ASSERT_NE(layer->getChildByTag(808), nullptr);
    ASSERT_NE(layer->bossWarning, nullptr);
    // The warning exists from the start and is merely transparent, so its labels can be found
    // before any boss comes.
    EXPECT_EQ(layer->bossWarning->getOpacity(), 0);
    EXPECT_NE(dynamic_cast<engine::Label*>(layer->bossWarning->getChildByTag(986)), nullptr);
    EXPECT_NE(dynamic_cast<engine::Label*>(layer->bossWarning->getChildByTag(987)), nullptr);
    ASSERT_NE(layer->touchStreak, nullptr);
    EXPECT_FLOAT_EQ(layer->touchStreak->getStroke(), 30);

    ASSERT_FALSE(audioCalls("playBackgroundMusic").empty());
    // The header holds the bare name and the folder is put in front when it is played. The last
    // call is read because the log may hold earlier ones.
    EXPECT_EQ(audioCalls("playBackgroundMusic").back(), "sounds/stage_music");
}

TEST_F(FrameTest, CreationReseedsTheRandomPicksFromTheClock) {
    constexpr double kClock = 1767230000;
    // The first draw after creation, with the generator seeded before it and the clock at a time.
    const auto drawAfterCreation = [this](unsigned before, double clock) {
        engine::Clock::setFixedTime(clock);
        // Seeding with a different value before each creation shows where the draw comes from: if
        // creation did not reseed, seeds 3 and 4 would give different draws.
        std::srand(before);
        EXPECT_NE(createLayer(1, 0, false), nullptr);
        const int draw = std::rand();
        layer->removeFromParent();
        return draw;
    };
    const int first = drawAfterCreation(3, kClock);
    EXPECT_EQ(drawAfterCreation(4, kClock), first);
    // Same earlier seed as the first draw but one second later, which rules out a constant seed
    // inside creation.
    EXPECT_NE(drawAfterCreation(3, kClock + 1), first);
}

// Leaves isXinShou2 alone, unlike the first test, and so gets the tutorial, where the super skill
// needs no waiting.
TEST_F(FrameTest, TheTutorialBattleStartsWithTheSuperSkillCooldownAtZero) {
    ASSERT_NE(createLayer(1, 0, false), nullptr);
    EXPECT_TRUE(layer->tutorial);
    EXPECT_EQ(layer->superSkillCooldown, 0);
    EXPECT_EQ(layer->superSkillCooldownLeft, 0);
}

TEST_F(FrameTest, TheEruptionLastsTheUpgradeValueOfTheOwnedEruptionPart) {
    OwnedFighter* part = MyUtil::getEquipmentsList(false)->at(500);
    // The owned part is reached through a shared list, so its level is kept here and put back at
    // the end for whatever reads the list next.
    const int level = part->curLv;
    // Must come before createLayer, which takes the duration from the level the part has at that
    // time.
    part->curLv = 3;
    ASSERT_NE(createLayer(), nullptr);
    EXPECT_FLOAT_EQ(layer->eruptDuration,
                    static_cast<float>(MyUtil::getPlaneUpDataByIdAndLevel(500, 3)));
    part->curLv = level;
}

TEST_F(FrameTest, OnlyBossGroupsOfSequenceKindsPreCreateTheirBosses) {
    struct Case {
        int kind;
        size_t bosses;
    };
    // Kind 0 has no boss group at all. Kinds 5 and 6 do have one with two planes, yet nothing is
    // made in advance for them, so the kind decides and not the number of entries.
    for (const Case& c : {Case{0, 0}, Case{4, 2}, Case{2, 2}, Case{5, 0}, Case{6, 0}}) {
        SCOPED_TRACE(c.kind);
        // A new script for every round, as the layer removed at the end of the previous round took
        // its script along.
        useScript(c.kind, 2);
        ASSERT_NE(createLayer(), nullptr);
        ASSERT_EQ(layer->bosses.size(), c.bosses);
        if (c.bosses > 0) {
            // The first boss takes the damage of the others.
            EXPECT_TRUE(layer->bosses.at(0)->ownsDamage);
            EXPECT_FALSE(layer->bosses.at(1)->ownsDamage);
            EXPECT_EQ(layer->bossOutType, 1);
        }
        layer->removeFromParent();
    }
}

// Creation looks at the last group of the script, so both a missing list and an empty one must
// give null instead of a layer.
TEST_F(FrameTest, ACreatedLayerAlwaysReadsTheLastGroup) {
    PlaneLayer::stageData.reset();
    EXPECT_EQ(PlaneLayer::create(1, 0), nullptr);
    PlaneLayer::stageData = std::make_unique<StageList>();
    EXPECT_EQ(PlaneLayer::create(1, 0), nullptr);
}

TEST_F(FrameTest, RemovingTheLayerFreesTheScriptAndEmptiesThePools) {
    ASSERT_NE(createLayer(), nullptr);
    EXPECT_FALSE(pools->availableBullets3.empty());
    layer->removeFromParent();
    // One frame after the removal, so that anything released at the end of a frame is gone before
    // the checks.
    host.step();
    EXPECT_EQ(PlaneLayer::stageData, nullptr);
    EXPECT_TRUE(pools->availableBullets3.empty());
    EXPECT_TRUE(pools->freeLifeMissiles.empty());
    EXPECT_TRUE(PlaneLayer::freeShowNodes.empty());
}

TEST_F(FrameTest, BackgroundTilesComeFromFramesOrImageFiles) {
    addFrame("sky.png", 480, 300);
    addFrame("SEA.PNG", 480, 500);
    // Covers a frame, an image file and a frame whose name and extension are in capitals. The last
    // has 854 / 500 + 1 = 2 tiles in a half.
    useBackground({{"01_sky.png", 3, 2, 999999999},
                   {"tiny.jpg", 2, 1, 999999999},
                   {"02_SEA.PNG", 1, 1, 999999999}});
    ASSERT_NE(createLayer(), nullptr);
    ASSERT_EQ(layer->bgLowerHalves.size(), 3u);
    ASSERT_EQ(layer->bgUpperHalves.size(), 3u);
    EXPECT_EQ(layer->bgLowerHalves.at(2)->getChildrenCount(), 2u);

    // 854 / 300 + 1 tiles of a frame, at x 0; 854 / 19 + 1 of the image, at x -30.
    engine::Layer* frames = layer->bgLowerHalves.at(0);
    EXPECT_EQ(frames->getChildrenCount(), 3u);
    EXPECT_FLOAT_EQ(frames->getContentSize().height, 900);
    // The z of 3 from the record, moved down by 10000.
    EXPECT_EQ(frames->getLocalZOrder(), 3 - 10000);
    EXPECT_FLOAT_EQ(frames->getChildren().at(2)->getPositionY(), 600);
    EXPECT_FLOAT_EQ(frames->getChildren().at(0)->getPositionX(), 0);
    engine::Layer* images = layer->bgUpperHalves.at(1);
    EXPECT_EQ(images->getChildrenCount(), 45u);
    EXPECT_FLOAT_EQ(images->getChildren().at(0)->getPositionX(), -30);
    // Both halves of the image layer, 2 x 45; tiles made from frames are not listed here, which is
    // why they do not follow the fighter sideways.
    EXPECT_EQ(layer->bgImageSprites.size(), 90u);
    // A count that divides exactly loses one: 999999999 / 3 is 333333333, and 333333332 are left,
    // as the first pass is already on screen. With 45 or 2 tiles there is a remainder, and the
    // rounded-down quotient stays.
    EXPECT_EQ(layer->bgRepeatsLeft, (std::vector<int>{333333332, 999999999 / 45, 999999999 / 2}));
}

TEST_F(FrameTest, ABackgroundLayerWrapsByItsRepeatCount) {
    addFrame("sky.png", 480, 300);
    // Three tiles a half: 999999999 wraps all battle long, 3 never wraps and scrolls away, 7
    // wraps once.
    useBackground(
        {{"01_sky.png", 0, 10, 999999999}, {"01_sky.png", 0, 10, 3}, {"01_sky.png", 0, 10, 7}});
    ASSERT_NE(createLayer(), nullptr);
    // With three tiles, 3 leaves 0 because the first pass uses all of them, and 7 leaves 2 because
    // the tile over counts as a further pass.
    EXPECT_EQ(layer->bgRepeatsLeft, (std::vector<int>{333333332, 0, 2}));
    // 90 frames take a half of 900 points down once; five halves, five wrap points.
    scroll(90 * 5 + 1);
    // 451 frames of 10 points are 4510 down, and five wraps bring 4500 back. The one extra frame
    // puts the pair 10 points past the fifth wrap point.
    EXPECT_FLOAT_EQ(layer->bgLowerHalves.at(0)->getPositionY(), -10);
    EXPECT_FLOAT_EQ(layer->bgUpperHalves.at(0)->getPositionY(), 890);
    EXPECT_EQ(layer->bgRepeatsLeft[0], 333333332 - 5);
    // Without a wrap the full 4510 points remain, and the upper half is still 900 above the lower.
    EXPECT_FLOAT_EQ(layer->bgLowerHalves.at(1)->getPositionY(), -4510);
    EXPECT_FLOAT_EQ(layer->bgUpperHalves.at(1)->getPositionY(), -3610);
    EXPECT_EQ(layer->bgRepeatsLeft[2], 0);
    // The first wrap point takes the count from 2 to 1 and brings 900 points back; the second
    // takes it to 0 and brings nothing back, so -4510 + 900 = -3610.
    EXPECT_FLOAT_EQ(layer->bgLowerHalves.at(2)->getPositionY(), -3610);
}

TEST_F(FrameTest, TheScrollSpeedScalesEveryLayerAndAMissingPictureNeverScrolls) {
    addFrame("sky.png", 480, 300);
    useBackground({{"01_sky.png", 0, 4, 999999999}, {"missing.jpg", 0, 4, 999999999}});
    ASSERT_NE(createLayer(), nullptr);
    // Half the usual 100, so the speed of 4 gives 2 points a frame and 20 in ten frames.
    layer->scrollSpeed = 50;
    scroll(10);
    EXPECT_FLOAT_EQ(layer->bgLowerHalves.at(0)->getPositionY(), -20);
    EXPECT_FLOAT_EQ(layer->bgUpperHalves.at(0)->getPositionY(), 880);
    // The layer keeps its place in the lists although it has no tiles, so indexes still match the
    // record; it just stays at 0 with no repeats left.
    EXPECT_FLOAT_EQ(layer->bgLowerHalves.at(1)->getPositionY(), 0);
    EXPECT_EQ(layer->bgLowerHalves.at(1)->getChildrenCount(), 0u);
    EXPECT_EQ(layer->bgRepeatsLeft[1], 0);
}

TEST_F(FrameTest, ImageTilesFollowTheFighterSidewaysWhenTheStageSaysSo) {
    addFrame("sky.png", 480, 300);
    useBackground({{"01_sky.png", 0, 1, 999999999}, {"tiny.jpg", 0, 1, 999999999}});
    ASSERT_NE(createLayer(), nullptr);
    layer->myPlane->host->getShowSprite()->setPositionX(200);
    scroll(1);
    EXPECT_FLOAT_EQ(layer->bgImageSprites.at(0)->getPositionX(), -30);
    // Switched on after creation, and the next scrolled frame already obeys it, so the flag is
    // read while scrolling.
    StageInfo::getInstance()->bgMove = true;
    scroll(1);
    for (engine::Sprite* tile : layer->bgImageSprites) {
        // The fighter at 200 is 40 left of the middle of a 480-wide screen, and the tiles shift 5
        // points from their resting x of -30.
        EXPECT_FLOAT_EQ(tile->getPositionX(), -25);
    }
    EXPECT_FLOAT_EQ(layer->bgLowerHalves.at(0)->getChildren().at(0)->getPositionX(), 0);
}

TEST_F(FrameTest, DecorationsDriftDownAndComeBackAboveTheTop) {
    addFrame("cloud.png", 240, 100);
    addFrame("rock.png", 120, 50);
    // No tile layers, just decorations; they are filled in through the reference before
    // createLayer reads the record.
    BackgroudModel& record = useBackground({});
    record.decoImages1->push_back("01_cloud.png");
    record.decoZ1->push_back(7);
    record.decoSpeed1 = 20;
    record.decoMin1 = 30;
    record.decoMax1 = 60;
    record.decoImages2->push_back("01_rock.png");
    record.decoZ2->push_back(9);
    ASSERT_NE(createLayer(), nullptr);

    // Both faces of each decoration, scaled to the screen's width.
    ASSERT_EQ(layer->decorPool1.size(), 2u);
    ASSERT_EQ(layer->decorPool2.size(), 2u);
    // 480 / 240 = 2 for the cloud, which also makes it 200 high on screen, the height used in the
    // exit point below.
    EXPECT_FLOAT_EQ(layer->decorPool1.at(0)->getScale(), 2);
    EXPECT_EQ(layer->decorPool1.at(1)->getLocalZOrder(), 7 - 1000);
    EXPECT_EQ(layer->decorPool2.at(0)->getLocalZOrder(), 9 - 1000);
    EXPECT_FLOAT_EQ(layer->decor1->getPositionY(), 954);
    EXPECT_FLOAT_EQ(layer->decor2->getPositionY(), 1054);
    for (int set : {1, 2}) {
        engine::Sprite* picked = layer->getRandomBackground(set);
        const auto& pool = set == 1 ? layer->decorPool1 : layer->decorPool2;
        // The pick is random, so only its membership of the right pool is checked. Set numbers
        // other than 1 and 2 give null.
        EXPECT_TRUE(pool.contains(picked));
    }
    EXPECT_EQ(layer->getRandomBackground(3), nullptr);
    EXPECT_EQ(layer->getRandomBackground(0), nullptr);

    // 954 down to 5 - 200 in 20-point steps: out after 58 frames, back above the top.
    scroll(57);
    // -186, still above the exit point of -195; the next step reaches -206 and sends it back up.
    EXPECT_FLOAT_EQ(layer->decor1->getPositionY(), 954 - 57 * 20);
    scroll(1);
    // It comes back between decoMin1 and decoMax1 above the screen's top, from 884 up to but not
    // including 914.
    EXPECT_GE(layer->decor1->getPositionY(), 854 + 30);
    EXPECT_LT(layer->decor1->getPositionY(), 854 + 60);
    // Set 2 has no speed and stays.
    EXPECT_FLOAT_EQ(layer->decor2->getPositionY(), 1054);
}

TEST_F(FrameTest, TheScoreGrowsToTheLeftAndShowsZeroAtNothing) {
    ASSERT_NE(createLayer(), nullptr);
    layer->scoreMultiplier = 1.5f;
    // 81 x 1.5 is 121.5, and the fraction is dropped.
    layer->addScore(81);
    EXPECT_EQ(layer->score, 121);
    layer->score = 120;
    layer->updateScoreSpriteByNum();
    // Units come first at x 0, and every further digit is moved left by the widths of those before
    // it: the 2 stands at -10 and the 1 at -10 - 12 = -22. The distinct widths reveal a digit
    // measured by the wrong frame.
    EXPECT_EQ(framesOf(layer->scoreDigits),
              (Frames{{"num2_0.png", 0},
                      {"num2_2.png", -digitWidth(0)},
                      {"num2_1.png", -digitWidth(0) - digitWidth(2)}}));
    // A negative score is drawn like zero, with a single digit and no sign.
    layer->score = -4;
    layer->updateScoreSpriteByNum();
    EXPECT_EQ(framesOf(layer->scoreDigits), (Frames{{"num2_0.png", 0}}));
}

TEST_F(FrameTest, TheReviveCountShowsBehindItsSignAndHidesAtZero) {
    ASSERT_NE(createLayer(), nullptr);
    engine::Node* icon = layer->getChildByTag(808);
    ASSERT_NE(icon, nullptr);
    MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, 12, 0);
    layer->updateFuhuoNumSpriteByNum();
    EXPECT_TRUE(layer->reviveDigits->isVisible());
    EXPECT_TRUE(icon->isVisible());
    // Unlike the score, this runs to the right: the sign is 12 wide, so the 1 starts at 12 and the
    // 2 at 12 + 11 = 23.
    EXPECT_EQ(framesOf(layer->reviveDigits),
              (Frames{{"num4_x.png", 0}, {"num4_1.png", 12}, {"num4_2.png", 12 + digitWidth(1)}}));
    MyUtil::saveUserInfoByType(USER_REVIVAL_NUM, 0, 0);
    layer->updateFuhuoNumSpriteByNum();
    EXPECT_FALSE(layer->reviveDigits->isVisible());
    EXPECT_FALSE(icon->isVisible());
    // The old digits are removed and not just hidden, so they cannot mix with the next count.
    EXPECT_TRUE(framesOf(layer->reviveDigits).empty());
}

TEST_F(FrameTest, StagesOfOneHundredAndAboveShowNoRevivesAndNoFighterIcon) {
    ASSERT_NE(createLayer(100), nullptr);
    EXPECT_EQ(layer->reviveDigits, nullptr);
    EXPECT_EQ(layer->getChildByTag(808), nullptr);
    // There is no digit holder on these stages, so the update has to return without touching it;
    // getting past this call is the check.
    layer->updateFuhuoNumSpriteByNum();
}

TEST_F(FrameTest, TheHpBarTurnsRedAtThirtyPercentOnceAndBackAbove) {
    ASSERT_NE(createLayer(), nullptr);
    MyPlane* plane = layer->myPlane;
    // Asks the bar for its sprite on every call, so it stays right when the bar is given another
    // one.
    const auto barFrame = [this] { return layer->hpBar->getSprite()->getSpriteFrame()->getName(); };
    plane->maxHp = 1000;
    // Exactly 30 percent counts as low; 310 of 1000 below is the first value tried above the
    // limit.
    plane->armor->setblood(300);
    layer->updateMyPlaneLiveProgress();
    EXPECT_EQ(barFrame(), "warui_hp1.png");
    EXPECT_FALSE(layer->hpBarNormal);
    engine::Sprite* lowSprite = layer->hpBar->getSprite();
    layer->updateMyPlaneLiveProgress();
    // A second update while still low must keep the same sprite, so the switch happens on crossing
    // the limit and not on every hit.
    EXPECT_EQ(layer->hpBar->getSprite(), lowSprite);
    // The bar runs to its new value in at most half a second.
    host.step(31);
    EXPECT_NEAR(layer->hpBar->getPercentage(), 30, 1e-3);
    plane->armor->setblood(310);
    layer->updateMyPlaneLiveProgress();
    EXPECT_EQ(barFrame(), "warui_hp0.png");
    EXPECT_TRUE(layer->hpBarNormal);
}

TEST_F(FrameTest, EnemyAttackFollowsTheStageToFighterPowerRatio) {
    struct Case {
        float stage;
        float fighter;
        float expected;
    };
    // Up to equal power the result is the ratio, held at 0.5 from below: 100 / 1000 gives 0.5.
    // Above it grows twice as fast, as 2 x ratio - 1: a ratio of 2 gives 3. A fighter of power 0
    // gives 1 instead of a division by zero.
    for (const Case& c : {Case{100, 100, 1.0f}, Case{100, 200, 0.5f}, Case{100, 50, 3.0f},
                          Case{100, 1000, 0.5f}, Case{100, 0, 1.0f}}) {
        EXPECT_FLOAT_EQ(PlaneLayer::enemyAttackFor(c.stage, c.fighter), c.expected)
            << c.stage << " / " << c.fighter;
    }
    ASSERT_NE(createLayer(1, 300), nullptr);
    layer->playerAtk = 100;
    layer->calculateEnemyATK_K();
    // 300 / 100 is 3, and 2 x 3 - 1 = 5. The layer uses the stage power from its creation and the
    // attack just set.
    EXPECT_FLOAT_EQ(layer->enemyAtkK, 5.0f);
}

TEST_F(FrameTest, TheBackKeyPausesTheBattleOnlyWhileItRuns) {
    ASSERT_NE(createLayer(), nullptr);
    // Frozen until the sortie.
    host.keyRelease(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(pauseDialog(), nullptr);
    layer->battleFrozen = false;
    host.keyRelease(engine::EventKeyboard::KeyCode::KEY_RETURN);
    EXPECT_EQ(pauseDialog(), nullptr);

    host.keyRelease(engine::EventKeyboard::KeyCode::KEY_BACK);
    ASSERT_NE(pauseDialog(), nullptr);
    // Above the battle layer, which sits at 1 on the same scene.
    EXPECT_EQ(pauseDialog()->getLocalZOrder(), 100);
    EXPECT_TRUE(layer->pauseOpen);
    EXPECT_TRUE(layer->isPaused());
    // The fighter is checked separately, since pausing a node need not pause its children.
    EXPECT_TRUE(layer->myPlane->isPaused());
    // The tutorial battle's super skill is ready at its first tick and chimes; the key only opens.
    std::vector<std::string> effects = audioCalls("playEffect");
    effects.erase(std::remove(effects.begin(), effects.end(), "sounds/js1.mp3"), effects.end());
    EXPECT_EQ(effects, (std::vector<std::string>{"sounds/ui_open.mp3"}));
    // One dialog at a time.
    host.keyRelease(engine::EventKeyboard::KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(pauseDialogs(), 1);
}

TEST_F(FrameTest, TheBackKeyAndThePauseButtonWaitWhileTheBattleIsLostOrWon) {
    struct Case {
        bool lost;
        bool won;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        ASSERT_NE(createLayer(), nullptr);
        // Lifts the freeze, which would block the pause on its own, so that the lost or won flag
        // is the sole reason left.
        layer->battleFrozen = false;
        layer->gameIsOver = c.lost;
        layer->stageCleared = c.won;
        host.keyRelease(engine::EventKeyboard::KeyCode::KEY_BACK);
        // The same point opens the dialog in the next test, so a miss of the button cannot explain
        // the missing dialog.
        host.tap(engine::Vec2(470, 810));
        EXPECT_EQ(pauseDialog(), nullptr);
        EXPECT_FALSE(layer->pauseOpen);
        layer->removeFromParent();
        // The removed layer freed the script, and the next round's createLayer would return null
        // without a new one.
        useScript(0, 0);
    }
}

TEST_F(FrameTest, ThePauseButtonOpensThePauseDialog) {
    ASSERT_NE(createLayer(), nullptr);
    // The button obeys the freeze just as the back key does; the same tap works once the battle
    // runs.
    host.tap(engine::Vec2(470, 810));
    EXPECT_EQ(pauseDialog(), nullptr);
    layer->battleFrozen = false;
    host.tap(engine::Vec2(470, 810));
    ASSERT_NE(pauseDialog(), nullptr);
    EXPECT_TRUE(layer->pauseOpen);
    EXPECT_TRUE(layer->isPaused());
}

TEST_F(FrameTest, BossMusicAndStageMusicComeFromTheStageHeader) {
    ASSERT_NE(createLayer(), nullptr);
    // Creation has already started the stage music, so the new calls are found by their position
    // after this count.
    const size_t before = audioCalls("playBackgroundMusic").size();
    layer->playBossBackGroundMusic();
    layer->playBackGroundMusic();
    const std::vector<std::string> played = audioCalls("playBackgroundMusic");
    ASSERT_EQ(played.size(), before + 2);
    EXPECT_EQ(played[before], "sounds/boss_music");
    EXPECT_EQ(played[before + 1], "sounds/stage_music");
    layer->stopBackGroundMusic();
    EXPECT_FALSE(audioCalls("stopBackgroundMusic").empty());
}

}  // namespace
