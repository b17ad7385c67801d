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

void PlaneLayer::clearAllBullet() {
    Global* pools = Global::getInstance();
    const engine::RefVector<Bullet> shots = pools->enemyBullets;
    for (Bullet* shot : shots) {
        battle_nodes::vanishEnemyShot(this, shot);
        Tools::removeBulletWithType2(shot, shot->getType());
    }
    pools->enemyBullets.clear();
    pools->enemyDenfenseBullets.clear();
    const engine::RefVector<Bullet> missiles = pools->flyingLifeMissiles;
    for (Bullet* missile : missiles) {
        battle_nodes::vanishEnemyShot(this, missile);
        pools->removeRunningLifeMissile(missile);
    }
    pools->flyingLifeMissiles.clear();
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        enemy->bullets.clear();
        enemy->lifeMissiles.clear();
    }
}
