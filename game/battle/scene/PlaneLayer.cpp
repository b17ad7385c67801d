#include "PlaneLayer.h"

#include <algorithm>
#include <string>

#include "AudioUtil.h"
#include "Bullet.h"
#include "EnemyPlane.h"
#include "Global.h"
#include "PropSprite.h"
#include "PropSprite2.h"
#include "Tools.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Sprite.h"

std::unique_ptr<StageList> PlaneLayer::stageData;

namespace {

constexpr int kEnemyBulletZ = 20;
constexpr int kPickupZ = 15;
constexpr int kBlastZ = 17;
constexpr int kDoubleScoreZ = 18;
constexpr int kVanishZ = 20;
constexpr float kBlastSeconds = 0.8f;
constexpr int kMaxDamageDigits = 9;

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
    upperLayer = engine::Layer::create();
    addChild(upperLayer, kEnemyBulletZ);
    setTag(kBattleTag);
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
}
