// Stand-ins for operations of other subjects of the battle layer that the stage end, the pickups
// and the tutorials call; each subject's own definition replaces its stand-in here.
#include "PlaneLayer.h"

#include "ChoosePlaneLayer.h"

namespace {

constexpr int kChooserZ = 1000000;
constexpr int kChooserTag = 166;

}  // namespace

// Stage script playback.
void PlaneLayer::chuji() {
    groupClock = -1;
}

// Spawning along tracks.
void PlaneLayer::addEnemyPlane(float) {}

// Player shots against enemies.
void PlaneLayer::refreshLaser() {}

// Frame: the HUD.
void PlaneLayer::updateMyPlaneLiveProgress() {}
void PlaneLayer::updateFuhuoNumSpriteByNum() {}

// Player control and plane choice.
void PlaneLayer::updateMyPlaneState(float) {}

void PlaneLayer::choosePlane() {
    for (int state : planeStates) {
        if (state == 0) {
            pause(this);
            addChild(ChoosePlaneLayer::createWithParam(planeStates, this), kChooserZ, kChooserTag);
            return;
        }
    }
    gameOverResultDialog();
}

// Skill slots.
void PlaneLayer::updateSkillNumLabel(int) {}
void PlaneLayer::openCurrentSkill(int) {}
