/*
 * Runs the boss phases of a battle: clearing an enemy's shots, shaking the layers, raining stones,
 * launching missiles along warning lines, moving a boss through its backdrop, a grab skill and a
 * change to a second form. Some phases run as scheduled methods called again and again until their
 * end condition holds, others as chains of actions and armature callbacks where each stage starts
 * the next. They share the layer's bosses, fighter and lowerLayer, plus the lists in Global. A
 * stage often switches something at its start, such as the guns or lowerLayer's z order, that a
 * later stage restores, so cutting a chain short leaves that state behind.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "game/battle/player/Chains.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Cordon.h"
#include "game/battle/runtime/EnemyMissile.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/EnemyShot.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/IronBallPlane.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/Shake.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/data/BackgroudModel.h"
#include "game/data/CellList.h"
#include "game/data/GPlane.h"
#include "game/data/MissileInfo.h"
#include "game/data/MyUtil.h"
#include "game/data/ShakeModel.h"
#include "game/data/StageInfo.h"
#include "game/data/Track.h"

#include "game/battle/runtime/Flight.h"
#include "game/battle/scene/PlaneLayerNodes.h"

namespace {

constexpr int kWarMissileZ = 20;
// Distance beyond the screen edge at which a missile starts, so that it flies into view instead of
// appearing there.
constexpr float kWarMissileMargin = 100;
constexpr int kStoneCount = 4;
// Each stone gets this part of the boss's full health: a boss with 10000 yields stones of 300.
constexpr float kStoneHpShare = 0.03f;
constexpr int kSmallShake = 1;
constexpr int kBigShake = 3;
// The planeState value that keeps the chain drawing alive; any other value ends it.
constexpr int kSkillRunning = 4;
constexpr int kRidingOutType = 1;
// Once the scroll speed is down to this value, a riding boss leaves the scenery and starts its
// entry action.
constexpr float kSlowScenery = 8;
constexpr int kBehindSceneryBoss = 1900;
constexpr int kBehindSceneryZ = -2000;
constexpr int kEnemyLayerZ = 5;
constexpr int kGrabbingZ = 30;
// Degrees per call, not per second, so a half turn takes 360 calls.
constexpr float kTurnStep = 0.5f;
constexpr unsigned int kFormTrackRepeats = 99999999;

// Points per frame the scenery moves at a scroll speed of 100: the first background layer's.
float sceneryStep() {
    // Without background data the step is 0, which leaves a riding boss at its height instead of
    // failing.
    const BackgroudModel* background = StageInfo::getInstance()->bgModel;
    return background != nullptr && background->layerSpeeds != nullptr &&
                   !background->layerSpeeds->empty()
               ? background->layerSpeeds->front()
               : 0.0f;
}

// Gives null while there is no fighter or the fighter has no host, so callers must test the
// result.
engine::Node* hostSprite(const PlaneLayer& layer) {
    return layer.myPlane != nullptr && layer.myPlane->host != nullptr
               ? layer.myPlane->host->getShowSprite()
               : nullptr;
}

// x of a boss that drifts against the fighter's sideways moves.
void driftAgainstFighter(const PlaneLayer& layer, engine::Node* boss) {
    // An eighth of the fighter's x is taken off, so the boss moves the opposite way and far less.
    // At x 240 the two terms cancel and the boss sits at bossBackdropX; at x 320 it is 10 points
    // to the left of that.
    if (engine::Node* host = hostSprite(layer)) {
        boss->setPositionX(layer.bossBackdropX + 30 - host->getPositionX() / 8);
    }
}

void rideWithScenery(const PlaneLayer& layer, engine::Node* boss) {
    // Keeps the boss level with the first background layer: a layer step of 2 at scroll speed 50
    // lowers it by 1 point per call.
    boss->setPositionY(boss->getPositionY() - sceneryStep() * layer.scrollSpeed / 100);
}

// Gives null when the enemy is shown by something other than an armature, or by nothing.
engine::Armature* armatureOf(EnemyPlane* enemy) {
    return dynamic_cast<engine::Armature*>(enemy->showNode);
}

}  // namespace

void PlaneLayer::clearCurrentEnemyBullet(EnemyPlane* enemy) {
    Global* pools = Global::getInstance();
    // Held copies: returning a shot to its pool changes the pools' lists, not these.
    const EnemyPlane::ShotList shots = enemy->bullets;
    for (Bullet* bullet : shots) {
        // The enemy may still list a shot that has already left play. Skipping it avoids handing
        // the same shot back twice.
        if (!pools->enemyBullets.contains(bullet)) {
            continue;
        }
        playBulletDel(bullet->getPosition());
        bullet->removeFromParent();
        // A shootable shot leaves the defence list with its flight.
        pools->enemyDenfenseBullets.eraseObject(bullet);
        Tools::removeBulletWithType2(bullet, bullet->getType());
    }
    enemy->bullets.clear();
    const EnemyPlane::ShotList missiles = enemy->lifeMissiles;
    for (Bullet* missile : missiles) {
        // The same membership test as for the shots, but missiles are tracked in two places, and
        // both entries must go.
        if (!pools->flyingLifeMissiles.contains(missile)) {
            continue;
        }
        playBulletDel(missile->getPosition());
        missile->removeFromParent();
        pools->removeRunningLifeMissile(missile);
        pools->flyingLifeMissiles.eraseObject(missile);
    }
    enemy->lifeMissiles.clear();
}

// Shakes both layers and the fighter with the model's duration and three times its range: a range
// of 4 gives a strength of 12. An unknown id does nothing.
void PlaneLayer::zhengdong(int shakeId) {
    const ShakeModel* model = MyUtil::getShakeModelById(shakeId);
    if (model == nullptr) {
        return;
    }
    const float strength = static_cast<float>(model->range) * 3;
    for (engine::Node* node :
         {static_cast<engine::Node*>(lowerLayer), static_cast<engine::Node*>(upperLayer),
          static_cast<engine::Node*>(myPlane)}) {
        // A node that is running any action is passed over, so shakes never pile up on it, and a
        // second request during a shake has no effect there.
        if (node != nullptr && node->getNumberOfRunningActions() == 0) {
            node->runAction(Shake::create(model->time, strength));
        }
    }
}

void PlaneLayer::bossTiaoYue(BossPlane* boss) {
    // The callbacks share this reference, which keeps the boss alive until the action is finished
    // or stopped.
    const engine::RefPtr<BossPlane> held(boss);
    boss->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.7f, 2), engine::CallFunc::create([this, held] {
            zhengdong(kSmallShake);
            held->addBoLiEff("weff2_1");
        }),
        engine::ScaleTo::create(0.3f, 1), engine::CallFunc::create([this, held] {
            zhengdong(kBigShake);
            addStoneEnemyPlane(held.get());
        })));
}

// Scatters stones around the boss as ordinary entries of enemyPlanes. Each one grows, falls and
// then takes itself out again, so no later cleanup is needed for a stone that completes its fall.
void PlaneLayer::addStoneEnemyPlane(BossPlane* boss) {
    Global* pools = Global::getInstance();
    for (int n = 1; n <= kStoneCount; ++n) {
        // The loop number doubles as the stone id, so ids 1 to 4 are each tried once, and an id
        // that yields no stone is skipped.
        EnemyPlane* stone = EnemyPlane::createStoneEnemyById(n, this);
        if (stone == nullptr) {
            continue;
        }
        stone->maxHp = boss->maxHp * kStoneHpShare;
        stone->hp = stone->maxHp;
        pools->enemyPlanes.pushBack(stone);
        lowerLayer->addChild(stone);
        const float across = static_cast<float>(unitRandom());
        const float down = static_cast<float>(unitRandom());
        // Draws of 0.5 on both axes put the stone 15 points above the boss; draws of 0 put it 175
        // to the left and 150 below.
        stone->setPosition(boss->getPosition() +
                           engine::Vec2(350 * across - 175, 330 * down - 150));
        // The cast cuts off the fraction, so a draw from 0.5 up to just below 1 turns clockwise
        // and a lower one counter-clockwise.
        const float turn = static_cast<int>(2 * unitRandom()) == 1 ? 360.0f : -360.0f;
        const float turnSeconds = 12 + 10 * static_cast<float>(unitRandom());
        stone->showNode->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(turnSeconds, turn)));
        // Points per second. A draw of 0.5 gives 50, so the 900-point fall further down takes 18
        // seconds.
        const float fallSpeed = 40 + 20 * static_cast<float>(unitRandom());
        stone->setScale(0);
        // Leaving the list and the parent can drop the last other references, so the closing
        // callback needs its own to survive both steps.
        const engine::RefPtr<EnemyPlane> held(stone);
        stone->runAction(engine::Sequence::create(
            engine::ScaleTo::create(1, 1.2f), engine::ScaleTo::create(0.3f, 1),
            engine::MoveBy::create(900 / fallSpeed, engine::Vec2(0, -900)),
            engine::CallFunc::create([held] {
                Global::getInstance()->enemyPlanes.eraseObject(held.get());
                held->removeFromParent();
            })));
    }
    // A throwaway node carries the delay, so stopping the boss's actions does not cancel the
    // shake. It fires after 1 second, as the stones reach their largest size, and the node then
    // removes itself.
    engine::Node* timer = engine::Node::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([this] { zhengdong(kBigShake); }),
        engine::RemoveSelf::create()));
}

// Velocity is added once per call without regard to the elapsed time, so it counts points per
// call.
void PlaneLayer::ironBallMove(float /*dt*/) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    forEachStillListed(Global::getInstance()->enemyPlanes, [&visible](EnemyPlane* enemy) {
        if (enemy->getPlaneType() != ENEMY_IRON_BALL) {
            return;
        }
        auto* ball = static_cast<IronBallPlane*>(enemy);
        engine::Vec2 at = ball->getPosition() + ball->velocity;
        // A ball with no visual has size zero and turns back when its centre reaches the edge.
        const engine::Size size =
            ball->showNode != nullptr ? ball->showNode->getContentSize() : engine::Size();
        // Puts the value back on the limit as well as flipping the speed; a ball left outside
        // could flip again on the next call and stick there. With a limit of 590, a move from 585
        // at speed 10 gives 595, which becomes 590 at speed -10.
        const auto bounce = [](float& value, float& velocity, float low, float high) {
            if (value < low) {
                value = low;
                velocity = -velocity;
            } else if (value > high) {
                value = high;
                velocity = -velocity;
            }
        };
        bounce(at.x, ball->velocity.x, size.width / 2, visible.width - size.width / 2);
        bounce(at.y, ball->velocity.y, size.height / 2, visible.height - size.height / 2);
        ball->setPosition(at);
    });
}

// Replaces a warning line with the missile it announced. The line is removed only at the very end,
// so a failed creation leaves it in place.
void PlaneLayer::addWarMissile(engine::Node* line) {
    auto* cordon = dynamic_cast<Cordon*>(line);
    if (cordon == nullptr || cordon->missileInfo == nullptr) {
        return;
    }
    // The missile data is read through the cordon, so the cordon is held for the whole method.
    const engine::RefPtr<Cordon> held(cordon);
    const MissileInfo& info = *cordon->missileInfo;
    EnemyMissile* missile = EnemyMissile::createWithDi(info.direction);
    if (missile == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 lane = cordon->getPosition();
    const int direction = info.direction;
    // On a vertical line direction 1 starts below the screen and any other above it; on a
    // horizontal line direction 3 starts at the right and any other at the left. Direction 1 in a
    // lane at x 200 runs from (200, -100) to (200, 1400).
    const engine::Vec2 start =
        cordon->state == Cordon::VERTICAL
            ? engine::Vec2(lane.x,
                           direction == 1 ? -kWarMissileMargin : visible.height + kWarMissileMargin)
            : engine::Vec2(direction == 3 ? visible.width + kWarMissileMargin : -kWarMissileMargin,
                           lane.y);
    const engine::Vec2 travel = direction == 1   ? engine::Vec2(0, 1500)
                                : direction == 2 ? engine::Vec2(0, -1500)
                                : direction == 3 ? engine::Vec2(-800, 0)
                                : direction == 4 ? engine::Vec2(800, 0)
                                                 : engine::Vec2();
    missile->setPosition(start);
    missile->setBulletType(BULLET_ENEMY_LASER);
    missile->setTag(enemy_shot::kEnemyShotTag);
    missile->setAtk(info.att);
    addChild(missile, kWarMissileZ);
    warMissiles.pushBack(missile);
    // Travel time is distance over speed: 1500 points at 300 take 5 seconds. A speed of zero or
    // less gives no duration, so the missile finishes its move and is removed almost at once.
    const float seconds = info.sp > 0 ? travel.length() / info.sp : 0;
    missile->runAction(engine::Sequence::create(
        engine::MoveBy::create(seconds, travel), engine::CallFunc::create([this, missile] {
            // Both removals below may release the missile, so this reference keeps it valid
            // between them.
            const engine::RefPtr<EnemyMissile> keep(missile);
            missile->removeFromParent();
            warMissiles.eraseObject(missile);
        })));
    cordon->removeFromParent();
}

void PlaneLayer::openDraw(float seconds) {
    drawDuration = seconds;
    drawElapsed = 0;
    // From here Drawing is called repeatedly until it unschedules itself.
    schedule(schedule_selector(PlaneLayer::Drawing));
}

void PlaneLayer::Drawing(float dt) {
    drawElapsed += dt;
    // This is the way the drawing ends: the fighter is gone or its skill state has changed. The
    // chains keep the shape they last had.
    if (myPlane == nullptr || myPlane->planeState != kSkillRunning) {
        drawElapsed = 0;
        unschedule(schedule_selector(PlaneLayer::Drawing));
        return;
    }
    for (EnemyPlane* enemy : Global::getInstance()->enemyPlanes) {
        Chains* chain =
            enemy != nullptr && enemy->getPlaneType() <= ENEMY_BOSS ? enemy->getChain() : nullptr;
        // The height is a divisor below, so an empty chain has to be skipped.
        if (chain == nullptr || chain->getContentSize().height <= 0) {
            continue;
        }
        const float height = chain->getContentSize().height;
        if (enemy->chained) {
            // A caught enemy's chain is rebuilt from the fighter on each call, since both ends can
            // move. It is stretched to 10 points more than the gap: a distance of 190 with a chain
            // height of 100 gives a factor of 2.
            const engine::Vec2 start = myPlane->catchStart(enemy->getCatchTag());
            const engine::Vec2 toward = enemy->getPosition() - start;
            chain->setPosition(start);
            chain->setBLi((toward.length() + 10) / height);
            chain->setRotation(MyPlane::rotationAlong(toward));
        } else if (engine::Node* target = chain->getTarget()) {
            // A chain that has not caught its enemy keeps its position and rotation and only
            // changes length to reach its target.
            chain->setBLi(target->getPosition().distance(chain->getPosition()) / height);
        }
    }
}

// Fixes the shake id so that the scheduler, which passes only a time, can call it.
void PlaneLayer::updateXiaoZhengDong(float) {
    zhengdong(kSmallShake);
}

void PlaneLayer::updateDaZhengDong(float) {
    zhengdong(kBigShake);
}

void PlaneLayer::bossOneTypeBackground(float) {
    const auto riding = std::find_if(bosses.begin(), bosses.end(), [](BossPlane* boss) {
        return boss->getPlaneOutType() == kRidingOutType;
    });
    // With no riding boss yet, the method stays scheduled and looks again on the next call.
    if (riding == bosses.end()) {
        return;
    }
    BossPlane* boss = *riding;
    rideWithScenery(*this, boss);
    driftAgainstFighter(*this, boss);
    const bool behindScenery = boss->planeId == kBehindSceneryBoss;
    if (behindScenery) {
        lowerLayer->setLocalZOrder(kBehindSceneryZ);
    }
    // A script that never slows the scenery down would carry the boss off the screen and hold
    // the stage forever: at the bottom edge it takes up its track all the same.
    if (scrollSpeed > kSlowScenery && boss->getPositionY() > 0) {
        return;
    }
    // Clearing the field makes sure the entry action is started only once.
    if (bossEntryAction != nullptr) {
        boss->runAction(bossEntryAction.get());
        bossEntryAction = nullptr;
    }
    if (behindScenery) {
        boss->addBoLiEff("weff1_1");
        // The boss starts its track while still behind the scenery, and 3 seconds later the whole
        // lower layer returns to its usual depth.
        engine::Node* timer = engine::Node::create();
        addChild(timer);
        timer->runAction(engine::Sequence::create(
            engine::DelayTime::create(3),
            engine::CallFunc::create([this] { lowerLayer->setLocalZOrder(kEnemyLayerZ); }),
            engine::RemoveSelf::create()));
    }
    // The place where the ride ended becomes the point that the grab skill later sends the boss
    // back to.
    boss->setStarPoint(boss->getPosition());
    unschedule(schedule_selector(PlaneLayer::bossOneTypeBackground));
}

// Changes only x and never unschedules itself; bossThreeTypeBackground stops it when the boss has
// left.
void PlaneLayer::bossTwoTypeBackground(float) {
    if (!bosses.empty()) {
        driftAgainstFighter(*this, bosses.front());
    }
}

void PlaneLayer::bossThreeTypeBackground(float) {
    if (bosses.empty()) {
        return;
    }
    BossPlane* boss = bosses.front();
    rideWithScenery(*this, boss);
    setBossRotation();
    // The boss is gone once its upper edge passes the bottom of the screen: with a height of 300,
    // at y -150.
    const float half = boss->showNode != nullptr ? boss->showNode->getContentSize().height / 2 : 0;
    if (boss->getPositionY() > -half) {
        return;
    }
    // Scale, rotation and the backdrop flags are all reset here, so nothing from this phase
    // carries over when the boss leaves the scene.
    boss->setScale(1);
    boss->setRotation(0);
    bossBackdropOn = false;
    bossBackdropLeaving = false;
    bossBackdropKind3 = false;
    unschedule(schedule_selector(PlaneLayer::updateXiaoZhengDong));
    unschedule(schedule_selector(PlaneLayer::bossThreeTypeBackground));
    unschedule(schedule_selector(PlaneLayer::bossTwoTypeBackground));
    boss->removeFromParent();
}

void PlaneLayer::setBossRotation() {
    if (bosses.empty()) {
        return;
    }
    BossPlane* boss = bosses.front();
    // A fighter 100 points to the left and 100 below gives (-100, -100), for which the wanted
    // rotation is 45 degrees.
    const engine::Vec2 toward = battle_nodes::planeMarker(this) - boss->getPosition();
    // The angle from `toward` to straight down, counter-clockwise, is the clockwise rotation that
    // points a downward-facing boss at the fighter.
    const float wanted = std::atan2(-toward.x, -toward.y) * flight::kDegreesPerRadian;
    float rotation = boss->getRotation();
    while (rotation > 180) {
        rotation -= 360;
    }
    while (rotation < -180) {
        rotation += 360;
    }
    const float gap = std::abs(wanted - rotation);
    // Takes the shorter way round. From -170 to 170 the gap is 340, so the boss turns
    // counter-clockwise through the remaining 20 degrees instead of back through 0.
    const bool clockwise = wanted > rotation ? gap <= 180 : gap > 180;
    boss->setRotation(rotation + (clockwise ? kTurnStep : -kTurnStep));
}

namespace {

// The grab bullets that hold the fighter go back to their pools.
void releaseGrabBullets() {
    engine::RefVector<Bullet>& grabs = Tools::getInstance()->shieldBullets;
    // A copy is walked because returning bullets may change the shared list during the loop.
    const engine::RefVector<Bullet> held = grabs;
    for (Bullet* bullet : held) {
        bullet->removeFromParent();
        Tools::removeBulletWithType2(bullet, bullet->getType());
    }
    grabs.clear();
}

void returnFromGrab(PlaneLayer& layer, BossPlane* boss) {
    // Clearing the flag last in the chain is what allows boss1Skill to start again.
    boss->setOpenSkill(false);
    boss->resetParam();
    if (!boss->trackActions.empty()) {
        // Runs a clone, so the stored track action stays unused and can be started again after the
        // next grab.
        boss->runAction(boss->trackActions.front()->clone());
    }
    layer.lowerLayer->setLocalZOrder(kEnemyLayerZ);
}

void releaseGrabbedPlane(PlaneLayer& layer, BossPlane* boss) {
    armatureOf(boss)->getAnimation()->play("anin_3");
    MyPlane* plane = layer.myPlane;
    // The grab damage may have killed the fighter, so the end of the battle is settled before the
    // guns are considered.
    if (plane != nullptr && !plane->alive) {
        layer.gameOver();
    }
    releaseGrabBullets();
    if (plane != nullptr) {
        plane->planeState = 0;
        if (engine::Node* host = hostSprite(layer)) {
            host->stopAllActions();
        }
        // A grab that ended the battle leaves the fighter's guns off.
        if (plane->alive && !layer.gameIsOver) {
            plane->setLauchBullet(true);
        }
    }
    // The sequence runs on the boss itself, so the plain pointer in its callback is valid whenever
    // it fires.
    boss->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, boss->getStarPoint()),
        engine::CallFunc::create([&layer, boss] { returnFromGrab(layer, boss); })));
}

// Deals the damage as soon as the boss arrives, with no test of whether the fighter is still
// beneath it. The hold then lasts until skill_1_4 has played once.
void holdGrabbedPlane(PlaneLayer& layer, BossPlane* boss) {
    engine::ArmatureAnimation* animation = armatureOf(boss)->getAnimation();
    animation->playWithNames({"skill_1_3", "skill_1_4"}, -1, true);
    if (layer.myPlane != nullptr) {
        layer.myPlane->subLive(layer.myPlane->maxHp / 2);
        layer.updateMyPlaneLiveProgress();
    }
    animation->setMovementEventCallFunc([&layer, boss](engine::Armature* visual,
                                                       engine::MovementEventType type,
                                                       const std::string& movement) {
        // The list is played in a loop, so the end of a movement can be reported as either event.
        const bool ended = type == engine::MovementEventType::COMPLETE ||
                           type == engine::MovementEventType::LOOP_COMPLETE;
        if (ended && movement == "skill_1_4") {
            // The animation would go round again, so the callback is dropped first to release the
            // fighter only once.
            visual->getAnimation()->setMovementEventCallFunc(nullptr);
            releaseGrabbedPlane(layer, boss);
        }
    });
}

}  // namespace

// Starts the grab: wind-up, a lunge at the fighter, the hold, the release and the way back. Each
// stage is started by the end of the one before, and the open-skill flag blocks a second start
// until returnFromGrab.
void PlaneLayer::boss1Skill() {
    if (bosses.empty() || myPlane == nullptr) {
        return;
    }
    BossPlane* boss = bosses.front();
    engine::Armature* armature = armatureOf(boss);
    if (boss->getOpenSkill() || armature == nullptr) {
        return;
    }
    boss->setOpenSkill(true);
    lowerLayer->setLocalZOrder(kGrabbingZ);
    // This also ends the boss's flight along its track, which is why returnFromGrab has to start
    // it again.
    boss->stopAllActions();
    armature->getAnimation()->play("skill_1_1");
    // The callbacks hold the boss by its armature's parent link: the boss outlives them.
    armature->getAnimation()->setMovementEventCallFunc([this, boss](engine::Armature* visual,
                                                                    engine::MovementEventType type,
                                                                    const std::string& movement) {
        if (type != engine::MovementEventType::COMPLETE || movement != "skill_1_1") {
            return;
        }
        visual->getAnimation()->setMovementEventCallFunc(nullptr);
        visual->getAnimation()->play("skill_1_2");
        zhengdong(kSmallShake);
        engine::Node* host = hostSprite(*this);
        // The position is read once, when the wind-up ends, so the 0.3-second lunge does not
        // follow a fighter that moves on.
        const engine::Vec2 target =
            (host != nullptr ? host->getPosition() : boss->getPosition()) + engine::Vec2(0, 150);
        boss->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.3f, target),
            engine::CallFunc::create([this, boss] { holdGrabbedPlane(*this, boss); })));
    });
}

namespace {

// The enemy switch is static, so it covers all enemies and not just the one that is changing.
void setBothSidesFiring(PlaneLayer& layer, bool on) {
    if (layer.myPlane != nullptr) {
        layer.myPlane->setLauchBullet(on);
    }
    EnemyPlane::isLauchEnemyBullet = on;
}

// The end of the change: both sides fire again and the enemy flies its second track for good.
void takeUpSecondForm(PlaneLayer& layer, EnemyPlane* enemy, const std::string& loop) {
    // Once the battle is over the guns stay off and the enemy takes no new track.
    if (layer.gameIsOver) {
        return;
    }
    setBothSidesFiring(layer, true);
    if (engine::Armature* armature = armatureOf(enemy)) {
        armature->getAnimation()->play(loop);
    }
    // The new form's visual can differ in size, so the hit area is brought up to date after the
    // animation switches.
    enemy->refreshCollisionRect();
    Track* track = MyUtil::getTrackById(CellList(enemy->formTrack, ';').intAt(0));
    if (track == nullptr) {
        return;
    }
    // The legs are built from where the enemy is now, so it needs to have finished its move before
    // this point.
    const Tools::ActionList legs = layer.getActionByTrack(track, enemy->getPosition(), enemy);
    if (legs.empty()) {
        return;
    }
    enemy->runAction(engine::Repeat::create(engine::Sequence::create(legs.data(), legs.size()),
                                            kFormTrackRepeats));
}

// Plays the second form's names once in order; the second-to-last ends the change.
void playSecondForm(PlaneLayer& layer, EnemyPlane* enemy) {
    const CellList cell(enemy->formAnimation, ',');
    const std::vector<std::string> names(cell.begin(), cell.end());
    engine::Armature* armature = armatureOf(enemy);
    // With no armature or fewer than two names there is no transition to wait for, so the change
    // ends right away.
    if (armature == nullptr || names.size() < 2) {
        takeUpSecondForm(layer, enemy, names.empty() ? std::string() : names.back());
        return;
    }
    armature->getAnimation()->playWithNames(names, -1, false);
    // The callback may be copied, so the count sits behind a shared pointer and all copies advance
    // the same one.
    auto completed = std::make_shared<std::size_t>(0);
    armature->getAnimation()->setMovementEventCallFunc(
        [&layer, enemy, names, completed](engine::Armature* visual, engine::MovementEventType type,
                                          const std::string&) {
            // With three names the second completion ends the change, and takeUpSecondForm then
            // plays the third as the lasting animation.
            if (type != engine::MovementEventType::COMPLETE || ++*completed < names.size() - 1) {
                return;
            }
            visual->getAnimation()->setMovementEventCallFunc(nullptr);
            takeUpSecondForm(layer, enemy, names.back());
        });
}

}  // namespace

// Starts the second form, once per enemy; a formAnimation of "-1" means it has none. Both sides
// hold their fire from here until takeUpSecondForm.
void PlaneLayer::enemyHappenChange(EnemyPlane* enemy) {
    if (enemy == nullptr || enemy->formAnimation == "-1" || enemy->formChanged) {
        return;
    }
    clearAllBullet();
    enemy->formChanged = true;
    // Health is set to half the maximum whatever was left, so an enemy with a maximum of 8000 goes
    // on with 4000.
    enemy->hp = enemy->maxHp * 0.5f;
    setBothSidesFiring(*this, false);
    enemy->stopAllActions();

    MyUtil::readWaveCell(enemy->formBarrages, enemy->formWaveBarrages, enemy->formWaveDelays,
                         enemy->formWaveAttacks);
    // These pointers refer to lists inside the enemy itself, so they stay valid for as long as it
    // lives.
    enemy->waveBarrages = &enemy->formWaveBarrages;
    enemy->waveDelays = &enemy->formWaveDelays;
    enemy->waveAttacks = &enemy->formWaveAttacks;
    // The counter belonged to the old waves and could lie past the end of the new list.
    enemy->waveCounter = 0;
    enemy->waveCount = static_cast<int>(enemy->formWaveBarrages.size());

    const CellList track(enemy->formTrack, ';');
    // The fields after the track id are x, distance from the top, time in fifths of a second and
    // rotation. "7;320;200;10;180" on a screen 960 high moves the enemy to (320, 760) in 2 seconds
    // while it turns to 180 degrees.
    const float seconds = track.floatAt(3) / 5;
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    addPropSpriteByType(PROP_FIRE_UP, enemy->getPosition(), false, 0);
    addPropSpriteByType(PROP_SHIELD, enemy->getPosition(), false, 0);
    // Move and turn last equally long, so the second form's animation starts only when the enemy
    // is in place and facing the right way.
    enemy->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveTo::create(seconds, engine::Vec2(track.floatAt(1), top - track.floatAt(2))),
            engine::RotateTo::create(seconds, track.floatAt(4))),
        engine::CallFunc::create([this, enemy] { playSecondForm(*this, enemy); })));
}
