/*
 * Runs the enemy attacks that take more than one step, by queuing actions whose callbacks start
 * the next stage. Life missiles are taken from the pools in Global and stand both in its flying
 * list and in their enemy's list until they are recycled. Iron balls and missile enemies are set
 * up completely and then join the shared enemy list. The delayed callbacks that launch new shots
 * or enemies test the fire gate again, since it may have closed while they waited.
 */
#include "game/battle/runtime/EnemyMissilePatterns.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/DesignSize.h"
#include "game/battle/runtime/BaoZhaNode.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/IronBallPlane.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

using enemy_shot::kDegreesPerRadian;
using enemy_shot::kRadiansPerDegree;

constexpr float kCarrierSeconds = 0.5f;
const engine::Vec2 kCarrierDrop(0, -300);
constexpr double kChainSpeedFactor = 1.3;
constexpr float kChainOverlap = 40;
constexpr float kChainFade = 0.5f;
// sideChain reads the parameters up to p[6], so a record needs at least seven.
constexpr int kChainParams = 7;
constexpr int kChainModels = 3;
constexpr float kCurveBend = 300;
constexpr float kSecondCurveBend = 88;
constexpr int kAimScatter = 50;
constexpr int kBlastZ = 17;
constexpr float kBlastSeconds = 0.8f;
constexpr float kNudge = 30;
constexpr float kNudgeSeconds = 0.2f;
constexpr float kTurnSecondsPerHalfTurn = 0.2f;
constexpr int kIronBallSplits = 1;

bool gateOpen() {
    return EnemyPlane::isLauchEnemyBullet;
}

// Delayed callbacks ask this before they use a shooter kept as a bare pointer, because the enemy
// may have died during the wait.
bool fires(EnemyPlane* enemy) {
    return gateOpen() && Global::getInstance()->isEnemyLive(enemy);
}

std::size_t at(const ShotSetup& setup) {
    return static_cast<std::size_t>(setup.index);
}

// Scales the vector to the given length rather than to one: (3, 4) with length 300 becomes (180,
// 240). A zero vector stays zero, which avoids a division by zero.
engine::Vec2 unitOr(engine::Vec2 vector, float length) {
    const float size = vector.length();
    return size > 0 ? vector * (length / size) : engine::Vec2();
}

// A speed of zero or less gives 0 seconds, so the move is over at once instead of dividing by
// zero.
float secondsFor(float distance, float speed) {
    return speed > 0 ? distance / speed : 0;
}

// A pooled life missile of the shot's record at the point, listed as flying and as the enemy's.
Bullet* launchLifeMissile(EnemyPlane& enemy, const ShotSetup& setup, const engine::Vec2& start) {
    // Nothing is asked of the pool until the layer, the parameters and the model are known to be
    // there, so an early return leaves no missile half listed.
    PlaneLayer* layer = enemy.getPLayer();
    if (layer == nullptr || layer->upperLayer == nullptr || setup.barrage->barParams.empty()) {
        return nullptr;
    }
    BulletModel* model = MyUtil::getBulletById(setup.barrage->bulletIds->at(at(setup)));
    if (model == nullptr) {
        return nullptr;
    }
    Global* pools = Global::getInstance();
    Bullet* missile = pools->getHpLifeMissile(model);
    if (missile == nullptr) {
        return nullptr;
    }
    // Only an armature has a movement to start, and the model's image names it.
    if (missile->getType() != kSpriteKind) {
        if (auto* armature = dynamic_cast<engine::Armature*>(missile->getShowSprite())) {
            armature->getAnimation()->play(model->image);
        }
    }
    // p0 of the record is the missile's hit points, cut to a whole number: 2.9 becomes 2.
    missile->setHp(static_cast<int>(setup.barrage->barParams[0]));
    missile->setAtk(setup.attack);
    missile->setTag(enemy_shot::kEnemyShotTag);
    missile->setBulletType(BULLET_LIFE_MISSILE);
    layer->upperLayer->addChild(missile);
    // The missile enters two lists, here and on the enemy below. recycleLifeMissile takes it out
    // of both, so a new way of ending a missile has to go through that function.
    pools->flyingLifeMissiles.pushBack(missile);
    missile->setPosition(start);
    enemy.lifeMissiles.pushBack(missile);
    return missile;
}

// Ends a life missile by taking it off its enemy, its parent and the lists in Global. The enemy is
// touched only while Global counts it as live, as a missile can outlast its shooter.
void recycleLifeMissile(Bullet* missile, EnemyPlane* enemy) {
    // Held to the end of the function, since the lists and the parent let go of the missile one
    // after another while it is still in use below.
    const engine::RefPtr<Bullet> held(missile);
    Global* pools = Global::getInstance();
    if (pools->isEnemyLive(enemy)) {
        enemy->lifeMissiles.eraseObject(missile);
    }
    missile->removeFromParent();
    pools->removeRunningLifeMissile(missile);
    pools->flyingLifeMissiles.eraseObject(missile);
}

// Closing step of a flight. It captures bare pointers and holds neither object; recycleLifeMissile
// tests the enemy before using it.
engine::CallFunc* lifeMissileEnd(Bullet* missile, EnemyPlane& enemy) {
    EnemyPlane* owner = &enemy;
    return engine::CallFunc::create([missile, owner] { recycleLifeMissile(missile, owner); });
}

// The blast that ends a curving missile: it may hurt the plane while it is listed.
void missileBlast(PlaneLayer* layer, const engine::Vec2& point, int attack) {
    AudioUtil::playEffect("bomb1", false, 1, 0, 1);
    Global* pools = Global::getInstance();
    BaoZhaNode* blast = pools->getBaoZhaFormFree();
    // Without a blast node only the sound is left, and nothing is listed that could hurt the
    // plane.
    if (blast == nullptr) {
        return;
    }
    // A reused node may still hang under its former parent and has to leave it before it is added
    // to the layer.
    if (blast->getParent() != nullptr) {
        blast->removeFromParent();
    }
    blast->setPosition(point);
    blast->getArmature()->getAnimation()->playWithIndex(1);
    // The missile's attack travels to the blast in damageDivisor.
    blast->damageDivisor = attack;
    pools->missileBlasts.pushBack(blast);
    layer->addChild(blast, kBlastZ);
    // The blast can hurt for as long as it is listed in missileBlasts, which is 0.8 seconds; the
    // callback then frees the node for the next blast.
    blast->runAction(engine::Sequence::create(engine::DelayTime::create(kBlastSeconds),
                                              engine::CallFunc::create([blast] {
                                                  // Keeps the node alive while the lists and the layer
                                                  // let go of it.
                                                  const engine::RefPtr<BaoZhaNode> held(blast);
                                                  Global* free = Global::getInstance();
                                                  free->freeBaoZhas.pushBack(blast);
                                                  free->usedBaoZhas.eraseObject(blast);
                                                  free->missileBlasts.eraseObject(blast);
                                                  blast->removeFromParent();
                                              })));
}

// The point (Ex + Bx, Ey - By) where launched enemies appear: the start offset unscaled.
engine::Vec2 launchPoint(EnemyPlane& enemy, const BarrageInfo& barrage) {
    // An enemy at (200, 600) with a base point of (10, 50) launches at (210, 550). The list must
    // not be empty, which canLaunch has checked.
    const engine::Vec2 base = barrage.basePoints->front();
    const engine::Vec2 from = enemy.getPosition();
    return engine::Vec2(from.x + base.x, from.y - base.y);
}

// Calling front() on an empty list is undefined, so each list the two launching patterns read is
// tested here, together with the number of parameters.
bool canLaunch(const BarrageInfo* barrage, std::size_t params) {
    return barrage != nullptr && barrage->basePoints != nullptr && !barrage->basePoints->empty() &&
           barrage->bulletIds != nullptr && !barrage->bulletIds->empty() &&
           barrage->angles != nullptr && !barrage->angles->empty() &&
           barrage->barParams.size() >= params;
}

// Waits p0 on the enemy, then, while enemy fire is on, launches what the step makes.
template <typename Launch>
void afterFirstParam(EnemyPlane& enemy, BarrageInfo* barrage, Launch launch) {
    EnemyPlane* shooter = &enemy;
    // Queued on the enemy itself, so the launch is dropped when the enemy's actions are stopped at
    // its death. A negative p0 counts as no wait.
    enemy.runAction(engine::Sequence::create(
        engine::DelayTime::create(std::max(barrage->barParams[0], 0.0f)),
        engine::CallFunc::create([shooter, barrage, launch] {
            // Gate and layer are read after the wait, since either may have changed by then.
            PlaneLayer* layer = shooter->getPLayer();
            if (gateOpen() && layer != nullptr && layer->lowerLayer != nullptr) {
                launch(*shooter, *barrage, layer);
            }
        })));
}

// Called last in a launch: from here on the new enemy is drawn and takes part in the battle, so
// its position and values must already be set.
void joinBattle(IronBallPlane* launched, PlaneLayer* layer) {
    layer->lowerLayer->addChild(launched);
    Global::getInstance()->enemyPlanes.pushBack(launched);
}

}  // namespace

// Fires shot 0 as a carrier that drops 300 units in half a second and then gives way to the shots
// from 1 on. Each of these waits its own delay, appears at its offset around the burst point,
// rests for p0 seconds and flies off. Four offsets with usable shots therefore make one carrier
// and three burst shots.
void EnemyMissilePatterns::carrierBurst(EnemyPlane& enemy, BarrageInfo* barrage, float attack) {
    if (!fires(&enemy) || barrage == nullptr || barrage->basePoints == nullptr ||
        barrage->basePoints->empty() || barrage->offsets == nullptr || barrage->barParams.empty() ||
        !enemy_shot::hasShot(*barrage, 0)) {
        return;
    }
    ShotSetup setup = enemy_shot::volleySetup(barrage, attack);
    Bullet* carrier = enemy_shot::fire(enemy, setup, BULLET_PLAIN);
    if (carrier == nullptr) {
        return;
    }
    const engine::Vec2 first = barrage->offsets->front();
    // The offset's y counts upwards and the base point's downwards. At scale 1, offset (0, 20) and
    // base (10, 50) put the carrier at (10, -30) from the enemy.
    carrier->setPosition(engine::Vec2(first.x + setup.base.x, first.y - setup.base.y) *
                             enemy_shot::showScale(enemy) +
                         enemy.getPosition());
    EnemyPlane* shooter = &enemy;
    carrier->runAction(engine::Sequence::create(
        engine::MoveBy::create(kCarrierSeconds, kCarrierDrop),
        engine::CallFunc::create([carrier, shooter, setup] {
            // The place is read before recycle, after which the carrier is no longer this
            // pattern's to use.
            const engine::Vec2 burstAt = carrier->getPosition();
            enemy_shot::recycle(carrier, shooter);
            // The carrier has been recycled by now in either case; a dead shooter or a closed gate
            // only cancels the burst.
            if (!fires(shooter)) {
                return;
            }
            engine::Node* layer = shooter->getPLayer()->upperLayer;
            const int shots = static_cast<int>(setup.barrage->offsets->size());
            for (int index = 1; index < shots; ++index) {
                if (!enemy_shot::hasShot(*setup.barrage, index)) {
                    continue;
                }
                ShotSetup shot = setup;
                shot.index = index;
                // The delay runs on a node of the layer and so does not end with the enemy's
                // actions. That is why the callback has to ask fires() again before it touches the
                // shooter.
                engine::Node* timer = engine::Node::create();
                layer->addChild(timer);
                timer->runAction(engine::Sequence::create(
                    engine::DelayTime::create(setup.barrage->delays->at(at(shot))),
                    engine::CallFunc::create([timer, shooter, shot, burstAt] {
                        // Removing the timer may drop its last reference while its own action is
                        // still running this callback.
                        const engine::RefPtr<engine::Node> held(timer);
                        timer->removeFromParent();
                        if (!fires(shooter)) {
                            return;
                        }
                        Bullet* bullet = enemy_shot::fire(*shooter, shot, BULLET_PLAIN);
                        if (bullet == nullptr) {
                            return;
                        }
                        const engine::Vec2 offset = shot.barrage->offsets->at(at(shot));
                        // Subtracting the shooter's present position leaves just the shot's
                        // offset, so the shots form around the burst point even if the enemy has
                        // moved since.
                        bullet->setPosition(enemy_shot::shotPoint(*shooter, offset, shot.base) -
                                            shooter->getPosition() + burstAt);
                        // The enemy's rotation is read as the shot appears: an angle of 30 on an
                        // enemy turned by 10 gives 40.
                        const float rotation =
                            shot.barrage->angles->at(at(shot)) + shooter->getRotation();
                        bullet->runAction(engine::Sequence::create(
                            engine::DelayTime::create(shot.barrage->barParams[0]),
                            enemy_shot::flight(rotation, shot.speed),
                            enemy_shot::recycleStep(bullet, shooter)));
                    })));
            }
        })));
}

// Throws p3 links in from a screen side. The links share a start and a travel time but go
// different distances, so they draw apart into a chain and come to rest together. They stay for p4
// seconds, fade and are recycled; p1, p2 and p6 are handed to each bullet.
void EnemyMissilePatterns::sideChain(EnemyPlane& enemy, BarrageInfo* barrage, int attack) {
    if (!fires(&enemy) || barrage == nullptr || barrage->barParams.size() < kChainParams ||
        barrage->bulletIds == nullptr || barrage->bulletIds->empty()) {
        return;
    }
    const std::vector<float>& p = barrage->barParams;
    // A p5 of 0 enters from the left edge and any other value from the right, at a height of 500
    // plus a random share of 250.
    const engine::Vec2 start(p[5] != 0 ? kDesignWidth : 0.0f,
                             500 + static_cast<float>(unitRandom()) * 250);
    const engine::Vec2 aim = enemy_shot::aimPoint(enemy, start + engine::Vec2(0, -1));
    const float theta = std::atan2(aim.y - start.y, aim.x - start.x);
    // Turns the mathematical angle into a node rotation whose zero points down: a target straight
    // below has theta -90 degrees and gives 0, one to the right has theta 0 and gives -90.
    const float rotation = theta * -kDegreesPerRadian - 90;
    // -90 minus the rotation is theta in degrees again, so the links move the way they are turned.
    const engine::Vec2 along =
        unitOr(Tools::getVecByRotation((-90 - rotation) * kRadiansPerDegree), 1);
    // The fraction is cut off, so a p3 of 0.9 means no links.
    const int links = static_cast<int>(p[3]);
    if (links < 1) {
        return;
    }
    // Time for 900 units at 1.3 times the speed: a speed of 300 gives about 2.3 seconds. The links
    // all take this long, whatever their distance.
    const auto seconds =
        static_cast<float>(barrage->speed > 0 ? 900.0 / (barrage->speed * kChainSpeedFactor) : 0.0);
    // The first link stays at the start and each later one goes further by the previous height
    // less the overlap. With sprites 100 high the links rest at 0, 60, 120 and so on.
    float distance = 0;
    for (int link = 0; link < links; ++link) {
        // A random number below 1 gives 0, 1 or 2 here, so the link models need three consecutive
        // bullet ids starting with the record's first.
        const int pick = static_cast<int>(unitRandom() * kChainModels);
        BulletModel* model = MyUtil::getBulletById(barrage->bulletIds->front() + pick);
        Bullet* bullet =
            enemy_shot::fireModel(enemy, model, static_cast<float>(attack), BULLET_STATUS_EFFECT3);
        // A link that got no bullet leaves the distance as it is, so the next one closes up
        // instead of leaving a gap.
        if (bullet == nullptr) {
            continue;
        }
        bullet->followTime = p[1];
        bullet->particleId = static_cast<int>(p[2]);
        bullet->toggleInterval = p[6];
        bullet->setPosition(start);
        bullet->setRotation(rotation);
        // An action still running on the bullet would compete with the path set next.
        bullet->stopAllActions();
        bullet->runAction(engine::Sequence::create(
            engine::MoveBy::create(seconds, along * distance),
            engine::DelayTime::create(std::max(p[4], 0.0f)), engine::FadeOut::create(kChainFade),
            enemy_shot::recycleStep(bullet, &enemy)));
        const float height = bullet->getShowSprite() != nullptr
                                 ? bullet->getShowSprite()->getContentSize().height
                                 : 0;
        distance += height - kChainOverlap;
    }
}

// Flies one straight line. The enemy's rotation is added once at launch, so later turns of the
// enemy do not bend the path.
void EnemyMissilePatterns::straightLifeMissile(EnemyPlane& enemy, const ShotSetup& setup) {
    const engine::Vec2 offset = setup.barrage->offsets->at(at(setup));
    Bullet* missile =
        launchLifeMissile(enemy, setup, enemy_shot::shotPoint(enemy, offset, setup.base));
    if (missile == nullptr) {
        return;
    }
    const float rotation = setup.barrage->angles->at(at(setup)) + enemy.getRotation();
    missile->setRotation(rotation);
    missile->runAction(engine::Sequence::create(enemy_shot::flight(rotation, setup.speed),
                                                lifeMissileEnd(missile, enemy)));
}

// Flies two straight legs at the same speed: first to the turn point, then on along the shot's
// angle until the flight ends.
void EnemyMissilePatterns::slidingLifeMissile(EnemyPlane& enemy, const ShotSetup& setup) {
    const float scale = enemy_shot::showScale(enemy);
    const engine::Vec2 from = enemy.getPosition();
    const engine::Vec2 offset = setup.barrage->offsets->at(at(setup)) * scale;
    const engine::Vec2 start = from + offset;
    // The turn point is the base point shifted by the same offset. An enemy at (200, 600), scale
    // 1, with base (10, 50) and offset (20, 0) sends the missile from (220, 600) to (230, 550).
    const engine::Vec2 turn =
        engine::Vec2(from.x + setup.base.x * scale, from.y - setup.base.y * scale) + offset;
    Bullet* missile = launchLifeMissile(enemy, setup, start);
    if (missile == nullptr) {
        return;
    }
    missile->setRotation(enemy_shot::rotationToward(start, turn));
    // Held because the callback reads the enemy's rotation after a leg the enemy may not survive.
    const engine::RefPtr<EnemyPlane> shooter(&enemy);
    const float angle = setup.barrage->angles->at(at(setup));
    const float speed = setup.speed;
    missile->runAction(engine::Sequence::create(
        engine::MoveTo::create(secondsFor(turn.distance(start), speed), turn),
        engine::CallFunc::create([missile, shooter, angle, speed] {
            const float rotation = angle + shooter->getRotation();
            missile->setRotation(rotation);
            // Stops the sequence that is running this callback. It must come before the second leg
            // is started, or it would stop that one as well.
            missile->stopAllActions();
            missile->runAction(engine::Sequence::create(enemy_shot::flight(rotation, speed),
                                                        lifeMissileEnd(missile, *shooter)));
        })));
}

// Flies an S of two Bezier curves, the first to the turn point and the second to a scattered point
// near the aim, and explodes there. The sign of the unscaled x offset decides which way the curves
// bend. The end is written out here instead of using lifeMissileEnd, because the blast needs the
// missile's last position.
void EnemyMissilePatterns::curvingLifeMissile(EnemyPlane& enemy, const ShotSetup& setup) {
    const float scale = enemy_shot::showScale(enemy);
    const engine::Vec2 from = enemy.getPosition();
    const engine::Vec2 rawOffset = setup.barrage->offsets->at(at(setup));
    const engine::Vec2 start = from + rawOffset * scale;
    Bullet* missile = launchLifeMissile(enemy, setup, start);
    if (missile == nullptr) {
        return;
    }
    const engine::Vec2 base = setup.base;
    const engine::Vec2 turn(from.x + base.x * scale, from.y - base.y * scale);
    const engine::Vec2 chord = turn - start;
    const bool otherSide = rawOffset.x > 0;
    // The chord turned by a quarter and set to length 300. A chord of (0, -100) gives (-300, 0)
    // for a positive x offset and (300, 0) otherwise.
    const engine::Vec2 startBend = unitOr(
        otherSide ? engine::Vec2(chord.y, -chord.x) : engine::Vec2(-chord.y, chord.x), kCurveBend);
    // The same quarter turn, applied to the way from the enemy to the turn point. That way is
    // (base.x, -base.y), as the base point's y counts downwards.
    const engine::Vec2 endBend = unitOr(
        otherSide ? engine::Vec2(-base.y, -base.x) : engine::Vec2(base.y, base.x), kCurveBend);
    // Set before updateRotation is scheduled, so that no place from an earlier use of the pooled
    // missile is left in it.
    missile->lastPosition = missile->getPosition();
    missile->schedule(schedule_selector(Bullet::updateRotation));
    // Timed by the straight chord, so the missile covers its longer curve somewhat faster than its
    // speed. The second curve reuses these seconds whatever its length.
    const float seconds = secondsFor(chord.length(), setup.speed);
    engine::BezierConfig first;
    first.endPosition = turn;
    first.controlPoint_1 = start + startBend;
    first.controlPoint_2 = turn + endBend;
    // Held: the missile outlives its shooter, whose address a new enemy may take.
    const engine::RefPtr<EnemyPlane> shooter(&enemy);
    // Not null here, as launchLifeMissile returns no missile without a layer.
    PlaneLayer* layer = enemy.getPLayer();
    const auto attack = static_cast<int>(setup.attack);
    missile->runAction(engine::Sequence::create(
        engine::BezierTo::create(seconds, first),
        engine::CallFunc::create([missile, shooter, layer, otherSide, seconds, attack] {
            const engine::Vec2 here = missile->getPosition();
            // Adds 0 to 49 on each axis, so the aim shifts only towards positive x and y.
            const int scatterX = std::rand() % kAimScatter;
            const int scatterY = std::rand() % kAimScatter;
            // With the shooter gone the point one unit below stands in for the aim, so the missile
            // ends within about 50 units of where it turned.
            const engine::Vec2 plane =
                Global::getInstance()->isEnemyLive(shooter)
                    ? enemy_shot::aimPoint(*shooter, here + engine::Vec2(0, -1))
                    : here + engine::Vec2(0, -1);
            const engine::Vec2 way =
                plane + engine::Vec2(static_cast<float>(scatterX), static_cast<float>(scatterY)) -
                here;
            // The quarter turn goes the opposite way to the first curve's, which makes the S, and
            // 88 keeps this bend flatter than the first.
            const engine::Vec2 bend =
                unitOr(otherSide ? engine::Vec2(-way.y, way.x) : engine::Vec2(way.y, -way.x),
                       kSecondCurveBend);
            engine::BezierConfig second;
            second.endPosition = here + way;
            // The control points sit at one and two thirds of the way, both pushed out by the same
            // bend, which gives an even arc.
            second.controlPoint_1 = here + way / 3 + bend;
            second.controlPoint_2 = here + way * (2.0f / 3) + bend;
            missile->runAction(engine::Sequence::create(
                engine::BezierTo::create(seconds, second),
                engine::CallFunc::create([missile, shooter, layer, attack] {
                    // The position is taken while the missile is still in flight; recycling
                    // removes it from its layer.
                    const engine::Vec2 point = missile->getPosition();
                    recycleLifeMissile(missile, shooter);
                    missileBlast(layer, point, attack);
                })));
        })));
}

// Launches an iron ball after p0 seconds, with p1 as its hit points. Its death barrage is the id
// after this record's own, so record 40 arms the ball with 41 and the two must be numbered in a
// row.
void EnemyMissilePatterns::ironBall(EnemyPlane& enemy, BarrageInfo* barrage, int attack) {
    if (!fires(&enemy) || !canLaunch(barrage, 2)) {
        return;
    }
    afterFirstParam(enemy, barrage,
                    [attack](EnemyPlane& shooter, BarrageInfo& record, PlaneLayer* layer) {
                        IronBallPlane* ball = IronBallPlane::createIronBallPlane(
                            record.bulletIds->front(), record.angles->front(), record.speed,
                            kIronBallSplits, layer);
                        if (ball == nullptr) {
                            return;
                        }
                        ball->hp = record.barParams[1];
                        ball->maxHp = record.barParams[1];
                        ball->setPosition(launchPoint(shooter, record));
                        ball->deathBarrage = static_cast<float>(record.barrageid + 1);
                        ball->deathAttack = attack;
                        joinBattle(ball, layer);
                        // The ball is given no action of its own here; the layer's ironBallMove is
                        // started for it instead.
                        layer->schedule(schedule_selector(PlaneLayer::ironBallMove), 0);
                    });
}

// Launches a ramming enemy after p0 seconds. It makes a short nudge, turns to its target, flies
// there at the record's speed and dies on arrival. The target is picked once at launch and not
// followed afterwards.
void EnemyMissilePatterns::missileEnemy(EnemyPlane& enemy, BarrageInfo* barrage, int attack) {
    if (!fires(&enemy) || !canLaunch(barrage, 2)) {
        return;
    }
    afterFirstParam(
        enemy, barrage, [attack](EnemyPlane& shooter, BarrageInfo& record, PlaneLayer* layer) {
            IronBallPlane* missile = IronBallPlane::createMissilePlane(
                record.bulletIds->front(), record.angles->front(), record.speed,
                static_cast<int>(record.barParams[1]), layer);
            if (missile == nullptr) {
                return;
            }
            missile->setPosition(launchPoint(shooter, record));
            missile->deathBarrage = static_cast<float>(record.barrageid + 1);
            missile->deathAttack = attack;
            const float heading = missile->angle * kRadiansPerDegree;
            const engine::Vec2 from = shooter.getPosition();
            const engine::Vec2 target =
                layer->wingmanAnchor != nullptr
                    ? layer->wingmanAnchor->getPosition()
                    : enemy_shot::aimPoint(shooter, from + engine::Vec2(0, -1));
            // atan2 plus 90 runs from -90 to 270, and taking 360 off values above 180 leaves the
            // shorter turn. A target straight below gives 0; one at 135 degrees gives 225 and so
            // -135.
            float turn = std::atan2(target.y - from.y, target.x - from.x) * kDegreesPerRadian + 90;
            if (turn > 180) {
                turn -= 360;
            }
            // Half a turn takes 0.2 seconds, so a turn of 90 degrees takes 0.1.
            const auto turnSeconds = static_cast<float>(std::abs(static_cast<double>(turn)) / 180 *
                                                        kTurnSecondsPerHalfTurn);
            // A bare pointer in spite of its name; the callback belongs to the missile's own
            // actions.
            IronBallPlane* held = missile;
            // The nudge covers 30 units in 0.2 seconds: a heading of 0 gives (0, -30), one of 90
            // degrees gives (-30, 0).
            missile->runAction(engine::Sequence::create(
                engine::MoveBy::create(kNudgeSeconds, engine::Vec2(-kNudge * std::sin(heading),
                                                                   -kNudge * std::cos(heading))),
                engine::RotateTo::create(turnSeconds, -turn),
                engine::MoveTo::create(secondsFor(target.distance(from), record.speed), target),
                engine::CallFunc::create([held] { held->planeDie(); })));
            joinBattle(missile, layer);
        });
}
