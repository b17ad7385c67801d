/*
 * Runs the catch skill: the pieces glide to a line low on the screen, then a repeating check sends
 * a bullet and a chain at each enemy it can take. absolute102 leads to absoluting102, and the
 * check starts once the body reaches its skill pose. The catchMarked flag on an enemy keeps later
 * ticks from taking it again, and the shared catchBullets list lets effectsClear find the bullets.
 * finish102 stops the check before it clears what the check made.
 */
#include "game/battle/player/MyPlane.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/Director.h"
#include "game/battle/player/Chains.h"
#include "game/battle/player/HostPlane.h"
#include "game/battle/player/MyPlaneSkills.h"
#include "game/battle/player/Wingman.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/Global.h"
#include "game/battle/runtime/Tools.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/MyUtil.h"

namespace {

constexpr float kCatchFlight = 0.5f;
constexpr float kCatchLine = 150;
constexpr int kCatchBullet = 800;
constexpr int kChainZ = -1;

engine::Vec2 visibleSize() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(size.width, size.height);
}

}  // namespace

void MyPlane::absolute102() {
    setLauchBullet(false);
    enterSkillState();
    // In the preview nothing moves to the line, but the same time passes before the next step.
    if (!inBattle) {
        for (Wingman* wingman : {leftWingman, rightWingman}) {
            wingman->getShowSprite()->runAction(
                engine::DelayTime::create(skill::kPieceMoveSeconds));
        }
        runSkillStep(engine::DelayTime::create(skill::kPieceMoveSeconds), &MyPlane::absoluting102);
        return;
    }
    // Host and wingmen head for the same point, each wingman shifted by its own offset, so the
    // formation arrives intact. A visible width of 480 gives (240, 150).
    const engine::Vec2 line(visibleSize().x / 2, kCatchLine);
    for (Wingman* wingman : {leftWingman, rightWingman}) {
        wingman->getShowSprite()->runAction(
            engine::MoveTo::create(skill::kPieceMoveSeconds, wingman->getOffset() + line));
    }
    runSkillStep(engine::MoveTo::create(skill::kPieceMoveSeconds, line), &MyPlane::absoluting102);
}

void MyPlane::absoluting102() {
    wingAniLeave();
    scalePieces(skill::kSkillScale);
    waitForSkillPose(false);
}

void MyPlane::catchEnemy() {
    if (PlaneLayer* layer = battleLayer()) {
        schedule(schedule_selector(MyPlane::checkAndCatchEnemy), skill::kCatchTick);
        layer->openDraw(skill::kDrawSeconds);
    }
}

// Tags 1 and 2 start at the left and right wingman with mirrored nudges, any other tag just above
// the host's centre. With the body at (240, 150), tag 3 gives (240, 168).
engine::Vec2 MyPlane::catchStart(int catchTag) {
    const engine::Vec2 body = host->getShowSprite()->getPosition();
    switch (catchTag) {
        case 1:
            return body + leftWingman->getOffset() + engine::Vec2(23, 28);
        case 2:
            return body + rightWingman->getOffset() + engine::Vec2(-23, 28);
        default:
            return body + engine::Vec2(0, 18);
    }
}

void MyPlane::checkAndCatchEnemy(float) {
    PlaneLayer* layer = battleLayer();
    if (planeState != skill::kSkillState || layer == nullptr) {
        return;
    }
    Global* pools = Global::getInstance();
    // Starts afresh on each tick and moves on only for ordinary enemies, so three of them in one
    // tick go left, right, left.
    int side = 1;
    int caught = 0;
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        if (enemy == nullptr || enemy->getPlaneType() > ENEMY_BOSS || enemy->catchMarked) {
            continue;
        }
        // A leaving boss keeps its way out: stopping it would cancel the step that gives the
        // player's fire back.
        auto* boss = dynamic_cast<BossPlane*>(enemy);
        if (boss != nullptr && boss->leaving) {
            continue;
        }
        const bool isBoss = enemy->getPlaneType() == ENEMY_BOSS;
        Bullet* bullet = Bullet::createWithBulletModel(MyUtil::getBulletById(kCatchBullet));
        // The same bullet id serves every enemy, so a failure ends the tick. It is tested before
        // the enemy is touched, which keeps an enemy from being halted without a bullet.
        if (bullet == nullptr) {
            return;
        }
        enemy->stopAllActions();
        enemy->catchMarked = true;
        bullet->setPLayer(layer);
        pools->catchBullets.pushBack(bullet);
        addChild(bullet, 0);
        int catchTag = 3;
        // A boss is held from the host itself and does not use up a wingman's turn.
        if (isBoss) {
            bullet->setTag(kHostTag);
        } else if (side % 2 == 1) {
            catchTag = 1;
            bullet->setTag(kLeftWingmanTag);
            ++side;
        } else {
            catchTag = 2;
            bullet->setTag(kRightWingmanTag);
            bullet->getShowSprite()->setRotationSkewY(180);
            ++side;
        }
        enemy->setCatchTag(catchTag);
        const engine::Vec2 start = catchStart(catchTag);
        const engine::Vec2 toward = enemy->getPosition() - start;
        // The chain is made as long as the gap between start and enemy, then turned along it.
        Chains* chain = Chains::createWithDistance(toward.length());
        if (chain != nullptr) {
            chain->setPosition(start);
            chain->setBLi(0);
            layer->lowerLayer->addChild(chain, kChainZ);
            chain->setRotation(rotationAlong(toward));
            chain->setTarget(bullet);
        }
        // Set even when no chain could be made; the enemy then carries null and is still caught by
        // the bullet.
        enemy->setChain(chain);
        bullet->setPosition(start);
        // The last argument is the enemy's place among this tick's catches, counted from 0 with
        // bosses included.
        Tools::goGoAction(bullet, enemy, kCatchFlight, isBoss, caught);
        ++caught;
    }
}

void MyPlane::effectsClear() {
    Global* pools = Global::getInstance();
    // The copy holds the bullets while the shared list is emptied, so nothing that happens during
    // removal can disturb the loop.
    const engine::RefVector<Bullet> held = pools->catchBullets;
    pools->catchBullets.clear();
    for (Bullet* bullet : held) {
        bullet->removeFromParent();
    }
}

void MyPlane::finish102() {
    // Stopped first, so no further tick can add bullets or chains behind the cleanup.
    unschedule(schedule_selector(MyPlane::checkAndCatchEnemy));
    Tools::resertTraick();
    // Chains point at the bullets as their targets, so they go before effectsClear removes the
    // bullets.
    Global::getInstance()->clearChains();
    setLauchBullet(true);
    wingAniBack();
    effectsClear();
    host->closeSpecialShoot();
    if (battleLayer() != nullptr) {
        scalePieces(Equipment::kBattleScale);
    }
}
