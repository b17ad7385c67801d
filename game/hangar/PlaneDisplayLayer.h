#pragma once

#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Armature;
}

// A showcase of one player plane outside battle; a plane the player does not own carries a lock
// effect until its unlock animation has played.
class PlaneDisplayLayer : public engine::Layer {
  public:
    // Autoreleased; null when the layer cannot be initialised. The plane stands at `position`.
    static PlaneDisplayLayer* createWithFid(int fid, const engine::Vec2& position);
    bool initWithFid(int fid, const engine::Vec2& position);

    virtual bool getLaunchBullet() const;
    virtual void setLaunchBullet(bool launch);
    virtual int getM_NUM() const;
    virtual void setM_NUM(int fid);

    // The lock effect; null for an owned plane and once the unlock animation has ended.
    engine::Armature* lockArmature = nullptr;

  protected:
    PlaneDisplayLayer() = default;

  private:
    void addLock(const engine::Vec2& position);

    bool launchBullet = false;
    // Body, wingman, side weapon and armour.
    std::vector<int> partFids;
    int m_num = 0;
};
