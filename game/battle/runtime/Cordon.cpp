/*
 * Builds the warning line from armature pieces and runs its countdown. init measures one piece,
 * lays enough of them to cross the visible area, adds the marker and starts the timer. From then
 * on update2 does the work: it adds up time, glides after the target while following is on, and
 * hands the line to its parent layer once DELAY is reached.
 */
#include "game/battle/runtime/Cordon.h"

#include "engine/actions/MoveTo.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MissileInfo.h"

namespace {

// Also the resolution of the delay: a DELAY of 1.2 is met on the third tick, at about 1.5 s.
constexpr float kTickSeconds = 0.5f;
constexpr float kOverlap = 0.05f;
constexpr float kVerticalMarkerGap = 10;
constexpr float kHorizontalMarkerGap = 40;

engine::Armature* lineArmature(const char* movement) {
    engine::Armature* armature = engine::Armature::create("missile_a");
    armature->getAnimation()->play(movement);
    return armature;
}

}  // namespace

Cordon* Cordon::createWithDirectionAndTarget(STATE state, engine::Node* target, float delay,
                                             MissileInfo* info) {
    auto* line = new Cordon();
    if (!line->init(state, target, delay, info)) {
        line->release();
        return nullptr;
    }
    line->autorelease();
    return line;
}

bool Cordon::init(STATE orientation, engine::Node* followed, float delay, MissileInfo* info) {
    if (!engine::Node::init()) {
        return false;
    }
    state = orientation;
    target = followed;
    DELAY = delay;
    missileInfo = info;
    // The scratch piece is never shown; it only supplies the segment height. The checks for a
    // positive height below keep the divisions from dividing by zero.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::RefPtr<engine::Armature> scratch(engine::Armature::create("missile_a"));
    const float segment = scratch->getContentSize().height;
    // Without a record the direction is 0, which puts the marker at the top of a vertical line or
    // at the left of a horizontal one.
    const int direction = info != nullptr ? info->direction : 0;
    if (state == VERTICAL && segment > 0) {
        addSegments(static_cast<int>(visible.height / segment), segment, false);
        engine::Armature* marker = lineArmature("anin1_2");
        const float height = marker->getContentSize().height;
        marker->setPositionY(direction == 1 ? height + kVerticalMarkerGap
                                            : visible.height - height - kVerticalMarkerGap);
        addChild(marker);
    } else if (state == HORIZONTAL && segment > 0) {
        addSegments(static_cast<int>(visible.width / segment), segment, true);
        engine::Armature* marker = lineArmature("anin1_2");
        const float width = marker->getContentSize().width;
        marker->setPositionX(direction == 3 ? visible.width - width - kHorizontalMarkerGap
                                            : width + kHorizontalMarkerGap);
        addChild(marker);
    }
    elapsed = 0;
    follow = false;
    schedule(schedule_selector(Cordon::update2), kTickSeconds);
    return true;
}

// Lays count + 1 pieces, because the caller's division dropped the fraction. With 800 points to
// cover and pieces of 300, count is 2 and the centres fall at 150, 449.95 and 749.9, so the last
// piece runs past the edge.
void Cordon::addSegments(int count, float segmentHeight, bool turned) {
    for (int k = 0; k <= count; ++k) {
        engine::Armature* piece = lineArmature("anin1_1");
        const float along =
            static_cast<float>(k) * (segmentHeight - kOverlap) + segmentHeight * 0.5f;
        if (turned) {
            piece->setRotation(90);
            piece->setPosition(engine::Vec2(along, 0));
        } else {
            piece->setPosition(engine::Vec2(0, along));
        }
        addChild(piece);
    }
}

void Cordon::update2(float dt) {
    elapsed += dt;
    if (elapsed >= DELAY) {
        auto* layer = dynamic_cast<PlaneLayer*>(getParent());
        if (layer != nullptr && layer->getTag() == PlaneLayer::kBattleTag) {
            layer->addWarMissile(this);
        }
        return;
    }
    // Only the coordinate across the line changes. The move lasts one tick, so the line reaches
    // the place the target had at this tick about when the next one comes.
    if (follow && target != nullptr) {
        const engine::Vec2 goal = state == VERTICAL
                                      ? engine::Vec2(target->getPositionX(), getPositionY())
                                      : engine::Vec2(getPositionX(), target->getPositionY());
        runAction(engine::MoveTo::create(dt, goal));
    }
}
