#pragma once

#include <map>

#include "BaoZhaNode.h"
#include "Bullet.h"
#include "EnemyPlane.h"
#include "MyParticleSystem.h"
#include "PropSprite.h"
#include "PropSprite2.h"
#include "PropType.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Sprite.h"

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

    engine::RefVector<EnemyPlane> removedEnemies;
    engine::RefVector<Bullet> myPlaneBullets;
    engine::RefVector<Bullet> availableLasers;
    engine::RefVector<Bullet> unAvailableLasers;
    engine::RefVector<Bullet> availableBullets0;
    engine::RefVector<Bullet> unAvailableBullets0;
    engine::RefVector<Bullet> availableBullets;
    engine::RefVector<Bullet> unAvailableBullets;
    engine::RefVector<Bullet> denfenseBullets;
    engine::RefVector<Bullet> tempMissiles;
    engine::RefVector<Bullet> enemyDenfenseBullets;
    engine::RefVector<Bullet> enemyBullets;
    engine::RefVector<Bullet> availableBullets2;
    engine::RefVector<Bullet> unAvailableBullets2;
    engine::RefVector<Bullet> availableBullets3;
    engine::RefVector<Bullet> unAvailableBullets3;
    engine::RefVector<Bullet> freeLifeMissiles;
    engine::RefVector<Bullet> runningLifeMissiles;
    engine::RefVector<Bullet> flyingLifeMissiles;
    engine::RefVector<EnemyPlane> enemyPlanes;
    engine::RefVector<Bullet> catchBullets;
    std::map<int, engine::RefVector<MyParticleSystem>> freeParticles;
    engine::RefVector<MyParticleSystem> runningParticles;
    engine::RefVector<MyParticleSystem> collisionParticles;
    engine::RefVector<engine::Animate> freeBulletDels;
    engine::RefVector<engine::Animate> usedBulletDels;
    engine::RefVector<engine::Sprite> freeBulletDelSprites;
    engine::RefVector<engine::Sprite> usedBulletDelSprites;
    engine::RefVector<PropSprite> freePropSprites;
    engine::RefVector<PropSprite> usedPropSprites;
    engine::RefVector<PropSprite2> freeJewels6;
    engine::RefVector<PropSprite2> freeJewels7;
    engine::RefVector<PropSprite2> freeJewels8;
    engine::RefVector<PropSprite2> usedJewels;
    engine::RefVector<BaoZhaNode> freeBaoZhas;
    engine::RefVector<BaoZhaNode> usedBaoZhas;
    engine::RefVector<Bullet> runningGDBullets;
    engine::RefVector<Bullet> freeGDBullets;
    engine::RefVector<EnemyPlane> huangFengTargets;
    engine::RefVector<BaoZhaNode> missileBlasts;

  private:
    // One pool of shots: its free and in-use lists and the side's all-shots list.
    struct Group {
        engine::RefVector<Bullet>& free;
        engine::RefVector<Bullet>& used;
        engine::RefVector<Bullet>& side;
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
    static Bullet* takeMissile(engine::RefVector<Bullet>& free, engine::RefVector<Bullet>& running,
                               BulletModel* model);

    static Global* m_instance;
};
