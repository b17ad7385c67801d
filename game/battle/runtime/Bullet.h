#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "game/battle/runtime/BulletStatus.h"
#include "game/battle/runtime/Flight.h"
#include "game/battle/runtime/PoolList.h"

class BulletModel;
class EnemyPlane;
class PlaneLayer;

// The one projectile of both sides: a node whose only child is its show node (a sprite or an
// armature). The firing code takes it from the pools, sets it up and starts a motion; the
// collision pass tests its rectangles and returns it to its pool.
class Bullet : public engine::Node, public PoolMember {
  public:
    static Bullet* createWithBulletModel(BulletModel* model);
    static Bullet* createWithSpriteFrameName(const char* frameName);
    // Kind 2 for exactly "pb_class_a", kind 3 for any other name.
    static Bullet* createWithArmatureName(const char* armatureName);
    // A shot taken from a pool, turned into the model; or, when the pool gave none, a new one from
    // `make`, handed to `enlist` to be listed. Null when neither gives one.
    template <typename Make, typename Enlist>
    static Bullet* reuseOrMake(Bullet* taken, BulletModel* model, Make make, Enlist enlist) {
        if (taken != nullptr) {
            taken->changByBulletModel(model);
            return taken;
        }
        Bullet* made = make();
        if (made != nullptr) {
            enlist(made);
        }
        return made;
    }

    ~Bullet() override;

    // Stored only: the drawing order never changes through them.
    virtual void setZOrder(int order) { zOrder = order; }
    virtual int getZOrder() { return zOrder; }

    virtual bool initWithModel(BulletModel* model);
    virtual engine::Node* getShowSprite() { return showSprite; }
    virtual void setShowSprite(engine::Node* node) {
        showSprite = node;
        takeColliderBoxes();
    }
    virtual float getAtk() { return atk; }
    virtual void setAtk(float value) { atk = value; }
    virtual float getSPEED() { return SPEED; }
    virtual void setSPEED(float value) { SPEED = value; }
    virtual float getSPEED2() { return SPEED2; }
    virtual void setSPEED2(float value) { SPEED2 = value; }
    virtual std::string getMName() { return mName; }
    virtual void setMName(std::string name) { mName = std::move(name); }
    virtual engine::Vec2 getOrigin() { return origin; }
    virtual void setOrigin(engine::Vec2 point) { origin = point; }
    virtual BulletStatus getBulletType() { return bulletType; }
    virtual void setBulletType(BulletStatus status) { bulletType = status; }
    virtual ActionStatus getActionStatus() { return actionStatus; }
    virtual void setActionStatus(ActionStatus status) { actionStatus = status; }
    virtual EnemyPlane* getFollowedEnemy();
    virtual void setFollowedEnemy(EnemyPlane* enemy);
    virtual engine::Vec2 getOFFSET() { return OFFSET; }
    virtual void setOFFSET(engine::Vec2 offset) { OFFSET = offset; }
    virtual int getHp() { return hp; }
    virtual void setHp(int value) { hp = value; }
    virtual int getType() { return type; }
    virtual void setType(int kind) { type = kind; }
    virtual float getWidthB() { return widthB; }
    virtual void setWidthB(float value) { widthB = value; }
    virtual float getHeightB() { return heightB; }
    virtual void setHeightB(float value) { heightB = value; }
    // The collision rectangles in the parent's coordinates, rebuilt on each call. The list is
    // the shot's own buffer, valid until the next call.
    virtual const std::vector<engine::Rect>& getRect();
    virtual float getOmega() { return omega; }
    virtual void setOmega(float value) { omega = value; }
    virtual PlaneLayer* getPLayer() { return pLayer; }
    virtual void setPLayer(PlaneLayer* layer) { pLayer = layer; }
    virtual int getCollisionCount() { return collisionCount; }
    virtual void setCollisionCount(int count) { collisionCount = count; }

    // Turns a pooled shot into another record of its kind; the kind never changes.
    void changByBulletModel(BulletModel* model);
    // Back to the state of a new shot of its kind, for the next user of a pooled node: timers,
    // actions, the show node's actions and fades, the movement callback, flags, targets and the
    // hit list.
    void resetForReuse();
    // Empties the list of nodes already hit, so that they can be hit again.
    void clearHitEnemies() { hitEnemies.clear(); }

    // Repeated hits of lasers (status 4, every 0.15 s) and beams (status 8, every 0.1 s).
    void updateCanCollision();
    void checkCollision(float dt);

    // Faces the node for the given seconds (a shot whose image points down).
    void followSencondsWithTarget(engine::Node* node, float seconds);
    void checkRotation(float dt);
    // A scrolling column of five "pb_class_b" armatures (movement mName + "_3") in two layers
    // under the shot, sliding down at SPEED / 60 points a frame.
    void openList();
    void addEffects(float dt);
    // The direction of the angle in radians, as Tools::getVecByRotation without first bringing
    // the angle into (-pi, pi].
    engine::Vec2 getVecByRotation(float radians) const { return flight::directionOfAngle(radians); }

    // Faces the enemy for the given seconds while it is live (a shot whose image points up).
    void followSencondsWithEnemy(EnemyPlane* enemy, float seconds);
    void checkRotation2(float dt);
    // Rides on the node at the offset.
    void addTargetAndOffset(engine::Node* node, engine::Vec2 offset);
    void startFollow(float dt);
    // Homes on an enemy at SPEED points per frame, turning at omega degrees per second.
    void followTargetToShoot(engine::Node* node);
    void updatePositon(float dt);
    // Every 0.2 s: picks a random attackable enemy to home on.
    void checkEnemy(float dt);
    // Faces the path for the given seconds.
    void openCorrectRotation(float seconds);
    void correctRotation(float dt);
    // Faces the path for as long as it flies.
    void updateRotation(float dt);
    // Flies straight at the speed (points per frame) until a screen height from lastPosition.
    void checkGDBulletWithSpeed(float speed);
    void checkJZGD(float dt);
    // Bounces off the screen edges; both run every frame.
    void checkTSRotated(float dt);
    void checkTSRotated2(float dt);
    // Fades out after a / c seconds, cannot hit for b / c seconds, fades back in.
    void blinkShoot(float a, float b, float c);

    // Whether the node was already hit in the current window; adds it otherwise.
    bool hasHit(engine::Node* node) const { return hitEnemies.contains(node); }
    void addHitEnemy(engine::Node* node) { hitEnemies.pushBack(node); }

    // The node this shot faces, homes on or rides on, held while it is set: the homing checks it
    // is still a live enemy, the facing and riding that it is still on the scene.
    engine::RefPtr<engine::Node> target;
    float followTime = 0;
    float followElapsed = 0;
    engine::Node* listView = nullptr;
    engine::Node* listLayerA = nullptr;
    engine::Node* listLayerB = nullptr;
    bool canHit = true;
    bool blastMirrored = false;
    float toggleInterval = 0;
    float toggleElapsed = 0;
    engine::RefVector<engine::Node> hitEnemies;
    engine::Node* showSprite = nullptr;
    float atk = 0;
    float SPEED = 0;
    float SPEED2 = 0;
    std::string mName;
    engine::Vec2 origin;
    int zOrder = 0;
    BulletStatus bulletType = BULLET_PLAIN;
    ActionStatus actionStatus{};
    // Held while it is set; turned toward only while it is a live enemy.
    engine::RefPtr<EnemyPlane> followedEnemy;
    engine::Vec2 OFFSET;
    int hp = 0;
    int type = 0;
    float widthB = 0;
    float heightB = 0;
    std::vector<engine::Rect> rects;
    // An armature show node's collider bodies, each boxed in its own space; an export's bodies
    // never change, so they are boxed once, not in every collision pass.
    std::vector<engine::Rect> colliderBoxes;
    bool armatureShown = false;
    float omega = 0;
    engine::Vec2 lastPosition;
    float correctElapsed = 0;
    float hitInterval = 0;
    PlaneLayer* pLayer = nullptr;
    int particleId = 0;
    float volleyAtk = 0;
    float particleAtkFactor = 0;
    bool bounceSpent = false;
    int collisionCount = 0;

  protected:
    Bullet();

    bool initNode();
    void setShowNode(engine::Node* node);
    // Takes the show node's collider boxes, and room for the collision rectangles, with the shot
    // rather than in a collision pass.
    void takeColliderBoxes();
    // Removes the shot from its parent and returns it to the player pools by its kind.
    void recycle();
    // Runs a straight move of the distance along the rotation, then the end step if any.
    void flyStraight(float rotation, float distance, float duration, bool recycleAtEnd);

  private:
    template <typename Init>
    static Bullet* make(Init&& init);

    void turnAtEdge(bool sideEdge, bool bottomEdge);
};
