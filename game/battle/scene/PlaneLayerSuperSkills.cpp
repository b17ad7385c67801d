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

namespace {

constexpr int kJueShaZ = 8;
constexpr int kJueShaShadeAlpha = 160;
constexpr int kHornetMarkZ = 1000;
constexpr int kSkillRunning = 4;

}  // namespace

void PlaneLayer::playJueShaBg(int n) {
    if (jueShaShade == nullptr) {
        jueShaShade = engine::LayerColor::create(engine::Color4B(0, 0, 0, kJueShaShadeAlpha));
        addChild(jueShaShade, kJueShaZ);
    }
    if (jueShaArmature == nullptr) {
        jueShaArmature = engine::Armature::create("war_eff_b");
        if (jueShaArmature != nullptr) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            jueShaArmature->setPosition(visible.width / 2, visible.height / 2);
            addChild(jueShaArmature, kJueShaZ);
        }
    }
    jueShaShade->setVisible(true);
    if (jueShaArmature != nullptr) {
        jueShaArmature->setVisible(true);
        jueShaArmature->getAnimation()->play("anin_" + std::to_string(n % 100 + 1));
    }
}

void PlaneLayer::stopJueShaBg() {
    if (jueShaShade != nullptr) {
        jueShaShade->setVisible(false);
    }
    if (jueShaArmature != nullptr) {
        jueShaArmature->setVisible(false);
    }
}

engine::Armature* PlaneLayer::getHuangFengAni() {
    if (!huangFengPool.empty()) {
        engine::Armature* mark = huangFengPool.front();
        huangFengInUse.pushBack(mark);
        huangFengPool.eraseObject(mark);
        return mark;
    }
    engine::Armature* mark = engine::Armature::create("war_eff_a");
    if (mark != nullptr) {
        huangFengInUse.pushBack(mark);
    }
    return mark;
}

void PlaneLayer::huangFengShoot(float) {
    if (myPlane == nullptr || myPlane->planeState != kSkillRunning) {
        unschedule(schedule_selector(PlaneLayer::huangFengShoot));
        return;
    }
    Global* pools = Global::getInstance();
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        if (enemy == nullptr || !enemy->getAttacked() || enemy->getHfClickAni() != nullptr ||
            pools->huangFengTargets.contains(enemy)) {
            continue;
        }
        engine::Armature* mark = getHuangFengAni();
        if (mark == nullptr) {
            return;
        }
        pools->huangFengTargets.pushBack(enemy);
        mark->removeFromParent();
        mark->getAnimation()->play("weff_fd1_1");
        mark->getAnimation()->setMovementEventCallFunc([](engine::Armature* armature,
                                                          engine::MovementEventType type,
                                                          const std::string& movement) {
            if (type == engine::MovementEventType::COMPLETE && movement == "weff_fd1_1") {
                armature->getAnimation()->play("weff_fd1_2");
            }
        });
        mark->setPosition(0, 0);
        enemy->addChild(mark, kHornetMarkZ);
        enemy->setHfClickAni(mark);
        return;
    }
}

void PlaneLayer::huangFengShoot2(float) {
    if (myPlane == nullptr || myPlane->planeState != kSkillRunning) {
        unschedule(schedule_selector(PlaneLayer::huangFengShoot2));
        return;
    }
    Global* pools = Global::getInstance();
    forEachStillListed(pools->huangFengTargets, [pools](EnemyPlane* target) {
        if (!pools->isEnemyLive(target)) {
            pools->huangFengTargets.eraseObject(target);
        }
    });
    for (EnemyPlane* target : pools->huangFengTargets) {
        if (target->getAttacked()) {
            myPlane->BombTouch(target);
            return;
        }
    }
}
