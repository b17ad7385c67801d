/*
 * Walks the stage's list of groups and turns each into enemy waves, boss entrances, backdrop
 * bosses, scroll-speed changes and screen shakes. The recurring steps are put on the scheduler at
 * the start; the half-second script step then looks at what is still waiting to spawn and which
 * enemies live, and enters the next group when it may. A group is handled by its kind, and its
 * index moves on only when it is really entered, so a refused group is tried again at a later
 * tick. Spawns are handed over through pending lists and counts shared with the rest of the layer.
 * One-off delayed steps run as action sequences on small helper nodes.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/Color3B.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Label.h"
#include "game/app/AudioUtil.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/PropSprite.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/data/MyUtil.h"
#include "game/data/PassInfo.h"
#include "game/data/Track.h"
#include "game/menu/StoryLayer.h"

#include "game/battle/scene/PlaneLayerNodes.h"

namespace {

// Script delays are resolved in these steps: a group delay of 1.2 seconds is met at the tick where
// the clock reads about 1.5.
constexpr float kTimerSeconds = 0.5f;
constexpr float kStartWait = 1.5f;
constexpr float kStoryWait = 2.0f;
constexpr int kStoryZ = 100000;
constexpr int kOpeningStories = 2;
constexpr float kFireAfterSortie = 3.0f;
constexpr float kTutorialAfterFire = 2.0f;
constexpr int kSortieZ = 999;
constexpr float kSortieBelowTop = 220;
constexpr float kFighterFadeIn = 0.07f;
constexpr float kTutorialPromptWait = 1.5f;
// A start value for groupClock rather than a duration; an ordinary wave starts the clock at 0. The
// two boss holds below are used the same way.
constexpr float kTutorialFirstGroupHold = -5;
constexpr float kBossWaveHold = -3;
constexpr float kLaterBossWaveHold = -1;
constexpr float kWarningShown = 2;
constexpr float kWarningFade = 1;
constexpr int kWarningLevelTag = 986;
constexpr int kWarningNameTag = 987;
constexpr int kCountdownZ = 1000;
constexpr int kResumeCode = 1000;
constexpr int kStartCode = 555;
constexpr int kSprintFormations = 8;
constexpr int kHardStages = 1000;
constexpr int kMuzzleHidingFighter = 103;
constexpr int kBackdropZ = -2000;
constexpr float kBackdropScale = 0.7f;
constexpr float kBackdropTurn = 180;
// Serves both as the distance of a full climb and as the height at which a hurried exit ends.
constexpr float kBackdropClimb = 1200;
constexpr float kBackdropExitSpeed = 350;
constexpr float kSmallShakeSeconds = 3.5f;
constexpr float kBigShakeSeconds = 1.0f;
// Ramps are counted in frames, so a ramp lasts its stated seconds at 60 frames a second.
constexpr float kFramesPerSecond = 60;
const engine::Color3B kBackdropGrey(120, 120, 120);
const engine::Color3B kWhite(255, 255, 255);

// These numbers are compared with the kind field of the stage data, so they must not be
// renumbered. Kinds 2 and 3 show a boss as a backdrop; 1, 4, 5 and 6 queue the group's entries for
// a fight.
enum GroupKind {
    kPlainWave = 0,
    kBossArrival = 1,
    kBossFlyBy = 2,
    kBossFromAbove = 3,
    kBossSequence = 4,
    kBossEscaping = 5,
    kBossReturning = 6,
};

// Runs the steps on an empty node of the layer, which removes itself after the last one.
void runTimed(engine::Node* layer, engine::ActionSteps steps) {
    engine::Node* timer = engine::Node::create();
    layer->addChild(timer);
    // The steps were passed by value, so adding one here leaves the caller's list as it was.
    steps.push_back(engine::RemoveSelf::create());
    timer->runAction(engine::Sequence::create(steps));
}

// The colour goes on the node that the boss shows, and a boss without one stays untinted.
void tint(BossPlane* boss, const engine::Color3B& colour) {
    if (boss->showNode != nullptr) {
        boss->showNode->setColor(colour);
    }
}

// A boss is an entry with a health bar or more.
bool bringsBossIn(const StageModel& group) {
    // A group without an entry list counts as bringing no boss, which lets nextStageBoss leave the
    // fire alone.
    return group.entries != nullptr &&
           std::any_of(group.entries->begin(), group.entries->end(),
                       [](const auto& entry) { return entry->hpBars >= 1; });
}

// Half of this height places a backdrop boss just outside the screen; without a visual it is 0 and
// the boss starts on the edge.
float armatureHeight(const BossPlane* boss) {
    return boss->showNode != nullptr ? boss->showNode->getContentSize().height : 0;
}

}  // namespace

void PlaneLayer::startGame() {
    // Selectors without an interval run every frame; the spawner and the script tick every half
    // second.
    schedule(schedule_selector(PlaneLayer::updateWingPlanePosition));
    schedule(schedule_selector(PlaneLayer::addEnemyPlane), kTimerSeconds);
    schedule(schedule_selector(PlaneLayer::updateStageGroup), kTimerSeconds);
    schedule(schedule_selector(PlaneLayer::collisionDetection));
    schedule(schedule_selector(PlaneLayer::propMove));
    schedule(schedule_selector(PlaneLayer::updateMyPlaneState));
    schedule(schedule_selector(PlaneLayer::backgroundMove));
    // The stage begins in one of two ways: a story layer that is handed this layer, or the start
    // code after a short wait. An opening talk without stories falls through to the second, so the
    // stage still starts.
    if (openTalk) {
        std::vector<StoryModel> stories = MyUtil::getStoryVectorByType(stageId, kOpeningStories);
        if (!stories.empty()) {
            runTimed(this, {engine::DelayTime::create(kStoryWait),
                            engine::CallFunc::create([this, stories] {
                                if (StoryLayer* story = StoryLayer::create(stories, this)) {
                                    addChild(story, kStoryZ);
                                }
                            })});
            return;
        }
    }
    runTimed(this, {engine::DelayTime::create(kStartWait),
                    engine::CallFunc::create([this] { onResultValue(kStartCode); })});
}

// Two clocks run side by side here: the timer opens fire after 3 seconds and offers the tutorial
// step after 5, while the end of the animation unfreezes the battle. Neither waits for the other.
void PlaneLayer::chuji() {
    groupClock = -1;
    runTimed(this, {engine::DelayTime::create(kFireAfterSortie), engine::CallFunc::create([this] {
                        // The game can end during the three seconds of waiting, and fire must not
                        // open after that.
                        if (gameIsOver) {
                            return;
                        }
                        // The fighter's fire opens here only when the stage begins with a plain
                        // wave and no sprint is running; otherwise it is left as it is.
                        const bool plainStart = stageData != nullptr && !stageData->empty() &&
                                                stageData->front()->kind == kPlainWave;
                        if (plainStart && sprintGroupsLeft == 0 && myPlane != nullptr) {
                            myPlane->setLauchBullet(true);
                        }
                        EnemyPlane::isLauchEnemyBullet = true;
                        // Until this is set, updateStageGroup enters no group, however empty the
                        // screen is.
                        battleStarted = true;
                    }),
                    engine::DelayTime::create(kTutorialAfterFire), engine::CallFunc::create([this] {
                        if (tutorial) {
                            addXinshou2();
                        }
                    })});
    AudioUtil::playEffect("readygo", false, 1, 0, 1);
    engine::Armature* sortie = engine::Armature::create("war_eff_a");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    sortie->setPosition(engine::Vec2(visible.width * 0.5f, visible.height - kSortieBelowTop));
    addChild(sortie, kSortieZ);
    sortie->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            // The handler is called for other movement events too; acting on them would end the
            // freeze before the animation is over.
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            battleFrozen = false;
            if (myPlane != nullptr) {
                // Whatever action still runs on the fighter is stopped first, so that it cannot
                // work against the fade.
                myPlane->stopAllActions();
                myPlane->runAction(engine::FadeIn::create(kFighterFadeIn));
            }
            armature->removeFromParent();
        });
    sortie->getAnimation()->play("anin_2");
}

void PlaneLayer::daojishi() {
    engine::Armature* countdown = engine::Armature::create("war_eff_c");
    // The completion handler finds the node again by this name, so the two strings must stay the
    // same.
    countdown->setName("daojishi");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    countdown->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(countdown, kCountdownZ);
    AudioUtil::playEffect("countdown", false, 1, 0, 1);
    countdown->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            removeChildByName("daojishi");
            onResultValue(kResumeCode);
        });
    countdown->getAnimation()->play("wareff_c1");
}

// Each tick works through three questions in order: is another fleet due, may the next group come
// in, and is the stage over. The last is reached only with the final group current or while spawns
// are pending.
void PlaneLayer::updateStageGroup(float dt) {
    // A dead fighter halts the script except during a sprint, whose remaining groups still run.
    if (stageCleared || gameIsOver || (fighterDead() && sprintGroupsLeft == 0) ||
        stageData == nullptr) {
        return;
    }
    Global* pools = Global::getInstance();
    const bool enemiesAlive = !pools->enemyPlanes.empty();
    const int current = static_cast<int>(groupIndex);
    const int groups = static_cast<int>(stageData->size());
    // An index outside the list gives a null group, which sends no fleets.
    StageModel* group = current >= 0 && current < groups ? (*stageData)[current].get() : nullptr;
    // Fleets are reinforcements: the timer runs only while the wave is fully spawned and some
    // enemy still lives, and it falls back to 0 as soon as that ends. A negative fleetDelay means
    // the group has none.
    if (group != nullptr && pendingCount == 0 && group->fleetDelay >= 0 && enemiesAlive) {
        fleetTimer += dt;
        // The delay is counted from the end of the last fleet's flight. With a flight of 4 seconds
        // and a delay of 10, the next fleet leaves once the timer has passed 14.
        if (fleetTimer - fleetTrackTime > group->fleetDelay && fleetPending == 0) {
            sendFleet(*group);
        }
    } else {
        fleetTimer = 0;
    }
    if (pendingCount == 0 && current + 1 < groups) {
        const StageModel& next = *(*stageData)[current + 1];
        // An empty screen brings the next group in at once, whatever its delay says.
        if (!enemiesAlive) {
            if (battleStarted) {
                nextStageGroup();
            }
            return;
        }
        // During a sprint the groups follow one another without waiting for kills.
        if (sprintGroupsLeft != 0 && battleStarted) {
            nextStageGroup();
            return;
        }
        // With enemies still alive, dType 1 lets the next group come in after its delay. The other
        // types wait for an empty screen, and type 2 does not even advance the clock.
        if (next.dType == 1) {
            if (groupDelayClock >= next.delay) {
                if (battleStarted) {
                    nextStageGroup();
                }
            } else {
                groupDelayClock += dt;
            }
        } else if (next.dType != 2) {
            groupDelayClock += dt;
        }
        return;
    }
    // The stage ends only when nothing can still come or hurt: no fleet or wave pending, no enemy,
    // no missile in the air and no boss in its death scene.
    if (fleetPending == 0 && !enemiesAlive && pendingCount == 0 && current == groups - 1 &&
        !stageCleared && warMissiles.empty() && !bossDying) {
        bosses.clear();
        kind4GroupCount = 0;
        passSuccess();
    }
}

void PlaneLayer::sendFleet(const StageModel& group) {
    // The timer restarts before the checks, so a group whose fleet turns out empty or unknown
    // waits out its delay again and does not retry at the next tick.
    fleetTimer = 0;
    fleetClock = 0;
    if (group.fleetIds == nullptr || group.fleetIds->empty()) {
        return;
    }
    const std::vector<int>& ids = *group.fleetIds;
    const auto pick = static_cast<std::size_t>(unitRandom() * static_cast<double>(ids.size()));
    // The index is capped in case the random value reaches 1: with three ids, 0.5 gives index 1,
    // and 1.0 would give 3 but is held to 2.
    const PassInfoList* fleet = MyUtil::getFleetById(ids[std::min(pick, ids.size() - 1)]);
    if (fleet == nullptr || fleet->empty()) {
        return;
    }
    fleetSpawns.clear();
    for (const auto& entry : *fleet) {
        // Fleet entries are copied, whereas setUpWave keeps pointers into the stage data.
        fleetSpawns.push_back(*entry);
    }
    fleetPending = static_cast<int>(fleetSpawns.size());
    fleetTrackTime = 0;
    // The last entry stands for the whole fleet: its track times are added up, so 1.5, 2 and 0.5
    // make a flight of 4 seconds. Without a track the flight counts as 0.
    if (const Track* track = MyUtil::getTrackById(fleetSpawns.back().trackId)) {
        for (float seconds : *track->times) {
            fleetTrackTime += seconds;
        }
    }
    fleetActive = true;
}

// Tries to enter the group after the current one. A return before groupIndex is set means the
// group was refused, and updateStageGroup will call again for the same group.
void PlaneLayer::nextStageGroup() {
    const int g = static_cast<int>(groupIndex) + 1;
    if (stageData == nullptr || g < 0 || g >= static_cast<int>(stageData->size())) {
        return;
    }
    const StageModel& group = *(*stageData)[g];
    bossOutType = group.bossOutType;
    bossWeaponSet = group.bossWeaponSet;
    // All three are cleared for every group, and enterBossGroup then sets the one that fits, so no
    // flag is carried over from an earlier boss.
    bossKind4 = false;
    bossKind6 = false;
    bossKind5 = false;
    // In a sprint a group is run as a plain wave whatever its kind, without a boss entrance and
    // without its scroll and shake timelines.
    if (sprintGroupsLeft >= 1) {
        sprintGroupsLeft -= 1;
        groupIndex = static_cast<float>(g);
        groupClock = 0;
        setUpWave(group);
        return;
    }
    switch (group.kind) {
        case kPlainWave:
            groupIndex = static_cast<float>(g);
            groupClock = 0;
            if (tutorial) {
                tutorialStepForGroup(g);
            }
            setUpWave(group);
            break;
        case kBossFlyBy:
            // A boss shown from above is still on display. The index stays put, so this fly-by is
            // tried again later.
            if (bossBackdropKind3) {
                return;
            }
            groupIndex = static_cast<float>(g);
            showFlyByBackdrop(group);
            break;
        case kBossFromAbove:
            groupIndex = static_cast<float>(g);
            showBackdropFromAbove(group);
            break;
        case kBossArrival:
        case kBossSequence:
        case kBossEscaping:
        case kBossReturning:
            // The return skips startTimelines, which would otherwise start the group's scroll and
            // shakes at each refused attempt.
            if (!enterBossGroup(group, g)) {
                return;
            }
            break;
        default:
            return;
    }
    startTimelines(group);
}

// Returns whether the group was entered. A fly-by still in the background is sent off first, and
// the calls that follow are refused until its closing callback clears bossBackdropOn.
bool PlaneLayer::enterBossGroup(const StageModel& group, int g) {
    if (bossBackdropKind3) {
        return false;
    }
    if (bossBackdropOn) {
        // The exit is started once; starting it at every tick would restart the climb and the
        // shake each time.
        if (!bossBackdropLeaving) {
            startBackdropExit();
        }
        return false;
    }
    // Must come before nextStageBoss, which looks its group up through this index.
    groupIndex = static_cast<float>(g);
    // Only a group that is entered counts: a call that waits for a backdrop must not lower the
    // starting health of the boss to come.
    bossKind4 = group.kind == kBossSequence;
    bossKind5 = group.kind == kBossEscaping;
    bossKind6 = group.kind == kBossReturning;
    if (bossKind4) {
        kind4GroupCount += 1;
    }
    nextStageBoss(false);
    if (bossKind4) {
        bossSpawnIndex = 0;
    }
    // White takes back the grey that the boss was given while it served as a backdrop.
    if ((group.kind == kBossArrival || bossKind4) && !bosses.empty()) {
        tint(bosses.front(), kWhite);
    }
    return true;
}

void PlaneLayer::tutorialStepForGroup(int g) {
    if (g == 0) {
        // Runs after nextStageGroup has set the clock to 0 and before setUpWave, which does not
        // touch it, so the hold stands.
        groupClock = kTutorialFirstGroupHold;
    } else if (g == 1 || g == 3) {
        runTimed(this, {engine::DelayTime::create(kTutorialPromptWait),
                        engine::CallFunc::create([this, g] {
                            if (g == 1) {
                                addXinshou1();
                            } else {
                                addXinshou3();
                            }
                        })});
    }
}

// Sends the front boss, small, grey and turned over, up behind the battle. For this kind the
// group's bossLevel is read as the seconds of the climb and its bossText as the x position. No
// spawns are queued, so the script can move on while the boss is still climbing.
void PlaneLayer::showFlyByBackdrop(const StageModel& group) {
    if (bosses.empty()) {
        return;
    }
    BossPlane* boss = bosses.front();
    tint(boss, kBackdropGrey);
    bossBackdropOn = true;
    boss->setScale(kBackdropScale);
    boss->setRotation(kBackdropTurn);
    // Has to precede the placement below, because it reads bossBackdropX from the group.
    startBackdropTimers(group);
    boss->setPosition(engine::Vec2(bossBackdropX, -0.5f * armatureHeight(boss)));
    battle_nodes::addFreshChild(this, boss, kBackdropZ);
    // The selector named here is the shake that startBackdropTimers has just scheduled, so the end
    // of the climb stops the right one.
    climbOffBackdrop(boss, static_cast<float>(group.bossLevel), kBackdropClimb,
                     schedule_selector(PlaneLayer::updateXiaoZhengDong));
}

// There is no climb action here: the scheduled step moves the boss on each frame. While
// bossBackdropKind3 is set, fly-by and boss groups are refused.
void PlaneLayer::showBackdropFromAbove(const StageModel& group) {
    if (bosses.empty()) {
        return;
    }
    BossPlane* boss = bosses.front();
    tint(boss, kBackdropGrey);
    bossBackdropKind3 = true;
    boss->setScale(kBackdropScale);
    startBackdropTimers(group);
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    boss->setPosition(engine::Vec2(bossBackdropX, top + 0.5f * armatureHeight(boss)));
    battle_nodes::addFreshChild(this, boss, kBackdropZ);
    schedule(schedule_selector(PlaneLayer::bossThreeTypeBackground));
}

void PlaneLayer::startBackdropTimers(const StageModel& group) {
    // The first shake comes after 3.5 seconds and the next ones at the same interval.
    schedule(schedule_selector(PlaneLayer::updateXiaoZhengDong), kSmallShakeSeconds,
             engine::REPEAT_FOREVER, kSmallShakeSeconds);
    // Text that does not start with a number gives 0.
    bossBackdropX = static_cast<float>(std::atof(group.bossText.c_str()));
    if (group.bossOutType == 1) {
        schedule(schedule_selector(PlaneLayer::bossTwoTypeBackground));
    }
}

void PlaneLayer::startBackdropExit() {
    unschedule(schedule_selector(PlaneLayer::updateXiaoZhengDong));
    schedule(schedule_selector(PlaneLayer::updateDaZhengDong), kBigShakeSeconds);
    bossBackdropLeaving = true;
    if (bosses.empty()) {
        return;
    }
    BossPlane* boss = bosses.front();
    // Ends the slow climb together with its closing callback, which would otherwise fire as well.
    boss->stopAllActions();
    // What is left of the climb is flown at a fixed speed: from a height of 500 there are 700 to
    // go, which takes 2 seconds at 350.
    const float climb = kBackdropClimb - boss->getPositionY();
    climbOffBackdrop(boss, climb / kBackdropExitSpeed, climb,
                     schedule_selector(PlaneLayer::updateDaZhengDong));
}

void PlaneLayer::climbOffBackdrop(BossPlane* boss, float seconds, float climb,
                                  engine::SEL_SCHEDULE shake) {
    boss->runAction(engine::Sequence::create(
        engine::MoveBy::create(seconds, engine::Vec2(0, climb)),
        engine::CallFunc::create([this, boss, shake] {
            // The same boss object can come back to fight, so the scale and the turn of the
            // backdrop are undone before it leaves the layer.
            boss->setScale(1);
            boss->setRotation(0);
            boss->removeFromParent();
            bossBackdropOn = false;
            // Gone: a later backdrop boss can leave in its turn.
            bossBackdropLeaving = false;
            // The caller names the shake that is running at the time: the small one for a full
            // climb, the big one for a hurried exit.
            unschedule(shake);
            unschedule(schedule_selector(PlaneLayer::bossTwoTypeBackground));
        })));
}

void PlaneLayer::setUpWave(const StageModel& group) {
    pendingSpawns.clear();
    if (group.entries != nullptr) {
        for (const auto& entry : *group.entries) {
            // These are plain pointers into the stage data, which must therefore outlive the wave.
            pendingSpawns.push_back(entry.get());
        }
    }
    groupDelayClock = 0;
    // This count keeps updateStageGroup from moving on. A group without entries sets it to 0 and
    // so does not hold the script up.
    pendingCount = static_cast<float>(pendingSpawns.size());
    initGmInfo();
}

// Both timelines pair two lists by position and ignore what the longer one has beyond the shorter.
void PlaneLayer::startTimelines(const StageModel& group) {
    if (group.speedTimes != nullptr && group.speeds != nullptr) {
        // The ramps start from a known speed. Times 0 and 3 with speeds 200 and 500 set 200 at
        // once and then climb to 500 over 3 seconds.
        scrollSpeed = 100;
        engine::ActionSteps steps;
        const std::size_t pairs = std::min(group.speedTimes->size(), group.speeds->size());
        for (std::size_t i = 0; i < pairs; ++i) {
            const float seconds = (*group.speedTimes)[i];
            const float target = (*group.speeds)[i];
            steps.push_back(
                engine::CallFunc::create([this, seconds, target] { rampScroll(seconds, target); }));
            steps.push_back(engine::DelayTime::create(std::max(seconds, 0.0f)));
        }
        runTimed(this, steps);
    }
    if (group.shakeTimes != nullptr && group.shakeIds != nullptr) {
        engine::ActionSteps steps;
        const std::size_t pairs = std::min(group.shakeTimes->size(), group.shakeIds->size());
        for (std::size_t i = 0; i < pairs; ++i) {
            const int shakeId = (*group.shakeIds)[i];
            // Here the wait comes before the action, so the times are gaps: 2 and 3 shake the
            // screen after 2 and after 5 seconds.
            steps.push_back(engine::DelayTime::create(std::max((*group.shakeTimes)[i], 0.0f)));
            steps.push_back(engine::CallFunc::create([this, shakeId] { zhengdong(shakeId); }));
        }
        runTimed(this, steps);
    }
}

void PlaneLayer::rampScroll(float seconds, float target) {
    // Zero seconds means a jump; it also has to be kept away from the division below.
    if (seconds == 0) {
        // A set ends the ramp before it, which would otherwise go on from the new speed.
        unschedule(schedule_selector(PlaneLayer::setBg_vk));
        scrollSpeed = target;
        return;
    }
    scrollSpeedTarget = target;
    // The change for one frame: from 100 to 400 in 2 seconds is 300 / 2 / 60, or 2.5.
    scrollSpeedStep = (target - scrollSpeed) / seconds / kFramesPerSecond;
    schedule(schedule_selector(PlaneLayer::setBg_vk));
}

void PlaneLayer::setBg_vk(float) {
    // The sign is kept, so one test serves rising and falling ramps. When the target equals the
    // present speed, both sides are 0 and the ramp ends on its first frame.
    const float left = scrollSpeedTarget - scrollSpeed;
    // Within a thousandth of a step counts as there, so that float steps end on their frame.
    if (std::abs(left) <= std::abs(scrollSpeedStep) * 1.001f) {
        scrollSpeed = scrollSpeedTarget;
        unschedule(schedule_selector(PlaneLayer::setBg_vk));
        return;
    }
    scrollSpeed += scrollSpeedStep;
}

// Sets up the wave of the group that groupIndex points at and announces it. The first boss group
// gets the warning, with music two seconds later; the ones after it get a shorter hold and the
// music at once.
void PlaneLayer::nextStageBoss(bool) {
    const int current = static_cast<int>(groupIndex);
    if (stageData == nullptr || current < 0 || current >= static_cast<int>(stageData->size())) {
        return;
    }
    const StageModel& group = *(*stageData)[current];
    // Only a boss gives the fire back: a group that brings none in keeps it.
    if (bringsBossIn(group)) {
        if (myPlane != nullptr) {
            myPlane->setLauchBullet(false);
            showHostMuzzle(false);
        }
        EnemyPlane::isLauchEnemyBullet = false;
    }
    // setUpWave leaves this clock alone, so the hold set here survives the call.
    groupClock = kBossWaveHold;
    setUpWave(group);
    missileClock = kBossWaveHold;
    bossLevel = getBossLevel(group.bossLevel);
    bossName = group.bossText;
    if (bossWarningShown) {
        groupClock = kLaterBossWaveHold;
        playBossBackGroundMusic();
        return;
    }
    bossWarningShown = true;
    if (bossWarning != nullptr) {
        bossWarning->setOpacity(255);
        // The cast gives null both for a missing child and for one that is not a label, and the
        // text is then skipped.
        if (auto* level =
                dynamic_cast<engine::Label*>(bossWarning->getChildByTag(kWarningLevelTag))) {
            level->setString("Lv." + std::to_string(bossLevel));
        }
        if (auto* name =
                dynamic_cast<engine::Label*>(bossWarning->getChildByTag(kWarningNameTag))) {
            name->setString(bossName);
        }
        bossWarning->getAnimation()->playWithIndex(0);
    }
    AudioUtil::stopPlayBMG();
    runTimed(this,
             {engine::CallFunc::create([] { AudioUtil::playEffect("bosswaring", false, 1, 0, 1); }),
              engine::DelayTime::create(kWarningShown), engine::CallFunc::create([this] {
                  // Checked again because two seconds have passed. The music begins together with
                  // the fade, not after it.
                  if (bossWarning != nullptr) {
                      bossWarning->runAction(engine::FadeOut::create(kWarningFade));
                  }
                  playBossBackGroundMusic();
              })});
}

void PlaneLayer::passSuccess() {
    // A fighter that died along with the last enemy loses the stage.
    if (fighterDead()) {
        gameOver();
        return;
    }
    if (gameIsOver) {
        return;
    }
    phase = 2;
    for (PropSprite* pickup : Global::getInstance()->usedPropSprites) {
        pickup->attracted = true;
    }
    // From here on updateStageGroup returns at once, so the stage cannot be closed a second time.
    stageCleared = true;
    if (myPlane != nullptr) {
        myPlane->setLauchBullet(false);
        myPlane->CloseAtk();
        if (myPlane->host != nullptr && myPlane->host->getFid() == kMuzzleHidingFighter) {
            showHostMuzzle(false);
        }
    }
    EnemyPlane::isLauchEnemyBullet = false;
    clearAllBullet();
    // Odd stages below 1000 finish directly, such as 7. Even ones and those from 1000 up, such as
    // 8 or 1001, go on to the sky with eight sprint formations.
    if (stageId % 2 == 1 && stageId < kHardStages) {
        passSuccess2();
        return;
    }
    sprintFormationsLeft = kSprintFormations;
    addSkyBackground();
}

int PlaneLayer::getBossLevel(int level) {
    return level;
}

// A missing fighter does not count as dead, so the script is not halted for it.
bool PlaneLayer::fighterDead() const {
    return myPlane != nullptr && !myPlane->alive;
}

void PlaneLayer::showHostMuzzle(bool shown) {
    if (myPlane != nullptr && myPlane->host != nullptr && myPlane->host->muzzle != nullptr) {
        myPlane->host->muzzle->setVisible(shown);
    }
}
