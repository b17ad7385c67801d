/*
 * Carries a battle from the sprint through the sky to its result, and back to the stage map.
 * updateSkyBackground scrolls the sky until the sinking cloud starts the sprint; then
 * addRandomProp drops jewel formations while propMove2 moves and collects them. After the last
 * formation passSuccess2 plays a story or waits, and onResultValue chooses the next step from a
 * code. A death goes through gameOver to the failure dialog or a choice of plane, and revive can
 * undo it. gameResultBack empties the pools and opens the loading screen, and the remaining
 * functions unload pictures and armatures.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/DesignSize.h"
#include "game/app/IconSprite.h"
#include "game/app/InfoStatistics.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/StageLoading2.h"
#include "game/app/UIScene.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/PropSprite2.h"
#include "game/battle/scene/BattleEnd.h"
#include "game/battle/scene/GameResultLayer.h"
#include "game/data/BackgroudModel.h"
#include "game/data/GPlane.h"
#include "game/data/JewelArrange.h"
#include "game/data/MyUtil.h"
#include "game/data/PassInfo.h"
#include "game/data/SkillModel.h"
#include "game/data/StageInfo.h"
#include "game/data/StoryModel.h"
#include "game/menu/StoryLayer.h"

#include "game/battle/scene/PlaneLayerNodes.h"
#include "game/battle/scene/SkySprint.h"

namespace {

using namespace battle_end;

using namespace sky_sprint;

constexpr const char* kSkyImage = "images/bg/bg999.jpg";
constexpr const char* kCloudFrame = "bg101_4.png";
constexpr int kCloudZ = -90;
constexpr float kCloudGoneY = -100;

constexpr int kSprintEffectOnBodyZ = 200;
constexpr int kSprintEffectOnLayerZ = -20;
constexpr int kWingmanAnchorSprintZ = -10;
constexpr float kFormationEntryY = 880;
constexpr int kFormationJewelZ = 14;
// A caught jewel moves 30 a tick. With the fighter still, one at 90 goes to 60, then 30, and is
// collected on the next tick because 30 is below 50. The step has to stay shorter than the catch
// range, or a jewel could jump past the fighter.
constexpr float kSprintPullRange = 90;
constexpr float kSprintCatchRange = 50;
constexpr float kSprintJewelStep = 30;
constexpr float kLostBelowSky = -20;

constexpr int kClosingStory = 3;
constexpr float kClosingWait = 2;
constexpr int kStoryZ = 100000;
constexpr int kSuccessDialogZ = 5000;
constexpr int kFailureDialogZ = 100000;
constexpr int kFirstPlaneChoiceStage = 1000;
constexpr int kAchievementRevived = 8;
// gameOver looks for a child with this name to see whether a death is already being handled.
constexpr const char* kDeathTimerName = "gameOverWait";

constexpr int kLoadingTag = 101;
constexpr float kFlyAwayTop = 1500;
constexpr float kFlyAwaySpeed = 900;

constexpr int kSlotCount = 3;
constexpr int kLockTag = 737;
constexpr int kThirdSlotIconTag = 717;
constexpr int kEquipped = 2;

constexpr double kThreeStars = 0.7;
constexpr double kTwoStars = 0.4;

// Pictures, sheets and armatures that the unloading steps drop.
constexpr const char* kMenuArmatures[] = {"animation/ui/battle_map_ui.ExportJson",
                                          "animation/ui/main_ui_a.ExportJson",
                                          "animation/ui/tow_ui_a.ExportJson"};
constexpr const char* kBattleSheets[] = {"images/ui/del_img",    "images/ui/war_img",
                                         "images/ui/warui100",   "images/bg/bg100",
                                         "images/bg/war_js_img", "animation/enemy/enemy_img"};
constexpr const char* kBattleArmatures[] = {"animation/barrage_tx/bomb_tx_a",
                                            "animation/barrage_tx/missile_a",
                                            "animation/barrage_tx/pb_class_b",
                                            "animation/ui/warning_boss",
                                            "animation/ui/prop_1",
                                            "animation/ui/wareff/war_eff_a"};

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Where the fighter's body is on the layer; the origin while there is none.
engine::Node* bodyOf(const PlaneLayer& layer) {
    return battle_nodes::fighterBody(layer);
}

engine::Vec2 bodyPosition(const PlaneLayer& layer) {
    engine::Node* body = bodyOf(layer);
    return body != nullptr ? body->getPosition() : engine::Vec2();
}

// The fighter's fire and the body's muzzle flash off.
void stopFighterFire(MyPlane* plane) {
    if (plane == nullptr) {
        return;
    }
    plane->setLauchBullet(false);
    if (plane->host != nullptr && plane->host->muzzle != nullptr) {
        plane->host->muzzle->setVisible(false);
    }
}

// One strip of the sky: n copies of the picture stacked from the bottom.
engine::Layer* makeSkyStrip(int tiles, float tileHeight) {
    engine::Layer* strip = engine::Layer::create();
    strip->setContentSize(engine::Size(kDesignWidth, tileHeight * static_cast<float>(tiles)));
    for (int i = 0; i < tiles; ++i) {
        engine::Sprite* tile = engine::Sprite::create(kSkyImage);
        if (tile == nullptr) {
            continue;
        }
        // With the anchor in the lower left corner, tile i starts exactly where tile i - 1 ends.
        tile->setAnchorPoint(engine::Vec2());
        tile->setPosition(0, tileHeight * static_cast<float>(i));
        strip->addChild(tile);
    }
    return strip;
}

}  // namespace

// Builds two equal strips and a cloud group, without moving anything yet. Both strips start at the
// same place; the first call of moveSkyStrips puts the second on top of the first.
void PlaneLayer::initSkyBackgroud() {
    engine::Sprite* probe = engine::Sprite::create(kSkyImage);
    const float tileHeight = probe != nullptr ? probe->getContentSize().height : 0;
    // Without the picture the strips stay empty instead of dividing by a zero height.
    const int tiles = tileHeight > 0 ? static_cast<int>(visibleSize().height / tileHeight + 1) : 0;
    skyStripA = makeSkyStrip(tiles, tileHeight);
    skyStripB = makeSkyStrip(tiles, tileHeight);
    for (engine::Layer* strip : {skyStripA, skyStripB}) {
        strip->setPosition(0, kSkyStartY);
        addChild(strip, kSkyZ);
    }
    skyCloudGroup = engine::Node::create();
    struct Cloud {
        engine::Vec2 at;
        float scaleX;
    };
    const float width = visibleSize().width;
    // Positions are relative to the group, which is centred on the view. A scale of -1 mirrors the
    // picture, so the last two clouds form a symmetric pair, and 2 stretches the first to double
    // width.
    for (const Cloud& cloud :
         {Cloud{{-width / 2 + 30, 0}, 2}, Cloud{{-30, -110}, -1}, Cloud{{30, -110}, 1}}) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kCloudFrame);
        if (sprite == nullptr) {
            continue;
        }
        sprite->setPosition(cloud.at);
        sprite->setScaleX(cloud.scaleX);
        skyCloudGroup->addChild(sprite);
    }
    skyCloudGroup->setPosition(width / 2, kCloudStartY);
    addChild(skyCloudGroup, kCloudZ);
}

// The speed is set here and not in startSkyPhase, which resets the positions and sprint flags but
// leaves skySpeed as it is.
void PlaneLayer::addSkyBackground() {
    skySpeed = kSkySpeedFactor * slowestLayerSpeed();
    startSkyPhase();
}

float PlaneLayer::slowestLayerSpeed() {
    const BackgroudModel* background = StageInfo::getInstance()->bgModel;
    if (background == nullptr || background->layerSpeeds == nullptr ||
        background->layerSpeeds->empty()) {
        return kSpeedWithoutLayers;
    }
    // The start value also acts as an upper limit: if all layers are faster than it, it is
    // returned itself.
    float slowest = kNoLayerSpeed;
    for (const float speed : *background->layerSpeeds) {
        slowest = std::min(slowest, speed);
    }
    return slowest;
}

void PlaneLayer::startSkyPhase() {
    for (engine::Layer* strip : {skyStripA, skyStripB}) {
        if (strip != nullptr) {
            strip->setPosition(0, kSkyStartY);
        }
    }
    // A group that has already sunk out of view is null and is not built again here, and
    // updateSkyBackground starts the sprint only while the group exists.
    if (skyCloudGroup != nullptr) {
        skyCloudGroup->setPosition(visibleSize().width / 2, kCloudStartY);
    }
    sprintRunning = false;
    sprintSlowing = false;
    sprintDistance = 0;
    schedule(schedule_selector(PlaneLayer::updateSkyBackground));
}

void PlaneLayer::updateSkyBackground(float) {
    const float x = moveSkyStrips();
    if (skyCloudGroup != nullptr) {
        const float y = skyCloudGroup->getPositionY() - skySpeed;
        skyCloudGroup->setPosition(x + kCloudOffsetX, y);
        // Both flags are tested because the cloud stays below the mark for many ticks, and each
        // would otherwise start the sprint anew. The test comes before the removal below, since
        // the cloud is what triggers it.
        if (y < kCloudSprintStartY && !sprintRunning && !sprintSlowing) {
            startSprint();
        }
        if (y < kCloudGoneY) {
            skyCloudGroup->removeFromParent();
            skyCloudGroup = nullptr;
        }
    }
    stepSprintSpeed(true);
}

// Adds to the distance with the speed of this tick and only then changes the speed. The limits are
// tested before the step, so the speed can end up to one step past them. The wingmen drop back
// while the sky speeds up and close in again while it slows.
void PlaneLayer::stepSprintSpeed(bool maySlow) {
    if (sprintRunning) {
        sprintDistance += skySpeed / kDistancePerSpeed;
        if (skySpeed < kTopSprintSpeed) {
            skySpeed += kSpeedStep;
            wingmanOffset.y += kWingmenFallBack;
        }
    }
    if (sprintSlowing) {
        sprintDistance += skySpeed / kDistancePerSpeed;
        if (skySpeed > kLowSprintSpeed && maySlow) {
            skySpeed -= kSpeedStep;
            wingmanOffset.y -= kWingmenCatchUp;
        }
    }
}

float PlaneLayer::moveSkyStrips() {
    // The sky shifts against the fighter's sideways movement by a fraction of it, which gives an
    // impression of depth.
    const float x = -bodyPosition(*this).x / kSkyFollow;
    if (skyStripA != nullptr && skyStripB != nullptr) {
        skyStripA->setPosition(x, skyStripA->getPositionY() - skySpeed);
        skyStripB->setPosition(skyStripA->getPosition() +
                               engine::Vec2(0, skyStripA->getContentSize().height));
        // When the upper strip has reached the bottom it covers the view alone. The lower one then
        // takes over at zero with the same picture, and the next tick stacks the upper one on it
        // again.
        if (skyStripB->getPositionY() <= 0) {
            skyStripA->setPositionY(0);
        }
    }
    return x;
}

void PlaneLayer::startSprint() {
    unschedule(schedule_selector(PlaneLayer::backgroundMove));
    beginSprintFormations();
    addChongChiEff();
}

// Swaps the battle's ticks for those of the sprint. With collisionDetection and addEnemyPlane
// stopped, no hits are tested and no enemies added by them. A jewel count of zero makes the first
// addRandomProp fetch a formation; sprintFormationsLeft must already hold how many there are to
// be.
void PlaneLayer::beginSprintFormations() {
    sprintRunning = true;
    sprintJewelsLeft = 0;
    unschedule(schedule_selector(PlaneLayer::collisionDetection));
    unschedule(schedule_selector(PlaneLayer::propMove));
    unschedule(schedule_selector(PlaneLayer::addEnemyPlane));
    unschedule(schedule_selector(PlaneLayer::updateMyPlaneState));
    unschedule(schedule_selector(PlaneLayer::updateStageGroup));
    schedule(schedule_selector(PlaneLayer::propMove2));
    schedule(schedule_selector(PlaneLayer::addRandomProp));
}

void PlaneLayer::addChongChiEff() {
    struct Effect {
        engine::Node* holder;
        const char* movement;
        int z;
        engine::Vec2 at;
    };
    const engine::Size visible = visibleSize();
    if (wingmanAnchor != nullptr) {
        wingmanAnchor->setLocalZOrder(kWingmanAnchorSprintZ);
    }
    for (const Effect& effect :
         {Effect{wingmanAnchor, "weff80_1", 0, {}},
          Effect{bodyOf(*this), "weff80_2", kSprintEffectOnBodyZ, {}},
          Effect{
              this, "weff80_3", kSprintEffectOnLayerZ, {visible.width / 2, visible.height / 2}}}) {
        if (effect.holder == nullptr) {
            continue;
        }
        engine::Armature* armature = engine::Armature::create("war_eff_a");
        // All three armatures carry the same tag on different parents, so addRandomProp can find
        // one on each holder when it fades them.
        armature->setTag(kSprintEffectTag);
        armature->setPosition(effect.at);
        armature->getAnimation()->play(effect.movement);
        effect.holder->addChild(armature, effect.z);
    }
}

// Works as a small state machine, called each tick. With no jewels left to place it either ends
// the sprint or loads the next formation; otherwise it places those whose turn has come. An empty
// formation is simply used up, and the next tick goes on to the following one.
void PlaneLayer::addRandomProp(float) {
    if (sprintJewelsLeft == 0) {
        if (sprintFormationsLeft < 1) {
            // Only the placing of jewels stops here. propMove2 stays scheduled, so jewels already
            // on their way can still be collected while the sky slows down.
            unschedule(schedule_selector(PlaneLayer::addRandomProp));
            sprintRunning = false;
            sprintSlowing = true;
            for (engine::Node* holder : {static_cast<engine::Node*>(this), bodyOf(*this),
                                         static_cast<engine::Node*>(wingmanAnchor)}) {
                engine::Node* effect =
                    holder != nullptr ? holder->getChildByTag(kSprintEffectTag) : nullptr;
                if (effect != nullptr) {
                    effect->runAction(engine::FadeOut::create(kSprintEffectFadeSeconds));
                }
            }
            battle_nodes::runAfter(this, kSprintEffectFadeSeconds, [this] { passSuccess2(); });
            return;
        }
        --sprintFormationsLeft;
        // Starts again from zero because the y of an entry counts from the start of its own
        // formation. It is a delay and not a height: an entry with y 120 appears once 120 have
        // been covered, and like all others at height 880.
        sprintDistance = 0;
        sprintJewels = MyUtil::getJewelArrangeVectorById(0);
        sprintJewelsLeft = static_cast<int>(sprintJewels.size());
    }
    for (JewelArrange& entry : sprintJewels) {
        if (entry.placed || static_cast<float>(entry.y) > sprintDistance) {
            continue;
        }
        // Marked and counted before a jewel is taken from the pool. If the pool has none, the
        // entry still counts as done; otherwise the count would never reach zero and the sprint
        // would not end.
        entry.placed = true;
        --sprintJewelsLeft;
        PropSprite2* jewel =
            Global::getInstance()->getPropSpriteFormFree(static_cast<PropType>(entry.kind + 5));
        if (jewel == nullptr) {
            continue;
        }
        PropSprite2::createPropWithData(engine::Vec2(static_cast<float>(entry.x), kFormationEntryY),
                                        jewel, false, 0);
        battle_nodes::addFreshChild(this, jewel, kFormationJewelZ);
    }
}

// Works in two passes. The first lets free jewels sink with the sky and marks those within 90 of
// the fighter; the second pulls the marked ones in, so a jewel starts towards the fighter in the
// tick that marks it. Marked jewels no longer sink.
void PlaneLayer::propMove2(float) {
    const engine::Vec2 fighter = bodyPosition(*this);
    Global* pools = Global::getInstance();
    // The callback can take jewels out of this list during the walk, so a plain loop over it would
    // not do.
    forEachStillListed(pools->usedJewels, [&](PropSprite2* jewel) {
        if (jewel->propType <= PROP_CHEST || jewel->attracted) {
            return;
        }
        jewel->setPositionY(jewel->getPositionY() - skySpeed / kDistancePerSpeed);
        if (jewel->getPosition().distance(fighter) <= kSprintPullRange) {
            jewel->attracted = true;
        } else if (jewel->getPositionY() < kLostBelowSky) {
            pools->removeJewel(jewel);
        }
    });
    forEachStillListed(pools->usedJewels, [&](PropSprite2* jewel) {
        if (!jewel->attracted || jewel->collected) {
            return;
        }
        if (jewel->getPosition().distance(fighter) < kSprintCatchRange) {
            // The type is read for the points before the jewel is handed over to collectJewel.
            addScore(jewelPoints(jewel->propType));
            collectJewel(jewel);
            return;
        }
        // Only jewels at a distance of 50 or more get here, so the vector is never zero when it is
        // normalised, and a step of 30 leaves at least 20 to go.
        engine::Vec2 direction = fighter - jewel->getPosition();
        direction.normalize();
        jewel->setPosition(jewel->getPosition() + direction * kSprintJewelStep);
    });
    propFindPlane();
}

// Without a story to show it waits and then reports the end itself through onResultValue. The
// lines are captured by value because the local vector is gone when the wait ends, and the battle
// is frozen only when the story opens.
void PlaneLayer::passSuccess2() {
    std::vector<StoryModel> lines;
    if (openTalk) {
        lines = MyUtil::getStoryVectorByType(stageId, kClosingStory);
    }
    if (lines.empty()) {
        battle_nodes::runAfter(this, kClosingWait, [this] { onResultValue(kSequenceFinished); });
        return;
    }
    battle_nodes::runAfter(this, kClosingWait, [this, lines] {
        battleFrozen = true;
        if (StoryLayer* story = StoryLayer::create(lines, this)) {
            addChild(story, kStoryZ);
        }
    });
}

int PlaneLayer::successStars(float blood, float maxHp) {
    // The ratio is taken in single precision and compared in double: 70 of 100 is below 0.7.
    const double ratio = maxHp > 0 ? static_cast<double>(blood / maxHp) : 0;
    // In single precision 40 of 100 comes out slightly above 0.4 and still earns two stars. One
    // star is the least, also when maxHp is zero.
    return ratio > kThreeStars ? 3 : ratio > kTwoStars ? 2 : 1;
}

int PlaneLayer::resultPercent(float multiplier, bool won) {
    // A won battle gives only the bonus part, a lost one the whole factor: 1.25 becomes 25 or 125.
    // The cast drops any fraction.
    return static_cast<int>((won ? multiplier - 1.0f : multiplier) * 100.0f);
}

void PlaneLayer::gameSuccess() {
    if (gameIsOver) {
        return;
    }
    battleFrozen = true;
    // Without a fighter or armor both values are passed as zero, which successStars turns into one
    // star.
    const bool measured = myPlane != nullptr && myPlane->armor != nullptr;
    const int stars =
        successStars(measured ? myPlane->armor->getblood() : 0, measured ? myPlane->maxHp : 0);
    const int percent = resultPercent(scoreMultiplier, true);
    // The jewel tallies are multiplied here, while the score goes in unchanged with the percentage
    // beside it.
    GameResultLayer* dialog = GameResultLayer::create(
        stageId, stars, jewelTally1 * rewardMultiplier, jewelTally2 * rewardMultiplier,
        jewelTally3 * rewardMultiplier, score, percent, chestCount);
    if (dialog != nullptr) {
        addChild(dialog, kSuccessDialogZ);
    }
}

void PlaneLayer::gameOverResultDialog() {
    battleFrozen = true;
    gameIsOver = true;
    EnemyPlane::isLauchEnemyBullet = false;
    stopFighterFire(myPlane);
    GameResultLayer* dialog = GameResultLayer::create(
        stageId, 0, 0, 0, 0, 0, resultPercent(scoreMultiplier, false), chestCount);
    if (dialog != nullptr) {
        addChild(dialog, kFailureDialogZ);
    }
    const std::string level = "stage_" + std::to_string(stageId);
    // gameOver clears alive before its wait, so a dialog that follows a death is reported as such,
    // and leaving with a living fighter as a normal exit.
    const bool alive = myPlane != nullptr && myPlane->alive;
    InfoStatistics::gamePassFail(level.c_str(), alive ? "Normal Exit" : "Plane is Die");
}

void PlaneLayer::gameOver() {
    // A second death report while the first one's wait runs would open a second dialog.
    if (gameIsOver || getChildByName(kDeathTimerName) != nullptr) {
        return;
    }
    // The fighter is only hidden and marked dead, not removed, because revive shows the same
    // object again. The explosion is placed at the body's position.
    stopFighterFire(myPlane);
    playBaoZa(kDeathExplosion, bodyPosition(*this));
    if (myPlane != nullptr) {
        myPlane->setVisible(false);
        myPlane->alive = false;
    }
    engine::Node* wait = battle_nodes::runAfter(this, kDeathWait, [this] {
        if (stageId < kFirstPlaneChoiceStage) {
            gameOverResultDialog();
        } else {
            choosePlane();
        }
    });
    // The name makes the guard at the top work while the wait runs, so the achievement below is
    // also counted once for a death.
    wait->setName(kDeathTimerName);
    MyUtil::addAchievementValueByType(kAchievementDestroyed, 1);
}

void PlaneLayer::onResultValue(int code) {
    switch (code) {
        case kResumeAfterPack:
        case kResumeAfterPackAlt:
            resume(this);
            break;
        case kBattleFollowUp:
        case kBattleFollowUpAlt:
            battle_nodes::runAfter(this, kDeathWait, [this] { gameOverResultDialog(); });
            break;
        // The opening and the closing sequence report the same code; stageCleared tells which of
        // them has ended.
        case kSequenceFinished:
            if (stageCleared) {
                gameSuccess();
            } else {
                chuji();
            }
            break;
        case kResumeAfterPause:
            resume(this);
            fillPendingSlot();
            reloadSlotSkills(true);
            break;
        case kRevive:
            revive();
            break;
        default:
            break;
    }
    // This part runs for every code, also an unknown one. The two flags are cleared last, so the
    // calls in the switch are made before that.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        updateSkillNumLabel(slot);
    }
    slotUnlockPending = false;
    pauseOpen = false;
}

void PlaneLayer::revive() {
    updateFuhuoNumSpriteByNum();
    resume(this);
    if (myPlane != nullptr) {
        myPlane->removeThorArmor();
        myPlane->setVisible(true);
        if (myPlane->armor != nullptr) {
            myPlane->armor->setblood(myPlane->maxHp);
        }
        myPlane->alive = true;
        if (fireAfterRevive) {
            myPlane->setLauchBullet(true);
        }
        myPlane->shieldActive = true;
    }
    // Turns enemy fire back on, which gameOverResultDialog switches off through the same static
    // flag. Clearing the bullets keeps those from before the death from hitting the fighter at
    // once.
    EnemyPlane::isLauchEnemyBullet = true;
    clearAllBullet();
    const engine::Vec2 at = bodyPosition(*this);
    // The shield and the full-fire prop are dropped on the fighter's own position, so they appear
    // where it stands.
    addPropSpriteByType(PROP_SHIELD, at, false, 0);
    addPropSpriteByType(PROP_FULL_FIRE, at, false, 0);
    reloadSlotSkills(false);
    updateMyPlaneLiveProgress();
    MyUtil::addAchievementValueByType(kAchievementRevived, 1);
}

void PlaneLayer::gameResultBack(bool won, bool firstPass) {
    Global::getInstance()->clearBullets();
    Global::getInstance()->clearWarBuffer();
    deleteAllEnemyAnimation();
    // Captures firstPass alone and reaches the scene through its singleton, so it needs nothing
    // from this layer when it runs.
    const auto handOver = [firstPass] {
        UIScene* scene = UIScene::getInstance();
        // One way back: a second press of the result button finds the loading screen there.
        if (dynamic_cast<StageLoading2*>(scene->getChildByTag(kLoadingTag)) != nullptr) {
            return;
        }
        StageLoading2* loading =
            StageLoading2::createWithParam(StageLoading2::kStageMapTarget, firstPass);
        if (loading != nullptr) {
            scene->addChild(loading, kLoadingZ, kLoadingTag);
        }
    };
    engine::Node* body = bodyOf(*this);
    if (!won || body == nullptr) {
        battle_nodes::runAfter(this, kHandOverWait, handOver);
        return;
    }
    // Dividing the rise by the speed keeps the pace the same from any height: a body at 300 rises
    // 1200 in about 1.33 seconds, one at 600 rises 900 in one second. The hand-over comes after
    // the flight.
    const float rise = kFlyAwayTop - body->getPositionY();
    body->runAction(engine::Sequence::create(
        engine::DelayTime::create(kHandOverWait), engine::CallFunc::create([body] {
            // A body that is not an armature skips the animation but still flies off.
            if (auto* armature = dynamic_cast<engine::Armature*>(body)) {
                armature->getAnimation()->play("flyaway");
            }
        }),
        engine::MoveBy::create(rise / kFlyAwaySpeed, engine::Vec2(0, rise)),
        engine::CallFunc::create(handOver)));
}

// Follows the stage's groups and their entries to the planes and drops the files of each. Planes
// with dir 1 are left loaded. Without stage data it returns at once, so unused textures are not
// purged either.
void PlaneLayer::deleteAllEnemyAnimation() {
    if (stageData == nullptr) {
        return;
    }
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const std::unique_ptr<StageModel>& group : *stageData) {
        if (group == nullptr || group->entries == nullptr) {
            continue;
        }
        for (const std::unique_ptr<PassInfo>& entry : *group->entries) {
            const GPlane* plane = entry != nullptr ? MyUtil::getPlaneById(entry->pid) : nullptr;
            if (plane == nullptr || plane->dir == 1) {
                continue;
            }
            // A folder "a" and an image "b" give "animation/a/b.ExportJson" and the texture
            // "animation/a/b0.png".
            const std::string base = "animation/" + plane->folder + "/" + plane->img;
            armatures->removeArmatureFileInfo(base + ".ExportJson");
            textures->removeTextureForKey(base + "0.png");
        }
    }
    textures->removeUnusedTextures();
}

void PlaneLayer::releaseResource() {
    // The work is handed to a timer with zero delay, so it does not run inside the caller.
    battle_nodes::runAfter(this, 0, [] {
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        for (const char* file : kMenuArmatures) {
            armatures->removeArmatureFileInfo(file);
        }
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(
            "images/ui/ui101.plist");
        textures->removeTextureForKey("images/ui/ui101.png");
        textures->removeUnusedTextures();
    });
}

void PlaneLayer::gameoverReleaseResource() {
    // Pools and enemy files go first, so the pooled bullets are cleared before the sheets are
    // dropped. Unlike releaseResource, all this happens within the call.
    Global::getInstance()->clearBullets();
    Global::getInstance()->clearWarBuffer();
    deleteAllEnemyAnimation();
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const char* sheet : kBattleSheets) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(std::string(sheet) +
                                                                            ".plist");
        textures->removeTextureForKey(std::string(sheet) + ".png");
    }
    for (const char* armature : kBattleArmatures) {
        armatures->removeArmatureFileInfo(std::string(armature) + ".ExportJson");
        // The 0 is added to the name as it stands, so "animation/ui/prop_1" leads to
        // "animation/ui/prop_10.png".
        textures->removeTextureForKey(std::string(armature) + "0.png");
    }
}

void PlaneLayer::addReviveDiglog() {}
