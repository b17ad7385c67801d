/*
 * Keeps the battle's reusable objects: shots, lasers, missiles, particles, pickups, explosions and
 * vanish effects. Taking one moves it from a free list to an in-use list, and returning it moves
 * it back; where the free list is empty, some getters make a new object and others return null.
 * Stocks built ahead of time supply particles and shots before new ones are created. The list of
 * live enemies is kept here too, so delayed steps can ask whether an enemy still exists.
 * clearBullets and clearWarBuffer empty the lists but keep the usage peaks that size the next
 * stocks and reservations.
 */
#include "game/battle/runtime/Global.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/actions/Animate.h"
#include "engine/armature/Armature.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "engine/resources/Animation.h"
#include "engine/resources/AnimationCache.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "game/app/FrameSprite.h"
#include "game/battle/player/Chains.h"
#include "game/battle/runtime/LiveWalk.h"
#include "game/battle/runtime/PooledNode.h"
#include "game/data/BulletModel.h"
#include "game/data/MyUtil.h"
#include "game/data/ParticleModel.h"

namespace {

// Appends the node unless the list holds it already (a pool list knows without a search).
template <typename T>
void appendOnce(PoolList<T>& list, T* node) {
    list.pushBack(node);
}
template <typename T>
void appendOnce(engine::RefVector<T>& list, T* node) {
    if (!list.contains(node)) {
        list.pushBack(node);
    }
}

// The first free entry, reset for its new user, moved to the in-use list; or a new one made
// there.
template <typename List, typename Make, typename Reset>
ListedType<List>* takeFirstOrMake(List& free, List& used, const Make& make, const Reset& reset) {
    // With a free entry the front one is reset and reused, otherwise make runs. If make returns
    // null, neither list changes.
    ListedType<List>* node = nullptr;
    if (free.empty()) {
        node = make();
    } else {
        node = free.front();
        reset(node);
    }
    if (node == nullptr) {
        return nullptr;
    }
    // Listed as used before it leaves the free list, so the node stays held throughout the move.
    // For a new node the erase finds nothing.
    appendOnce(used, node);
    free.eraseObject(node);
    return node;
}

}  // namespace

Global* Global::m_instance = nullptr;

// The animation is built on the first request and then shared through the cache under the name
// "del", so later vanish effects build no new frames.
engine::Animation* Global::vanishAnimation() {
    if (engine::Animation* cached = engine::AnimationCache::getInstance()->getAnimation("del")) {
        return cached;
    }
    return cacheVanishAnimation();
}

engine::Animation* Global::cacheVanishAnimation() {
    engine::Animation* animation = engine::Animation::create();
    // Frame 1 is the picture createBulletDelSprite starts with, so the animation continues from
    // frame 2. A missing frame is skipped; all five at 0.03 seconds each last 0.15 seconds.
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
    return FrameSprite::orEmpty("del1.png");
}

Global::Global() = default;

Global* Global::getInstance() {
    if (m_instance == nullptr) {
        m_instance = new Global();
        // A test host that resets the engine lets go of every pooled node with it.
        engine::ResetRegistry::add([] {
            delete m_instance;
            // The cleared pointer makes the next getInstance build a fresh, empty instance, which
            // registers its own reset again.
            m_instance = nullptr;
        });
    }
    return m_instance;
}

// Loads the particle records, then gives each listed id an empty free list, dropping particles
// left there earlier.
void Global::initPar() {
    MyUtil::getParticleModelListInfo();
    for (const auto& entry : *MyUtil::praticleList) {
        freeParticlesOf(entry.first).clear();
    }
}

// Creates the list for an id on first use; try_emplace leaves an existing list and its contents
// alone, so callers need not check for the id.
PoolList<MyParticleSystem>& Global::freeParticlesOf(int id) {
    return freeParticles.try_emplace(id, kFreeParticlesBit).first->second;
}

// Picks a random free particle, or one from madeAhead when none is free. Both kinds are restarted
// and made fully opaque before they are handed out; null means that creation failed.
MyParticleSystem* Global::getParticleFromFreeVectorById(int id) {
    PoolList<MyParticleSystem>& free = freeParticlesOf(id);
    MyParticleSystem* particle = nullptr;
    if (free.empty()) {
        particle = madeAhead(id);
        if (particle == nullptr) {
            return nullptr;
        }
    } else {
        // The index of the last entry is the upper bound of the draw: with four free particles it
        // is 3.
        const int last = static_cast<int>(free.size()) - 1;
        particle =
            free.at(static_cast<std::size_t>(engine::Random::getInstance().nextInt(0, last)));
        particle->resetForReuse();
    }
    particle->resetSystem();
    runningParticles.pushBack(particle);
    free.eraseObject(particle);
    particle->setOpacity(255);
    return particle;
}

// Falls back to creating a particle when the id has no stock or its stock is used up, so the
// result can still be null.
MyParticleSystem* Global::madeAhead(int id) {
    const auto stock = particleStock.find(id);
    if (stock == particleStock.end() || stock->second.empty()) {
        return MyParticleSystem::createWithId(id);
    }
    // Held by the running list before the stock lets go.
    MyParticleSystem* particle = stock->second.back();
    runningParticles.pushBack(particle);
    stock->second.popBack();
    return particle;
}

// Fills the stock up to count instead of adding count: with three in stock and a count of five,
// two are made. A failed creation ends the loop, which could otherwise run forever.
void Global::stockParticles(int id, std::size_t count) {
    engine::RefVector<MyParticleSystem>& stock = particleStock[id];
    while (stock.size() < count) {
        MyParticleSystem* particle = MyParticleSystem::createWithId(id);
        if (particle == nullptr) {
            return;
        }
        stock.pushBack(particle);
    }
}

Bullet* Global::madeAheadShot(BulletModel* model) {
    // Counts shots served from the stock as well as created ones. Otherwise a stock that met the
    // whole demand would record none, and stockShots could not learn from the battle.
    ++shotsMade[model->bulletid];
    const auto stock = shotStock.find(model->bulletid);
    if (stock == shotStock.end() || stock->second.empty()) {
        return Bullet::createWithBulletModel(model);
    }
    Bullet* shot = stock->second.back();
    // The stock may hold the only reference, so the shot gets its own before popBack. The
    // autorelease then balances it, leaving the caller to retain the shot if it is to last.
    shot->retain();
    shot->autorelease();
    stock->second.popBack();
    return shot;
}

void Global::stockShots(BulletModel* model, std::size_t count) {
    shotsMade.try_emplace(model->bulletid, 0);
    // The highest count of an earlier battle can raise the request: asked for 20 after a battle
    // that used 35, this stocks 35.
    count = std::max(count, mostShotsMade[model->bulletid]);
    engine::RefVector<Bullet>& stock = shotStock[model->bulletid];
    while (stock.size() < count) {
        Bullet* shot = Bullet::createWithBulletModel(model);
        if (shot == nullptr) {
            break;
        }
        stock.pushBack(shot);
    }
    // Every stocked shot may be out at once: the lists a shot of its kind passes through take
    // them all without growing (twice over, as a list emptied from the front keeps the room it
    // left until it is half empty).
    std::size_t stocked = 0;
    // The sum covers the stocks of both kinds, so the room reserved below may exceed what one
    // group needs. With 10 shots listed and 35 stocked, a list gets room for 90.
    for (const auto& [id, shots] : shotStock) {
        stocked += shots.size();
    }
    const Group lists = model->btype == kSpriteKind ? group0() : group1();
    for (PoolList<Bullet>* list : {&lists.free, &lists.used, &lists.side}) {
        list->reserve(2 * (list->size() + stocked));
    }
}

// Leaves the free list alone, which suits a newly made shot that was never in it. A shot coming
// from the free list goes through take instead.
void Global::enter(Group group, Bullet* bullet) {
    group.used.pushBack(bullet);
    group.side.pushBack(bullet);
}

void Global::take(Group group, Bullet* bullet) {
    enter(group, bullet);
    group.free.eraseObject(bullet);
}

// The reverse of take: the shot joins the free list first, so it stays held while the other two
// lists let go.
void Global::giveBack(Group group, Bullet* bullet) {
    group.free.pushBack(bullet);
    group.used.eraseObject(bullet);
    group.side.eraseObject(bullet);
}

void Global::giveBackByKind(Group named, Group sprites, Group armatures, Bullet* bullet) {
    // A shot goes back to the group of its own kind, whichever the caller named.
    const Group own = bullet->getType() == kSpriteKind ? sprites : armatures;
    // A Group refers to the pool's own lists, so equal addresses mean the same group. When they
    // differ, the shot must also leave the named in-use list, which giveBack does not touch.
    if (&own.used != &named.used) {
        named.used.eraseObject(bullet);
    }
    giveBack(own, bullet);
}

// The index must be below the size of the free list. The shot is reset here, so callers receive it
// ready for a new setup.
Bullet* Global::takeAt(Group group, std::size_t index) {
    Bullet* bullet = group.free.at(index);
    bullet->resetForReuse();
    take(group, bullet);
    return bullet;
}

// Returns null when nothing is free and creates nothing itself, so the caller has to make a shot
// and enter it as in use.
Bullet* Global::takeRandom(Group group) {
    if (group.free.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(group.free.size()) - 1;
    return takeAt(group, static_cast<std::size_t>(engine::Random::getInstance().nextInt(0, last)));
}

void Global::addAvailableBullet0(Bullet* bullet) {
    availableBullets0.pushBack(bullet);
}

void Global::removeAvailableBullet0(Bullet* bullet) {
    take(group0(), bullet);
}

void Global::addUnAvailableBullet0(Bullet* bullet) {
    enter(group0(), bullet);
}

// Sprite shots belong to group 0 and the others to group 1, so a shot entered under the wrong
// number still ends up with its own kind.
void Global::removeUnAvailableBullet0(Bullet* bullet) {
    giveBackByKind(group0(), group0(), group1(), bullet);
}

// Takes the first sprite shot instead of a random one, and returns null when the free list holds
// only other kinds. The immediate return matters, because taking a shot changes the list being
// walked.
Bullet* Global::getAvailableBulletSingle0() {
    for (std::size_t index = 0; index < availableBullets0.size(); ++index) {
        if (availableBullets0.at(index)->getType() == kSpriteKind) {
            return takeAt(group0(), index);
        }
    }
    return nullptr;
}

void Global::addAvailableBullet(Bullet* bullet) {
    availableBullets.pushBack(bullet);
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
    availableBullets2.pushBack(bullet);
}

void Global::removeAvailableBullet2(Bullet* bullet) {
    take(group2(), bullet);
}

void Global::addUnAvailableBullet2(Bullet* bullet) {
    enter(group2(), bullet);
}

// The numbering is the other way round from groups 0 and 1: here sprite shots go to group 3 and
// the others to group 2.
void Global::removeUnAvailableBullet2(Bullet* bullet) {
    giveBackByKind(group2(), group3(), group2(), bullet);
}

Bullet* Global::getAvailableBulletSingle2() {
    return takeRandom(group2());
}

void Global::addAvailableBullet3(Bullet* bullet) {
    availableBullets3.pushBack(bullet);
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

// Lasers have their own lists whatever their kind, so they are handled first. Other shots are
// erased from both in-use lists, since the caller may have entered them under either kind.
void Global::removeBulletWithType1(Bullet* bullet, int /*type*/) {
    if (bullet->getBulletType() == BULLET_LASER) {
        availableLasers.pushBack(bullet);
        unAvailableLasers.eraseObject(bullet);
        return;
    }
    // By the shot's own kind, whatever kind the caller names.
    const bool sprite = bullet->getType() == kSpriteKind;
    (sprite ? availableBullets0 : availableBullets).pushBack(bullet);
    (sprite ? unAvailableBullets : unAvailableBullets0).eraseObject(bullet);
    (sprite ? unAvailableBullets0 : unAvailableBullets).eraseObject(bullet);
}

void Global::addMyPlaneBullets(Bullet* bullet) {
    myPlaneBullets.pushBack(bullet);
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
        // A beam only leaves the scene and joins no free list; the clear after the loop drops this
        // list's hold on it.
        if (bullet->getBulletType() != BULLET_BEAM) {
            removeBulletWithType1(bullet, bullet->getType());
        }
    }
    myPlaneBullets.clear();
    denfenseBullets.clear();
    tempMissiles.clear();
}

void Global::addAvailableLaser(Bullet* bullet) {
    availableLasers.pushBack(bullet);
}

void Global::removeAvailableLaser(Bullet* bullet) {
    take(lasers(), bullet);
}

void Global::addUnAvailableLaser(Bullet* bullet) {
    enter(lasers(), bullet);
}

// Lasers have one group for both kinds, so no choice by kind is needed here.
void Global::removeUnAvailableLaser(Bullet* bullet) {
    giveBack(lasers(), bullet);
}

Bullet* Global::getAvailableLaserSingle() {
    return takeRandom(lasers());
}

// Takes the front missile without looking at its record, so reuseOrMake gets the wanted model
// along with it. A reused missile is already in the running list by then; the last function lists
// a newly made one.
Bullet* Global::takeMissile(PoolList<Bullet>& free, PoolList<Bullet>& running, BulletModel* model) {
    Bullet* taken = free.empty() ? nullptr : free.front();
    if (taken != nullptr) {
        taken->resetForReuse();
        running.pushBack(taken);
        free.eraseObject(taken);
    }
    return Bullet::reuseOrMake(
        taken, model, [model] { return Bullet::createWithBulletModel(model); },
        [&running](Bullet* made) { running.pushBack(made); });
}

Bullet* Global::getHpLifeMissile(BulletModel* model) {
    return takeMissile(freeLifeMissiles, runningLifeMissiles, model);
}

// Joins the free list before leaving the running one, so the missile is never without a holder.
void Global::removeRunningLifeMissile(Bullet* bullet) {
    freeLifeMissiles.pushBack(bullet);
    runningLifeMissiles.eraseObject(bullet);
}

Bullet* Global::getGDBullet(BulletModel* model) {
    return takeMissile(freeGDBullets, runningGDBullets, model);
}

void Global::removeRunningGDBullet(Bullet* bullet) {
    freeGDBullets.pushBack(bullet);
    runningGDBullets.eraseObject(bullet);
}

PropSprite* Global::getPropSpriteFormFree() {
    // New pickups and reset ones both stand at scale 1.
    return takeFirstOrMake(
        freePropSprites, usedPropSprites, [] { return PropSprite::createFreeProp(); },
        [](PropSprite* taken) { taken->resetForReuse(); });
}

// Each jewel size has its own free list, while all sizes share one in-use list. Kinds other than
// small and middle use the third list, and removeJewel sorts them the same way.
PropSprite2* Global::getPropSpriteFormFree(PropType kind) {
    PoolList<PropSprite2>& free = kind == PROP_JEWEL_SMALL    ? freeJewels6
                                  : kind == PROP_JEWEL_MIDDLE ? freeJewels7
                                                              : freeJewels8;
    PropSprite2* jewel = takeFirstOrMake(
        free, usedJewels, [kind] { return PropSprite2::createFreePropByType(kind); },
        [](PropSprite2* taken) { taken->resetForReuse(); });
    // Remembers the most jewels out at once; clearWarBuffer sizes the lists from it.
    mostJewelsOut = std::max(mostJewelsOut, usedJewels.size());
    return jewel;
}

void Global::removeJewel(PropSprite2* jewel) {
    PoolList<PropSprite2>& free = jewel->propType == PROP_JEWEL_MIDDLE  ? freeJewels7
                                  : jewel->propType == PROP_JEWEL_SMALL ? freeJewels6
                                                                        : freeJewels8;
    // Put in the free list first, so the jewel survives losing its parent and its place in the
    // in-use list.
    free.pushBack(jewel);
    jewel->removeFromParent();
    usedJewels.eraseObject(jewel);
}

BaoZhaNode* Global::getBaoZhaFormFree() {
    // A new explosion's marker starts cleared; a reset one's is cleared by its reset.
    return takeFirstOrMake(
        freeBaoZhas, usedBaoZhas, [] { return BaoZhaNode::create(); },
        [](BaoZhaNode* taken) { taken->resetForReuse(); });
}

// Every Animate built here plays the one shared vanish animation, so a new one costs only the
// action itself.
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

// Frees chained enemies, except boss parts, and clears their marks. The chain node leaves the
// scene while the enemy still refers to it; only then is the reference dropped.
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
    // Compared as addresses, never read: the node may be gone, or no enemy at all, so the
    // list's marks cannot be asked.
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

// Ends a battle's shots and particles in two passes: nodes leave the scene while the lists still
// name them, then the lists are emptied. The links from shots to enemies are cut in between.
void Global::clearBullets() {
    for (const PoolList<Bullet>* list : {&myPlaneBullets, &flyingLifeMissiles, &enemyBullets}) {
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
    for (PoolList<Bullet>* list :
         {&availableBullets0, &unAvailableBullets0, &availableBullets, &unAvailableBullets,
          &availableLasers, &unAvailableLasers, &myPlaneBullets, &denfenseBullets, &tempMissiles}) {
        list->clear();
    }
    removedEnemies.clear();
    enemyPlanes.clear();
    for (PoolList<Bullet>* list : {&availableBullets2, &unAvailableBullets2, &availableBullets3,
                                   &unAvailableBullets3, &enemyBullets, &enemyDenfenseBullets,
                                   &freeLifeMissiles, &runningLifeMissiles, &flyingLifeMissiles}) {
        // A shot riding an enemy holds it, and the enemy holds the shot in its own list.
        for (Bullet* bullet : *list) {
            bullet->target = nullptr;
        }
        list->clear();
    }
    // The lists are emptied but their ids stay in the map, so later lookups find the same lists.
    for (auto& entry : freeParticles) {
        entry.second.clear();
    }
    runningParticles.clear();
    particleStock.clear();
    shotStock.clear();
    for (auto& [id, made] : shotsMade) {
        // Moves this battle's count into the record and restarts it at zero: with a record of 35
        // and 40 shots made, the record becomes 40.
        mostShotsMade[id] = std::max(mostShotsMade[id], std::exchange(made, 0));
    }
    collisionParticles.clear();
    runningGDBullets.clear();
    freeGDBullets.clear();
    missileBlasts.clear();
    // Comes last, after the pools have let go of the nodes that draw with these textures.
    engine::TextureCache::getInstance()->removeAllTextures();
}

// Empties the pools of vanish effects, pickups and explosions. It takes no node off its parent, so
// one still on the scene lives on there.
void Global::clearWarBuffer() {
    freeBulletDels.clear();
    usedBulletDels.clear();
    freeBulletDelSprites.clear();
    usedBulletDelSprites.clear();
    freePropSprites.clear();
    usedPropSprites.clear();
    // The next battle's jewels come and go as the last ones did: their lists get room for twice
    // the most that were out (twice again, as a list emptied from the front keeps the room it
    // left until it is half empty).
    for (PoolList<PropSprite2>* jewels : {&freeJewels6, &freeJewels7, &freeJewels8, &usedJewels}) {
        jewels->clear();
        // With a peak of 25 jewels each list gets room for 100. The peak itself is kept, so a
        // quieter battle does not shrink the next reservation.
        jewels->reserve(4 * mostJewelsOut);
    }
    freeBaoZhas.clear();
    usedBaoZhas.clear();
}
