/*
 * Holds shared constants and two small helpers that reach the armature behind a plain scene node
 * and its movement events.
 */
#pragma once

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"

// What the fighter's assembly and its four super skills share.
namespace skill {

constexpr int kSkillState = 4;
constexpr double kSkillSeconds = 8.0;
constexpr float kPieceMoveSeconds = 0.5f;
constexpr float kSkillScale = 1.0f;
constexpr int kBombBody = 100;
constexpr int kPuppetBody = 101;
constexpr int kCatchBody = 102;
constexpr int kArmourBody = 103;
constexpr float kCatchTick = 0.5f;
constexpr float kDrawSeconds = 10;

inline engine::Armature* armatureOf(engine::Node* node) {
    return dynamic_cast<engine::Armature*>(node);
}

inline void setHandler(engine::Node* visual,
                       engine::ArmatureAnimation::MovementEventCallback handler) {
    // The cast yields null for a null node or one of another kind, and the handler is then dropped
    // without effect.
    if (engine::Armature* armature = armatureOf(visual)) {
        armature->getAnimation()->setMovementEventCallFunc(std::move(handler));
    }
}

}  // namespace skill
