#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Bullets closer than this push the fighter away, the closer the harder.
constexpr float kBulletReach = 110.0f;
constexpr float kBulletPush = 16.0f;
// Enemy bodies cost health on contact; their reach counts from their edges.
constexpr float kBodyReach = 100.0f;
constexpr float kBodyPush = 12.0f;
// Bullets already below the fighter matter little.
constexpr float kBehindWeight = 0.25f;
// How hard the fighter is pulled towards its goal, per point of distance.
constexpr float kGoalPull = 0.12f;
// Choices last between one and two and a half seconds.
constexpr int kShortestChoice = 60;
constexpr int kLongestChoice = 150;
// The cruise height, as a share of the screen's height.
constexpr float kLowestCruise = 0.12f;
constexpr float kHighestCruise = 0.3f;
// The highest the fighter goes, as a share of the screen's height.
constexpr float kCeiling = 0.55f;

float length(engine::Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The push of everything within reach of the point of it nearest to the fighter, weighted by
// (1 - distance / reach) squared.
template <typename Thing, typename Nearest, typename Weight>
engine::Vec2 pushFrom(const std::vector<Thing>& things, engine::Vec2 fighter, float reach,
                      float strength, const Nearest& nearest, const Weight& weight) {
    engine::Vec2 push;
    for (const Thing& thing : things) {
        const engine::Vec2 point = nearest(thing);
        const engine::Vec2 away(fighter.x - point.x, fighter.y - point.y);
        const float distance = length(away);
        if (distance >= reach) {
            continue;
        }
        const float closeness = 1.0f - distance / reach;
        const float scale = strength * closeness * closeness * weight(point);
        if (distance < 1.0f) {
            push.y -= scale;
            continue;
        }
        push.x += away.x / distance * scale;
        push.y += away.y / distance * scale;
    }
    return push;
}

engine::Vec2 itself(engine::Vec2 point) {
    return point;
}

constexpr std::pair<const char*, Pilot> kPilots[] = {
    {"dodge", Pilot::Dodge}, {"careless", Pilot::Careless}, {"still", Pilot::Still}};

}  // namespace

const char* pilotName(Pilot pilot) {
    for (const auto& [name, which] : kPilots) {
        if (which == pilot) {
            return name;
        }
    }
    return "";
}

bool pilotByName(const std::string& name, Pilot& pilot) {
    for (const auto& [known, which] : kPilots) {
        if (name == known) {
            pilot = which;
            return true;
        }
    }
    return false;
}

Autopilot::Autopilot(uint32_t seed, bool dodging) : dodging(dodging), random(seed) {}

float Autopilot::uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

void Autopilot::choose(const BattleField& field) {
    framesToChoice = std::uniform_int_distribution<int>(kShortestChoice, kLongestChoice)(random);
    cruiseHeight = field.screen.height * uniform(kLowestCruise, kHighestCruise);
    breakSide = std::uniform_int_distribution<int>(0, 1)(random) == 0 ? -1.0f : 1.0f;
    aimX = field.enemies.empty() ? uniform(kMargin, field.screen.width - kMargin)
                                 : field
                                       .enemies[std::uniform_int_distribution<std::size_t>(
                                           0, field.enemies.size() - 1)(random)]
                                       .x;
}

engine::Vec2 Autopilot::goal(const BattleField& field) {
    if (framesToChoice <= 0) {
        choose(field);
    }
    --framesToChoice;
    // Follow the chosen enemy: the one nearest to where it was last seen. A careless pilot flies
    // straight at its body.
    float nearest = std::numeric_limits<float>::max();
    engine::Vec2 body(aimX, cruiseHeight);
    for (const engine::Vec2& enemy : field.enemies) {
        const float gap = std::fabs(enemy.x - aimX);
        if (gap < nearest) {
            nearest = gap;
            aimX = enemy.x;
            body = enemy;
        }
    }
    if (!dodging) {
        return body;
    }
    return engine::Vec2(aimX, cruiseHeight);
}

engine::Vec2 Autopilot::away(const BattleField& field) const {
    const engine::Vec2 fighter = field.fighter;
    engine::Vec2 dodge =
        pushFrom(field.bullets, fighter, kBulletReach, kBulletPush, itself,
                 [&](engine::Vec2 bullet) { return bullet.y < fighter.y ? kBehindWeight : 1.0f; });
    // Bullets mostly fall: breaking sideways gets out of their way, backing off does not.
    if (std::fabs(dodge.x) < 0.5f * std::fabs(dodge.y)) {
        dodge.x = breakSide * std::fabs(dodge.y);
    }
    dodge.y *= 0.5f;
    // A big body (a boss's) is near long before its centre is.
    const auto edgeNearest = [&fighter](const engine::Rect& body) {
        return engine::Vec2(std::clamp(fighter.x, body.getMinX(), body.getMaxX()),
                            std::clamp(fighter.y, body.getMinY(), body.getMaxY()));
    };
    dodge += pushFrom(field.bodies, fighter, kBodyReach, kBodyPush, edgeNearest,
                      [](engine::Vec2) { return 1.0f; });
    return dodge;
}

engine::Vec2 Autopilot::steer(const BattleField& field) {
    const engine::Vec2 fighter = field.fighter;
    const engine::Vec2 target = goal(field);
    engine::Vec2 pull((target.x - fighter.x) * kGoalPull, (target.y - fighter.y) * kGoalPull);
    const float pullSize = length(pull);
    if (pullSize > kMaxStep) {
        pull = pull * (kMaxStep / pullSize);
    }

    const engine::Vec2 dodge = dodging ? away(field) : engine::Vec2();
    // The more danger, the less the goal counts.
    const float danger = std::min(1.0f, length(dodge) / kMaxStep);
    engine::Vec2 move = pull * (1.0f - danger) + dodge;

    const float size = length(move);
    if (size > kMaxStep) {
        move.x *= kMaxStep / size;
        move.y *= kMaxStep / size;
    }
    // Never towards an edge past the margin, nor above the ceiling.
    const float left = kMargin;
    const float right = field.screen.width - kMargin;
    const float bottom = kMargin;
    const float top = std::max(bottom, field.screen.height * kCeiling);
    move.x = std::clamp(fighter.x + move.x, std::min(left, fighter.x), std::max(right, fighter.x)) -
             fighter.x;
    move.y = std::clamp(fighter.y + move.y, std::min(bottom, fighter.y), std::max(top, fighter.y)) -
             fighter.y;
    return move;
}
