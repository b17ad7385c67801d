/*
 * Brings enemies, bosses and missile warnings into the battle on time and sets them moving.
 * addEnemyPlane advances the clocks and passes each due entry to addEnemyByPassInfo, which obtains
 * a filled enemy through placeEnemyOfEntry, adds a boss bar if needed and starts the track. A
 * track runs as a first move, a repeated middle and an exit that ends in removeEnemyPlane. Some
 * planes play an intro first, and then finishIntro builds the middle and exit. Boss entries must
 * end in letBothSidesFire on every path, failures included, or the fire taken for their entrance
 * would not return.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/Color3B.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/ClipingSprite.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/Cordon.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/data/ClampedInt.h"
#include "game/data/GPlane.h"
#include "game/data/MissileInfo.h"
#include "game/data/MyUtil.h"
#include "game/data/PassInfo.h"
#include "game/data/Track.h"

#include "game/battle/scene/PlaneLayerNodes.h"

namespace {

// Stored for a repeat or wave count without end.
constexpr int kWithoutEnd = 99999999;
// A missile coordinate with this value is not a place: the warning line takes the target's
// position instead.
constexpr float kGuideLine = 888;
constexpr int kWarningLineZ = 8;
// Planes whose dir is one of these two values go through startWithIntro, and their fire returns at
// the end of the intro, not when the bar has filled.
constexpr int kIntroKindA = 2;
constexpr int kIntroKindB = 4;
constexpr int kTintedBossPlane = 1901;
const engine::Color3B kBossTint(180, 180, 180);
constexpr float kHpFrameBelowTop = 90;
constexpr int kHpFrameZ = 999;
// Also the wait used when the bar cannot be drawn, so the fire returns at the same moment either
// way.
constexpr float kHpFillSeconds = 0.5f;
constexpr const char* kBossBarFont = "Verdana-Bold";
constexpr float kBossBarFontSize = 12;
// "Lv.", the widest level a number can print and the space before the name.
constexpr std::size_t kBossBarLevelRoom = 15;
constexpr int kSplitHalvesZ = 100;
constexpr uint8_t kSplitHalvesOpacity = 150;
constexpr float kOutOfSight = -1000;

// The ways a boss can enter, compared with getPlaneOutType. Entries without health bars are given
// 0, which matches none of these and starts the track directly.
enum OutType { kRideIn = 1, kJumpIn = 2, kSplitIn = 3 };

int repeatsOf(int written) {
    return written < 0 ? kWithoutEnd : written;
}

engine::Vec2 exitPointOf(const PassInfo& entry) {
    return engine::Vec2(entry.exitX, entry.exitY);
}

std::string barFrame(int bars) {
    return "boss_hp" + std::to_string(bars) + ".png";
}

// The middle of the track run `times` times; null when there is nothing to run.
engine::FiniteTimeAction* repeatedMiddle(Tools::ActionList& middle, int times) {
    if (middle.empty() || times <= 0) {
        return nullptr;
    }
    // Needs a non-empty list, which the check above ensures.
    engine::Sequence* once = engine::Sequence::create(middle.data(), middle.size());
    // A middle of no duration would spin its repeats in one frame: it runs once.
    if (once->getDuration() <= 0) {
        return once;
    }
    return engine::Repeat::create(once, static_cast<unsigned int>(times));
}

// The halves of the split entrance: one from each side to p, a shudder, then together at p.
engine::Node* splitHalf(const std::string& armatureName, int mode, bool fromLeft, engine::Vec2 p) {
    engine::Armature* armature = engine::Armature::create(armatureName);
    armature->getAnimation()->playWithIndex(0);
    ClipingSprite* half = ClipingSprite::createWithNode(armature, mode);
    if (half == nullptr) {
        return nullptr;
    }
    const float halfWidth = armature->getContentSize().width / 2;
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // Starts fully outside the screen on its own side, half the armature's width past the edge.
    half->setPosition(engine::Vec2(fromLeft ? -halfWidth : visibleWidth + halfWidth, p.y));
    half->setOpacity(kSplitHalvesOpacity);
    const float side = fromLeft ? 1.0f : -1.0f;
    // The steps for the left half are +20, -40, +40, -40 and +20, which add up to 0, so it ends
    // exactly at p; the right half mirrors them. The times add up to 1.2 seconds, the delay
    // startSplitEntrance waits, so the two must be changed together.
    half->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.5f, p + engine::Vec2(20 * side, 0)),
                                 engine::MoveBy::create(0.2f, engine::Vec2(-40 * side, 0)),
                                 engine::MoveBy::create(0.2f, engine::Vec2(40 * side, 0)),
                                 engine::MoveBy::create(0.2f, engine::Vec2(-40 * side, 0)),
                                 engine::MoveBy::create(0.1f, engine::Vec2(20 * side, 0))));
    return half;
}

}  // namespace

// Advances the battle clocks by dt and starts whatever has come due. While the fighter is dead or
// the battle is frozen no clock moves, so nothing is skipped and the waits go on from where they
// stopped.
void PlaneLayer::addEnemyPlane(float dt) {
    if (fighterDead() || battleFrozen) {
        return;
    }
    groupClock += dt;
    missileClock += dt;
    if (missilesLeft > 0 && missileInterval >= 0 && missileClock > missileInterval) {
        missileClock = 0;
        // The missile is counted before it is launched, so one that lauchGMById refuses, or one
        // with no ids to pick from, is still used up.
        missilesLeft -= 1;
        if (missileIds != nullptr && !missileIds->empty()) {
            const auto pick =
                static_cast<std::size_t>(unitRandom() * static_cast<double>(missileIds->size()));
            // The cap covers a draw of exactly 1. With three ids, 0.7 gives 2.1 and so index 2,
            // while 1.0 would give 3, one past the end.
            lauchGMById((*missileIds)[std::min(pick, missileIds->size() - 1)]);
        }
    }
    // By index: a spawned boss may queue its reinforcements onto the list being walked.
    for (std::size_t i = 0; i < pendingSpawns.size(); ++i) {
        PassInfo* entry = pendingSpawns[i];
        // Stops at the first entry that is not due, so the list has to be in order of start time;
        // an early entry behind a late one would wait for it.
        if (entry->startTime > groupClock) {
            break;
        }
        if (!entry->started) {
            // Marked and counted before the spawn, because the spawn may queue more entries and
            // raise pendingCount. An entry whose enemy cannot be made is not tried again.
            entry->started = true;
            pendingCount -= 1;
            addEnemyByPassInfo(entry);
        }
    }
    if (!fleetActive) {
        return;
    }
    fleetClock += dt;
    for (PassInfo& entry : fleetSpawns) {
        if (entry.startTime > fleetClock) {
            break;
        }
        if (!entry.started) {
            entry.started = true;
            fleetPending -= 1;
            addEnemyByPassInfo(&entry);
        }
    }
    // Once the last entry has started, the marks are cleared so that the same fleet can be sent
    // again. fleetPending and fleetClock are not restored here.
    if (fleetPending <= 0) {
        fleetActive = false;
        fleetTimer = 0;
        for (PassInfo& entry : fleetSpawns) {
            entry.started = false;
        }
    }
}

// Places a warning line for a missile, aimed at the fighter or at fixed coordinates. Nothing
// appears while enemy fire is off or when the fighter has no sprite to aim at.
void PlaneLayer::lauchGMById(int id) {
    if (!EnemyPlane::isLauchEnemyBullet || myPlane == nullptr || myPlane->host == nullptr) {
        return;
    }
    MissileInfo* info = MyUtil::getMissileInfoById(id);
    engine::Node* target = myPlane->host->getShowSprite();
    if (info == nullptr || target == nullptr) {
        return;
    }
    // Either both coordinates carry the guide value or neither does; a mixed pair is dropped.
    const bool bothGuided = info->x == kGuideLine && info->y == kGuideLine;
    const bool bothFixed = info->x != kGuideLine && info->y != kGuideLine;
    if (!bothGuided && !bothFixed) {
        return;
    }
    const bool vertical = info->direction == 1 || info->direction == 2;
    if (!vertical && info->direction != 3 && info->direction != 4) {
        return;
    }
    Cordon* line = Cordon::createWithDirectionAndTarget(
        vertical ? Cordon::VERTICAL : Cordon::HORIZONTAL, target, info->dytime, info);
    if (line == nullptr) {
        return;
    }
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    if (vertical) {
        line->setPositionX(bothGuided ? target->getPositionX() : info->x);
    } else {
        // Fixed heights are measured from the top of the screen while node positions count from
        // the bottom: y 200 on a screen 800 high becomes 600.
        line->setPositionY(bothGuided ? target->getPositionY() : height - info->y);
    }
    line->follow = info->type == 2;
    AudioUtil::playEffect("redline", false, 1, 0, 1);
    addChild(line, kWarningLineZ);
}

// Loads the missile settings of the current group. If there is no such group, only the clock is
// reset and the earlier settings stay.
void PlaneLayer::initGmInfo() {
    missileClock = 0;
    const int current = static_cast<int>(groupIndex);
    if (stageData == nullptr || current < 0 || current >= static_cast<int>(stageData->size())) {
        return;
    }
    const StageModel& group = *(*stageData)[current];
    missileInterval = group.gmInterval;
    missilesLeft = group.gmCount;
    // A plain pointer into the group's data, so the stage data has to stay alive while missiles
    // are being launched.
    missileIds = group.gmIds.get();
}

// Finds or makes the enemy for an entry and fills it. With bossKind4 the existing bosses are
// handed out in turn by bossSpawnIndex; otherwise an entry without health bars gets a new enemy,
// and one with bars reuses a boss of the same plane or creates it. Returns null if the plane is
// unknown or creation fails.
EnemyPlane* PlaneLayer::getEnemyPlaneByPlane(PassInfo* info) {
    GPlane* plane = MyUtil::getPlaneById(info->pid);
    if (plane == nullptr) {
        return nullptr;
    }
    EnemyPlane* enemy = nullptr;
    if (bossKind4 && bossSpawnIndex >= 0 && bossSpawnIndex < static_cast<int>(bosses.size())) {
        enemy = bosses.at(static_cast<std::size_t>(bossSpawnIndex));
        bossSpawnIndex += 1;
        if (auto* armature = dynamic_cast<engine::Armature*>(enemy->showNode)) {
            if (plane->anin.empty()) {
                armature->getAnimation()->playWithIndex(0);
            } else {
                armature->getAnimation()->play(plane->anin);
            }
        }
    } else if (info->hpBars < 1) {
        enemy = EnemyPlane::createEnemy(plane, this);
    } else {
        enemy = reusableBoss(info->pid);
        if (enemy == nullptr) {
            BossPlane* boss =
                BossPlane::createBossWithType(bossOutType, plane, this, bossWeaponSet);
            if (boss != nullptr) {
                // Kept in bosses so that a later entry for the same plane finds it through
                // reusableBoss.
                bosses.pushBack(boss);
            }
            enemy = boss;
        }
    }
    if (enemy == nullptr) {
        return nullptr;
    }
    // Sets health to full, so it has to come before the reductions further down.
    fillFromEntry(*enemy, *info);
    enemy->setPlaneOutType(info->hpBars >= 1 ? bossOutType : 0);
    auto* boss = dynamic_cast<BossPlane*>(enemy);
    if (boss != nullptr && enemy->getPlaneType() == ENEMY_BOSS) {
        boss->halfHpEscape = bossKind5;
    }
    if (bossKind4 && !bosses.empty()) {
        const int count = static_cast<int>(bosses.size());
        // Never below one boss's share: a boss that spawns dead would end the group at once.
        const int shares = std::max(1, std::min(count, count - kind4GroupCount + 1));
        // Each step of kind4GroupCount above 1 takes away one boss's share. With three bosses and
        // a count of 2, two shares remain and the boss starts at two thirds; a count of 5 would
        // give -1 and is held at one share.
        enemy->hp = enemy->maxHp * static_cast<float>(shares) / static_cast<float>(count);
    } else if (bossKind6) {
        // Lands just below half: 1000 becomes 499.
        enemy->hp = enemy->maxHp * 0.5f - 1;
    }
    // A reused boss may still be turned from its last track, whose RotateTo steps leave their
    // angle behind.
    enemy->setRotation(0);
    return enemy;
}

BossPlane* PlaneLayer::reusableBoss(int planeId) {
    for (BossPlane* boss : bosses) {
        if (boss->planeId == planeId) {
            return boss;
        }
    }
    return nullptr;
}

// Overwrites the enemy's battle values from the entry. Since bosses are reused, a new per-entry
// field has to be set here too, or it would keep the value of the previous appearance.
void PlaneLayer::fillFromEntry(EnemyPlane& enemy, const PassInfo& info) {
    enemy.pullType = info.pullType;
    enemy.maxHp = getEnemyHpById(ClampedInt::fromFloat(info.hp));
    enemy.hp = enemy.maxHp;
    enemy.propId = info.dropId;
    enemy.jewelCount6 = info.jewels6;
    enemy.jewelCount7 = info.jewels7;
    enemy.jewelCount8 = info.jewels8;
    // The enemy gets plain pointers to these lists and does not keep them alive itself.
    enemy.waveBarrages = info.waveBarrages.get();
    enemy.waveDelays = info.waveDelays.get();
    enemy.waveAttacks = info.waveAttacks.get();
    enemy.waveCount =
        info.waveBarrages != nullptr ? static_cast<int>(info.waveBarrages->size()) : 0;
    enemy.waveRounds = info.bLoop;
    enemy.formTrack = info.tkid2;
    enemy.formBarrages = info.btA2;
    enemy.formAnimation = info.Anin2;
    enemy.score = info.score;
    enemy.trackId = info.trackId;
    enemy.trackRepeat = info.trackRepeat;
    enemy.hpBarCount = info.hpBars;
    enemy.waveCounter = 0;
    enemy.reinforcements = info.reinforcementIds.get();
    // A reused boss must not carry over the bullets and missiles recorded in its earlier life.
    enemy.bullets.clear();
    enemy.lifeMissiles.clear();
}

EnemyPlane* PlaneLayer::placeEnemyOfEntry(PassInfo* info) {
    GPlane* plane = info != nullptr ? MyUtil::getPlaneById(info->pid) : nullptr;
    EnemyPlane* enemy = plane != nullptr ? getEnemyPlaneByPlane(info) : nullptr;
    if (enemy == nullptr) {
        // Not waited for: a boss that cannot be made gives back the fire its group took.
        if (info != nullptr && info->hpBars >= 1 && !gameIsOver) {
            letBothSidesFire();
        }
        return nullptr;
    }
    Global* pools = Global::getInstance();
    pools->enemyPlanes.pushBack(enemy);
    // A reused boss could still be running its last track, which would pull against the new one.
    enemy->stopAllActions();
    battle_nodes::addFreshChild(lowerLayer, enemy, 0);
    enemy->setPosition(engine::Vec2(info->startX, info->startY));
    if (enemy->getPlaneType() == ENEMY_BOSS) {
        // The cast is unchecked, so an enemy of type ENEMY_BOSS must always be a BossPlane.
        static_cast<BossPlane*>(enemy)->initSubEnemy();
    }
    return enemy;
}

void PlaneLayer::addEnemyByPassInfo(PassInfo* info) {
    EnemyPlane* enemy = placeEnemyOfEntry(info);
    if (enemy == nullptr) {
        return;
    }
    // Cannot be null here: placeEnemyOfEntry returns an enemy only after finding this same plane.
    const GPlane* plane = MyUtil::getPlaneById(info->pid);
    Track* track = MyUtil::getTrackById(info->trackId);
    Tools::ActionList middle = getActionByTrack(track, enemy->getPosition(), enemy);
    engine::FiniteTimeAction* first = firstMoveOf(track);
    if (info->hpBars >= 1) {
        addBossHpBar(*enemy, plane->planeid, plane->dir);
    }
    // Four barrages over three rounds give a limit of 12. The product is taken in 64 bits and then
    // capped, so large data cannot overflow an int; negative rounds mean no end.
    const std::int64_t waves =
        static_cast<std::int64_t>(enemy->waveCount) * static_cast<std::int64_t>(info->bLoop);
    enemy->waveLimit = info->bLoop < 0
                           ? kWithoutEnd
                           : static_cast<int>(std::min<std::int64_t>(waves, kWithoutEnd));
    if (plane->dir == kIntroKindA || plane->dir == kIntroKindB) {
        // Leaves before storeTrack on purpose: these planes get their middle and exit from
        // finishIntro, built after the intro has played.
        startWithIntro(*enemy, *info, plane->img, track, first);
        return;
    }
    enemy->refreshCollisionRect();
    auto* armature = dynamic_cast<engine::Armature*>(enemy->showNode);
    if (armature != nullptr && info->anins != nullptr && !info->anins->empty()) {
        armature->getAnimation()->play(info->anins->front());
    }
    engine::FiniteTimeAction* repeated =
        storeTrack(*enemy, ExitMove{info->exitTime, exitPointOf(*info)}, middle);
    switch (enemy->getPlaneOutType()) {
        case kRideIn:
            // The track is only stored here and the scheduled bossOneTypeBackground takes over, so
            // this path returns without running the first move or the exit.
            bossEntryAction = repeated;
            schedule(schedule_selector(PlaneLayer::bossOneTypeBackground));
            return;
        case kJumpIn:
            if (auto* boss = dynamic_cast<BossPlane*>(enemy)) {
                bossTiaoYue(boss);
            }
            break;
        default:
            break;
    }
    runTrack(*enemy, repeated, first);
}

// Runs the first move, the repeated middle and the exit as one sequence. Null steps are left out
// and the exit is read from exitActions, so storeTrack has to be called before this.
void PlaneLayer::runTrack(EnemyPlane& enemy, engine::FiniteTimeAction* repeated,
                          engine::FiniteTimeAction* first) {
    engine::FiniteTimeAction* steps[3];
    std::size_t count = 0;
    for (engine::FiniteTimeAction* step : {first, repeated}) {
        if (step != nullptr) {
            steps[count++] = step;
        }
    }
    if (!enemy.exitActions.empty()) {
        steps[count++] = static_cast<engine::FiniteTimeAction*>(enemy.exitActions.front());
    }
    if (count > 0) {
        enemy.runAction(engine::Sequence::create(steps, count));
    }
}

// Covers entry 0 of the track, while getActionByTrack starts at 1, so together they use each leg
// once. Without usable data it returns an empty delay, never null, because startWithIntro puts the
// result straight into a sequence.
engine::FiniteTimeAction* PlaneLayer::firstMoveOf(const Track* track) {
    if (track == nullptr || track->points == nullptr || track->points->empty() ||
        track->times->empty() || track->angles->empty() || track->waits->empty()) {
        return engine::DelayTime::create(0);
    }
    const float seconds = track->times->front();
    return engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(seconds, track->points->front()),
                              engine::RotateTo::create(seconds, track->angles->front())),
        engine::DelayTime::create(track->waits->front()));
}

// Saves the middle and the exit on the enemy, replacing those of an earlier track, and returns the
// repeated middle, or null if there is none.
engine::FiniteTimeAction* PlaneLayer::storeTrack(EnemyPlane& enemy, const ExitMove& exit,
                                                 Tools::ActionList& middle) {
    engine::FiniteTimeAction* repeated = repeatedMiddle(middle, repeatsOf(enemy.trackRepeat));
    enemy.trackActions.clear();
    if (repeated != nullptr) {
        enemy.trackActions.pushBack(repeated);
    }
    enemy.exitActions.clear();
    // A negative repeat count has no exit, so that enemy stays until something else removes it.
    // With 0 there is no middle and the enemy leaves right after its first move.
    if (enemy.trackRepeat >= 0) {
        EnemyPlane* self = &enemy;
        enemy.exitActions.pushBack(engine::Sequence::create(
            engine::MoveTo::create(exit.seconds, exit.to),
            engine::CallFunc::create([this, self] { removeEnemyPlane(self); })));
    }
    return repeated;
}

void PlaneLayer::startWithIntro(EnemyPlane& enemy, const PassInfo& info,
                                const std::string& armatureName, const Track* track,
                                engine::FiniteTimeAction* first) {
    EnemyPlane* self = &enemy;
    // Shared: a reinforcement's entry is gone once the next fleet is sent, its list is not.
    const PassInfo::SharedList<std::string> names = info.anins;
    const ExitMove exit{info.exitTime, exitPointOf(info)};
    // The exit and the names are captured by value, because the call runs later, when the entry
    // may no longer exist.
    engine::FiniteTimeAction* intro =
        engine::CallFunc::create([this, self, names, exit] { playIntro(*self, names, exit); });
    switch (enemy.getPlaneOutType()) {
        case kRideIn:
            bossEntryAction = intro;
            schedule(schedule_selector(PlaneLayer::bossOneTypeBackground));
            return;
        case kSplitIn:
            // Has to be stored before startSplitEntrance, whose final step runs it and then clears
            // it.
            bossEntryAction = intro;
            startSplitEntrance(enemy, armatureName, track);
            return;
        case kJumpIn:
            if (auto* boss = dynamic_cast<BossPlane*>(&enemy)) {
                bossTiaoYue(boss);
            }
            break;
        default:
            break;
    }
    // homePoint is taken last, so it is the place reached after the first move and not the start
    // position.
    enemy.runAction(engine::Sequence::create(
        first, intro, engine::CallFunc::create([self] { self->homePoint = self->getPosition(); })));
}

// Plays the movements in order and ends the intro when the one before the last is complete. For
// names a, b and c, the end of b calls finishIntro, which plays c; other events are ignored.
void PlaneLayer::playIntro(EnemyPlane& enemy,
                           const std::shared_ptr<const std::vector<std::string>>& names,
                           const ExitMove& exit) {
    static const std::string kNoName;
    auto* armature = dynamic_cast<engine::Armature*>(enemy.showNode);
    // Only the end of a movement before the last one can end the intro; without one the enemy
    // goes straight on, or it would hold its group back for good.
    if (armature == nullptr || names == nullptr || names->size() < 2) {
        finishIntro(enemy, names == nullptr || names->empty() ? kNoName : names->back(), exit);
        return;
    }
    EnemyPlane* self = &enemy;
    armature->getAnimation()->setMovementEventCallFunc(
        [this, self, names, exit](engine::Armature* played, engine::MovementEventType type,
                                  const std::string& id) {
            if (type != engine::MovementEventType::COMPLETE || id != (*names)[names->size() - 2]) {
                return;
            }
            // Held here: clearing the call-back ends this one with its captures.
            const std::shared_ptr<const std::vector<std::string>> held = names;
            const ExitMove leave = exit;
            played->getAnimation()->setMovementEventCallFunc(nullptr);
            finishIntro(*self, held->back(), leave);
        });
    armature->getAnimation()->playWithNames(*names, -1, engine::ArmatureAnimation::kLoopOnce);
}

// Ends the intro: a boss gives the fire back, the last movement plays and the rest of the track
// begins. The first move is passed as null because it has already been made, by the sequence in
// startWithIntro or by the split halves.
void PlaneLayer::finishIntro(EnemyPlane& enemy, const std::string& lastName, const ExitMove& exit) {
    if (enemy.hpBarCount >= 1 && !gameIsOver) {
        letBothSidesFire();
    }
    auto* armature = dynamic_cast<engine::Armature*>(enemy.showNode);
    if (armature != nullptr && !lastName.empty()) {
        armature->getAnimation()->play(lastName);
    }
    enemy.refreshCollisionRect();
    Tools::ActionList middle =
        getActionByTrack(MyUtil::getTrackById(enemy.trackId), enemy.getPosition(), &enemy);
    runTrack(enemy, storeTrack(enemy, exit, middle), nullptr);
}

// Replaces the first move of the track with two half pictures that meet where that move would have
// ended, while the real enemy waits out of sight.
void PlaneLayer::startSplitEntrance(EnemyPlane& enemy, const std::string& armatureName,
                                    const Track* track) {
    engine::Vec2 meet = enemy.getPosition();
    if (track != nullptr && track->points != nullptr && !track->points->empty()) {
        meet += track->points->front();
    }
    engine::Node* left = splitHalf(armatureName, 0, true, meet);
    engine::Node* right = splitHalf(armatureName, 2, false, meet);
    for (engine::Node* half : {left, right}) {
        if (half != nullptr) {
            addChild(half, kSplitHalvesZ);
        }
    }
    enemy.setPosition(engine::Vec2(kOutOfSight, kOutOfSight));
    // Counted pointers keep both halves valid until the delayed call, even if something else takes
    // them off the layer before then.
    const engine::RefPtr<engine::Node> heldLeft(left);
    const engine::RefPtr<engine::Node> heldRight(right);
    EnemyPlane* self = &enemy;
    enemy.runAction(
        engine::Sequence::create(engine::DelayTime::create(1.2f),
                                 engine::CallFunc::create([this, self, meet, heldLeft, heldRight] {
                                     // The position is set before the entry action starts, because
                                     // the track's legs are relative moves and would otherwise
                                     // begin from the hidden place.
                                     self->setPosition(meet);
                                     if (bossEntryAction != nullptr) {
                                         self->runAction(bossEntryAction.get());
                                         bossEntryAction = nullptr;
                                     }
                                     for (engine::Node* half : {heldLeft.get(), heldRight.get()}) {
                                         if (half != nullptr) {
                                             half->removeFromParent();
                                         }
                                     }
                                 })));
}

// Puts the named health bar of a boss at the top of the screen and fills it over half a second.
// The action at the end of the filling returns the fire, except for the intro kinds, where
// finishIntro does it.
void PlaneLayer::addBossHpBar(EnemyPlane& enemy, int planeId, int planeKind) {
    if (planeId == kTintedBossPlane && !bosses.empty() && bosses.front()->showNode != nullptr) {
        bosses.front()->showNode->setColor(kBossTint);
    }
    bossBackdropX = enemy.getPositionX();
    // A boss used again while still on the screen gets its new bar in place of the old one.
    if (enemy.hpBarFrame != nullptr && enemy.hpBarFrame->getParent() == this) {
        enemy.removeStackedHpBar();
    }
    engine::CallFunc* filled = engine::CallFunc::create([this, planeKind] {
        if (!gameIsOver && planeKind != kIntroKindA && planeKind != kIntroKindB) {
            letBothSidesFire();
        }
    });
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("boss_hp0.png");
    engine::Sprite* barPicture =
        engine::Sprite::createWithSpriteFrameName(barFrame(enemy.hpBarCount));
    if (frame == nullptr || barPicture == nullptr) {
        // A bar that cannot be drawn still gives the fire back when it would have filled.
        enemy.runAction(
            engine::Sequence::create(engine::DelayTime::create(kHpFillSeconds), filled));
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    frame->setPosition(engine::Vec2(visible.width * 0.5f, visible.height - kHpFrameBelowTop));
    const float frameWidth = frame->getContentSize().width;
    const engine::Size barSize = barPicture->getContentSize();
    const engine::Vec2 barAt(frameWidth * 0.5f, barSize.height - 3);
    // Stretches the bar picture to nearly the frame's width: 520 over 200 less 0.6 gives 2.0. A
    // picture without width keeps scale 1, which avoids a division by zero.
    const float stretch = barSize.width > 0 ? frameWidth / barSize.width - 0.6f : 1;
    engine::ProgressTimer* bar = engine::ProgressTimer::create(barPicture);
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(engine::Vec2(0, -1));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setPercentage(0);
    bar->setPosition(barAt);
    bar->setScaleX(stretch);
    frame->addChild(bar, 2);
    // Cleared first, since a reused boss may still point to the second bar of its previous frame.
    enemy.hpBarNext = nullptr;
    // The bar for the next lower count lies one layer beneath, so it comes into view as the upper
    // one empties. A boss with a single bar has none.
    if (enemy.hpBarCount >= 2) {
        engine::Sprite* next =
            engine::Sprite::createWithSpriteFrameName(barFrame(enemy.hpBarCount - 1));
        if (next != nullptr) {
            next->setPosition(barAt);
            next->setScaleX(stretch);
            frame->addChild(next, 1);
            enemy.hpBarNext = next;
        }
    }
    // Built in place, so the buffer reserved by prepareBossBar is used again.
    bossBarText.assign("Lv.");
    bossBarText += std::to_string(bossLevel);
    bossBarText += ' ';
    bossBarText += bossName;
    engine::Label* label = bossBarLabel();
    label->setString(bossBarText);
    // Centres the label at half its width plus 7, which keeps the left edge at 7 whatever the
    // length of the name.
    label->setPosition(engine::Vec2(label->getContentSize().width * 0.5f + 7, 18));
    frame->addChild(label, 1);
    addChild(frame, kHpFrameZ);
    enemy.hpBar = bar;
    enemy.hpBarFrame = frame;
    enemy.hpBarIndex = enemy.hpBarCount;
    // The boss shows its own bar: no small one over its head.
    enemy.hpBarShown = true;
    // Fills to the real health and not always to 100: a boss starting with 499 of 1000 stops at
    // 49.9 percent.
    const float percent = enemy.maxHp > 0 ? enemy.hp / enemy.maxHp * 100 : 0;
    bar->runAction(
        engine::Sequence::create(engine::ProgressTo::create(kHpFillSeconds, percent), filled));
}

// Reserves the name and bar texts for the longest boss name of the stage and makes the label ahead
// of time, so less work is left for the moment a boss appears. stageData must be set before this
// call.
void PlaneLayer::prepareBossBar() {
    std::size_t longestName = 0;
    for (const auto& group : *stageData) {
        longestName = std::max(longestName, group->bossText.size());
    }
    bossName.reserve(longestName);
    bossBarText.reserve(kBossBarLevelRoom + longestName);
    keptBossBarLabel = engine::Label::createWithSystemFont(std::string(bossBarText.capacity(), ' '),
                                                           kBossBarFont, kBossBarFontSize);
}

// Returns the kept label if it is free and a new one if its frame is still on a parent, as with
// two boss bars at once. A label left in a detached frame is taken out first, because a node can
// have only one parent.
engine::Label* PlaneLayer::bossBarLabel() {
    engine::Label* kept = keptBossBarLabel.get();
    const engine::Node* frame = kept != nullptr ? kept->getParent() : nullptr;
    if (kept == nullptr || (frame != nullptr && frame->getParent() != nullptr)) {
        return engine::Label::createWithSystemFont("", kBossBarFont, kBossBarFontSize);
    }
    if (frame != nullptr) {
        kept->removeFromParent();
    }
    return kept;
}

void PlaneLayer::letBothSidesFire() {
    if (myPlane != nullptr) {
        myPlane->setLauchBullet(true);
    }
    EnemyPlane::isLauchEnemyBullet = true;
    // A first muzzle name of "0" means the fighter has no muzzle picture to show.
    const bool noMuzzle = myPlane != nullptr && myPlane->hostMuzzleNames != nullptr &&
                          !myPlane->hostMuzzleNames->empty() &&
                          myPlane->hostMuzzleNames->front() == "0";
    if (!noMuzzle) {
        showHostMuzzle(true);
    }
}

// Builds the legs after the first one, each a move, a turn and a shot started together, followed
// by a wait. The position is not needed because the moves are relative.
Tools::ActionList PlaneLayer::getActionByTrack(Track* track, engine::Vec2, EnemyPlane* enemy) {
    Tools::ActionList legs;
    if (track == nullptr || track->points == nullptr) {
        return legs;
    }
    // Lists of unequal length are cut to the shortest: four points with three waits give legs 1
    // and 2 only.
    const std::size_t count = std::min(
        {track->points->size(), track->times->size(), track->angles->size(), track->waits->size()});
    for (std::size_t i = 1; i < count; ++i) {
        const float seconds = (*track->times)[i];
        legs.pushBack(engine::Sequence::create(
            engine::Spawn::create(
                engine::MoveBy::create(seconds, (*track->points)[i]),
                engine::RotateTo::create(seconds, (*track->angles)[i]),
                engine::CallFunc::create([enemy] { enemy->lauchBullet(nullptr); })),
            engine::DelayTime::create((*track->waits)[i])));
    }
    return legs;
}

// Queues a fleet as reinforcements of the current group. The group clock restarts because the
// start times of the new entries are compared with it.
void PlaneLayer::addRandomPlaneById(int fleetId) {
    PassInfoList* fleet = MyUtil::getFleetById(fleetId);
    if (fleet == nullptr) {
        return;
    }
    groupClock = 0;
    for (const auto& entry : *fleet) {
        // The fleet may have been sent before, and an entry still marked as started would be
        // passed over.
        entry->started = false;
        pendingSpawns.push_back(entry.get());
        pendingCount += 1;
    }
}

// Takes an enemy out of the battle and moves it from the active list to removedEnemies. Any other
// node is simply detached.
void PlaneLayer::removeEnemyPlane(engine::Node* node) {
    if (node == nullptr) {
        return;
    }
    // Removal from the parent may drop the last reference, and the node is still used below.
    const engine::RefPtr<engine::Node> held(node);
    node->removeFromParent();
    auto* enemy = dynamic_cast<EnemyPlane*>(node);
    if (enemy == nullptr) {
        return;
    }
    Global* pools = Global::getInstance();
    // Added before it is erased from the other list. The call can come from the enemy's own exit
    // action, so the enemy has to outlive this method.
    pools->removedEnemies.pushBack(enemy);
    pools->enemyPlanes.eraseObject(enemy);
}

float PlaneLayer::getEnemyHpById(int hp) {
    return static_cast<float>(hp);
}
