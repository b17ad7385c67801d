#include "Global.h"

#include <string>

#include "BulletModel.h"
#include "Chains.h"
#include "MyUtil.h"
#include "ParticleModel.h"
#include "PooledNode.h"
#include "engine/actions/Animate.h"
#include "engine/armature/Armature.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "engine/resources/Animation.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace {

// A node once in a list: appending an entry that is already there changes nothing.
template <typename T>
void appendOnce(engine::RefVector<T>& list, T* node) {
    if (!list.contains(node)) {
        list.pushBack(node);
    }
}

// The first free entry, reset for its new user, moved to the in-use list; or a new one made
// there.
template <typename T, typename Make, typename Reset>
T* takeFirstOrMake(engine::RefVector<T>& free, engine::RefVector<T>& used, const Make& make,
                   const Reset& reset) {
    T* node = nullptr;
    if (free.empty()) {
        node = make();
    } else {
        node = free.front();
        reset(node);
    }
    if (node == nullptr) {
        return nullptr;
    }
    appendOnce(used, node);
    free.eraseObject(node);
    return node;
}

}  // namespace

Global* Global::m_instance = nullptr;

engine::Animation* Global::vanishAnimation() {
    if (engine::Animation* cached = engine::AnimationCache::getInstance()->getAnimation("del")) {
        return cached;
    }
    return cacheVanishAnimation();
}

engine::Animation* Global::cacheVanishAnimation() {
    engine::Animation* animation = engine::Animation::create();
    for (int frame = 2; frame <= 6; ++frame) {
        const std::string name = "del" + std::to_string(frame) + ".png";
        if (engine::SpriteFrame* found =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            animation->addSpriteFrame(found);
        }
    }
    animation->setDelayPerUnit(0.03f);
    engine::AnimationCache::getInstance()->addAnimation(animation, "del");
    return animation;
}

engine::Sprite* Global::createBulletDelSprite() {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("del1.png");
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

Global::Global() = default;

Global* Global::getInstance() {
    if (m_instance == nullptr) {
        m_instance = new Global();
        // A test host that resets the engine lets go of every pooled node with it.
        engine::ResetRegistry::add([] {
            delete m_instance;
            m_instance = nullptr;
        });
    }
    return m_instance;
}

void Global::initPar() {
    MyUtil::getParticleModelListInfo();
    for (const auto& entry : *MyUtil::praticleList) {
        freeParticles[entry.first].clear();
    }
}

MyParticleSystem* Global::getParticleFromFreeVectorById(int id) {
    engine::RefVector<MyParticleSystem>& free = freeParticles[id];
    MyParticleSystem* particle = nullptr;
    if (free.empty()) {
        particle = MyParticleSystem::createWithId(id);
        if (particle == nullptr) {
            return nullptr;
        }
    } else {
        const int last = static_cast<int>(free.size()) - 1;
        particle =
            free.at(static_cast<std::size_t>(engine::Random::getInstance().nextInt(0, last)));
        particle->resetForReuse();
    }
    particle->resetSystem();
    appendOnce(runningParticles, particle);
    free.eraseObject(particle);
    particle->setOpacity(255);
    return particle;
}

void Global::enter(Group group, Bullet* bullet) {
    appendOnce(group.used, bullet);
    appendOnce(group.side, bullet);
}

void Global::take(Group group, Bullet* bullet) {
    enter(group, bullet);
    group.free.eraseObject(bullet);
}

void Global::giveBack(Group group, Bullet* bullet) {
    appendOnce(group.free, bullet);
    group.used.eraseObject(bullet);
    group.side.eraseObject(bullet);
}

void Global::giveBackByKind(Group named, Group sprites, Group armatures, Bullet* bullet) {
    // A shot goes back to the group of its own kind, whichever the caller named.
    const Group own = bullet->getType() == kSpriteKind ? sprites : armatures;
    if (&own.used != &named.used) {
        named.used.eraseObject(bullet);
    }
    giveBack(own, bullet);
}

Bullet* Global::takeAt(Group group, std::size_t index) {
    Bullet* bullet = group.free.at(index);
    bullet->resetForReuse();
    take(group, bullet);
    return bullet;
}

Bullet* Global::takeRandom(Group group) {
    if (group.free.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(group.free.size()) - 1;
    return takeAt(group, static_cast<std::size_t>(engine::Random::getInstance().nextInt(0, last)));
}

void Global::addAvailableBullet0(Bullet* bullet) {
    appendOnce(availableBullets0, bullet);
}

void Global::removeAvailableBullet0(Bullet* bullet) {
    take(group0(), bullet);
}

void Global::addUnAvailableBullet0(Bullet* bullet) {
    enter(group0(), bullet);
}

void Global::removeUnAvailableBullet0(Bullet* bullet) {
    giveBackByKind(group0(), group0(), group1(), bullet);
}

Bullet* Global::getAvailableBulletSingle0() {
    for (std::size_t index = 0; index < availableBullets0.size(); ++index) {
        if (availableBullets0.at(index)->getType() == kSpriteKind) {
            return takeAt(group0(), index);
        }
    }
    return nullptr;
}

void Global::addAvailableBullet(Bullet* bullet) {
    appendOnce(availableBullets, bullet);
}

void Global::removeAvailableBullet(Bullet* bullet) {
    take(group1(), bullet);
}

void Global::addUnAvailableBullet(Bullet* bullet) {
    enter(group1(), bullet);
}

void Global::removeUnAvailableBullet(Bullet* bullet) {
    giveBackByKind(group1(), group0(), group1(), bullet);
}

Bullet* Global::getAvailableBulletSingle() {
    return takeRandom(group1());
}

void Global::addAvailableBullet2(Bullet* bullet) {
    appendOnce(availableBullets2, bullet);
}

void Global::removeAvailableBullet2(Bullet* bullet) {
    take(group2(), bullet);
}

void Global::addUnAvailableBullet2(Bullet* bullet) {
    enter(group2(), bullet);
}

void Global::removeUnAvailableBullet2(Bullet* bullet) {
    giveBackByKind(group2(), group3(), group2(), bullet);
}

Bullet* Global::getAvailableBulletSingle2() {
    return takeRandom(group2());
}

void Global::addAvailableBullet3(Bullet* bullet) {
    appendOnce(availableBullets3, bullet);
}

void Global::removeAvailableBullet3(Bullet* bullet) {
    take(group3(), bullet);
}

void Global::addUnAvailableBullet3(Bullet* bullet) {
    enter(group3(), bullet);
}

void Global::removeUnAvailableBullet3(Bullet* bullet) {
    giveBackByKind(group3(), group3(), group2(), bullet);
}

Bullet* Global::getAvailableBulletSingle3() {
    return takeRandom(group3());
}

void Global::removeBulletWithType1(Bullet* bullet, int /*type*/) {
    if (bullet->getBulletType() == BULLET_LASER) {
        appendOnce(availableLasers, bullet);
        unAvailableLasers.eraseObject(bullet);
        return;
    }
    // By the shot's own kind, whatever kind the caller names.
    const bool sprite = bullet->getType() == kSpriteKind;
    appendOnce(sprite ? availableBullets0 : availableBullets, bullet);
    (sprite ? unAvailableBullets : unAvailableBullets0).eraseObject(bullet);
    (sprite ? unAvailableBullets0 : unAvailableBullets).eraseObject(bullet);
}

void Global::addMyPlaneBullets(Bullet* bullet) {
    appendOnce(myPlaneBullets, bullet);
}

void Global::removeMyPlaneBullets(Bullet* bullet) {
    myPlaneBullets.eraseObject(bullet);
}

void Global::clearMyAllBullet() {
    // The returns below do not touch the all-shots list, so it can be walked as it stands.
    for (Bullet* bullet : myPlaneBullets) {
        if (bullet == nullptr) {
            continue;
        }
        bullet->removeFromParent();
        if (bullet->getBulletType() != BULLET_BEAM) {
            removeBulletWithType1(bullet, bullet->getType());
        }
    }
    myPlaneBullets.clear();
    denfenseBullets.clear();
    tempMissiles.clear();
}

void Global::addAvailableLaser(Bullet* bullet) {
    appendOnce(availableLasers, bullet);
}

void Global::removeAvailableLaser(Bullet* bullet) {
    take(lasers(), bullet);
}

void Global::addUnAvailableLaser(Bullet* bullet) {
    enter(lasers(), bullet);
}

void Global::removeUnAvailableLaser(Bullet* bullet) {
    giveBack(lasers(), bullet);
}

Bullet* Global::getAvailableLaserSingle() {
    return takeRandom(lasers());
}

Bullet* Global::takeMissile(engine::RefVector<Bullet>& free, engine::RefVector<Bullet>& running,
                            BulletModel* model) {
    Bullet* taken = free.empty() ? nullptr : free.front();
    if (taken != nullptr) {
        taken->resetForReuse();
        appendOnce(running, taken);
        free.eraseObject(taken);
    }
    return Bullet::reuseOrMake(
        taken, model, [model] { return Bullet::createWithBulletModel(model); },
        [&running](Bullet* made) { appendOnce(running, made); });
}

Bullet* Global::getHpLifeMissile(BulletModel* model) {
    return takeMissile(freeLifeMissiles, runningLifeMissiles, model);
}

void Global::removeRunningLifeMissile(Bullet* bullet) {
    appendOnce(freeLifeMissiles, bullet);
    runningLifeMissiles.eraseObject(bullet);
}

Bullet* Global::getGDBullet(BulletModel* model) {
    return takeMissile(freeGDBullets, runningGDBullets, model);
}

void Global::removeRunningGDBullet(Bullet* bullet) {
    appendOnce(freeGDBullets, bullet);
    runningGDBullets.eraseObject(bullet);
}

PropSprite* Global::getPropSpriteFormFree() {
    // New pickups and reset ones both stand at scale 1.
    return takeFirstOrMake(
        freePropSprites, usedPropSprites, [] { return PropSprite::createFreeProp(); },
        [](PropSprite* taken) { taken->resetForReuse(); });
}

PropSprite2* Global::getPropSpriteFormFree(PropType kind) {
    engine::RefVector<PropSprite2>& free = kind == PROP_JEWEL_SMALL    ? freeJewels6
                                           : kind == PROP_JEWEL_MIDDLE ? freeJewels7
                                                                       : freeJewels8;
    return takeFirstOrMake(
        free, usedJewels, [kind] { return PropSprite2::createFreePropByType(kind); },
        [](PropSprite2* taken) { taken->resetForReuse(); });
}

void Global::removeJewel(PropSprite2* jewel) {
    engine::RefVector<PropSprite2>& free = jewel->propType == PROP_JEWEL_MIDDLE  ? freeJewels7
                                           : jewel->propType == PROP_JEWEL_SMALL ? freeJewels6
                                                                                 : freeJewels8;
    appendOnce(free, jewel);
    jewel->removeFromParent();
    usedJewels.eraseObject(jewel);
}

BaoZhaNode* Global::getBaoZhaFormFree() {
    // A new explosion's marker starts cleared; a reset one's is cleared by its reset.
    return takeFirstOrMake(
        freeBaoZhas, usedBaoZhas, [] { return BaoZhaNode::create(); },
        [](BaoZhaNode* taken) { taken->resetForReuse(); });
}

engine::Animate* Global::getBulletDelFree() {
    // Running a stored animation again starts it from scratch: nothing to reset.
    return takeFirstOrMake(
        freeBulletDels, usedBulletDels, [] { return engine::Animate::create(vanishAnimation()); },
        [](engine::Animate*) {});
}

engine::Sprite* Global::getBulletDelSpriteFree() {
    return takeFirstOrMake(
        freeBulletDelSprites, usedBulletDelSprites, [] { return createBulletDelSprite(); },
        [](engine::Sprite* taken) { resetPooledNode(taken); });
}

void Global::clearChains() {
    for (EnemyPlane* enemy : enemyPlanes) {
        if (enemy == nullptr || enemy->getChain() == nullptr ||
            enemy->getPlaneType() == ENEMY_BOSS_PART) {
            continue;
        }
        enemy->chained = false;
        enemy->getChain()->removeFromParent();
        enemy->setChain(nullptr);
        enemy->catchMarked = false;
    }
}

bool Global::isEnemyLive(const engine::Node* enemy) const {
    // Compared as nodes: the node may be no enemy at all.
    if (enemy == nullptr) {
        return false;
    }
    for (const EnemyPlane* live : enemyPlanes) {
        if (static_cast<const engine::Node*>(live) == enemy) {
            return true;
        }
    }
    return false;
}

void Global::clearBullets() {
    for (const engine::RefVector<Bullet>* list :
         {&myPlaneBullets, &flyingLifeMissiles, &enemyBullets}) {
        for (Bullet* bullet : *list) {
            bullet->removeFromParent();
        }
    }
    for (MyParticleSystem* particle : runningParticles) {
        particle->removeFromParent();
    }
    for (Bullet* bullet : runningGDBullets) {
        bullet->removeFromParent();
    }
    for (engine::RefVector<Bullet>* list :
         {&availableBullets0, &unAvailableBullets0, &availableBullets, &unAvailableBullets,
          &availableLasers, &unAvailableLasers, &myPlaneBullets, &denfenseBullets, &tempMissiles}) {
        list->clear();
    }
    removedEnemies.clear();
    enemyPlanes.clear();
    for (engine::RefVector<Bullet>* list :
         {&availableBullets2, &unAvailableBullets2, &availableBullets3, &unAvailableBullets3,
          &enemyBullets, &enemyDenfenseBullets, &freeLifeMissiles, &runningLifeMissiles,
          &flyingLifeMissiles}) {
        // A shot riding an enemy holds it, and the enemy holds the shot in its own list.
        for (Bullet* bullet : *list) {
            bullet->target = nullptr;
        }
        list->clear();
    }
    for (auto& entry : freeParticles) {
        entry.second.clear();
    }
    runningParticles.clear();
    collisionParticles.clear();
    runningGDBullets.clear();
    freeGDBullets.clear();
    missileBlasts.clear();
    engine::TextureCache::getInstance()->removeAllTextures();
}

void Global::clearWarBuffer() {
    freeBulletDels.clear();
    usedBulletDels.clear();
    freeBulletDelSprites.clear();
    usedBulletDelSprites.clear();
    freePropSprites.clear();
    usedPropSprites.clear();
    freeJewels6.clear();
    freeJewels7.clear();
    freeJewels8.clear();
    usedJewels.clear();
    freeBaoZhas.clear();
    usedBaoZhas.clear();
}
