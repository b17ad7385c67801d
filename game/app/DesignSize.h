#pragma once

// The portrait screen every layout is drawn for; the view stretches it to the device's screen.
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 854.0f;
