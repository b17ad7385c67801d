#pragma once

#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class MyPlane;

namespace engine {
class Armature;
}

// A showcase of one player plane outside battle: a live MyPlane whose wingmen trail the body a
// few frames behind and whose demo fire climbs the rating to 5, erupts for five seconds and
// starts over. A plane the player does not own carries a lock effect until its unlock animation
// has played.
class PlaneDisplayLayer : public engine::Layer {
  public:
    // Whether the player's own combination has a body, wingmen, a side weapon and armour chosen;
    // reloaded from the settings store by every preview.
    static int s_planeM;
    static int s_planeLJ;
    static int s_planeSW;
    static int s_planeGD;

    // Autoreleased; null when the layer cannot be initialised. The plane stands at `position`.
    static PlaneDisplayLayer* createWithFid(int fid, const engine::Vec2& position);
    bool initWithFid(int fid, const engine::Vec2& position);

    // The demo fire cycle.
    void startShoot();
    void closeShoot();
    void OpenAtk();
    void CloseAtk();
    void FireUpdate(float dt);
    void initFireRating(float dt);

    // Places the wingmen after the body every frame.
    void updateWingPlanePosition(float dt);
    void setWingPlanePositionByPlaneM(const engine::Vec2& point);

    // Stops the demo, rebuilds the plane's pieces and starts the demo again.
    void refresh();
    // Stops the demo and swaps one kind of piece on the plane.
    void refreshByFidAndTag(int fid, int kind);
    // Starts the plane's super skill unless it already runs.
    void absoluteField();

    // The current piece ids: body, left wingman, side weapon and armour.
    int getPlaneFid() const;
    int getWingmanFid() const;
    int getWeaponsFid() const;
    int getArmorFid() const;
    int getNum() const;

    virtual bool getLaunchBullet() const;
    virtual void setLaunchBullet(bool launch);
    virtual MyPlane* getMyPlane() const { return myPlane; }
    virtual void setMyPlane(MyPlane* plane) { myPlane = plane; }
    virtual int getM_NUM() const;
    virtual void setM_NUM(int fid);

    // The lock effect; null for an owned plane and once the unlock animation has ended.
    engine::Armature* lockArmature = nullptr;

  protected:
    PlaneDisplayLayer() = default;

  private:
    void addLock(const engine::Vec2& position);
    // Plane 104 shows a picture in place of its borrowed pieces.
    void addStandIn(const engine::Vec2& position);
    static void loadSwapFlags();
    bool erupting() const;

    bool launchBullet = false;
    // A child of the layer; null when the plane could not be built.
    MyPlane* myPlane = nullptr;
    // Body, wingman, side weapon and armour.
    std::vector<int> partFids;
    // Recent body positions, so the wingmen show where the body was three frames earlier.
    std::vector<engine::Vec2> positionQueue;
    int m_num = 0;
    int planeFid = 0;
    int wingmanFid = 0;
    int weaponsFid = 0;
    int armorFid = 0;
};
