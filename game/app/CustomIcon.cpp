/*
 * Builds a node from an icon and a badge sprite and runs an endless action on the icon. The badge
 * is its sibling, so it does not turn or hop along; a callback inside the icon's cycle starts its
 * pulse instead.
 */
#include "game/app/CustomIcon.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::RotateBy;

// Each wiggle adds up to no rotation and the hops land where they start, so a cycle ends at rest.
engine::ActionInterval* attentionCycle(engine::Node* badgeNode) {
    // The captured RefPtr keeps the badge alive as long as the callback may run. It is null when
    // the badge frame was unknown, and the cycle then goes on without a pulse.
    auto pulseBadge = [badge = engine::RefPtr<engine::Node>(badgeNode)] {
        if (!badge) {
            return;
        }
        // The pulse takes 0.3 seconds and runs on the badge, beside the icon's last hop of 0.2, so
        // it ends 0.1 seconds into the next cycle's pause.
        badge->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f),
                                                  engine::ScaleTo::create(0.1f, 1.0f)));
    };
    // The turns are 10 - 20 + 10 + 20 - 40 + 20 = 0 degrees. The times are 4.0 + 0.29 + 0.4 + 0.1
    // + 0.5 + 0.2 = 5.49 seconds, which kCycleDuration repeats by hand, so change both together.
    return engine::Sequence::create(
        {engine::DelayTime::create(4.0f), RotateBy::create(0.07f, 10.0f),
         RotateBy::create(0.15f, -20.0f), RotateBy::create(0.07f, 10.0f),
         RotateBy::create(0.1f, 20.0f), RotateBy::create(0.2f, -40.0f),
         RotateBy::create(0.1f, 20.0f), engine::DelayTime::create(0.1f),
         engine::JumpBy::create(0.5f, engine::Vec2::ZERO, 50.0f, 1),
         engine::CallFunc::create(pulseBadge),
         engine::JumpBy::create(0.2f, engine::Vec2::ZERO, 20.0f, 1)});
}

}  // namespace

CustomIcon* CustomIcon::createWithParam(const std::string& iconFrame,
                                        const std::string& badgeFrame) {
    auto* icon = new CustomIcon();
    if (!icon->initWithParam(iconFrame, badgeFrame)) {
        delete icon;
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

bool CustomIcon::initWithParam(const std::string& iconFrame, const std::string& badgeFrame) {
    if (!engine::Node::init()) {
        return false;
    }
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(badgeFrame);
    // An unknown frame leaves that picture out; the other one still draws attention.
    if (badge != nullptr) {
        badge->setPosition(0.0f, kBadgeOffsetY);
    }
    if (icon != nullptr) {
        addChild(icon);
    }
    if (badge != nullptr) {
        // The higher order draws the badge over the icon where they overlap.
        addChild(badge, kBadgeZOrder);
    }
    if (icon != nullptr) {
        icon->runAction(engine::RepeatForever::create(attentionCycle(badge)));
    }
    return true;
}
