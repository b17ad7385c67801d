#pragma once

#include <string>
#include "Autopilot.h"
#include "BattleWatcher.h"

#include "engine/base/Vec2.h"

class GameResultLayer;
class PlaneLayer;

// Reads what a player sees of the running battle: the battle layer, its fighter, the enemies and
// bullets on its layers, and the result dialog with its big button.
namespace BattleView {

// The tutorial's skill prompt over the battle: a plain node on the scene under this tag.
constexpr int kSkillPromptTag = 9011;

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
// The tap that uses a skill the fighter can use now, in world points: the first ready skill
// slot, else the super-skill button when the super skill is ready; false when none is. `what`
// names the control tapped.
bool readySkill(const PlaneLayer* battle, engine::Vec2& tap, std::string& what);
// The centre of the battle's pause button in world points; false while the HUD has none.
bool pauseButtonInWorld(const PlaneLayer* battle, engine::Vec2& centre);
// The centre of the open pause dialog's go-on button in world points; false while no pause
// dialog is open.
bool goOnButtonInWorld(engine::Vec2& centre);
// The same for its quit button, which gives the battle up.
bool quitButtonInWorld(engine::Vec2& centre);
// The centre of the dialog's big button in world points; false while it has none.
bool bigButtonInWorld(const GameResultLayer* dialog, engine::Vec2& centre);

}  // namespace BattleView
