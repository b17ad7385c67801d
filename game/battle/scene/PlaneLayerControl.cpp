#include "PlaneLayer.h"

#include <algorithm>
#include <string>

#include "AudioUtil.h"
#include "Bullet.h"
#include "Chains.h"
#include "Cordon.h"
#include "EnemyMissile.h"
#include "EnemyPlane.h"
#include "EnemyShot.h"
#include "GPlane.h"
#include "Global.h"
#include "HostPlane.h"
#include "IronBallPlane.h"
#include "LiveWalk.h"
#include "MissileInfo.h"
#include "MyPlane.h"
#include "MyUtil.h"
#include "PassInfo.h"
#include "PropSprite.h"
#include "PropSprite2.h"
#include "Shake.h"
#include "ShakeModel.h"
#include "StageInfo.h"
#include "Tools.h"
#include "UnitRandom.h"
#include "Wingman.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/Color4B.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include "PlaneLayerNodes.h"

void PlaneLayer::updateWingPlanePosition(float) {
    if (myPlane == nullptr || myPlane->host == nullptr) {
        return;
    }
    const engine::Vec2 body = myPlane->host->getShowSprite()->getPosition();
    for (Wingman* wingman : {myPlane->leftWingman, myPlane->rightWingman}) {
        if (wingman != nullptr) {
            wingman->getShowSprite()->setPosition(body + wingman->getOffset());
        }
    }
    if (wingmanAnchor != nullptr) {
        wingmanAnchor->setPosition(body);
    }
}

void PlaneLayer::addMyPlane() {}
void PlaneLayer::choosePlaneIndex(int) {}
