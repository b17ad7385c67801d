/*
 * Runs a boss made of a body and a list of parts, from assembly to its leave or death. Hits come
 * in through subLive, which may start a leave that brings the boss off the scene alive. planeDie
 * ends the fight for the boss or its whole group, while baoZaEff plays the final blasts and moves
 * the layer to its next phase. Leaps and leaves are action sequences on the boss itself, so
 * stopAllActions cancels their remaining steps; the blasts run on a child node instead.
 */
#include "game/battle/runtime/BossPlane.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/base/FreeLists.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/SubBossPlane.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/ClampedInt.h"
#include "game/data/GPlane.h"
#include "game/data/MyUtil.h"

namespace {

constexpr int kVisualZ = 99;
constexpr int kPartZStep = 100;
constexpr int kJumpingBossId = 1901;
constexpr int kBlastCount = 9;
constexpr float kBlastPause = 0.2f;
constexpr float kSettleAfter = 1.8f;
constexpr float kSettleHold = 2;
constexpr float kLeaveStart = 1.3f;
constexpr float kLeaveStagger = 2;
constexpr float kLeaveSeconds = 2;
const engine::Vec2 kLeaveBy(0, -900);
constexpr int kGlassZ = 100000;
constexpr int kStageClearedPhase = 2;

template <typename Each>
void forEachPart(const engine::RefVector<SubBossPlane>& parts, Each&& each) {
    forEachStillListed(parts, std::forward<Each>(each));
}

}  // namespace

BossPlane* BossPlane::create() {
    auto* boss = new BossPlane();
    // The base version is named outright because this class's own init needs a record. The result
    // is a bare boss without visual or parts.
    if (!boss->EnemyPlane::init()) {
        boss->release();
        return nullptr;
    }
    boss->planeType = ENEMY_BOSS;
    boss->autorelease();
    return boss;
}

BossPlane* BossPlane::createBossWithType(int outType, GPlane* record, PlaneLayer* layer,
                                         int weaponSetId) {
    auto* boss = new BossPlane();
    if (!boss->init(outType, record, layer, weaponSetId)) {
        boss->release();
        return nullptr;
    }
    boss->autorelease();
    return boss;
}

BossPlane::~BossPlane() {
    // A part's beams ride it and hold it: a boss that goes before its parts' shots are over (a
    // battle that never ended, a boss that never came in) would leave each part and its shots
    // holding one another.
    for (SubBossPlane* part : parts) {
        part->bullets.clear();
        part->lifeMissiles.clear();
    }
}

bool BossPlane::init(int outType, GPlane* record, PlaneLayer* layer, int weaponSetId) {
    if (record == nullptr || !EnemyPlane::init()) {
        return false;
    }
    showNode = visualOfRecord(record);
    if (showNode == nullptr) {
        return false;
    }
    showNode->setScale(record->ratio);
    addChild(showNode, kVisualZ);
    // A set id of 0 or less makes a boss without parts.
    if (weaponSetId > 0) {
        weaponSets = MyUtil::getWuQiHzById(weaponSetId);
        for (const std::vector<WuQiHz>& forms : weaponSets) {
            SubBossPlane* part = SubBossPlane::createSubBossPlane(forms, record->img, this, layer);
            // A part that cannot be built is skipped, and the boss comes in with the others.
            if (part == nullptr) {
                continue;
            }
            addChild(part, ClampedInt::stepped(0, forms.front().layer, kPartZStep));
            parts.pushBack(part);
        }
        updateAttackedPriority();
    }
    attackedPriority = kBodyPriority;
    planeType = ENEMY_BOSS;
    openSkill = false;
    starPoint = engine::Vec2();
    waveCounter = 0;
    hpBarShown = false;
    formChanged = false;
    explosionType = record->bomb;
    pLayer = layer;
    planeOutType = outType;
    refreshCollisionRect();
    partDeaths = 0;
    halfHpEscape = false;
    planeId = record->planeid;
    return true;
}

// Opens only the pieces with the lowest priority number to hits, body included. With parts at 1, 1
// and 2 and the body higher, the two parts at 1 can be hit, while the third part and the body
// cannot. It has to run again whenever a priority changes.
void BossPlane::updateAttackedPriority() {
    int lowest = attackedPriority;
    for (SubBossPlane* part : parts) {
        lowest = std::min(lowest, part->getAttackedPriority());
    }
    for (SubBossPlane* part : parts) {
        const bool hittable = part->getAttackedPriority() == lowest;
        part->setAttacked(hittable);
        // Parts that can be hit together with the body get no marker; it shows only while the
        // lowest number is below the body's.
        part->showMarker(hittable && lowest < kBodyPriority);
    }
    const bool bodyHittable = attackedPriority == lowest;
    setAttacked(bodyHittable);
    if (bodyHittable) {
        refreshCollisionRect();
    }
}

int BossPlane::getAttkedCount() {
    int count = getAttacked() ? 1 : 0;
    for (SubBossPlane* part : parts) {
        if (part->getAttacked()) {
            ++count;
        }
    }
    // At least 1, because getHeDanATK divides by it and every piece may be closed to hits, as
    // during the leap of bossSkill2.
    return std::max(count, 1);
}

void BossPlane::resetParam() {
    waveCounter = 0;
    for (SubBossPlane* part : parts) {
        part->waveCounter = 0;
    }
}

void BossPlane::initSubEnemy() {
    // Parts receive the boss's maximum health, so maxHp has to be set before this call.
    forEachPart(parts, [this](SubBossPlane* part) { part->initWithHp(maxHp); });
}

// Only stops movement and takes the parts off the live list; health is untouched. escapeAtHalfHp
// relies on this to use it for a boss that is still alive.
void BossPlane::bossDie() {
    stopAllActions();
    if (showNode != nullptr) {
        showNode->stopAllActions();
    }
    takePartsOffLiveList();
}

void BossPlane::takePartsOffLiveList() {
    Global* pools = Global::getInstance();
    for (SubBossPlane* part : parts) {
        // The boss's own list still holds the part, so it stays alive and can be listed again.
        pools->enemyPlanes.eraseObject(part);
    }
}

void BossPlane::subBossDie() {
    ++partDeaths;
    // For this boss the second, fourth and sixth part deaths each start a leap, and the odd ones
    // do not.
    if (planeId == kJumpingBossId && partDeaths % 2 == 0) {
        bossSkill2();
    }
}

void BossPlane::bossSkill2() {
    // Saved before the leap starts, as the way back must end at this height once the boss has gone
    // above the screen.
    const float homeY = getPositionY();
    stopAllActions();
    if (showNode != nullptr) {
        showNode->stopAllActions();
    }
    // Body and parts are closed to hits and the parts paused for the whole leap. The last step of
    // the sequence below undoes both, so it has to run to its end.
    setAttacked(false);
    forEachPart(parts, [](SubBossPlane* part) {
        part->setAttacked(false);
        part->paused = true;
        part->stopAllActions();
        if (part->showNode != nullptr) {
            part->showNode->stopAllActions();
        }
    });
    if (pLayer != nullptr && reinforcements != nullptr && !reinforcements->empty()) {
        // The product is cut down to an index: 0.7 with four entries gives 2. Should the draw
        // reach 1, the index would be 4, and the minimum below brings it back to 3.
        const auto pick =
            static_cast<std::size_t>(unitRandom() * static_cast<double>(reinforcements->size()));
        pLayer->addRandomPlaneById(reinforcements->at(std::min(pick, reinforcements->size() - 1)));
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float halfHeight = showNode != nullptr ? showNode->getContentSize().height / 2 : 0;
    // One second up, two seconds out of sight and 1.5 seconds down, 4.5 in all. bossTiaoYue is
    // called half a second into the descent.
    runAction(engine::Sequence::create(
        engine::MoveTo::create(1, engine::Vec2(visible.width / 2, visible.height + halfHeight)),
        engine::CallFunc::create(
            [this] { forEachPart(parts, [](SubBossPlane* part) { part->setRotation(0); }); }),
        engine::DelayTime::create(2),
        engine::Spawn::create(engine::MoveTo::create(1.5f, engine::Vec2(visible.width / 2, homeY)),
                              engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                       engine::CallFunc::create([this] {
                                                           if (pLayer != nullptr) {
                                                               pLayer->bossTiaoYue(this);
                                                           }
                                                       }))),
        engine::CallFunc::create([this] {
            // Stopping the actions at the start of the leap also ended the boss's track, so the
            // first one is started again.
            if (!trackActions.empty()) {
                runAction(trackActions.at(0));
            }
            updateAttackedPriority();
            forEachPart(parts, [](SubBossPlane* part) {
                part->paused = false;
                part->updateLauchBullet();
            });
        })));
}

void BossPlane::addBoLiEff(std::string movement) {
    engine::Node* parent = getParent();
    if (parent == nullptr) {
        return;
    }
    engine::Armature* glass = engine::Armature::create("war_eff_a");
    // The effect hangs on the boss's parent, so it stays at this spot when the boss moves on or
    // leaves.
    glass->setPosition(getPosition());
    parent->addChild(glass, kGlassZ);
    // The name is captured by value, because the parameter is gone by the time the event fires.
    glass->getAnimation()->setMovementEventCallFunc([movement](engine::Armature* armature,
                                                               engine::MovementEventType type,
                                                               const std::string& id) {
        if (type == engine::MovementEventType::COMPLETE && id == movement) {
            armature->removeFromParent();
        }
    });
    glass->getAnimation()->play(movement, -1, engine::ArmatureAnimation::kLoopOnce);
}

// Type 0 always allows the pull, type 1 only before the form change, type 2 only after it, and
// other values never.
bool BossPlane::isCanPull() {
    switch (pullType) {
        case 0:
            return true;
        case 1:
            return !formChanged;
        case 2:
            return formChanged;
        default:
            return false;
    }
}

float BossPlane::getHeDanATK(float bombPower) {
    // A boss always has a bar; a record without one counts as one bar.
    const float bars = static_cast<float>(std::max(hpBarCount, 1));
    // A bomb of power 1000 against 9000 health in 3 bars gives 300 + 600 = 900. Two hittable
    // pieces make that 450 each, and the final halving leaves 225.
    float share = (bombPower * 0.3f + maxHp / bars * 0.2f) / static_cast<float>(getAttkedCount());
    // The limits apply before the final halving, so a boss of a kind 4 group loses at most an
    // eighteenth of its maximum per share, and one that escapes at half health at most a quarter.
    if (pLayer != nullptr && pLayer->bossKind4) {
        share = std::min(share / 3, maxHp / 9);
    } else if (halfHpEscape) {
        share = std::min(share, maxHp * 0.5f);
    }
    return share * 0.5f;
}

void BossPlane::lauchBullet(engine::Node* node) {
    forEachPart(parts, [](SubBossPlane* part) { part->startLauchBullet(); });
    EnemyPlane::lauchBullet(node);
}

bool BossPlane::subLive(float damage) {
    // Keeps the boss alive to the end of the call, since a deadly hit may drop other references
    // while members are still read below.
    const engine::RefPtr<BossPlane> self(this);
    const bool destroyed = EnemyPlane::subLive(damage);
    // A boss that died of this hit or is already on its way out starts no leave.
    if (destroyed || leaving || pLayer == nullptr) {
        return destroyed;
    }
    const auto bossCount = static_cast<int>(pLayer->bosses.size());
    const int passed = pLayer->kind4GroupCount;
    if (pLayer->bossKind4) {
        // With three bosses and 900 health, a count of 1 sets the threshold at 600 and a count of
        // 2 at 300. Once the count reaches 3 there is no further leave, and the boss fights on
        // until it dies.
        if (passed < bossCount &&
            hp <= maxHp * static_cast<float>(bossCount - passed) / static_cast<float>(bossCount)) {
            leaveWithSequence();
        }
    } else if (halfHpEscape && maxHp * 0.5f >= hp) {
        escapeAtHalfHp();
    }
    return destroyed;
}

void BossPlane::letPlayerFire(PlaneLayer* layer, bool on) {
    // The layer's flag is set even when there is no plane at the moment, so the choice is not
    // lost.
    layer->fireAfterRevive = on;
    if (layer->myPlane != nullptr) {
        layer->myPlane->setLauchBullet(on);
    }
}

void BossPlane::leaveBattle() {
    // Leaving the shared list and the parent may drop the last references, so this one holds the
    // boss until the function returns.
    const engine::RefPtr<BossPlane> self(this);
    // Cleared so that subLive can start another leave after a return.
    leaving = false;
    removeStackedHpBar();
    // The parts go off the scene with the boss; its return puts them back on the list.
    takePartsOffLiveList();
    Global::getInstance()->enemyPlanes.eraseObject(this);
    removeFromParent();
}

// Sends off the whole group, not just the boss that was hit. Of three bosses the first moves after
// 1.3 seconds, the second after 3.3 and the third after 5.3; each takes 2 seconds. The player's
// fire comes back with the last one, at 7.3.
void BossPlane::leaveWithSequence() {
    PlaneLayer* layer = pLayer;
    letPlayerFire(layer, false);
    // Its steps only start actions: the list stays as it is while they run.
    const engine::RefVector<BossPlane>& group = layer->bosses;
    const std::size_t count = group.size();
    for (std::size_t index = 0; index < count; ++index) {
        BossPlane* boss = group.at(index);
        const bool last = index + 1 == count;
        // Set for the whole group at once, so a hit on a boss still waiting its turn cannot start
        // a second leave.
        boss->leaving = true;
        boss->stopAllActions();
        if (boss->showNode != nullptr) {
            boss->showNode->stopAllActions();
        }
        boss->runAction(engine::Sequence::create(
            engine::DelayTime::create(kLeaveStart),
            engine::DelayTime::create(kLeaveStagger * static_cast<float>(index)),
            engine::MoveBy::create(kLeaveSeconds, kLeaveBy),
            engine::CallFunc::create([boss, layer, last] {
                boss->leaveBattle();
                if (last) {
                    letPlayerFire(layer, true);
                }
            })));
    }
}

void BossPlane::escapeAtHalfHp() {
    PlaneLayer* layer = pLayer;
    letPlayerFire(layer, false);
    leaving = true;
    // Has to come before runAction, because it stops all the boss's actions and would cancel the
    // escape too.
    bossDie();
    runAction(engine::Sequence::create(engine::MoveBy::create(kLeaveSeconds, kLeaveBy),
                                       engine::CallFunc::create([this, layer] {
                                           leaveBattle();
                                           letPlayerFire(layer, true);
                                       })));
}

void BossPlane::planeDie() {
    const engine::RefPtr<BossPlane> self(this);
    PlaneLayer* layer = pLayer;
    const bool inSequence = layer != nullptr && layer->bossKind4;
    // A list of its own that holds the bosses, so the loop below does not depend on layer->bosses
    // staying unchanged while they die.
    engine::RefVector<BossPlane, engine::FreeListAllocator<BossPlane*>> dying;
    if (inSequence) {
        for (BossPlane* boss : layer->bosses) {
            dying.pushBack(boss);
        }
    }
    // Covers a boss outside any sequence as well as one the layer no longer lists.
    if (!dying.contains(this)) {
        dying.pushBack(this);
    }
    // Dying stops the leave, and with it the step that would give the player's fire back.
    const bool wasLeaving =
        std::any_of(dying.begin(), dying.end(), [](BossPlane* boss) { return boss->leaving; });
    if (layer != nullptr) {
        layer->clearAllBullet();
        layer->baoXiangDiaoluo();
    }
    removeStackedHpBar();
    if (layer != nullptr) {
        layer->playBackGroundMusic();
    }
    MyUtil::addAchievementValueByType(1, 1);
    bossDie();
    for (BossPlane* boss : dying) {
        boss->leaving = false;
        // The base version is called by name. A virtual call would enter this override again for
        // each boss and repeat the drops and the achievement.
        boss->EnemyPlane::planeDie();
    }
    if (wasLeaving && layer != nullptr) {
        letPlayerFire(layer, true);
    }
    if (layer != nullptr) {
        layer->bossDefeated = true;
    }
}

void BossPlane::baoZaEff() {
    if (pLayer != nullptr) {
        pLayer->bossDying = true;
    }
    bossDie();
    // Reset here so that settleAfterBlasts can do its work once for this run of blasts.
    blastsSettled = false;
    engine::ActionSteps blasts;
    for (int index = 0; index < kBlastCount; ++index) {
        // Nine pauses of 0.2 seconds put the last blast at 1.8 seconds, the same moment as the
        // separate settling step.
        blasts.push_back(engine::DelayTime::create(kBlastPause));
        blasts.push_back(engine::CallFunc::create([this, index] { blast(index); }));
    }
    blasts.push_back(engine::CallFunc::create([this] {
        // The last blast may come in the same frame as the settling: settle first, so that
        // taking the boss off the scene cannot cancel it.
        settleAfterBlasts();
        if (pLayer != nullptr) {
            pLayer->clearAllBullet();
        }
        removeFromParent();
    }));
    // A child carries the sequences because bossDie stops the actions of the boss and its visual;
    // a later call leaves the blasts running.
    engine::Sprite* carrier = engine::Sprite::create();
    addChild(carrier);
    carrier->runAction(engine::Spawn::create(
        engine::Sequence::create(blasts),
        engine::Sequence::create(engine::DelayTime::create(kSettleAfter),
                                 engine::CallFunc::create([this] { settleAfterBlasts(); }),
                                 engine::DelayTime::create(kSettleHold))));
}

void BossPlane::blast(int index) {
    AudioUtil::playEffect("bomb1", false, 1, 0, 1);
    engine::Vec2 at = getPosition();
    // The last blast sits exactly on the boss. The others scatter over the middle half of the
    // visual: for a width of 200 the offset runs from -50 to 50.
    if (index != kBlastCount - 1 && showNode != nullptr) {
        const engine::Size size = showNode->getContentSize();
        const auto across = static_cast<float>(unitRandom());
        const auto up = static_cast<float>(unitRandom());
        at += engine::Vec2(size.width * across * 0.5f - size.width * 0.25f,
                           size.height * up * 0.5f - size.height * 0.25f);
    }
    // The first six blasts draw their kind at random, and the last three use kind 1.
    const int kind = index <= 5 ? static_cast<int>(2 * unitRandom()) : 1;
    if (pLayer != nullptr) {
        pLayer->playBaoZa(kind, at);
    }
    // Fades the boss step by step from 255 at the first blast to 31 at the ninth, so the value
    // stays within a byte.
    setOpacity(static_cast<uint8_t>(255 - 28 * index));
}

// Reached from both sequences of baoZaEff; whichever comes first does the work and the other
// returns at once.
void BossPlane::settleAfterBlasts() {
    if (blastsSettled) {
        return;
    }
    blastsSettled = true;
    if (pLayer == nullptr) {
        return;
    }
    pLayer->phase = kStageClearedPhase;
    Global* pools = Global::getInstance();
    // Marks the pickups and jewels still in use as attracted, while the layer's dying flag is
    // still set.
    for (PropSprite* pickup : pools->usedPropSprites) {
        pickup->attracted = true;
    }
    for (PropSprite2* jewel : pools->usedJewels) {
        jewel->attracted = true;
    }
    pLayer->bossDying = false;
}
