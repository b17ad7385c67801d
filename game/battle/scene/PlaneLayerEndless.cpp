/*
 * Runs an endless battle as a chain of group lists loaded from numbered JSON files, with enemy hit
 * points growing from one segment to the next. Building a run sets the start values, loads the
 * first segment through refreshData, and only then creates the layers, the fighter and the timers.
 * sprintGroupsLeft is the shared switch: while it is above zero, enemies fly a shortened path and
 * die, and the sprint ticks keep raising the scroll speed. Lost health leads through gameOver to
 * an optional final sprint, then to myPlaneDie and, after a wait, to the result.
 */
#include "game/battle/scene/PlaneLayerEndless.h"

#include <cstdio>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/services/SettingsStore.h"
#include "game/app/DesignSize.h"
#include "game/app/PlaneEventCode.h"
#include "game/app/StageLoading2.h"
#include "game/app/UIScene.h"
#include "game/battle/player/Armor.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/BattleEnd.h"
#include "game/data/EndlessBuff.h"
#include "game/data/MyUtil.h"
#include "game/data/PassInfo.h"
#include "game/data/RandomPick.h"
#include "game/data/Track.h"
#include "game/data/UserDataType.h"

#include "game/battle/scene/PlaneLayerNodes.h"
#include "game/battle/scene/SkySprint.h"

namespace {

using namespace battle_end;

constexpr float kSpawnSeconds = 0.5f;
constexpr float kSprintTickSeconds = 0.1f;
constexpr float kSortieWait = 1.5f;
constexpr float kStartPower = 600;
constexpr float kPowerStep = 400;
constexpr float kFirstBossHp = 200000;
constexpr double kBossHpPerPower = 250;
constexpr int kBossLevelStep = 20;
// The ticks compare before they add, so a speed of exactly 400 still gets one more step and the
// scroll settles at 420. From 100 that takes 16 ticks of 0.1 seconds.
constexpr float kSprintTopScroll = 400;
constexpr float kSprintScrollStep = 20;
constexpr float kSprintHoldLift = 150;
constexpr float kAfterSprintY = 200;
constexpr float kMoveSeconds = 1;
constexpr const char* kDeathTimerName = "endlessDeathWait";
constexpr int kShufflePasses = 20;
constexpr int kPlainWave = 0;

// The pool: the segment counts that draw from each range, and the range.
struct PoolRange {
    int lastSegment;
    int first;
    int count;
};
// Entries must stay in ascending order of lastSegment, because the first match wins. Segments 1 to
// 3 draw from files 1 to 4, segments 4 to 6 from 101 to 104, and segments 7 to 16 from 201 to 212.
// Each range holds more numbers than it has segments to serve, which leaves room for a file that
// fails to load.
constexpr PoolRange kPools[] = {{3, 1, 4}, {6, 101, 4}, {16, 201, 12}};
// Used from segment 17 on, where numbers may repeat; its lastSegment is not read.
constexpr PoolRange kLatePool = {0, 201, 12};

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

bool contains(const std::vector<int>& list, int value) {
    for (const int each : list) {
        if (each == value) {
            return true;
        }
    }
    return false;
}

}  // namespace

PlaneLayerEndless::PlaneLayerEndless() = default;

PlaneLayerEndless::~PlaneLayerEndless() = default;

// A failed init releases the reference that new created, so the half-built layer is destroyed. On
// success the layer is autoreleased, and the caller has to add it to a parent or retain it to keep
// it.
PlaneLayerEndless* PlaneLayerEndless::create(int buffId) {
    auto* layer = new PlaneLayerEndless();
    if (!layer->init(buffId)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaneLayerEndless::init(int buff) {
    if (!engine::Layer::init()) {
        return false;
    }
    initParam();
    buffId = buff;
    scrollSpeed = 100;
    initEndLessData();
    // Has to come before the layers and the fighter: a null stageData afterwards is the sign that
    // no segment could be loaded, and init then stops.
    refreshData();
    if (stageData == nullptr) {
        // Without one segment file the pool gives nothing to play.
        return false;
    }
    addEnemyLayers();
    pendingSpawns.clear();
    tutorial = false;

    addMyPlane();
    addPlaneMoveListener();
    addBackGround();
    schedule(schedule_selector(PlaneLayer::addEnemyPlane), kSpawnSeconds);
    schedule(schedule_selector(PlaneLayer::updateStageGroup), kSpawnSeconds);
    // A run that opens with a sprint starts without collision checks; updateChongChi schedules
    // them when the sprint is over.
    if (!sprintRuns()) {
        schedule(schedule_selector(PlaneLayer::collisionDetection));
    }
    schedule(schedule_selector(PlaneLayer::propMove));
    schedule(schedule_selector(PlaneLayer::updateMyPlaneState));
    schedule(schedule_selector(PlaneLayer::backgroundMove));

    addTopUI();
    playBackGroundMusic();
    addBossWarning();
    showSkillIcon();
    gameIsOver = false;
    initBullet();
    initSkyBackgroud();
    addBaoXiangUI();
    addTouchStreak();
    battle_nodes::runAfter(this, kSortieWait, [this] { onResultValue(kSequenceFinished); });
    initJueShaBg();
    takeHeldGoods();
    return true;
}

void PlaneLayerEndless::takeHeldGoods() {
    // A running sprint stands for an owned start item here, since initEndLessData sets the group
    // count only when at least one is held. The subtraction therefore cannot go below zero.
    if (sprintRuns()) {
        const long long startItems = MyUtil::getUserInfoByType(USER_ENDLESS_START_NUM, 0);
        MyUtil::saveUserInfoByType(USER_ENDLESS_START_NUM, startItems - 1, 0);
    }
    settings()->setIntegerForKey(EndlessBuff::kHeldKey, 0);
    settings()->flush();
}

void PlaneLayerEndless::initEndLessData() {
    playerAtkFactor = 1.0f;
    enemyAtkK = 1.0f;
    scoreMultiplier = 1.0f;
    rewardMultiplier = 1;
    playerAtk = 1.0f;
    stagePower = kStartPower;
    finalSprintUsed = false;
    chestChance = 0;
    stageId = 0;
    segmentCount = 0;
    changingBackground = false;
    // Keeps the touch listener from accepting a finger even where canControl is already true.
    battleFrozen = true;
    stageCleared = false;
    battleStarted = false;
    const long long startItems = MyUtil::getUserInfoByType(USER_ENDLESS_START_NUM, 0);
    // Without a start item control is given at once and no sprint tick is scheduled. With one,
    // control stays off until updateChongChi has flown the fighter back down.
    if (startItems < 1) {
        canControl = true;
        sprintGroupsLeft = 0;
        return;
    }
    canControl = false;
    sprintGroupsLeft = kSprintGroups;
    schedule(schedule_selector(PlaneLayerEndless::updateChongChi), kSprintTickSeconds);
    // The fighter is built later in init: this runs on the next frame.
    runAction(engine::CallFunc::create([this] {
        if (engine::Node* body = battle_nodes::fighterBody(*this)) {
            const engine::Size visible = visibleSize();
            body->setPosition(visible.width / 2, visible.height / 2 + kSprintHoldLift);
        }
        addChongChiEff();
    }));
}

// ---- Segments ----

int PlaneLayerEndless::pickSegment() {
    PoolRange range = kLatePool;
    bool repeats = true;
    for (const PoolRange& pool : kPools) {
        if (segmentCount <= pool.lastSegment) {
            range = pool;
            repeats = false;
            break;
        }
    }
    // Starts out true for the late pool, which skips the scan because repeats are allowed there
    // anyway.
    bool freeLeft = repeats;
    for (int s = range.first; s < range.first + range.count && !freeLeft; ++s) {
        freeLeft = !contains(usedSegments, s);
    }
    // A range used up (its files missing or damaged) allows repeats rather than no segment.
    repeats = repeats || !freeLeft;
    int s = 0;
    do {
        s = range.first + static_cast<int>(RandomPick::pick(static_cast<size_t>(range.count)));
    } while (!repeats && contains(usedSegments, s));
    return s;
}

std::unique_ptr<StageList> PlaneLayerEndless::loadSegment(int number) {
    char path[40];
    // Pads to three digits, so number 1 gives "json/endless/endless001.json" and 101 gives
    // "json/endless/endless101.json". The buffer has room for any int.
    std::snprintf(path, sizeof path, "json/endless/endless%03d.json", number);
    return MyUtil::getStageListInfo(path);
}

void PlaneLayerEndless::refreshData() {
    segmentCount += 1;
    // The increase itself grows: from the start value of 600, segment 1 plays at 1000, segment 2
    // at 1800 and segment 3 at 3000.
    stagePower += kPowerStep * static_cast<float>(segmentCount);
    calculateEnemyATK_K();
    // A segment loaded in the middle of a sprint keeps the speed the ticks have built up.
    if (!sprintRuns()) {
        scrollSpeed = 100;
    }
    groupIndex = -1;
    groupClock = pendingCount = groupDelayClock = fleetTimer = fleetTrackTime = fleetClock = 0;
    fleetPending = missilesLeft = 0;
    eruptElapsed = shieldElapsed = 0;
    hostLaserLength = kDesignHeight;
    phase = 1;
    fleetActive = bossDying = bossBackdropOn = bossBackdropLeaving = bossBackdropKind3 = false;
    bossWarningShown = false;
    // Nothing may point into the segment that ends once it is gone.
    pendingSpawns.clear();
    missileIds = nullptr;

    // A missing or empty file gives way to another number; every number failing keeps the
    // segment that was playing.
    std::unique_ptr<StageList> next;
    // The limit is needed because pickSegment falls back to repeats and would go on answering
    // numbers forever if no file could be read.
    const size_t tries = usedSegments.size() + 32;
    for (size_t attempt = 0; attempt < tries && (next == nullptr || next->empty()); ++attempt) {
        const int s = pickSegment();
        // Recorded before loading, so a number whose file fails is not drawn again while its range
        // still has unused ones.
        usedSegments.push_back(s);
        next = loadSegment(s);
    }
    if (next == nullptr || next->empty()) {
        if (segmentCount == 1) {
            // No segment at all: nothing of an earlier battle is played instead.
            stageData.reset();
        }
        return;
    }
    // Enemies are removed before the assignment below frees the old segment. The first segment is
    // loaded from init before addEnemyLayers has run, so there is nothing to remove then.
    if (segmentCount > 1) {
        deleteAllEnemyAnimation();
    }
    stageData = std::move(next);
    if (segmentCount >= 7) {
        randomStageData();
    }
    // The last group decides how the boss comes and whether there is one. Reading it after the
    // shuffle is fine because randomStageData leaves the last position alone.
    const StageModel& lastGroup = *stageData->back();
    bossOutType = lastGroup.bossOutType;
    if (lastGroup.kind >= 1) {
        initBoss();
    }
}

void PlaneLayerEndless::randomStageData() {
    reseedRandomFromClock();
    if (stageData == nullptr || stageData->size() < 2) {
        return;
    }
    StageList& groups = *stageData;
    // Leaves the last index out of the draw. With 10 groups only indexes 0 to 8 can be swapped.
    const size_t drawable = groups.size() - 1;
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        const size_t a = RandomPick::pick(drawable);
        const size_t b = RandomPick::pick(drawable);
        // Both groups must be plain waves, otherwise the pass does nothing. Twenty passes
        // therefore mean at most twenty swaps, and groups of another kind keep their positions.
        if (a != b && groups[a]->kind == kPlainWave && groups[b]->kind == kPlainWave) {
            std::swap(groups[a], groups[b]);
        }
    }
}

// ---- Difficulty ----

float PlaneLayerEndless::getEnemyHpById(int hp) {
    switch (hp) {
        case -1:
            // Answers what the last call with 0 stored, so that call has to come first.
            return bossHp;
        case 0:
            // Changes state: from segment 2 on, each call with 0 raises bossHp again. Segment 1
            // gives 200000, and one call in segment 2 gives 200000 + 1800 * 250 = 650000. Use -1
            // to read the value without raising it.
            bossHp = segmentCount <= 1
                         ? kFirstBossHp
                         : static_cast<float>(static_cast<double>(bossHp) +
                                              static_cast<double>(stagePower) * kBossHpPerPower);
            return bossHp;
        case 1:
            return stagePower * 17;
        case 2:
            return stagePower * 15;
        case 3:
            return stagePower * 14;
        case 4:
            return stagePower * 12;
        case 5:
            return stagePower * 10;
        case 6:
            return 10;
        default:
            return static_cast<float>(hp);
    }
}

int PlaneLayerEndless::getBossLevel(int /*level*/) {
    // Ignores the level passed in and depends on the segment alone: 20 in the first, 60 in the
    // third.
    return kBossLevelStep * segmentCount;
}

// ---- Spawns and steering ----

void PlaneLayerEndless::addEnemyByPassInfo(PassInfo* info) {
    // Outside a sprint the base class handles the entry. During one, the enemy flies only the
    // first leg of its track in half the time, waits a third of the first pause and dies. A leg of
    // 2 seconds with a pause of 3 takes 1 second each. Without a usable leg all values are zero
    // and it dies almost at once.
    if (!sprintRuns()) {
        PlaneLayer::addEnemyByPassInfo(info);
        return;
    }
    EnemyPlane* enemy = placeEnemyOfEntry(info);
    if (enemy == nullptr) {
        return;
    }
    const Track* track = MyUtil::getTrackById(info->trackId);
    const bool hasLeg = track != nullptr && track->points != nullptr && !track->points->empty() &&
                        track->times != nullptr && !track->times->empty();
    const float half = hasLeg ? track->times->front() / 2 : 0;
    const engine::Vec2 move = hasLeg ? track->points->front() : engine::Vec2();
    const float angle =
        hasLeg && track->angles != nullptr && !track->angles->empty() ? track->angles->front() : 0;
    const float wait =
        hasLeg && track->waits != nullptr && !track->waits->empty() ? track->waits->front() / 3 : 0;
    enemy->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(half, move),
                              engine::RotateTo::create(half, angle), nullptr),
        engine::DelayTime::create(wait), engine::CallFunc::create([enemy] {
            // Dead by then or still flying through: only a live enemy dies here.
            if (Global::getInstance()->enemyPlanes.contains(enemy)) {
                enemy->planeDie();
            }
        }),
        nullptr));
}

void PlaneLayerEndless::addPlaneMoveListener() {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        return myPlane != nullptr && myPlane->alive && !battleFrozen && canControl;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Checked again on every move, because a sprint can take control away while a finger is
        // already down.
        if (canControl) {
            steer(touch);
        }
    };
    // Runs without looking at canControl, so a touch accepted before a sprint is still ended
    // properly.
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { liftFinger(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

// ---- Sprints ----

std::vector<engine::Node*> PlaneLayerEndless::sprintEffects() {
    // Looks the effects up afresh on each call, so callers need not keep pointers across a delay.
    // Holders that are null or carry no effect are left out.
    std::vector<engine::Node*> effects;
    for (engine::Node* holder : {static_cast<engine::Node*>(this), battle_nodes::fighterBody(*this),
                                 static_cast<engine::Node*>(wingmanAnchor)}) {
        engine::Node* effect =
            holder != nullptr ? holder->getChildByTag(sky_sprint::kSprintEffectTag) : nullptr;
        if (effect != nullptr) {
            effects.push_back(effect);
        }
    }
    return effects;
}

void PlaneLayerEndless::updateChongChi(float) {
    if (sprintRuns()) {
        if (scrollSpeed <= kSprintTopScroll) {
            scrollSpeed += kSprintScrollStep;
        }
        return;
    }
    // Reached once, on the first tick after the group count has dropped to zero; from here the
    // normal battle resumes.
    unschedule(schedule_selector(PlaneLayerEndless::updateChongChi));
    schedule(schedule_selector(PlaneLayer::collisionDetection));
    if (myPlane != nullptr) {
        myPlane->setLauchBullet(true);
    }
    for (engine::Node* effect : sprintEffects()) {
        effect->runAction(engine::FadeOut::create(sky_sprint::kSprintEffectFadeSeconds));
    }
    // Waits as long as the fade lasts, then searches again and removes what is still attached.
    battle_nodes::runAfter(this, sky_sprint::kSprintEffectFadeSeconds, [this] {
        for (engine::Node* effect : sprintEffects()) {
            effect->removeFromParent();
        }
        if (wingmanAnchor != nullptr) {
            wingmanAnchor->setLocalZOrder(kWingmanAnchorZ);
        }
    });
    scrollSpeed = 100;
    if (engine::Node* body = battle_nodes::fighterBody(*this)) {
        body->runAction(engine::Sequence::create(
            engine::MoveTo::create(kMoveSeconds,
                                   engine::Vec2(visibleSize().width / 2, kAfterSprintY)),
            engine::CallFunc::create([this] { canControl = true; }), nullptr));
    } else {
        // Without a body there is no move whose end could hand control back, so it is given at
        // once.
        canControl = true;
    }
}

void PlaneLayerEndless::gameOver() {
    const long long endItems = MyUtil::getUserInfoByType(USER_ENDLESS_END_NUM, 0);
    if (myPlane != nullptr && myPlane->armor != nullptr) {
        myPlane->armor->setblood(0);
    }
    updateMyPlaneLiveProgress();
    // The final sprint is granted once per run and only with an end item; otherwise the fighter
    // dies here.
    if (endItems < 1 || finalSprintUsed) {
        myPlaneDie();
        return;
    }
    finalSprintUsed = true;
    if (gameIsOver) {
        return;
    }
    unschedule(schedule_selector(PlaneLayer::collisionDetection));
    if (myPlane != nullptr) {
        myPlane->alive = true;
        // Stays off through the whole final sprint and is restored only after myPlaneDie has been
        // called in updateHuiJin.
        myPlane->damageEnabled = false;
        myPlane->setLauchBullet(false);
    }
    MyUtil::saveUserInfoByType(USER_ENDLESS_END_NUM, endItems - 1, 0);
    canControl = false;
    const engine::Size visible = visibleSize();
    const auto startFinalSprint = [this] {
        addChongChiEff();
        // Set in the same step that schedules updateHuiJin. A tick that found the count at zero
        // would take the sprint for finished and lead straight to the death.
        sprintGroupsLeft = kSprintGroups;
        schedule(schedule_selector(PlaneLayerEndless::updateHuiJin), kSprintTickSeconds);
        PoolList<EnemyPlane>& enemies = Global::getInstance()->enemyPlanes;
        while (!enemies.empty()) {
            // The reference keeps the enemy valid for the erase below, even if its death drops it
            // from the list.
            const engine::RefPtr<EnemyPlane> first(enemies.at(0));
            first->planeDie();
            // A death that leaves the enemy listed must not hold the loop.
            enemies.eraseObject(first.get());
        }
    };
    if (engine::Node* body = battle_nodes::fighterBody(*this)) {
        body->runAction(engine::Sequence::create(
            engine::MoveTo::create(
                kMoveSeconds,
                engine::Vec2(visible.width / 2, visible.height / 2 + kSprintHoldLift)),
            engine::CallFunc::create(startFinalSprint), nullptr));
    } else {
        startFinalSprint();
    }
}

void PlaneLayerEndless::updateHuiJin(float) {
    if (sprintRuns()) {
        if (scrollSpeed <= kSprintTopScroll) {
            scrollSpeed += kSprintScrollStep;
        }
        return;
    }
    unschedule(schedule_selector(PlaneLayerEndless::updateHuiJin));
    schedule(schedule_selector(PlaneLayer::collisionDetection));
    for (engine::Node* effect : sprintEffects()) {
        effect->removeFromParent();
    }
    if (wingmanAnchor != nullptr) {
        wingmanAnchor->setLocalZOrder(kWingmanAnchorZ);
    }
    // The final sprint only postpones the end: one second after it the fighter dies all the same.
    battle_nodes::runAfter(this, kMoveSeconds, [this] {
        scrollSpeed = 100;
        canControl = true;
        myPlaneDie();
        if (myPlane != nullptr) {
            myPlane->damageEnabled = true;
        }
    });
}

// ---- The end of the run ----

void PlaneLayerEndless::myPlaneDie() {
    // Hits reported while the death's wait runs would open a second result.
    if (gameIsOver || getChildByName(kDeathTimerName) != nullptr) {
        return;
    }
    engine::Node* body = battle_nodes::fighterBody(*this);
    playBaoZa(kDeathExplosion, body != nullptr ? body->getPosition() : engine::Vec2());
    if (myPlane != nullptr) {
        myPlane->setVisible(false);
        // Must be false before the wait ends, since gameOverResultDialog reads it to choose the
        // result.
        myPlane->alive = false;
    }
    MyUtil::addAchievementValueByType(kAchievementDestroyed, 1);
    battle_nodes::runAfter(this, kDeathWait, [this] {
        // The name on the timer is what the check at the top of myPlaneDie looks for, so a second
        // call during the wait does nothing.
        gameOverResultDialog();
    })->setName(kDeathTimerName);
}

void PlaneLayerEndless::gameOverResultDialog() {
    // A dead or absent fighter counts as the regular end of an endless run and goes to
    // gameSuccess. Only a fighter still alive gets the base class's dialog.
    if (myPlane != nullptr && myPlane->alive) {
        PlaneLayer::gameOverResultDialog();
    } else {
        gameSuccess();
    }
}

void PlaneLayerEndless::gameResultBack(bool /*won*/, bool /*firstPass*/) {
    // Bullets, buffers and enemies go at once, while the loading screen follows after
    // kHandOverWait. Both arguments are ignored.
    Global::getInstance()->clearBullets();
    Global::getInstance()->clearWarBuffer();
    deleteAllEnemyAnimation();
    battle_nodes::runAfter(this, kHandOverWait, [] {
        UIScene* scene = UIScene::getInstance();
        // One way back: a second press of the result button finds the loading screen there.
        if (dynamic_cast<StageLoading2*>(scene->getChildByTag(UIScene::kLoadingTag)) != nullptr) {
            return;
        }
        if (StageLoading2* loading = StageLoading2::createWithParam(
                StageLoading2::kEndlessReturnTarget, settings()->getBoolForKey("rank_up", false))) {
            // Added under the tag that the check above searches for, which is how a repeated call
            // is recognised.
            scene->addChild(loading, kLoadingZ, UIScene::kLoadingTag);
        }
    });
}
