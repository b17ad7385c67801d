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

std::unique_ptr<StageList> PlaneLayer::stageData;
engine::RefVector<NumberShowNode> PlaneLayer::freeShowNodes;

namespace {

constexpr int kEnemyZ = 5;
constexpr int kEnemyBulletZ = 20;
constexpr int kPickupZ = 15;
constexpr int kBlastZ = 17;
constexpr int kDoubleScoreZ = 18;
constexpr int kVanishZ = 20;
constexpr float kBlastSeconds = 0.8f;
constexpr int kMaxDamageDigits = 9;
constexpr int kWarMissileZ = 20;
constexpr float kWarMissileMargin = 100;
constexpr int kStoneCount = 4;
constexpr float kStoneHpShare = 0.03f;
constexpr int kSmallShake = 1;
constexpr int kBigShake = 3;
constexpr int kJueShaZ = 8;
constexpr int kJueShaShadeAlpha = 160;
constexpr int kDamageCounterZ = 10;
constexpr int kDamageDigitWidth = 24;
constexpr int kHornetMarkZ = 1000;
constexpr int kSkillRunning = 4;

// The enemy-side shot off the scene with its vanish effect and back to its pool.
void vanishEnemyShot(PlaneLayer* layer, Bullet* shot) {
    const engine::RefPtr<Bullet> held(shot);
    layer->playBulletDel(shot->getPosition());
    shot->removeFromParent();
}

// An explosion armature back into the free pool and off the scene.
void returnBlast(BaoZhaNode* blast) {
    const engine::RefPtr<BaoZhaNode> held(blast);
    Global* pools = Global::getInstance();
    if (!pools->freeBaoZhas.contains(blast)) {
        pools->freeBaoZhas.pushBack(blast);
    }
    pools->usedBaoZhas.eraseObject(blast);
    blast->removeFromParent();
}

// The node on this layer, taken off whatever parent a pool left it on.
void addFreshChild(engine::Node* layer, engine::Node* child, int z) {
    if (child->getParent() != nullptr) {
        child->removeFromParent();
    }
    layer->addChild(child, z);
}

template <typename Apply>
void depthFirst(engine::Node* node, const Apply& apply) {
    // A held copy: a paused or resumed callback may change the list while it is walked.
    const engine::RefVector<engine::Node> children = node->getChildren();
    for (engine::Node* child : children) {
        depthFirst(child, apply);
    }
    apply(node);
}

}  // namespace

PlaneLayer* PlaneLayer::create(int stageId, float stagePower) {
    auto* layer = new PlaneLayer();
    if (!layer->init(stageId, stagePower)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PlaneLayer::init(int id, float power) {
    if (!engine::Layer::init()) {
        return false;
    }
    // The battle reads the script's last group at start; a script without groups is no stage.
    if (stageData == nullptr || stageData->empty()) {
        return false;
    }
    stageId = id;
    stagePower = power;
    enemyAtkK = 1.0f;
    rewardMultiplier = 1;
    lowerLayer = engine::Layer::create();
    addChild(lowerLayer, kEnemyZ);
    upperLayer = engine::Layer::create();
    addChild(upperLayer, kEnemyBulletZ);
    setTag(kBattleTag);
    schedule(schedule_selector(PlaneLayer::AbsoluteSchedule), 1.0f, engine::REPEAT_FOREVER, 0.01f);
    return true;
}

void PlaneLayer::addScore(int points) {
    score =
        static_cast<int>(scoreMultiplier * static_cast<float>(points) + static_cast<float>(score));
    updateScoreSpriteByNum();
}

void PlaneLayer::updateScoreSpriteByNum() {
    if (scoreDigits == nullptr) {
        return;
    }
    scoreDigits->removeAllChildren();
    if (score <= 0) {
        scoreDigits->addChild(engine::Sprite::createWithSpriteFrameName("num2_0.png"));
        return;
    }
    float x = 0;
    for (int rest = score; rest > 0; rest /= 10) {
        engine::Sprite* digit =
            engine::Sprite::createWithSpriteFrameName("num2_" + std::to_string(rest % 10) + ".png");
        if (digit == nullptr) {
            continue;
        }
        digit->setPositionX(x);
        scoreDigits->addChild(digit);
        x -= digit->getContentSize().width;
    }
}

void PlaneLayer::setZSH(int damage) {
    zshTotal += damage;
    const std::string digits = std::to_string(std::max(zshTotal, 0));
    const int shown = std::min(static_cast<int>(digits.size()), kMaxDamageDigits);
    for (int place = 0; place < shown; ++place) {
        const auto found = zshDigits.find(place);
        if (found == zshDigits.end() || found->second == nullptr) {
            continue;
        }
        const char digit = digits[digits.size() - 1 - static_cast<std::size_t>(place)];
        found->second->setSpriteFrame(std::string("num3_") + digit + ".png");
    }
}

void PlaneLayer::addPropSpriteByType(PropType kind, engine::Vec2 at, bool boosted, int n) {
    PropSprite* pickup = Global::getInstance()->getPropSpriteFormFree();
    if (pickup == nullptr) {
        return;
    }
    PropSprite::createPropWithData(at, kind, pickup, boosted, n);
    addFreshChild(this, pickup, kPickupZ);
}

void PlaneLayer::addPropSprite2ByType(PropType kind, engine::Vec2 at, bool boosted, int n) {
    PropSprite2* jewel = Global::getInstance()->getPropSpriteFormFree(kind);
    if (jewel == nullptr) {
        return;
    }
    PropSprite2::createPropWithData(at, jewel, boosted, n);
    addFreshChild(this, jewel, kPickupZ);
}

void PlaneLayer::playBaoZa(int kind, engine::Vec2 at) {
    AudioUtil::playEffect("bomb1", false, 1, 0, 1);
    BaoZhaNode* blast = Global::getInstance()->getBaoZhaFormFree();
    if (blast == nullptr) {
        return;
    }
    blast->setPosition(at);
    blast->getArmature()->getAnimation()->playWithIndex(kind == 99 ? 3 : std::max(kind - 1, 0));
    addFreshChild(this, blast, kBlastZ);
    blast->runAction(
        engine::Sequence::create(engine::DelayTime::create(kBlastSeconds),
                                 engine::CallFunc::create([blast] { returnBlast(blast); })));
}

void PlaneLayer::playMultTow(engine::Vec2 at) {
    BaoZhaNode* blast = Global::getInstance()->getBaoZhaFormFree();
    if (blast == nullptr) {
        return;
    }
    blast->setPosition(at);
    blast->setScale(0.65f);
    blast->getArmature()->getAnimation()->play("bomb10");
    addFreshChild(this, blast, kDoubleScoreZ);
    blast->runAction(engine::Sequence::create(engine::DelayTime::create(kBlastSeconds),
                                              engine::CallFunc::create([blast] {
                                                  blast->setScale(1);
                                                  returnBlast(blast);
                                              })));
}

void PlaneLayer::playBulletDel(engine::Vec2 at) {
    Global* pools = Global::getInstance();
    engine::Animate* vanish = pools->getBulletDelFree();
    engine::Sprite* sprite = pools->getBulletDelSpriteFree();
    if (vanish == nullptr || sprite == nullptr) {
        return;
    }
    sprite->setPosition(at);
    addFreshChild(this, sprite, kVanishZ);
    sprite->runAction(
        engine::Sequence::create(vanish, engine::CallFunc::create([vanish, sprite] {
                                     const engine::RefPtr<engine::Sprite> held(sprite);
                                     Global* free = Global::getInstance();
                                     if (!free->freeBulletDels.contains(vanish)) {
                                         free->freeBulletDels.pushBack(vanish);
                                     }
                                     free->usedBulletDels.eraseObject(vanish);
                                     if (!free->freeBulletDelSprites.contains(sprite)) {
                                         free->freeBulletDelSprites.pushBack(sprite);
                                     }
                                     free->usedBulletDelSprites.eraseObject(sprite);
                                     sprite->removeFromParent();
                                 })));
}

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

void PlaneLayer::clearAllBullet() {
    Global* pools = Global::getInstance();
    const engine::RefVector<Bullet> shots = pools->enemyBullets;
    for (Bullet* shot : shots) {
        vanishEnemyShot(this, shot);
        Tools::removeBulletWithType2(shot, shot->getType());
    }
    pools->enemyBullets.clear();
    pools->enemyDenfenseBullets.clear();
    const engine::RefVector<Bullet> missiles = pools->flyingLifeMissiles;
    for (Bullet* missile : missiles) {
        vanishEnemyShot(this, missile);
        pools->removeRunningLifeMissile(missile);
    }
    pools->flyingLifeMissiles.clear();
    for (EnemyPlane* enemy : pools->enemyPlanes) {
        enemy->bullets.clear();
        enemy->lifeMissiles.clear();
    }
}

void PlaneLayer::playBackGroundMusic() {
    AudioUtil::startPlayBGM(StageInfo::getInstance()->music);
}

void PlaneLayer::addRandomPlaneById(int fleetId) {
    PassInfoList* fleet = MyUtil::getFleetById(fleetId);
    if (fleet == nullptr) {
        return;
    }
    for (const auto& entry : *fleet) {
        entry->started = false;
        pendingSpawns.push_back(entry.get());
        pendingCount += 1;
    }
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

void PlaneLayer::pause(engine::Node* node) {
    if (node != nullptr) {
        depthFirst(node, [](engine::Node* each) { each->pause(); });
    }
}

void PlaneLayer::resume(engine::Node* node) {
    if (node != nullptr) {
        depthFirst(node, [](engine::Node* each) { each->resume(); });
    }
}

PlaneLayer::~PlaneLayer() {
    stageData.reset();
    freeShowNodes.clear();
}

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

void PlaneLayer::initZSH() {
    zshTotal = 0;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 units(visible.width / 2 + 100, visible.height / 2 + 100);
    for (int place = 0; place < kMaxDamageDigits; ++place) {
        engine::Sprite*& digit = zshDigits[place];
        if (digit == nullptr) {
            digit = engine::Sprite::createWithSpriteFrameName("num3_0.png");
            if (digit == nullptr) {
                continue;
            }
            addChild(digit, kDamageCounterZ);
        }
        digit->setSpriteFrame("num3_0.png");
        digit->setScale(1);
        digit->setPosition(units.x - static_cast<float>(kDamageDigitWidth * place), units.y);
    }
    engine::Node* title = getChildByName("jssh");
    if (title == nullptr) {
        title = engine::Sprite::createWithSpriteFrameName("warui_txt99.png");
        if (title == nullptr) {
            return;
        }
        title->setName("jssh");
        addChild(title, kDamageCounterZ);
    }
    title->setPosition(units.x - static_cast<float>(kDamageDigitWidth * kMaxDamageDigits), units.y);
}

void PlaneLayer::AbsoluteSchedule(float) {
    --superSkillCooldownLeft;
    if (superSkillCooldownLeft <= 0) {
        superSkillReady = true;
    }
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
