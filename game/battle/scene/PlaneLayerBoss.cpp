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

constexpr int kWarMissileZ = 20;
constexpr float kWarMissileMargin = 100;
constexpr int kStoneCount = 4;
constexpr float kStoneHpShare = 0.03f;
constexpr int kSmallShake = 1;
constexpr int kBigShake = 3;
constexpr int kSkillRunning = 4;

}  // namespace

void PlaneLayer::clearCurrentEnemyBullet(EnemyPlane* enemy) {
    Global* pools = Global::getInstance();
    // Held copies: returning a shot to its pool changes the pools' lists, not these.
    const engine::RefVector<Bullet> shots = enemy->bullets;
    for (Bullet* bullet : shots) {
        if (!pools->enemyBullets.contains(bullet)) {
            continue;
        }
        playBulletDel(bullet->getPosition());
        bullet->removeFromParent();
        // A shootable shot leaves the defence list with its flight.
        pools->enemyDenfenseBullets.eraseObject(bullet);
        Tools::removeBulletWithType2(bullet, bullet->getType());
    }
    enemy->bullets.clear();
    const engine::RefVector<Bullet> missiles = enemy->lifeMissiles;
    for (Bullet* missile : missiles) {
        if (!pools->flyingLifeMissiles.contains(missile)) {
            continue;
        }
        playBulletDel(missile->getPosition());
        missile->removeFromParent();
        pools->removeRunningLifeMissile(missile);
        pools->flyingLifeMissiles.eraseObject(missile);
    }
    enemy->lifeMissiles.clear();
}

void PlaneLayer::zhengdong(int shakeId) {
    const ShakeModel* model = MyUtil::getShakeModelById(shakeId);
    if (model == nullptr) {
        return;
    }
    const float strength = static_cast<float>(model->range) * 3;
    for (engine::Node* node :
         {static_cast<engine::Node*>(lowerLayer), static_cast<engine::Node*>(upperLayer),
          static_cast<engine::Node*>(myPlane)}) {
        if (node != nullptr && node->getNumberOfRunningActions() == 0) {
            node->runAction(Shake::create(model->time, strength));
        }
    }
}

void PlaneLayer::bossTiaoYue(BossPlane* boss) {
    const engine::RefPtr<BossPlane> held(boss);
    boss->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.7f, 2), engine::CallFunc::create([this, held] {
            zhengdong(kSmallShake);
            held->addBoLiEff("weff2_1");
        }),
        engine::ScaleTo::create(0.3f, 1), engine::CallFunc::create([this, held] {
            zhengdong(kBigShake);
            addStoneEnemyPlane(held.get());
        })));
}

void PlaneLayer::addStoneEnemyPlane(BossPlane* boss) {
    Global* pools = Global::getInstance();
    for (int n = 1; n <= kStoneCount; ++n) {
        EnemyPlane* stone = EnemyPlane::createStoneEnemyById(n, this);
        if (stone == nullptr) {
            continue;
        }
        stone->maxHp = boss->maxHp * kStoneHpShare;
        stone->hp = stone->maxHp;
        pools->enemyPlanes.pushBack(stone);
        lowerLayer->addChild(stone);
        const float across = static_cast<float>(unitRandom());
        const float down = static_cast<float>(unitRandom());
        stone->setPosition(boss->getPosition() +
                           engine::Vec2(350 * across - 175, 330 * down - 150));
        const float turn = static_cast<int>(2 * unitRandom()) == 1 ? 360.0f : -360.0f;
        const float turnSeconds = 12 + 10 * static_cast<float>(unitRandom());
        stone->showNode->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(turnSeconds, turn)));
        const float fallSpeed = 40 + 20 * static_cast<float>(unitRandom());
        stone->setScale(0);
        const engine::RefPtr<EnemyPlane> held(stone);
        stone->runAction(engine::Sequence::create(
            engine::ScaleTo::create(1, 1.2f), engine::ScaleTo::create(0.3f, 1),
            engine::MoveBy::create(900 / fallSpeed, engine::Vec2(0, -900)),
            engine::CallFunc::create([held] {
                Global::getInstance()->enemyPlanes.eraseObject(held.get());
                held->removeFromParent();
            })));
    }
    engine::Node* timer = engine::Node::create();
    addChild(timer);
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([this] { zhengdong(kBigShake); }),
        engine::RemoveSelf::create()));
}

void PlaneLayer::ironBallMove(float /*dt*/) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    forEachStillListed(Global::getInstance()->enemyPlanes, [&visible](EnemyPlane* enemy) {
        if (enemy->getPlaneType() != ENEMY_IRON_BALL) {
            return;
        }
        auto* ball = static_cast<IronBallPlane*>(enemy);
        engine::Vec2 at = ball->getPosition() + ball->velocity;
        const engine::Size size =
            ball->showNode != nullptr ? ball->showNode->getContentSize() : engine::Size();
        const auto bounce = [](float& value, float& velocity, float low, float high) {
            if (value < low) {
                value = low;
                velocity = -velocity;
            } else if (value > high) {
                value = high;
                velocity = -velocity;
            }
        };
        bounce(at.x, ball->velocity.x, size.width / 2, visible.width - size.width / 2);
        bounce(at.y, ball->velocity.y, size.height / 2, visible.height - size.height / 2);
        ball->setPosition(at);
    });
}

void PlaneLayer::addWarMissile(engine::Node* line) {
    auto* cordon = dynamic_cast<Cordon*>(line);
    if (cordon == nullptr || cordon->missileInfo == nullptr) {
        return;
    }
    const engine::RefPtr<Cordon> held(cordon);
    const MissileInfo& info = *cordon->missileInfo;
    EnemyMissile* missile = EnemyMissile::createWithDi(info.direction);
    if (missile == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 lane = cordon->getPosition();
    const int direction = info.direction;
    const engine::Vec2 start =
        cordon->state == Cordon::VERTICAL
            ? engine::Vec2(lane.x,
                           direction == 1 ? -kWarMissileMargin : visible.height + kWarMissileMargin)
            : engine::Vec2(direction == 3 ? visible.width + kWarMissileMargin : -kWarMissileMargin,
                           lane.y);
    const engine::Vec2 travel = direction == 1   ? engine::Vec2(0, 1500)
                                : direction == 2 ? engine::Vec2(0, -1500)
                                : direction == 3 ? engine::Vec2(-800, 0)
                                : direction == 4 ? engine::Vec2(800, 0)
                                                 : engine::Vec2();
    missile->setPosition(start);
    missile->setBulletType(BULLET_ENEMY_LASER);
    missile->setTag(enemy_shot::kEnemyShotTag);
    missile->setAtk(info.att);
    addChild(missile, kWarMissileZ);
    warMissiles.pushBack(missile);
    const float seconds = info.sp > 0 ? travel.length() / info.sp : 0;
    missile->runAction(engine::Sequence::create(
        engine::MoveBy::create(seconds, travel), engine::CallFunc::create([this, missile] {
            const engine::RefPtr<EnemyMissile> keep(missile);
            missile->removeFromParent();
            warMissiles.eraseObject(missile);
        })));
    cordon->removeFromParent();
}

void PlaneLayer::openDraw(float seconds) {
    drawDuration = seconds;
    drawElapsed = 0;
    schedule(schedule_selector(PlaneLayer::Drawing));
}

void PlaneLayer::Drawing(float dt) {
    drawElapsed += dt;
    if (myPlane == nullptr || myPlane->planeState != kSkillRunning) {
        drawElapsed = 0;
        unschedule(schedule_selector(PlaneLayer::Drawing));
        return;
    }
    for (EnemyPlane* enemy : Global::getInstance()->enemyPlanes) {
        Chains* chain =
            enemy != nullptr && enemy->getPlaneType() <= ENEMY_BOSS ? enemy->getChain() : nullptr;
        if (chain == nullptr || chain->getContentSize().height <= 0) {
            continue;
        }
        const float height = chain->getContentSize().height;
        if (enemy->chained) {
            const engine::Vec2 start = myPlane->catchStart(enemy->getCatchTag());
            const engine::Vec2 toward = enemy->getPosition() - start;
            chain->setPosition(start);
            chain->setBLi((toward.length() + 10) / height);
            chain->setRotation(MyPlane::rotationAlong(toward));
        } else if (engine::Node* target = chain->getTarget()) {
            chain->setBLi(target->getPosition().distance(chain->getPosition()) / height);
        }
    }
}
