#pragma once

#include <array>
#include <string>
#include <vector>

#include "EnemyPlane.h"
#include "PlaneDricetion.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class Armor;
class DeputyWeapons;
class Equipment;
class HostPlane;
class Wingman;

namespace engine {
class Armature;
}

// The player's fighter, in a battle or in a hangar preview. It stays at its parent's origin and
// holds its five pieces as children; the body's visual is where the plane is on screen. The
// battle scene and the preview drive it through these fields and operations.
class MyPlane : public engine::Node {
  public:
    // Child tags of the pieces; player shots and laser segments carry the tag of their piece.
    static constexpr int kHostTag = 300;
    static constexpr int kLeftWingmanTag = 301;
    static constexpr int kRightWingmanTag = 302;
    static constexpr int kDeputyTag = 303;
    static constexpr int kArmorTag = 304;

    // fids: body, wingman (both sides), side weapon, armour. atkFactor goes to every piece that
    // fires. Autoreleased; null when the node cannot be initialised, or when the list does not
    // hold four fids of the fighter dictionary.
    static MyPlane* createEquipmentWithFids(const std::vector<int>& fids,
                                            const engine::Vec2& position, bool inBattle,
                                            int atkFactor);

    // A plane without pieces, for callers that assemble one themselves.
    static MyPlane* create();

    bool init() override;

    // Hit points live in the armour; both do nothing while damage is disabled.
    void addLive(float amount);
    void subLive(float amount);
    float getBlood();

    // One percent per level above 1 over the four scoring pieces.
    float getScore_k();
    // The combat power shown in the hangar and used as the player's attack in battle.
    float getAtk();
    // The pieces' attack without fire-rating bonus or factor.
    float getAtk2();

    // Start / stop the fire timers of body, left wingman, right wingman and side weapon.
    void OpenAtk();
    void CloseAtk();
    void setLauchBullet(bool on);
    bool getLauchBullet();

    void setFireRating(int rating);
    int getFireRating() const;
    void ImproveFire();
    void ReduceFire();
    void HighestFire();
    void MinimumFire();
    void setAtk_k(float factor);

    void GoBallistic();
    void Recovery();
    void refresh();

    void setPlaneDirection(PlaneDricetion effect, int particleId);
    PlaneDricetion getPlaneDirection();

    // Hangar part swap: kind 1 body, 2 wingmen, 3 side weapon, 4 armour.
    void refreshByFidAndTag(int fid, int kind);
    void addMyPlaneByTag(int kind);

    // Starts the demo fire of the preview that holds this plane; nothing outside a preview.
    void startFireForParent();
    void openSpecialShoot();
    void closeSpecialShoot();

    bool alive = false;
    int planeState = 0;
    bool inBattle = false;
    float maxHp = 0;
    float eruptionTime = 0;
    int eruptRestoreRating = 0;
    bool shieldActive = false;
    bool shieldBlinking = false;
    bool hitInvulnerable = false;
    engine::Armature* shieldArmature = nullptr;
    Armor* armor = nullptr;
    DeputyWeapons* deputy = nullptr;
    Wingman* leftWingman = nullptr;
    Wingman* rightWingman = nullptr;
    HostPlane* host = nullptr;
    // Borrowed from the barrage records the pieces fire; null until a piece has fired.
    const std::vector<std::string>* hostMuzzleNames = nullptr;
    const std::vector<std::string>* wingMuzzleNames = nullptr;
    const std::vector<std::string>* deputyMuzzleNames = nullptr;
    const std::vector<int>* hostMuzzleParticles = nullptr;
    const std::vector<int>* wingMuzzleParticles = nullptr;
    const std::vector<int>* deputyMuzzleParticles = nullptr;
    int armourKind = 0;
    int armourChance = 0;
    float skillTime = 0;
    int puppetsPlaced = 0;
    engine::RefPtr<engine::Node> puppetRing;
    engine::RefVector<EnemyPlane> puppets;
    engine::Armature* ringEffect1 = nullptr;
    engine::Armature* ringEffect2 = nullptr;
    int puppetsVanished = 0;
    bool wingmenRegroup = true;
    int leftOrbitAngle = 0;
    int rightOrbitAngle = 0;
    int thorStage = 0;
    bool damageEnabled = true;
    bool lauchBullet = false;
    PlaneDricetion planeDirection = DIRECTION_NORMAL;
    int fireRating = 1;

  protected:
    MyPlane();
    ~MyPlane() override = default;

  private:
    void assemble(const std::vector<int>& fids, const engine::Vec2& position, bool battle,
                  int atkFactor);
    Wingman* addWingman(int fid, int tag, const engine::Vec2& wingOffset,
                        const engine::Vec2& position, int atkFactor);
    // Points the three muzzle-name lists at the barrages of the rating.
    void pointMuzzleNames(int rating);
    // False for a plane made without its pieces.
    bool assembled() const;
    // The pieces with a visual: body, left and right wingman.
    std::array<Equipment*, 3> pieces() const;
    // Sets a swap kind's flag and settings key the first time; answers whether it was set.
    static bool markSwapKind(int& flag, const char* key);
    // Shakes the screen that holds the preview.
    void shakeHolder();
};
