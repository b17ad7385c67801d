#pragma once

#include <vector>

#include "engine/base/RefVector.h"
#include "engine/scene/Sprite.h"
#include "game/battle/runtime/Bullet.h"

class BarrageInfo;
class BulletModel;

// The player's piercing beam: two columns of segment sprites scrolling upward inside a stencil
// whose height is the beam's length. The battle sets the length every frame; the piece that owns
// the beam switches its barrage with the fire rating.
class NewLaser : public Bullet {
  public:
    // Null when the barrage or its first bullet is unknown.
    static NewLaser* createWithIdAndParent(int barrageId, engine::Node* parent);

    ~NewLaser() override;

    bool initWithFid(int barrageId);
    // Switches the beam to another barrage; the second value plays no part.
    void ramapgeById(int barrageId, int level);
    // Shows the ratio of the full length and puts the barrage's tip particle at the end.
    void setBLi(float ratio);
    void update(float dt) override;
    // One rectangle from the beam's base up to its visible length, in the owner's parent's frame.
    const std::vector<engine::Rect>& getRect() override;

    virtual int getBarrID() { return barrID; }
    virtual void setBarrID(int id) { barrID = id; }
    virtual engine::Node* getNode1() { return node1; }
    virtual void setNode1(engine::Node* node) { node1 = node; }
    virtual engine::Node* getNode2() { return node2; }
    virtual void setNode2(engine::Node* node) { node2 = node; }
    virtual engine::Node* getNode3() { return node3; }
    virtual void setNode3(engine::Node* node) { node3 = node; }
    virtual engine::Node* getMparent() { return mparent; }
    virtual void setMparent(engine::Node* node) { mparent = node; }

    int barrID = 0;
    engine::Node* node1 = nullptr;
    engine::Node* node2 = nullptr;
    engine::Node* node3 = nullptr;
    engine::Node* mparent = nullptr;
    engine::RefVector<engine::Sprite> segments;

  protected:
    NewLaser() = default;

  private:
    void takeRecord(int barrageId, BulletModel* model);
    // Five segments of the frame in a column from y = 0; answers the column's height.
    float fillColumn(engine::Node* column, const std::string& frame);
    float columnHeight() const;
};
