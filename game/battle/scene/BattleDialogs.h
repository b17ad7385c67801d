#pragma once

#include <functional>

#include "game/app/PlaneUpgradeBGLayer.h"

class PlaneEventDelegate;
class PlaneLayer;

namespace engine {
class Armature;
class Node;
}  // namespace engine

// What the battle's dialogs share: finding the battle layer they report to, giving up, and the
// random hint line.
namespace battle_dialogs {

// The battle layer on the one scene (its child tagged 110), or null when no battle runs.
PlaneLayer* runningBattle();

// Resumes the battle layer's tree and asks it for the failure dialog; nothing without a battle.
void giveUp();

// The dialog's frame reporting to the dialog, added to it at the z order; null when it cannot be
// built.
PlaneUpgradeBGLayer* addFrame(engine::Node* dialog, PlaneEventDelegate* owner, float height,
                              PlaneUpgradeBGLayer::RoleMap roles, int zOrder);

// One random hint as a centred 20-point label on the dialog at z 45.
void addRandomTip(engine::Node* dialog);

// Runs the step once, when the armature next completes a movement; the callback is then cleared.
void onceComplete(engine::Armature* armature, std::function<void()> step);

}  // namespace battle_dialogs
