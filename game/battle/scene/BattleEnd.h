#pragma once

// The numbers of a battle's end that the stage, the endless run and the try-out share.
namespace battle_end {

// The fighter's death: the wait before the failure, and its explosion.
constexpr float kDeathWait = 1;
constexpr int kDeathExplosion = 3;
// The achievement counted when the fighter is destroyed.
constexpr int kAchievementDestroyed = 7;
// The loading screen that takes the player back, and the wait before it comes.
constexpr int kLoadingZ = 100;
constexpr float kHandOverWait = 0.5f;

}  // namespace battle_end
