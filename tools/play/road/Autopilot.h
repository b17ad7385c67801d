#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

// What the autopilot sees of a battle in one frame, in world points.
struct BattleField {
    engine::Vec2 fighter;
    // Enemy bullets in flight.
    std::vector<engine::Vec2> bullets;
    // Enemies on the field.
    std::vector<engine::Vec2> enemies;
    // The enemies' bodies: their collision boxes, which cost health (a boss's, the fight) on
    // contact.
    std::vector<engine::Rect> bodies;
    engine::Size screen;
};

// How the fighter is flown: `Dodge` keeps away from bullets and bodies; `Careless` flies straight
// at enemies whatever is in the way, so it takes hits; `Still` never touches the fighter, which
// stays where it starts and sooner or later falls.
enum class Pilot { Dodge, Careless, Still };

// The pilot the player knows by this name ("dodge", "careless", "still"); false for another.
bool pilotByName(const std::string& name, Pilot& pilot);
const char* pilotName(Pilot pilot);

// Steers the fighter as a player's finger would: it keeps away from the nearest enemy bullets and
// bodies, lines up under an enemy to shoot it and stays well inside the screen. Its choices (which
// enemy, how high to fly, where to wander) come from its own generator, seeded by the road's seed,
// so that the game's own random picks do not depend on how often the autopilot chooses. A careless
// one chooses the same way, flies straight at the chosen enemy's body and never dodges.
class Autopilot {
  public:
    // The farthest the finger moves in one frame.
    static constexpr float kMaxStep = 9.0f;
    // Kept between the fighter and the screen's edges.
    static constexpr float kMargin = 40.0f;

    explicit Autopilot(uint32_t seed, bool dodging = true);

    // The finger's movement for this frame.
    engine::Vec2 steer(const BattleField& field);

  private:
    // The point the fighter heads for before dodging.
    engine::Vec2 goal(const BattleField& field);
    void choose(const BattleField& field);
    // The push away from the bullets and bodies near the fighter.
    engine::Vec2 away(const BattleField& field) const;
    float uniform(float low, float high);

    bool dodging;
    std::mt19937 random;
    int framesToChoice = 0;
    // The enemy to line up under is the one nearest to this x; the fighter wanders to it when
    // there is no enemy.
    float aimX = 0;
    float cruiseHeight = 0;
    // Which way to break when a bullet comes straight down on the fighter.
    float breakSide = 1;
};
