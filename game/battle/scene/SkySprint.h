#pragma once

// The sky sprint's numbers, shared by the stage end and the endless segment change.
namespace sky_sprint {

// The sky strips' z, behind the battle.
constexpr int kSkyZ = -100;
constexpr float kSkyStartY = 1100;
constexpr float kCloudStartY = 1200;
// The start of the search for the background's slowest layer.
constexpr float kNoLayerSpeed = 9999999;
// A background without layers scrolls the sky as a slowest layer of one point a frame would.
constexpr float kSpeedWithoutLayers = 1;
constexpr float kSkySpeedFactor = 3;
constexpr float kSkyFollow = 8;
constexpr float kCloudOffsetX = 270;
constexpr float kCloudSprintStartY = 100;
constexpr float kDistancePerSpeed = 1.7f;
constexpr float kTopSprintSpeed = 25;
constexpr float kLowSprintSpeed = 5;
constexpr float kSpeedStep = 0.25f;
constexpr float kWingmenFallBack = 0.35f;
constexpr float kWingmenCatchUp = 0.3f;
// The three sprint-speed armatures: on the layer, the body and the wingmen's anchor.
constexpr int kSprintEffectTag = 199;
constexpr float kSprintEffectFadeSeconds = 1;

}  // namespace sky_sprint
