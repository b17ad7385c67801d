// Stand-ins for operations of other subjects of the battle layer that the stage end, the pickups
// and the tutorials call; each subject's own definition replaces its stand-in here.
#include "PlaneLayer.h"

#include "PlaneEventCode.h"

// Stage script playback.
void PlaneLayer::chuji() {
    groupClock = -1;
}

void PlaneLayer::daojishi() {
    onResultValue(kResumeAfterPause);
}

// Spawning along tracks.
void PlaneLayer::addEnemyPlane(float) {}

// Player shots against enemies.

// Skill slots.
