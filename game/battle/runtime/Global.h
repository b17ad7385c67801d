#pragma once

#include <map>

#include "engine/base/RefVector.h"
#include "engine/scene/Sprite.h"
#include "game/battle/runtime/BaoZhaNode.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/MyParticleSystem.h"
#include "game/battle/runtime/PoolList.h"
#include "game/battle/runtime/PropSprite.h"
#include "game/battle/runtime/PropSprite2.h"
#include "game/battle/runtime/PropType.h"

class BulletModel;

namespace engine {
class Animate;
class Animation;
}  // namespace engine

// The battle's object pools and live lists, shared by everything that fires or collides. Every
// list holds a reference on each entry. Taking a node from a pool gives it clean, as new; a node
// goes back to the free list of its own group once, and returning a free node does nothing.
class Global {
  public:
    // Created on the first call, never destroyed.
    static Global* getInstance();

    // Loads the particle table and gives every particle id an empty free list (entries already
    // there are released).
    void initPar();
    // A particle projectile of the id, emission restarted and listed as running; the caller adds
    // it to the scene. Null only when a new one is needed and its file cannot be loaded.
    MyParticleSystem* getParticleFromFreeVectorById(int id);
    // Makes particles of the id ahead, up to `count` in stock, so that the battle's busiest
    // moments take them instead of making new ones (the stock goes with `clearBullets`).
    void stockParticles(int id, std::size_t count);
    // A new shot of the model: one made ahead when the stock has one, else one made now. Either
    // is unlisted and autoreleased, as a made one is.
    Bullet* madeAheadShot(BulletModel* model);
    // Makes shots of the model ahead, up to `count` in stock, as `stockParticles` does, and at
    // least as many as any earlier battle of this session made of it: a stage played again needs
    // what it needed before.
    void stockShots(BulletModel* model, std::size_t count);

    // Player sprite shots (kind 1).
    void addAvailableBullet0(Bullet* bullet);
    void removeAvailableBullet0(Bullet* bullet);
    void addUnAvailableBullet0(Bullet* bullet);
    void removeUnAvailableBullet0(Bullet* bullet);
    // The first free kind-1 node, clean; null when there is none.
    Bullet* getAvailableBulletSingle0();
    // Player armature shots (kinds 2 and 3).
    void addAvailableBullet(Bullet* bullet);
    void removeAvailableBullet(Bullet* bullet);
    void addUnAvailableBullet(Bullet* bullet);
    void removeUnAvailableBullet(Bullet* bullet);
    // A random free node, clean; null when there is none.
    Bullet* getAvailableBulletSingle();
    // Enemy armature shots.
    void addAvailableBullet2(Bullet* bullet);
    void removeAvailableBullet2(Bullet* bullet);
    void addUnAvailableBullet2(Bullet* bullet);
    void removeUnAvailableBullet2(Bullet* bullet);
    Bullet* getAvailableBulletSingle2();
    // Enemy sprite shots.
    void addAvailableBullet3(Bullet* bullet);
    void removeAvailableBullet3(Bullet* bullet);
    void addUnAvailableBullet3(Bullet* bullet);
    void removeUnAvailableBullet3(Bullet* bullet);
    Bullet* getAvailableBulletSingle3();

    // Returns a player shot by its status and its own kind: lasers to the laser pool, kind 1 to
    // group 0, other kinds to group 1. The all-shots list is left as it is.
    void removeBulletWithType1(Bullet* bullet, int type);

    void addMyPlaneBullets(Bullet* bullet);
    void removeMyPlaneBullets(Bullet* bullet);
    // Every player shot off the screen and back to its pool (beams only off the screen).
    void clearMyAllBullet();

    void addAvailableLaser(Bullet* bullet);
    void removeAvailableLaser(Bullet* bullet);
    void addUnAvailableLaser(Bullet* bullet);
    void removeUnAvailableLaser(Bullet* bullet);
    // A random free laser, clean; null when there is none.
    Bullet* getAvailableLaserSingle();

    // A life missile of the record, clean: the first free one, or a new one.
    Bullet* getHpLifeMissile(BulletModel* model);
    void removeRunningLifeMissile(Bullet* bullet);
    // A guided shot of the record, clean: the first free one, or a new one.
    Bullet* getGDBullet(BulletModel* model);
    // A guided shot at the end of its flight goes back to the free list.
    void removeRunningGDBullet(Bullet* bullet);

    // Power-up pickups, at scale 1.
    PropSprite* getPropSpriteFormFree();
    // Jewels of the kind (6, 7, anything else counts as 8).
    PropSprite2* getPropSpriteFormFree(PropType kind);
    // Off the screen and back to the free list of the jewel's own kind.
    void removeJewel(PropSprite2* jewel);
    // Explosions, with the hit marker cleared.
    BaoZhaNode* getBaoZhaFormFree();
    // Shot-vanish animations ("del") and sprites ("del1.png").
    engine::Animate* getBulletDelFree();
    engine::Sprite* getBulletDelSpriteFree();
    // The animation cached as "del": frames "del2.png" to "del6.png" at 0.03 s each, made and
    // cached when it is not there.
    static engine::Animation* vanishAnimation();
    // Makes that animation from the frames loaded now and caches it, replacing an older one.
    static engine::Animation* cacheVanishAnimation();
    // A new shot-vanish sprite; an empty one when its frame is not loaded.
    static engine::Sprite* createBulletDelSprite();

    // Drops the catch chains of every enemy that is not a boss part.
    void clearChains();

    // The one test of whether an enemy is still in the battle: listed as live.
    bool isEnemyLive(const engine::Node* enemy) const;

    // Takes the shots, missiles and particles in flight off the screen and empties the shot,
    // enemy and particle lists (particle ids stay); drops every cached texture.
    void clearBullets();
    // Empties the vanish-effect, pickup and explosion pools.
    void clearWarBuffer();

    // The bit of each pool list in its members' marks.
    enum ListBit : unsigned {
        kRemovedEnemiesBit,
        kMyPlaneBulletsBit,
        kAvailableLasersBit,
        kUnAvailableLasersBit,
        kAvailableBullets0Bit,
        kUnAvailableBullets0Bit,
        kAvailableBulletsBit,
        kUnAvailableBulletsBit,
        kDenfenseBulletsBit,
        kTempMissilesBit,
        kEnemyDenfenseBulletsBit,
        kEnemyBulletsBit,
        kAvailableBullets2Bit,
        kUnAvailableBullets2Bit,
        kAvailableBullets3Bit,
        kUnAvailableBullets3Bit,
        kFreeLifeMissilesBit,
        kRunningLifeMissilesBit,
        kFlyingLifeMissilesBit,
        kEnemyPlanesBit,
        kCatchBulletsBit,
        kFreeParticlesBit,
        kRunningParticlesBit,
        kCollisionParticlesBit,
        kFreePropSpritesBit,
        kUsedPropSpritesBit,
        kFreeJewels6Bit,
        kFreeJewels7Bit,
        kFreeJewels8Bit,
        kUsedJewelsBit,
        kFreeBaoZhasBit,
        kUsedBaoZhasBit,
        kRunningGDBulletsBit,
        kFreeGDBulletsBit,
        kHuangFengTargetsBit,
        kMissileBlastsBit,
    };

    PoolList<EnemyPlane> removedEnemies{kRemovedEnemiesBit};
    PoolList<Bullet> myPlaneBullets{kMyPlaneBulletsBit};
    PoolList<Bullet> availableLasers{kAvailableLasersBit};
    PoolList<Bullet> unAvailableLasers{kUnAvailableLasersBit};
    PoolList<Bullet> availableBullets0{kAvailableBullets0Bit};
    PoolList<Bullet> unAvailableBullets0{kUnAvailableBullets0Bit};
    PoolList<Bullet> availableBullets{kAvailableBulletsBit};
    PoolList<Bullet> unAvailableBullets{kUnAvailableBulletsBit};
    PoolList<Bullet> denfenseBullets{kDenfenseBulletsBit};
    PoolList<Bullet> tempMissiles{kTempMissilesBit};
    PoolList<Bullet> enemyDenfenseBullets{kEnemyDenfenseBulletsBit};
    PoolList<Bullet> enemyBullets{kEnemyBulletsBit};
    PoolList<Bullet> availableBullets2{kAvailableBullets2Bit};
    PoolList<Bullet> unAvailableBullets2{kUnAvailableBullets2Bit};
    PoolList<Bullet> availableBullets3{kAvailableBullets3Bit};
    PoolList<Bullet> unAvailableBullets3{kUnAvailableBullets3Bit};
    PoolList<Bullet> freeLifeMissiles{kFreeLifeMissilesBit};
    PoolList<Bullet> runningLifeMissiles{kRunningLifeMissilesBit};
    PoolList<Bullet> flyingLifeMissiles{kFlyingLifeMissilesBit};
    PoolList<EnemyPlane> enemyPlanes{kEnemyPlanesBit};
    PoolList<Bullet> catchBullets{kCatchBulletsBit};
    // Every particle id has its own free list, all sharing one bit: a particle is only ever in
    // the one of its own id.
    std::map<int, PoolList<MyParticleSystem>> freeParticles;
    // The free list of the id, made empty when it has none.
    PoolList<MyParticleSystem>& freeParticlesOf(int id);
    PoolList<MyParticleSystem> runningParticles{kRunningParticlesBit};
    // Particles made ahead and never used, by id: a take from here is a take of a new one.
    std::map<int, engine::RefVector<MyParticleSystem>> particleStock;
    // Shots made ahead and never used, by bullet model id: a take from here is a take of a new one.
    std::map<int, engine::RefVector<Bullet>> shotStock;
    // Shots of each bullet model made ahead or new in this battle, and the most of any battle
    // that has ended.
    std::map<int, std::size_t> shotsMade;
    std::map<int, std::size_t> mostShotsMade;
    PoolList<MyParticleSystem> collisionParticles{kCollisionParticlesBit};
    engine::RefVector<engine::Animate> freeBulletDels;
    engine::RefVector<engine::Animate> usedBulletDels;
    engine::RefVector<engine::Sprite> freeBulletDelSprites;
    engine::RefVector<engine::Sprite> usedBulletDelSprites;
    PoolList<PropSprite> freePropSprites{kFreePropSpritesBit};
    PoolList<PropSprite> usedPropSprites{kUsedPropSpritesBit};
    PoolList<PropSprite2> freeJewels6{kFreeJewels6Bit};
    PoolList<PropSprite2> freeJewels7{kFreeJewels7Bit};
    PoolList<PropSprite2> freeJewels8{kFreeJewels8Bit};
    PoolList<PropSprite2> usedJewels{kUsedJewelsBit};
    std::size_t mostJewelsOut = 0;
    PoolList<BaoZhaNode> freeBaoZhas{kFreeBaoZhasBit};
    PoolList<BaoZhaNode> usedBaoZhas{kUsedBaoZhasBit};
    PoolList<Bullet> runningGDBullets{kRunningGDBulletsBit};
    PoolList<Bullet> freeGDBullets{kFreeGDBulletsBit};
    PoolList<EnemyPlane> huangFengTargets{kHuangFengTargetsBit};
    PoolList<BaoZhaNode> missileBlasts{kMissileBlastsBit};

  private:
    // One pool of shots: its free and in-use lists and the side's all-shots list.
    struct Group {
        PoolList<Bullet>& free;
        PoolList<Bullet>& used;
        PoolList<Bullet>& side;
    };

    Global();

    Group group0() { return {availableBullets0, unAvailableBullets0, myPlaneBullets}; }
    Group group1() { return {availableBullets, unAvailableBullets, myPlaneBullets}; }
    Group group2() { return {availableBullets2, unAvailableBullets2, enemyBullets}; }
    Group group3() { return {availableBullets3, unAvailableBullets3, enemyBullets}; }
    Group lasers() { return {availableLasers, unAvailableLasers, myPlaneBullets}; }

    static void take(Group group, Bullet* bullet);
    static void enter(Group group, Bullet* bullet);
    static void giveBack(Group group, Bullet* bullet);
    // Gives the shot back to whichever of the side's two groups holds its kind.
    static void giveBackByKind(Group named, Group sprites, Group armatures, Bullet* bullet);
    // Resets and takes the node at the index of the group's free list.
    static Bullet* takeAt(Group group, std::size_t index);
    static Bullet* takeRandom(Group group);
    // A particle of the id from the stock, or a new one; null when its file cannot be loaded.
    MyParticleSystem* madeAhead(int id);
    static Bullet* takeMissile(PoolList<Bullet>& free, PoolList<Bullet>& running,
                               BulletModel* model);

    static Global* m_instance;
};
