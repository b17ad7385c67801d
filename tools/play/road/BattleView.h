#pragma once

#include "Autopilot.h"
#include "BattleWatcher.h"
#include "engine/base/Vec2.h"

class GameResultLayer;
class PlaneLayer;

// Reads what a player sees of the running battle: the battle layer, its fighter, the enemies and
// bullets on its layers, and the result dialog with its big button.
namespace BattleView {

// The battle layer of the one scene while that scene runs; null outside a battle.
PlaneLayer* runningBattle();
// The fighter follows a finger: it is there, alive, and the battle is not frozen.
bool fighterSteerable(const PlaneLayer* battle);
// The fighter's body in world points; only for a battle with a fighter.
engine::Vec2 fighterInWorld(const PlaneLayer* battle);
// The field as the autopilot sees it; the lists are refilled, keeping their storage.
void fillField(const PlaneLayer* battle, BattleField& field);
// What the battle watcher looks at.
void readState(const PlaneLayer* battle, BattleState& state);
// The result dialog on the battle layer; null until it opens.
GameResultLayer* resultDialog(const PlaneLayer* battle);
// Where a player taps to answer the tutorial prompt on the screen (the prop introduction, or
// the lit button of a skill prompt), in world points; false while no prompt waits for a tap.
bool promptAnswer(const PlaneLayer* battle, engine::Vec2& tap);
// The centre of the dialog's big button in world points; false while it has none.
bool bigButtonInWorld(const GameResultLayer* dialog, engine::Vec2& centre);

}  // namespace BattleView
