/*
 * Gives player and defence shots their flight: a method works out headings, durations and curve
 * points when it is called, packs them into engine actions, and the closing step of the chain
 * takes the shot off the scene and hands it back to Global. Since positions are read at the call,
 * a shot must already be placed, and for some flights already have its parent. The catch shot
 * instead fastens itself to an enemy, and a later call sets the caught enemies moving again. The
 * rest is support for battle and screens: rows of digit sprites, rectangle hits, impact particles
 * and scaling to the visible size. Global's lists are the state these steps share.
 */
#include "game/battle/runtime/Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/actions/ActionManager.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "game/app/DesignSize.h"
#include "game/battle/player/DeputyWeapons.h"
#include "game/battle/player/MyPlane.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/MyParticleSystem.h"
#include "game/battle/runtime/NumberShowNode.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/BarrageInfo.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"

namespace {

// The pattern with its first placeholder of the given kind ("%d" or "%s") replaced by the text.
// Nothing else in the pattern is interpreted, so a stray conversion in a frame name is harmless.
std::string fillPlaceholder(const std::string& pattern, const char* placeholder,
                            const std::string& text) {
    const std::size_t at = pattern.find(placeholder);
    if (at == std::string::npos) {
        return pattern;
    }
    // Both placeholders are two characters long, hence the 2. The pattern "n_%d.png" with the text
    // "7" gives "n_7.png".
    return pattern.substr(0, at) + text + pattern.substr(at + 2);
}

// The row of number sprites, made and added in the order of the frames; `rightToLeft` says that
// the first frame is the rightmost column. The width is kept whole after each addition and the
// height is that of the last sprite made; every sprite gets an equal cell of the average width,
// whatever its own width. A frame missing from the cache is left out.
engine::Sprite* rowOfFrames(const std::vector<std::string>& framesInCreationOrder,
                            bool rightToLeft) {
    engine::Sprite* row = engine::Sprite::create();
    std::vector<engine::Sprite*> pieces;
    float width = 0;
    float height = 0;
    for (const std::string& frame : framesInCreationOrder) {
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frame);
        if (piece == nullptr) {
            continue;
        }
        row->addChild(piece);
        pieces.push_back(piece);
        // The fraction is dropped at every addition, not once at the end: two pieces 10.6 wide
        // give 10, then trunc(20.6) = 20, where a single cut of the sum would give 21.
        width = std::trunc(width + piece->getContentSize().width);
        height = std::trunc(piece->getContentSize().height);
    }
    const float count = static_cast<float>(pieces.size());
    for (std::size_t made = 0; made < pieces.size(); ++made) {
        const std::size_t column = rightToLeft ? pieces.size() - 1 - made : made;
        // Pieces are centred in their cells. Three pieces in a width of 60 stand at 10, 30 and 50,
        // and with rightToLeft the first one made takes 50. With no pieces the loop does not run,
        // so the division by a zero count is never reached and the row keeps a zero size.
        pieces[made]->setPosition((static_cast<float>(column) + 0.5f) * width / count, height / 2);
    }
    row->setContentSize(engine::Size(width, height));
    return row;
}

// The shot off the scene and back to its player pool.
void recycle(Bullet* bullet) {
    // Leaving the parent may drop the last reference, and the shot is still needed for its type
    // and for the hand-back, so one is held until both are done.
    const engine::RefPtr<Bullet> held(bullet);
    bullet->removeFromParent();
    Tools::removeBulletWithType(bullet, bullet->getType());
}

// The same for a defence shot, which also leaves the defence list.
void recycleDefence(Bullet* bullet) {
    const engine::RefPtr<Bullet> held(bullet);
    bullet->removeFromParent();
    Global::getInstance()->denfenseBullets.eraseObject(bullet);
    Tools::removeBulletWithType(bullet, bullet->getType());
}

engine::CallFunc* recycleStep(Bullet* bullet) {
    // The step holds the shot by a plain pointer and keeps no reference of its own, so it belongs
    // in a chain that the same shot runs.
    return engine::CallFunc::create([bullet] { recycle(bullet); });
}

engine::MoveBy* straightMove(float rotation, float distance, float speed) {
    // The move is relative: it starts from wherever the shot stands when the step begins, so it
    // can follow another move in a chain without knowing its end point.
    return engine::MoveBy::create(flight::secondsFor(distance, speed),
                                  flight::heading(rotation) * distance);
}

// A live enemy that can be attacked, picked uniformly; null when there is none.
EnemyPlane* randomAttackableEnemy() {
    const engine::RefVector<EnemyPlane>& enemies = Global::getInstance()->enemyPlanes;
    int attackable = 0;
    for (EnemyPlane* enemy : enemies) {
        attackable += enemy != nullptr && enemy->getAttacked() ? 1 : 0;
    }
    if (attackable == 0) {
        return nullptr;
    }
    // The first pass counts the candidates so that each has the same chance, and the second walks
    // to the chosen one.
    int pick = engine::Random::getInstance().nextInt(0, attackable - 1);
    for (EnemyPlane* enemy : enemies) {
        // The countdown comes last in the test so that only attackable enemies use it up. With
        // pick at 1, the first attackable enemy lowers it to 0 and the second is returned.
        if (enemy != nullptr && enemy->getAttacked() && pick-- == 0) {
            return enemy;
        }
    }
    return nullptr;
}

// The side vector of a Bezier arc: perpendicular to the direction, to one side or the other.
engine::Vec2 sideOf(const engine::Vec2& direction, bool mirror, float length) {
    // For a direction of (0, 100) the plain side is (-1, 0) and the mirrored one (1, 0), each then
    // stretched to the length.
    engine::Vec2 side =
        mirror ? engine::Vec2(direction.y, -direction.x) : engine::Vec2(-direction.y, direction.x);
    side.normalize();
    return side * length;
}

engine::BezierTo* bezierTo(float duration, const engine::Vec2& end, const engine::Vec2& first,
                           const engine::Vec2& second) {
    engine::BezierConfig config;
    config.endPosition = end;
    config.controlPoint_1 = first;
    config.controlPoint_2 = second;
    return engine::BezierTo::create(duration, config);
}

void startPathFacing(Bullet* bullet, float delay) {
    // An interval of 0 calls updateRotation every frame once the delay has passed, which keeps the
    // shot turned along a curved path.
    bullet->schedule(schedule_selector(Bullet::updateRotation), 0, engine::REPEAT_FOREVER, delay);
}

// The shot's launch point beside the side weapon of the plane it was fired from.
engine::Vec2 burstLaunchPoint(engine::Node* plane, const BarrageInfo* info, int index) {
    engine::Vec2 shootPoint;
    if (auto* fighter = dynamic_cast<MyPlane*>(plane); fighter != nullptr && fighter->deputy) {
        shootPoint = fighter->deputy->getShootPoint();
    }
    engine::Vec2 base;
    if (info->basePoints != nullptr && !info->basePoints->empty()) {
        base = info->basePoints->front();
    }
    engine::Vec2 offset;
    if (info->offsets != nullptr && index >= 0 &&
        static_cast<std::size_t>(index) < info->offsets->size()) {
        offset = (*info->offsets)[static_cast<std::size_t>(index)];
    }
    // The base point's y is subtracted while its x is added: offset (5, 10), shoot point (100,
    // 200) and base (20, 30) give (125, 180). A part that is missing, or an index outside the
    // offsets, adds nothing.
    return engine::Vec2(offset.x + shootPoint.x + base.x, offset.y + shootPoint.y - base.y);
}

// The shot bursts where it is into its impact particle, added to the plane.
void burst(Bullet* bullet, const engine::RefPtr<engine::Node>& plane, float hitInterval) {
    // The impact takes its particle id, tag, position and attack from the shot after the shot has
    // been handed back, so the reference must last to the end, and the hand-back must leave those
    // fields as they are.
    const engine::RefPtr<Bullet> held(bullet);
    bullet->removeFromParent();
    Tools::removeBulletWithType(bullet, bullet->getType());
    Tools::launchImpactParticle(bullet, plane.get(), hitInterval);
}

}  // namespace

Tools* Tools::m_instance = nullptr;

Tools* Tools::getInstance() {
    if (m_instance == nullptr) {
        m_instance = new Tools();
        // A test host that resets the engine lets go of the held bullets with it.
        engine::ResetRegistry::add([] {
            delete m_instance;
            m_instance = nullptr;
        });
        // The visible size is measured once, when the instance is made. A later change of size
        // takes effect only through another call of adaptDesignSize.
        m_instance->adaptDesignSize(engine::Director::getInstance()->getVisibleSize());
    }
    return m_instance;
}

void Tools::adaptDesignSize(const engine::Size& visible) {
    constexpr double kDesignRatio = static_cast<double>(kDesignWidth) / kDesignHeight;
    // A height of zero falls back to the design ratio, which takes the second branch with both
    // scales at 1.
    const double ratio = visible.height > 0 ? visible.width / visible.height : kDesignRatio;
    // One side always keeps its design length and the other grows, so the design area is never
    // cut. A view twice as wide in proportion as the design gets designScaleW 2, a doubled
    // designWidth and an unchanged height.
    if (ratio > kDesignRatio) {
        designScaleW = static_cast<float>(ratio / kDesignRatio);
        designWidth = designScaleW * kDesignWidth;
        designHeight = kDesignHeight;
        designScaleH = 1;
    } else {
        designScaleH = static_cast<float>(kDesignRatio / ratio);
        designWidth = kDesignWidth;
        designHeight = designScaleH * kDesignHeight;
        designScaleW = 1;
    }
}

std::vector<std::string> Tools::splitString(std::string text, char separator) {
    return MyUtil::splitPieces(text, separator);
}

int Tools::getToday() {
    const int64_t seconds = static_cast<int64_t>(std::floor(engine::Clock::now()));
    // The day changes 28800 seconds, eight hours, before the clock reaches a multiple of 86400, so
    // every caller sees the same day boundary whatever the device's time zone: 57599 gives day 0
    // and 57600 gives day 1.
    return static_cast<int>((seconds + 28800) / 86400);
}

engine::Sprite* Tools::getNumStrWithPlist(std::string text, std::string pattern) {
    std::vector<std::string> frames;
    frames.reserve(text.size());
    // The sprites are made from the last character to the first, and rowOfFrames places them from
    // the right, so "12" still reads 12. The order shows in two ways: the child order is reversed,
    // and the row takes its height from the first character's frame.
    for (auto character = text.rbegin(); character != text.rend(); ++character) {
        frames.push_back(fillPlaceholder(pattern, "%s", std::string(1, *character)));
    }
    return rowOfFrames(frames, true);
}

engine::Sprite* Tools::getNumWithPlist(int value, std::string pattern) {
    std::vector<std::string> frames;
    // A negative value is shown as 0, since a minus sign would ask for a frame named after it.
    // Zero itself gives one digit, so the row is not empty unless its frame is missing.
    for (const char digit : std::to_string(std::max(value, 0))) {
        frames.push_back(fillPlaceholder(pattern, "%d", std::string(1, digit)));
    }
    return rowOfFrames(frames, false);
}

HitPoint Tools::collsionPosition(const std::vector<engine::Rect>& a,
                                 const std::vector<engine::Rect>& b) {
    // The first overlapping pair in list order decides the point, so the order of the rectangles
    // matters when several overlap. With an empty list, or no overlap, the default HitPoint is
    // returned.
    for (const engine::Rect& p : a) {
        for (const engine::Rect& q : b) {
            if (!p.intersectsRect(q)) {
                continue;
            }
            // The point is the middle of the overlap across and its lower edge in height, each
            // moved by 0 to 5 units. Spans of 0 to 10 and 6 to 20 overlap from 6 to 10, so x lands
            // between 8 and 13.
            const float middle =
                (std::max(p.getMinX(), q.getMinX()) + std::min(p.getMaxX(), q.getMaxX())) * 0.5f;
            const float jitterX = static_cast<float>(rand() % 6);
            const float jitterY = static_cast<float>(rand() % 6);
            return {true,
                    engine::Vec2(middle + jitterX, std::max(p.getMinY(), q.getMinY()) + jitterY)};
        }
    }
    return {};
}

void Tools::changeAllCas(engine::Node* node) {
    // A held copy: the list is walked while each child's subtree is changed.
    const engine::Node::Children children = node->getChildren();
    for (engine::Node* child : children) {
        changeAllCas(child);
    }
    // Every node of the subtree needs the flag, because one without it would stop an opacity set
    // on the root from reaching the nodes below it.
    node->setCascadeOpacityEnabled(true);
}

engine::Vec2 Tools::getVecByRotation(float radians) {
    // At most one full turn is added or taken, which brings angles above -3 pi and up to 3 pi into
    // the range above -pi and up to pi: 3 pi / 2 becomes -pi / 2, and -pi becomes pi.
    float a = radians;
    if (a > flight::kPi) {
        a -= 2 * flight::kPi;
    } else if (a <= -flight::kPi) {
        a += 2 * flight::kPi;
    }
    return flight::directionOfAngle(a);
}

MyParticleSystem* Tools::launchImpactParticle(Bullet* shot, engine::Node* plane,
                                              float hitInterval) {
    Global* pools = Global::getInstance();
    MyParticleSystem* impact = pools->getParticleFromFreeVectorById(shot->particleId);
    if (impact == nullptr) {
        return nullptr;
    }
    pools->collisionParticles.pushBack(impact);
    impact->setTag(shot->getTag());
    // The position is copied as it is, without conversion, so it is right only when the given node
    // is the one whose coordinates the shot used, as its parent is in burst.
    impact->setPosition(shot->getPosition());
    plane->addChild(impact, -10);
    impact->setAtk(shot->volleyAtk * shot->particleAtkFactor);
    impact->updateCanCollision(hitInterval, impact->getDuration());
    return impact;
}

// Hands the shot back only. Taking it off the scene is left to the caller, and recycle,
// recycleDefence and burst do so first.
void Tools::removeBulletWithType(Bullet* bullet, int kind) {
    if (kind == 1) {
        Global::getInstance()->removeUnAvailableBullet0(bullet);
    } else {
        Global::getInstance()->removeUnAvailableBullet(bullet);
    }
}

void Tools::removeBulletWithType2(Bullet* bullet, int kind) {
    if (kind == 1) {
        Global::getInstance()->removeUnAvailableBullet3(bullet);
    } else {
        Global::getInstance()->removeUnAvailableBullet2(bullet);
    }
}

void Tools::playAction(Bullet* bullet, float rotation, float speed) {
    bullet->setRotation(rotation);
    bullet->runAction(
        engine::Sequence::create(engine::Show::create(), straightMove(rotation, 900, speed),
                                 engine::CallFunc::create([bullet] { recycleDefence(bullet); })));
}

void Tools::reserveShotFlights(std::size_t shots) {
    engine::Director* director = engine::Director::getInstance();
    director->getActionManager()->reserveAhead(shots);
    director->getScheduler()->reserveUpdatesAhead(shots);
    // These are the action types that playAction builds for one shot. If that chain gains or loses
    // a type, this list has to follow, or the reserve no longer fits.
    for (std::size_t size : {sizeof(engine::Sequence), sizeof(engine::Show), sizeof(engine::MoveBy),
                             sizeof(engine::CallFunc)}) {
        engine::FreeLists::reserveAhead(size, shots);
    }
}

void Tools::playActionJc(Bullet* bullet, float rotation, float speed, int distance) {
    bullet->setRotation(rotation);
    bullet->runAction(
        engine::Sequence::create(straightMove(rotation, static_cast<float>(distance), speed),
                                 engine::CallFunc::create([bullet] { recycleDefence(bullet); })));
}

void Tools::playAction2(Bullet* bullet, float rotation, float speed) {
    float heading = rotation;
    if (EnemyPlane* enemy = randomAttackableEnemy()) {
        // The aim is taken once, at launch. The shot then flies 1000 units straight and does not
        // follow an enemy that moves away; with no enemy to attack it keeps the given rotation.
        heading = flight::facing(enemy->getPosition() - bullet->getPosition());
    }
    bullet->setRotation(heading);
    bullet->runAction(engine::Sequence::create(
        engine::Show::create(), straightMove(heading, 1000, speed), recycleStep(bullet)));
}

void Tools::playAction3(Bullet* bullet, float rotation, float speed, int curved) {
    const engine::Vec2 from = bullet->getPosition();
    EnemyPlane* enemy = randomAttackableEnemy();
    bullet->setRotation(rotation);
    if (enemy == nullptr) {
        bullet->runAction(
            engine::Sequence::create(straightMove(rotation, 1000, speed), recycleStep(bullet)));
        return;
    }
    const float facing = flight::facing(enemy->getPosition() - from);
    // Held: the enemy may die before the step that reads it runs.
    const engine::RefPtr<EnemyPlane> chased(enemy);
    if (curved == 0) {
        // The turning rate closes the gap to the target in 0.3 seconds: a shot at 0 degrees with
        // its target at 90 gets 300 degrees a second.
        bullet->setOmega((facing - bullet->getRotation()) / 0.3f);
        bullet->runAction(engine::CallFunc::create([bullet, chased, speed] {
            bullet->setSPEED(speed / 60);
            bullet->followTargetToShoot(chased);
        }));
        return;
    }
    const engine::Vec2 hop = flight::heading(rotation) * 200;
    const engine::Vec2 dip(0, 50);
    // A half-second hop of 200 units along the launch heading, while the shot turns toward the
    // enemy. The control points are lowered by 50: for a hop straight up from (0, 0) they lie at
    // heights 16.7 and 83.3 instead of 66.7 and 133.3, so the shot starts slowly and then speeds
    // up.
    engine::FiniteTimeAction* jump = engine::Spawn::create(
        bezierTo(0.5f, from + hop, from + hop / 3 - dip, from + hop * 2 / 3 - dip),
        engine::RotateTo::create(0.5f, facing));
    engine::CallFunc* chase = engine::CallFunc::create([bullet, chased, speed] {
        // The reference keeps the enemy object valid but not in play, so it is aimed at again only
        // while listed and running. Otherwise the shot keeps the rotation the hop ended with,
        // which faces the enemy's place at launch.
        if (Global::getInstance()->isEnemyLive(chased) && chased->isRunning()) {
            bullet->setRotation(flight::facing(chased->getPosition() - bullet->getPosition()));
        }
        bullet->stopAllActions();
        // The last leg can only be built here, since its heading is not known until the hop is
        // over.
        bullet->runAction(engine::Sequence::create(straightMove(bullet->getRotation(), 1000, speed),
                                                   recycleStep(bullet)));
    });
    bullet->runAction(engine::Sequence::create(jump, chase));
}

void Tools::playActionJG1(Bullet* bullet, float rotation, float speed, int distance,
                          BarrageInfo* info, int index) {
    bullet->setRotation(rotation);
    // The parent is taken now and held by the last step, because burst removes the shot from it
    // before adding the impact there. The shot must therefore have its parent before this call.
    const engine::RefPtr<engine::Node> plane(bullet->getParent());
    const float hitInterval = info->barParams.size() > 2 ? info->barParams[2] : 0;
    // The launch point is worked out at the call, so the shot goes to where the side weapon was
    // then, not to where it is half a second later. The closing step carries only copied values
    // and does not need info any more.
    bullet->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.5f, burstLaunchPoint(plane, info, index)),
                                 straightMove(rotation, static_cast<float>(distance), speed),
                                 engine::CallFunc::create([bullet, plane, hitInterval] {
                                     burst(bullet, plane, hitInterval);
                                 })));
}

void Tools::playAction58(Bullet* bullet, float rotation, float speed, int legLength) {
    bullet->setRotation(rotation);
    const float length = static_cast<float>(legLength);
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    // A shot at 90 degrees or more does not climb, even when the cosine of 90 rounds to a hair
    // above zero.
    constexpr float kLevel = 1e-6f;
    // The height gained by one leg. It is the same for each leg, since mirroring the rotation
    // leaves its cosine unchanged.
    const float climb = length * std::cos(rotation / flight::kDegreesPerRadian);
    int legs = 1;
    if (climb > kLevel * length) {
        const float quotient = height / climb;
        // Enough legs to climb the whole visible height: at 60 degrees with legs of 300 the climb
        // is 150, and a height of 1000 needs 6.67, so 7 legs. A level or falling shot flies a
        // single leg.
        legs = std::max(1, static_cast<int>(std::ceil(quotient)));
    }
    engine::ActionSteps steps;
    steps.reserve(static_cast<std::size_t>(legs) * 2 + 1);
    steps.push_back(straightMove(rotation, length, speed));
    float legRotation = rotation;
    for (int leg = 2; leg <= legs; ++leg) {
        // Both flips must stay together: this one turns the direction of the next leg now, while
        // the callback turns the picture when that leg begins.
        legRotation = -legRotation;
        steps.push_back(
            engine::CallFunc::create([bullet] { bullet->setRotation(-bullet->getRotation()); }));
        steps.push_back(straightMove(legRotation, length, speed));
    }
    steps.push_back(recycleStep(bullet));
    bullet->runAction(engine::Sequence::create(steps));
}

void Tools::playAction4(Bullet* laser, std::string name) {
    // The plane is sought three levels up, so the laser must be attached before this call. When a
    // level is missing or is no MyPlane, the short wait is used.
    engine::Node* visual = laser->getParent();
    engine::Node* piece = visual != nullptr ? visual->getParent() : nullptr;
    auto* plane = piece != nullptr ? dynamic_cast<MyPlane*>(piece->getParent()) : nullptr;
    const float wait = plane != nullptr && plane->getFireRating() == 5 ? 5.0f : 0.6f;
    // The whole life of the laser is the wait plus 0.2 seconds for its closing movement: 5.2
    // seconds at fire rating 5, otherwise 0.8.
    laser->runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::CallFunc::create([laser, name] {
            if (auto* armature = dynamic_cast<engine::Armature*>(laser->getShowSprite())) {
                armature->getAnimation()->stop();
                armature->getAnimation()->play(name + "_2");
            }
        }),
        engine::DelayTime::create(0.2f), engine::CallFunc::create([laser] {
            const engine::RefPtr<Bullet> held(laser);
            laser->removeFromParent();
            Global::getInstance()->removeUnAvailableLaser(laser);
        })));
}

void Tools::playAction52(Bullet* bullet) {
    auto* armature = dynamic_cast<engine::Armature*>(bullet->getShowSprite());
    if (bullet->getType() == 1 || armature == nullptr) {
        return;
    }
    armature->getAnimation()->setMovementEventCallFunc(
        [bullet](engine::Armature*, engine::MovementEventType type, const std::string&) {
            // The shot lives as long as its movement. Other events, such as the start, come
            // through the same callback and must not end it.
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            const engine::RefPtr<Bullet> held(bullet);
            bullet->removeFromParent();
            Global::getInstance()->removeUnAvailableBullet(bullet);
        });
}

void Tools::objectBeatEnemyWithBezierLine(Bullet* bullet, EnemyPlane* target, float rotation,
                                          bool mirror, MyParticleSystem* trail, float speed,
                                          engine::Vec2 start) {
    const engine::Vec2 from = bullet->getPosition();
    // Without a target the arc ends one design height above the shot. With one, it ends where the
    // target stands at the call, even if the target moves on.
    const engine::Vec2 end =
        target != nullptr ? target->getPosition() : from + engine::Vec2(0, kDesignHeight);
    const engine::Vec2 direction = end - from;
    const engine::Vec2 side = sideOf(direction, mirror, 300);
    const engine::Vec2 launch = flight::heading(mirror ? -rotation : rotation) * 150;
    // The time is that of the straight distance, not of the curve, so a wide arc is flown faster
    // than the given speed.
    const float duration = flight::secondsFor(direction.length(), speed);
    engine::BezierTo* arc = bezierTo(duration, end, from + launch, end + side);
    engine::MoveTo* toStart = engine::MoveTo::create(0.5f, start);
    if (trail != nullptr) {
        trail->runAction(
            engine::Sequence::create(toStart->clone(), arc->clone(),
                                     engine::CallFunc::create([trail] { trail->returnToPool(); })));
    }
    bullet->runAction(engine::Sequence::create(
        toStart, engine::CallFunc::create([bullet] { startPathFacing(bullet, 0.35f); }), arc,
        recycleStep(bullet)));
}

void Tools::objectBeatEnemyWithBezierLine4(Bullet* bullet, engine::Vec2 /*aim*/, float rotation,
                                           bool mirror, float speed, engine::Vec2 end,
                                           bool /*inBattle*/) {
    bullet->setSPEED(speed / 60);
    const engine::Vec2 from = bullet->getPosition();
    const engine::Vec2 direction = end - from;
    const engine::Vec2 side = sideOf(direction, mirror, 88);
    const engine::Vec2 launch = flight::heading(rotation) * 555;
    engine::FiniteTimeAction* arc = engine::Sequence::create(
        bezierTo(flight::secondsFor(direction.length(), speed), end, from + launch, end + side),
        recycleStep(bullet));
    engine::FiniteTimeAction* search = engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::CallFunc::create([bullet] {
            bullet->schedule(schedule_selector(Bullet::checkEnemy), 0.2f);
        }));
    // The search runs beside the arc, not after it: from half a second on, checkEnemy is called
    // every 0.2 seconds while the shot still follows its curve.
    bullet->runAction(engine::Spawn::create(arc, search));
    startPathFacing(bullet, 0);
}

// Builds a weaving path but starts only the trail's copy of it. The returned moves are for the
// caller to run on the shot, at once if shot and trail are to stay together. The last move
// recycles the shot, so nothing may follow it.
Tools::ActionList Tools::getActionVectorByDisAndNumber(engine::Vec2 start, float segmentLength,
                                                       int sideOffset, Bullet* bullet, float speed,
                                                       MyParticleSystem* trail, EnemyPlane* target,
                                                       int segments, int shape, int /*trailId*/) {
    ActionList moves;
    ActionList trailMoves;
    const float offset = static_cast<float>(sideOffset);
    const float height = segmentLength;
    engine::Vec2 at = start;
    float sense = 1;
    const auto addMove = [&](float duration, const engine::Vec2& first, const engine::Vec2& second,
                             const engine::Vec2& end) {
        engine::BezierTo* move = bezierTo(duration, end, first, second);
        moves.pushBack(move);
        trailMoves.pushBack(move->clone());
        // Flipping after each move sends the next one to the other side, so callers of this lambda
        // must read sense before they call it.
        sense = -sense;
    };
    if (target != nullptr) {
        // With a target but no segments, the list holds just the recycling step and the shot goes
        // back as soon as it is run.
        if (segments >= 1) {
            const engine::Vec2 step =
                (target->getPosition() - start) / static_cast<float>(segments);
            engine::Vec2 normal(-step.y, step.x);
            normal.normalize();
            // This points from the start to the first control point, which is the direction in
            // which a Bezier curve sets out, so the shot does not snap round on its first frame.
            bullet->setRotation(flight::facing(step / 3 + normal * offset));
            const float curve = shape < 2 ? 2.0f / 3.0f : 1.1f;
            const float duration = flight::secondsFor(step.length(), speed);
            for (int segment = 0; segment < segments; ++segment) {
                const engine::Vec2 swing = normal * offset * sense;
                // From (0, 0) to a target at (0, 300) in 3 segments with offset 30, the first
                // curve has controls (-30, 33.3) and (-30, 66.7) and ends at (0, 100); the second
                // bulges to +30. For shape 2 and above the second control lies at 110, beyond the
                // segment's end.
                addMove(duration, at + step / 3 + swing, at + step * curve + swing, at + step);
                at += step;
            }
        }
    } else {
        bullet->setRotation(flight::facing(engine::Vec2(-offset, height / 3)));
        // Rounded up so that the path covers at least a full design height from the start. A
        // length of zero or less gives no curves, just the recycling step.
        const int count = height > 0 ? static_cast<int>(std::ceil(kDesignHeight / height)) : 0;
        const float duration = flight::secondsFor(height, speed);
        for (int segment = 0; segment < count; ++segment) {
            const float x = at.x - sense * offset;
            addMove(duration, engine::Vec2(x, at.y + height / 3),
                    engine::Vec2(x, at.y + height * 2 / 3), engine::Vec2(at.x, at.y + height));
            at += engine::Vec2(0, height);
        }
    }
    moves.pushBack(recycleStep(bullet));
    if (trail != nullptr) {
        trailMoves.pushBack(engine::CallFunc::create([trail] { trail->returnToPool(); }));
        trail->runAction(engine::Sequence::create(trailMoves.data(), trailMoves.size()));
    }
    startPathFacing(bullet, 0);
    return moves;
}

namespace {

// These four are record numbers for MyUtil::getBulletById, not frame names. The catch pair is
// shown in flight and the hook pair once the shot is fastened to an enemy.
constexpr int kCatchFrameBig = 800;
constexpr int kCatchFrameSmall = 802;
constexpr int kHookFrameBig = 801;
constexpr int kHookFrameSmall = 803;
constexpr int kHookZ = 100000;
constexpr int kLaunchFlashZ = 20000;
constexpr float kPullSeconds = 0.5f;
constexpr float kCatchLineY = 150;

void showFrameOf(Bullet* bullet, int record) {
    const BulletModel* model = MyUtil::getBulletById(record);
    auto* sprite = dynamic_cast<engine::Sprite*>(bullet->getShowSprite());
    if (model != nullptr && sprite != nullptr) {
        sprite->setSpriteFrame(model->image);
    }
}

// How far a hooked enemy at the distance is pulled toward the catch line.
float pullDistance(float distance) {
    // Each pull is shorter than the least distance of its band, for example 200 from 400 and 10
    // from 60, so an enemy is never drawn past the line. Any new band has to keep to this.
    if (distance >= 400) {
        return 200;
    }
    if (distance >= 300) {
        return 150;
    }
    if (distance >= 150) {
        return 100;
    }
    if (distance >= 60) {
        return 10;
    }
    return 0;
}

void hook(Bullet* bullet, EnemyPlane* enemy, bool big) {
    Global* pools = Global::getInstance();
    const engine::RefPtr<Bullet> held(bullet);
    // A node can have only one parent, so the shot leaves the layer before it is added to the
    // enemy; the held reference carries it across.
    bullet->removeFromParent();
    // The enemy may have died while the shot was on its way. The shot then just leaves the catch
    // list, and nothing is fastened or pulled.
    if (!pools->isEnemyLive(enemy)) {
        pools->catchBullets.eraseObject(bullet);
        return;
    }
    showFrameOf(bullet, big ? kHookFrameBig : kHookFrameSmall);
    // As a child the shot turns with the enemy, so the opposite rotation makes it stand upright on
    // the screen at that moment.
    bullet->setRotation(-enemy->getRotation());
    bullet->setPosition(0, 0);
    enemy->addChild(bullet, kHookZ);
    enemy->chained = true;
    const engine::Vec2 line(engine::Director::getInstance()->getVisibleSize().width / 2,
                            kCatchLineY);
    const engine::Vec2 toward = line - enemy->getPosition();
    const float pull = pullDistance(toward.length());
    // At a distance of 350 the pull is 150, which leaves the enemy 200 from the line. The test for
    // a positive pull also spares enemies already near it a move of no length.
    if (enemy->isCanPull() && pull > 0) {
        enemy->runAction(engine::MoveBy::create(kPullSeconds, toward.getNormalized() * pull));
    }
}

void runFresh(EnemyPlane* enemy, const EnemyPlane::ActionSlots& stored) {
    if (!stored.empty()) {
        // The stored action is a template: running a clone leaves it unused, so the same movement
        // can be started again later.
        enemy->runAction(stored.front()->clone());
    }
}

}  // namespace

void Tools::goGoAction(Bullet* bullet, EnemyPlane* enemy, float t, bool big, int n) {
    bullet->setOpacity(0);
    bullet->setCascadeOpacityEnabled(true);
    // The enemy is stopped before its position is read for the MoveTo below, so the catch arrives
    // where the enemy still stands.
    enemy->stopAllActions();
    showFrameOf(bullet, big ? kCatchFrameBig : kCatchFrameSmall);
    bullet->lastPosition = bullet->getPosition();
    const engine::RefPtr<EnemyPlane> target(enemy);
    bullet->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.2f), engine::CallFunc::create([bullet] {
            engine::ParticleSystemQuad* flash =
                engine::ParticleSystemQuad::create("animation/particle/fp13_tx2.plist");
            PlaneLayer* layer = bullet->getPLayer();
            if (flash == nullptr || layer == nullptr) {
                return;
            }
            flash->setName("hehe");
            flash->setPosition(bullet->getPosition());
            layer->addChild(flash, kLaunchFlashZ);
            flash->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                      engine::RemoveSelf::create()));
        }),
        engine::DelayTime::create(static_cast<float>(n) * 0.2f),
        engine::MoveTo::create(t, enemy->getPosition()),
        engine::CallFunc::create([bullet, target, big] { hook(bullet, target.get(), big); })));
    bullet->openCorrectRotation(t);
}

void Tools::resertTraick() {
    Global* pools = Global::getInstance();
    forEachStillListed(pools->enemyPlanes, [pools](EnemyPlane* enemy) {
        // Only enemies the catch stopped: one still on its first flight keeps it.
        if (enemy == nullptr || !enemy->catchMarked) {
            return;
        }
        if (enemy->getPlaneType() == ENEMY_ORDINARY) {
            const engine::RefPtr<EnemyPlane> held(enemy);
            // An ordinary enemy without exit actions drops 500 units and then leaves both scene
            // and list, since nothing else in this chain would end it. One with exit actions
            // starts the first of them. Either begins after 2.5 seconds.
            engine::FiniteTimeAction* resume =
                enemy->exitActions.empty()
                    ? static_cast<engine::FiniteTimeAction*>(engine::Sequence::create(
                          engine::MoveBy::create(1.0f, engine::Vec2(0, -500)),
                          engine::CallFunc::create([held, pools] {
                              held->removeFromParent();
                              pools->enemyPlanes.eraseObject(held.get());
                          })))
                    : engine::CallFunc::create([held] { runFresh(held.get(), held->exitActions); });
            enemy->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                      engine::DelayTime::create(1.5f), resume));
            return;
        }
        auto* boss = dynamic_cast<BossPlane*>(enemy);
        if (enemy->getPlaneType() != ENEMY_BOSS || boss == nullptr || boss->leaving) {
            return;
        }
        boss->resetParam();
        // A boss that cannot be pulled was not moved by the hook and can take up its track at
        // once. Any other goes back to homePoint first, so that its track starts from there and
        // not from where the pull left it.
        if (!boss->isCanPull()) {
            runFresh(boss, boss->trackActions);
            return;
        }
        const engine::RefPtr<BossPlane> held(boss);
        boss->runAction(engine::Sequence::create(
            engine::MoveTo::create(1.0f, boss->homePoint),
            engine::CallFunc::create([held] { runFresh(held.get(), held->trackActions); })));
    });
}

void Tools::goDaoPaoWuXian(engine::Node* node) {
    const engine::Vec2 p = node->getPosition();
    engine::BezierConfig arc;
    arc.endPosition = p + engine::Vec2(100, 20);
    // From (0, 0) the controls are (33.3, 106.7) and (66.7, 113.3) and the end is (100, 20): the
    // node is thrown up and falls to the right.
    arc.controlPoint_1 = p + engine::Vec2(100.0f / 3, 20.0f / 3 + 100);
    arc.controlPoint_2 = p + engine::Vec2(200.0f / 3, 40.0f / 3 + 100);
    node->setScale(0);
    const engine::RefPtr<engine::Node> held(node);
    node->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::BezierTo::create(1.0f, arc), engine::ScaleTo::create(1.0f, 1.2f),
            engine::Sequence::create(engine::FadeIn::create(0.3f), engine::FadeOut::create(0.5f))),
        engine::CallFunc::create([held] {
            // Only number nodes are kept for reuse; any other node is simply removed. The held
            // reference keeps the node valid through both steps.
            if (auto* number = dynamic_cast<NumberShowNode*>(held.get())) {
                PlaneLayer::freeShowNodes.pushBack(number);
            }
            held->removeFromParent();
        })));
}
