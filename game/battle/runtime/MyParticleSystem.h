#pragma once

#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "game/battle/runtime/PoolList.h"

class Bullet;

// A particle effect the battle treats as a projectile, pooled per particle id: an impact that
// hurts the enemies it covers, or a visual effect that only has to end and go back to its pool.
class MyParticleSystem : public engine::ParticleSystemQuad, public PoolMember {
  public:
    // Null when the particle record's file cannot be loaded.
    static MyParticleSystem* createWithId(int id);

    ~MyParticleSystem() override;

    virtual float getHeight() { return height; }
    virtual void setHeight(float value) { height = value; }
    virtual float getWidth() { return width; }
    virtual void setWidth(float value) { width = value; }
    virtual float getAtk() { return atk; }
    virtual void setAtk(float value) { atk = value; }
    virtual int getId() { return id; }
    virtual void setId(int value) { id = value; }
    virtual Bullet* getTarget();
    virtual void setTarget(Bullet* shot);
    virtual std::vector<engine::Rect> getCollisionRect() { return collisionRect; }
    virtual void setCollisionRect(std::vector<engine::Rect> boxes) {
        collisionRect = std::move(boxes);
    }

    bool initWithId(int particleId);
    // The collision boxes around the node's position, in the parent's coordinates; the list is
    // the particle's own buffer, valid until the next call.
    const std::vector<engine::Rect>& getRect();

    // An impact use: may hit each enemy once per open window of `interval`, ends after
    // `lifetime`.
    void updateCanCollision(float interval, float lifetime);
    // A visual use that ends after the seconds.
    void endPar(float seconds);
    // Copies the shot's position and rotation every frame.
    void followBullet(Bullet* shot);

    // Back to the state of a new particle for the next user of a pooled node.
    void resetForReuse();
    // Ends the current use: off the scene and back to the free list of its own id, once.
    void returnToPool();

    bool hasHit(engine::Node* enemy) const { return hitEnemies.contains(enemy); }
    void addHitEnemy(engine::Node* enemy) { hitEnemies.pushBack(enemy); }

    float height = 0;
    float width = 0;
    float atk = 0;
    int id = 0;
    float lifetime = 0;
    float lifeElapsed = 0;
    float toggleInterval = 0;
    float toggleElapsed = 0;
    std::vector<engine::Rect> collisionRect;
    engine::RefVector<engine::Node> hitEnemies;
    bool canHit = false;

  protected:
    MyParticleSystem() = default;

  private:
    void checkCollision(float dt);
    void updateEnd(float dt);
    void updatePosition(float dt);

    engine::RefPtr<Bullet> target;
    std::vector<engine::Rect> rects;
};
