/*
 * Turns a barrage into timed bullet flights. volley checks the barrage against the pattern's rule,
 * fills one ShotSetup and queues a copy of it for each shot as a delayed action on the enemy. When
 * the delay ends, the copy's pattern number leads back to the rule, whose shot function takes a
 * bullet, places it and gives it an action sequence ending in the recycle step. The shot functions
 * read their parameters unchecked and rely on the count that volley tested.
 */
#include "game/battle/runtime/EnemyBulletPatterns.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyMissilePatterns.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/Global.h"
#include "game/data/BarrageInfo.h"

namespace {

using enemy_shot::headingOf;

constexpr float kBackDistance = 200;
constexpr float kSettleSeconds = 1;
constexpr double kAimedSpeedFactor = 1.3;
// Added to the following time, so that the flight reads the bullet's rotation only after the
// following has run out.
constexpr double kFollowPause = 0.12;
constexpr double kWaveStretch = 1.2;
// A shot a volley below the plane when there is no plane to aim at flies straight down.
const engine::Vec2 kStraightDown(0, -1);

// The index is not checked here. It must stay below the paramsRead of the pattern's rule, or be
// tested by the caller as backing does for its optional third parameter.
float param(const ShotSetup& setup, std::size_t index) {
    return setup.barrage->barParams[index];
}

std::size_t shotIndex(const ShotSetup& setup) {
    return static_cast<std::size_t>(setup.index);
}

float shotAngle(const ShotSetup& setup) {
    return setup.barrage->angles->at(shotIndex(setup));
}

const engine::Vec2& shotOffset(const ShotSetup& setup) {
    return setup.barrage->offsets->at(shotIndex(setup));
}

// Negative delays count as zero.
engine::DelayTime* wait(double seconds) {
    return engine::DelayTime::create(static_cast<float>(std::max(seconds, 0.0)));
}

// The bullet of the shot at its shot point, drawn at the shot's angle turned with the enemy.
Bullet* placedAtShotPoint(EnemyPlane& enemy, const ShotSetup& setup, BulletStatus status,
                          float* rotation) {
    // On failure rotation stays unwritten, so callers must test the bullet before using it.
    Bullet* bullet = enemy_shot::fire(enemy, setup, status);
    if (bullet == nullptr) {
        return nullptr;
    }
    *rotation = shotAngle(setup) + enemy.getRotation();
    bullet->setPosition(enemy_shot::shotPoint(enemy, shotOffset(setup), setup.base));
    bullet->setRotation(*rotation);
    return bullet;
}

// Waits, flies 900 points along the rotation at the speed and goes back to its pool.
void waitAndFly(Bullet* bullet, EnemyPlane& enemy, double seconds, float rotation, float speed) {
    bullet->runAction(engine::Sequence::create(wait(seconds), enemy_shot::flight(rotation, speed),
                                               enemy_shot::recycleStep(bullet, &enemy)));
}

void flyAtOnce(Bullet* bullet, EnemyPlane& enemy, float rotation, float speed) {
    bullet->runAction(engine::Sequence::create(enemy_shot::flight(rotation, speed),
                                               enemy_shot::recycleStep(bullet, &enemy)));
}

}  // namespace

// The table is indexed by the enum's value, so a new pattern needs its row at the same position as
// its enumerator. The number in a row is the smallest parameter count volley accepts; raise it
// when a shot function starts reading a further parameter.
const EnemyBulletPatterns::Rule& EnemyBulletPatterns::ruleOf(Pattern pattern) {
    // In the order of Pattern.
    static const Rule rules[] = {
        {1, Volley::Plain, &straight},
        {1, Volley::Plain, &capture},
        {2, Volley::Plain, &blinking},
        {1, Volley::RisingSpeed, &risingSpeed},
        {1, Volley::Plain, &aimed},
        {3, Volley::Plain, &aimedStatus},
        {1, Volley::AimedAsOne, &aimedVolley},
        {1, Volley::Plain, &turning},
        {1, Volley::Plain, &spreading},
        {1, Volley::Plain, &gathering},
        {2, Volley::Plain, &backing},
        {4, Volley::Plain, &growingWave},
        {1, Volley::Plain, &EnemyMissilePatterns::straightLifeMissile},
        {1, Volley::Plain, &EnemyMissilePatterns::slidingLifeMissile},
        {1, Volley::Plain, &EnemyMissilePatterns::curvingLifeMissile},
    };
    return rules[static_cast<std::size_t>(pattern)];
}

void EnemyBulletPatterns::volley(EnemyPlane& enemy, BarrageInfo* barrage, float attack,
                                 int volleyIndex, Pattern pattern) {
    const Rule& rule = ruleOf(pattern);
    const std::size_t paramsRead = rule.paramsRead;
    const Volley kind = rule.kind;
    if (!EnemyPlane::isLauchEnemyBullet || barrage == nullptr ||
        !Global::getInstance()->isEnemyLive(&enemy)) {
        return;
    }
    if (barrage->basePoints == nullptr || barrage->basePoints->empty() ||
        barrage->offsets == nullptr || barrage->offsets->empty() ||
        barrage->barParams.size() < paramsRead) {
        return;
    }
    // One setup serves the whole loop and changes from shot to shot; each queued step captures its
    // own copy.
    ShotSetup setup = enemy_shot::volleySetup(barrage, attack);
    setup.volley = volleyIndex;
    setup.pattern = static_cast<std::uint8_t>(pattern);
    if (kind == Volley::AimedAsOne) {
        // The aim is taken once, from the base point, and shared by all shots, so the volley keeps
        // its shape even if the plane moves during the delays. The base's y is subtracted because
        // it counts downward from the enemy.
        const engine::Vec2 at = enemy.getPosition();
        const engine::Vec2 from(setup.base.x + at.x, at.y - setup.base.y);
        setup.volleyRotation =
            enemy_shot::rotationToward(from, enemy_shot::aimPoint(enemy, from + kStraightDown));
    }
    // The steps add up: with speed 200 and a first parameter of 10, shots 0 to 3 fly at 200, 210,
    // 230 and 260. An index skipped by hasShot adds nothing to the later ones.
    float risingSpeed = barrage->speed;
    const int shots = static_cast<int>(barrage->offsets->size());
    for (int index = 0; index < shots; ++index) {
        if (!enemy_shot::hasShot(*barrage, index)) {
            continue;
        }
        setup.index = index;
        if (kind == Volley::RisingSpeed) {
            risingSpeed += barrage->barParams[0] * static_cast<float>(index);
            setup.speed = risingSpeed;
        }
        EnemyPlane* shooter = &enemy;
        enemy.runAction(engine::Sequence::create(
            wait(barrage->delays->at(static_cast<std::size_t>(index))),
            engine::CallFunc::create([shooter, setup] {
                // The enemy may have died or left while the shot waited.
                if (EnemyPlane::isLauchEnemyBullet &&
                    (Global::getInstance()->isEnemyLive(shooter) || shooter->firesAfterLeaving)) {
                    // An enemy that is no longer live still fires its queued shots if
                    // firesAfterLeaving is set, but volley starts no new ones for it.
                    ruleOf(static_cast<Pattern>(setup.pattern)).shot(*shooter, setup);
                }
            })));
    }
}

// The barrage's barType decides whether the shot can be shot down. Such a shot is also entered in
// the global list of enemy defence bullets. The first parameter is the wait before the flight.
void EnemyBulletPatterns::straight(EnemyPlane& enemy, const ShotSetup& setup) {
    const bool shootable = setup.barrage->barType == BULLET_DEFENCE;
    float rotation = 0;
    Bullet* bullet =
        placedAtShotPoint(enemy, setup, shootable ? BULLET_DEFENCE : BULLET_PLAIN, &rotation);
    if (bullet == nullptr) {
        return;
    }
    if (shootable) {
        Global::getInstance()->enemyDenfenseBullets.pushBack(bullet);
    }
    waitAndFly(bullet, enemy, param(setup, 0), rotation, setup.speed);
}

void EnemyBulletPatterns::capture(EnemyPlane& enemy, const ShotSetup& setup) {
    float rotation = 0;
    if (Bullet* bullet = placedAtShotPoint(enemy, setup, BULLET_CAPTURE, &rotation)) {
        waitAndFly(bullet, enemy, param(setup, 0), rotation, setup.speed);
    }
}

// The flight starts at once, since both parameters belong to the blinking.
void EnemyBulletPatterns::blinking(EnemyPlane& enemy, const ShotSetup& setup) {
    float rotation = 0;
    if (Bullet* bullet = placedAtShotPoint(enemy, setup, BULLET_BLINK, &rotation)) {
        bullet->blinkShoot(param(setup, 0), param(setup, 1), setup.speed);
        flyAtOnce(bullet, enemy, rotation, setup.speed);
    }
}

// volley has already raised the speed in the setup. The first parameter is the speed step here, so
// it must not be used as a wait.
void EnemyBulletPatterns::risingSpeed(EnemyPlane& enemy, const ShotSetup& setup) {
    float rotation = 0;
    if (Bullet* bullet = placedAtShotPoint(enemy, setup, BULLET_PLAIN, &rotation)) {
        flyAtOnce(bullet, enemy, rotation, setup.speed);
    }
}

void EnemyBulletPatterns::aimed(EnemyPlane& enemy, const ShotSetup& setup) {
    aimedShot(enemy, setup, BULLET_AIMED, true);
}

void EnemyBulletPatterns::aimedStatus(EnemyPlane& enemy, const ShotSetup& setup) {
    aimedShot(enemy, setup, BULLET_STATUS_EFFECT1, false);
}

// The first parameter is the following time. At zero the bullet faces the aim point once;
// otherwise it tracks the aim node for that long. Either way aimedFlight then takes over the
// rotation the bullet has at that moment.
void EnemyBulletPatterns::aimedShot(EnemyPlane& enemy, const ShotSetup& setup, BulletStatus status,
                                    bool waitWhenNotFollowing) {
    Bullet* bullet = enemy_shot::fire(enemy, setup, status);
    if (bullet == nullptr) {
        return;
    }
    const engine::Vec2 start = enemy_shot::shotPoint(enemy, shotOffset(setup), setup.base);
    bullet->setPosition(start);
    // Only the status pattern's rule guarantees three parameters; a plainly aimed barrage may have
    // just one, so these reads must stay inside the test.
    if (status == BULLET_STATUS_EFFECT1) {
        bullet->followTime = param(setup, 1);
        bullet->particleId = static_cast<int>(param(setup, 2));
    }
    const float follow = param(setup, 0);
    if (follow == 0) {
        bullet->setRotation(
            enemy_shot::rotationToward(start, enemy_shot::aimPoint(enemy, start + kStraightDown)));
        if (!waitWhenNotFollowing) {
            aimedFlight(bullet, &enemy, setup.speed);
            return;
        }
    } else {
        bullet->followSencondsWithTarget(enemy_shot::aimNode(enemy), follow);
    }
    EnemyPlane* shooter = &enemy;
    const float speed = setup.speed;
    // With a following time of 1 the flight starts after 1.12 s. Without following, the wait is
    // zero and the flight still goes through the action queue.
    bullet->runAction(engine::Sequence::create(wait(follow != 0 ? follow + kFollowPause : 0),
                                               engine::CallFunc::create([bullet, shooter, speed] {
                                                   aimedFlight(bullet, shooter, speed);
                                               })));
}

// Stopping all actions ends whatever still steers the bullet, including the sequence that led
// here, so the flight must be started afterwards. Aimed shots fly 1.3 times as fast as the barrage
// says: at speed 300 they cover 390 points a second. A speed of zero or less gives a duration of
// zero instead of a division by zero.
void EnemyBulletPatterns::aimedFlight(Bullet* bullet, EnemyPlane* enemy, float speed) {
    bullet->stopAllActions();
    const float rotation = bullet->getRotation();
    const double seconds = speed > 0 ? enemy_shot::kFlightLength / (speed * kAimedSpeedFactor) : 0;
    bullet->runAction(engine::Sequence::create(
        engine::MoveBy::create(static_cast<float>(seconds),
                               headingOf(rotation) * enemy_shot::kFlightLength),
        enemy_shot::recycleStep(bullet, enemy)));
}

// The shot's angle is added to the common aim and not to the enemy's rotation. Angles of -10, 0
// and 10 with a volley rotation of 30 give 20, 30 and 40.
void EnemyBulletPatterns::aimedVolley(EnemyPlane& enemy, const ShotSetup& setup) {
    Bullet* bullet = enemy_shot::fire(enemy, setup, BULLET_AIMED);
    if (bullet == nullptr) {
        return;
    }
    const float rotation = shotAngle(setup) + setup.volleyRotation;
    bullet->setPosition(enemy_shot::shotPoint(enemy, shotOffset(setup), setup.base));
    bullet->setRotation(rotation);
    waitAndFly(bullet, enemy, param(setup, 0), rotation, setup.speed);
}

// A shot without an entry in turns is dropped before a bullet is taken. The entry's y is the
// length of the first leg and its x the angle of the second. That angle is absolute: neither the
// shot's angle nor the enemy's rotation is added, and the bullet stays drawn at its first
// rotation.
void EnemyBulletPatterns::turning(EnemyPlane& enemy, const ShotSetup& setup) {
    if (shotIndex(setup) >= setup.barrage->turns.size()) {
        return;
    }
    float rotation = 0;
    Bullet* bullet = placedAtShotPoint(enemy, setup, BULLET_PLAIN, &rotation);
    if (bullet == nullptr) {
        return;
    }
    const engine::Vec2 turn = setup.barrage->turns[shotIndex(setup)];
    const float firstLeg = turn.y;
    const engine::Vec2 turned =
        flight::directionOfAngle((turn.x + 90) * enemy_shot::kRadiansPerDegree).getNormalized();
    bullet->runAction(engine::Sequence::create(
        wait(param(setup, 0)),
        engine::MoveBy::create(flight::secondsFor(firstLeg, setup.speed),
                               headingOf(rotation) * firstLeg),
        engine::MoveBy::create(flight::secondsFor(enemy_shot::kFlightLength, setup.speed),
                               turned * enemy_shot::kFlightLength),
        enemy_shot::recycleStep(bullet, &enemy)));
}

void EnemyBulletPatterns::spreading(EnemyPlane& enemy, const ShotSetup& setup) {
    float rotation = 0;
    Bullet* bullet = placedAtShotPoint(enemy, setup, BULLET_PLAIN, &rotation);
    if (bullet == nullptr) {
        return;
    }
    // The shot point serves as the goal: the bullet is put back on the enemy's centre, slides out
    // to its point in one second and then flies off.
    const engine::Vec2 place = bullet->getPosition();
    bullet->setPosition(enemy.getPosition());
    bullet->runAction(engine::Sequence::create(
        wait(param(setup, 0)), engine::MoveTo::create(kSettleSeconds, place),
        enemy_shot::flight(rotation, setup.speed), enemy_shot::recycleStep(bullet, &enemy)));
}

void EnemyBulletPatterns::gathering(EnemyPlane& enemy, const ShotSetup& setup) {
    float rotation = 0;
    Bullet* bullet = placedAtShotPoint(enemy, setup, BULLET_PLAIN, &rotation);
    if (bullet == nullptr) {
        return;
    }
    const float scale = enemy_shot::showScale(enemy);
    const engine::Vec2 at = enemy.getPosition();
    // The bullets start at their own offsets without the base, meet at the base point after one
    // second and part again along their own angles.
    bullet->setPosition(at + shotOffset(setup) * scale);
    const engine::Vec2 meeting(at.x + setup.base.x * scale, at.y - setup.base.y * scale);
    // Later volleys fly slower: with speed 200, volley 3 flies at 170.
    const float speed = setup.speed - 10.0f * static_cast<float>(setup.volley);
    bullet->runAction(engine::Sequence::create(
        wait(param(setup, 0)), engine::MoveTo::create(kSettleSeconds, meeting),
        enemy_shot::flight(rotation, speed), enemy_shot::recycleStep(bullet, &enemy)));
}

void EnemyBulletPatterns::backing(EnemyPlane& enemy, const ShotSetup& setup) {
    float rotation = 0;
    Bullet* bullet = placedAtShotPoint(enemy, setup, BULLET_PLAIN, &rotation);
    if (bullet == nullptr) {
        return;
    }
    const float volley = static_cast<float>(setup.volley);
    const engine::Vec2 heading = headingOf(rotation);
    // Each later volley starts further ahead along its heading, by the first parameter times the
    // volley index.
    bullet->setPosition(bullet->getPosition() + heading * (param(setup, 0) * volley));
    // The third parameter is optional, which is why the rule asks for only two.
    const float back = setup.barrage->barParams.size() > 2 ? param(setup, 2) : kBackDistance;
    // The bullet first backs away at the plain speed, then shoots forward faster. With speed 100,
    // a second parameter of 20 and volley index 2, the forward speed is 100 + 200 + 40 = 340.
    bullet->runAction(engine::Sequence::create(
        engine::MoveBy::create(flight::secondsFor(back, setup.speed), heading * -back),
        enemy_shot::flight(rotation, setup.speed + 200 + param(setup, 1) * volley),
        enemy_shot::recycleStep(bullet, &enemy)));
}

void EnemyBulletPatterns::growingWave(EnemyPlane& enemy, const ShotSetup& setup) {
    float rotation = 0;
    Bullet* bullet = placedAtShotPoint(enemy, setup, BULLET_STATUS_EFFECT2, &rotation);
    if (bullet == nullptr) {
        return;
    }
    bullet->followTime = param(setup, 1);
    bullet->particleId = static_cast<int>(param(setup, 2));
    // The fourth parameter is the distance over which the wave grows. Time and distance are both
    // stretched by 1.2, so the speed stays the same. With length 300 and speed 150 it grows for 2
    // s, but flies 360 points in 2.4 s; the extra 0.4 s is the fade below.
    const float length = param(setup, 3);
    const float grow = flight::secondsFor(length, setup.speed);
    const double stretched = grow * kWaveStretch;
    const double reach = length * kWaveStretch;
    bullet->runAction(engine::Sequence::create(
        wait(param(setup, 0)),
        engine::MoveBy::create(static_cast<float>(stretched),
                               headingOf(rotation) * static_cast<float>(reach)),
        enemy_shot::recycleStep(bullet, &enemy)));
    bullet->setScale(0.5f);
    bullet->setOpacity(100);
    const float fade = 0.2f * grow;
    // Runs beside the flight. Both sequences begin with the same wait, and grow plus fade equals
    // the stretched flight time, so the wave has faded out just as it is recycled. Change the 0.2
    // and kWaveStretch together.
    bullet->runAction(engine::Sequence::create(
        wait(param(setup, 0)),
        engine::Spawn::create(engine::ScaleTo::create(grow, 2), engine::FadeIn::create(grow)),
        engine::Spawn::create(engine::ScaleTo::create(fade, 2.4f), engine::FadeOut::create(fade))));
}
