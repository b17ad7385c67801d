#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/scene/PlaneLayer.h"

class MyParticleSystem;

// What the three parts of the collision pass (shots, missiles, hits on the plane) share.
namespace collide {

constexpr int kSkillState = 4;
constexpr int kEruptingState = 3;
constexpr int kCapturedState = 5;
constexpr int kHitEffectZ = 16;

// The snapshots of the pass's walks, kept between frames so that a pass allocates nothing.
template <typename T>
LiveSnapshot<T>& outerWalk() {
    static LiveSnapshot<T> walk;
    return walk;
}
template <typename T>
LiveSnapshot<T>& innerWalk() {
    static LiveSnapshot<T> walk;
    return walk;
}

// How a walk goes on after a visit.
enum class Walk { Next, NextOuter, Stop };

// The start of a pair walk that visits the pairs of every outer entry.
constexpr auto everyEntry = [](const auto*) { return true; };

// Visits every entry of the list that is still listed when its turn comes, over a snapshot
// held for the walk. Answers whether a visit stopped the walk.
template <typename List, typename Visit>
bool walkListed(const List& list, Visit&& visit) {
    using T = ListedType<List>;
    // A walk started from inside another one of the same kind gets a snapshot of its own.
    LiveSnapshot<T> nested;
    LiveSnapshot<T>& held = outerWalk<T>().inUse() ? nested : outerWalk<T>();
    const typename LiveSnapshot<T>::Scope scope(held, list);
    for (std::size_t i = 0; i < held.size(); ++i) {
        T* entry = held.live(i);
        if (entry != nullptr && visit(entry) == Walk::Stop) {
            return true;
        }
    }
    return false;
}

// The box around a list of rectangles; none for an empty list.
struct Bounds {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    bool any = false;

    static Bounds of(const std::vector<engine::Rect>& rects) {
        Bounds box;
        for (const engine::Rect& rect : rects) {
            box.minX = box.any ? std::min(box.minX, rect.getMinX()) : rect.getMinX();
            box.minY = box.any ? std::min(box.minY, rect.getMinY()) : rect.getMinY();
            box.maxX = box.any ? std::max(box.maxX, rect.getMaxX()) : rect.getMaxX();
            box.maxY = box.any ? std::max(box.maxY, rect.getMaxY()) : rect.getMaxY();
            box.any = true;
        }
        return box;
    }
    // Touching edges meet, as they do for the rectangles inside.
    bool meets(const Bounds& other) const {
        return any && other.any && minX <= other.maxX && other.minX <= maxX && minY <= other.maxY &&
               other.minY <= maxY;
    }
    // The box around both.
    Bounds joined(const Bounds& other) const {
        if (!any || !other.any) {
            return any ? *this : other;
        }
        return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
                std::max(maxY, other.maxY), true};
    }
};

// Visits every pair of an outer and an inner entry whose rectangles may meet, while both are
// still listed, with the outer entry's rectangles. Nothing moves during the pass, so each entry's
// rectangles are taken and boxed once: the visit still makes the exact test, the boxes only
// spare it the pairs far apart. `start` runs once for each outer entry and answers whether its
// pairs are visited; a visit answering NextOuter goes on with the next outer entry. Answers
// whether a visit stopped the walk.
template <typename OuterList, typename InnerList, typename Start, typename Visit>
bool walkOverlaps(const OuterList& outerList, const InnerList& innerList, Start&& start,
                  Visit&& visit) {
    using Outer = ListedType<OuterList>;
    using Inner = ListedType<InnerList>;
    // No pair to visit: the outer entries need no snapshot, and `start` only asks.
    if (innerList.empty()) {
        return false;
    }
    // A walk started from inside another one of the same kinds gets buffers of its own.
    LiveSnapshot<Outer> nestedOuter;
    LiveSnapshot<Inner> nestedInner;
    LiveSnapshot<Outer>& outers = outerWalk<Outer>().inUse() ? nestedOuter : outerWalk<Outer>();
    LiveSnapshot<Inner>& inners = innerWalk<Inner>().inUse() ? nestedInner : innerWalk<Inner>();
    const bool nested = &inners == &nestedInner;
    static std::vector<Bounds> sharedBoxes;
    std::vector<Bounds> nestedBoxes;
    std::vector<Bounds>& boxes = nested ? nestedBoxes : sharedBoxes;
    const typename LiveSnapshot<Outer>::Scope outerScope(outers, outerList);
    const typename LiveSnapshot<Inner>::Scope innerScope(inners, innerList);
    boxes.clear();
    Bounds all;
    for (std::size_t j = 0; j < inners.size(); ++j) {
        boxes.push_back(Bounds::of(inners.live(j)->getRect()));
        all = all.joined(boxes.back());
    }
    const std::size_t innerCount = boxes.size();
    // With nothing to meet, no outer entry needs its rectangles.
    if (!all.any) {
        return false;
    }
    for (std::size_t i = 0; i < outers.size(); ++i) {
        Outer* outer = outers.live(i);
        if (outer == nullptr || !start(outer)) {
            continue;
        }
        const std::vector<engine::Rect>& rects = outer->getRect();
        const Bounds box = Bounds::of(rects);
        // Most shots are nowhere near any enemy: one test spares them the pairs.
        if (!box.meets(all)) {
            continue;
        }
        for (std::size_t j = 0; j < innerCount; ++j) {
            if (!box.meets(boxes[j])) {
                continue;
            }
            Inner* inner = inners.live(j);
            if (outers.live(i) == nullptr) {
                break;
            }
            if (inner == nullptr) {
                continue;
            }
            const Walk next = visit(outer, rects, inner);
            if (next == Walk::Stop) {
                return true;
            }
            if (next == Walk::NextOuter) {
                break;
            }
        }
    }
    return false;
}

// The square around the plane's body: 80 x 80 for bodies and shields, 12 x 12 for enemy fire.
// The list is a buffer of its own, valid until the next call of the same size.
const std::vector<engine::Rect>& bodyBox(PlaneLayer& layer);
const std::vector<engine::Rect>& fireBox(PlaneLayer& layer);
engine::Vec2 bodyPosition(PlaneLayer& layer);

// The current length of the beam of the piece with the tag; the body's for any other tag.
float& beamLengthOf(PlaneLayer& layer, int tag);

// Shots consumed by their first hit on an enemy or a life missile.
bool consumedOnHit(BulletStatus type);
// Off the scene and back to its player pool (which also takes it out of the all-shots list).
void consumeShot(Bullet* shot);
// A Bezier shot's trail particle back to the free list of its own particle id.
void returnTrail(Bullet* shot);

// What an enemy attack value takes from the plane or a puppet: stage power / trunc(attack) x the
// enemy attack coefficient. An attack below 1 takes nothing.
float enemyDamage(const PlaneLayer& layer, float attack);
// The plane loses the hit points and the HP bar follows; answers whether it is still alive.
bool myPlaneTakes(PlaneLayer& layer, float damage);
// The reaction to a hit the plane survives: blinking and untouchable for 0.7 s, and unless
// `keepRating`, one fire rating (or, while erupting, one restore rating) less, never below 1.
void survivedHit(PlaneLayer& layer, bool keepRating);
// Both together: the damage, then game over or the reaction.
void hurtMyPlane(PlaneLayer& layer, float damage);

}  // namespace collide
