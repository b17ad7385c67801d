#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "game/battle/player/Equipment.h"
#include "game/battle/player/PlaneDricetion.h"
#include "game/battle/runtime/EnemyPlane.h"

class Armor;
class DeputyWeapons;
class Equipment;
class HostPlane;
class Wingman;

class PlaneDisplayLayer;
class PlaneLayer;

namespace engine {
class Armature;
class FiniteTimeAction;
}  // namespace engine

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
    // Makes ahead the shots of the pieces, as many of each model as they can have in flight, and
    // gives the plane's child list, where they fly, room for them all. Returns how many there are.
    std::size_t stockShots(Equipment::Ratings ratings = Equipment::Ratings::OneAtATime);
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

    // The super skill of the body's fid, eight seconds long (bodies 100 to 103; others have none).
    void absoluteField();
    // The eight-second clock of skills 100 to 102, every frame from the end of the body's
    // transformation.
    void endAbsoluteField(float dt);
    // The common end: the skill's own finish, the backdrop off, the damage counter flying out.
    void finishAb();
    // Ends a running skill at once; nothing outside a skill.
    void endAb();
    void wingAniLeave();
    void wingAniBack();
    // Schedules the battle's two hornet selectors without starting a skill.
    void jinGanugAbAtk();

    // Bomb volleys (body 100).
    void absolute100();
    void absoluting100();
    void finish100();
    // One bomb on the enemy: barrages 9100 and 9104 now, 9101 and 9103 0.2 s later.
    void BombTouch(EnemyPlane* target);
    void open9100(int barrageId, engine::Vec2 target);
    void open9101(int barrageId, engine::Vec2 target);
    void open9102(int barrageId, engine::Vec2 target);
    void open9103(int barrageId, engine::Vec2 target);
    void open9104(int barrageId, engine::Vec2 target);
    void open9105(int barrageId, engine::Vec2 target);

    // Puppet ring (body 101).
    void absolute101();
    void absoluting101();
    // A ring of n guards around (240, 600).
    void setPuppet(int n);
    // Closes the ring up after the battle has taken a lost guard out of `puppets`.
    void upPuppet();
    void finish101();

    // Catch chains (body 102).
    void absolute102();
    void absoluting102();
    void checkAndCatchEnemy(float dt);
    void finish102();
    void catchEnemy();
    // Every catch bullet off the scene; the list emptied.
    void effectsClear();
    // Where the chain of a catch tag starts (1 left wingman, 2 right wingman, 3 body).
    engine::Vec2 catchStart(int catchTag);
    // The rotation that points a node's +y axis along the direction.
    static float rotationAlong(engine::Vec2 direction);

    // Staged armour (body 103).
    void absolute103();
    void absoluting103();
    void thorUp();
    void thorEnd(float dt);
    // Takes the armour off from stage `highest` down; `oneStage` takes only that stage and
    // leaves the plane state alone.
    void upAbsFire(int highest, bool oneStage);
    void finish103();
    // Every plate off at once; the plane back in state 0 with no stage.
    void removeThorArmor();
    // Drops the top stage.
    void takeOffArmor();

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
    // Held while they exist, so that a late loss never touches an effect already gone.
    engine::RefPtr<engine::Armature> ringEffect1;
    engine::RefPtr<engine::Armature> ringEffect2;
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

    using Step = void (MyPlane::*)();
    // The parent as a battle layer (in a battle) or as a preview (outside one); null otherwise.
    PlaneLayer* battleLayer() const;
    PlaneDisplayLayer* previewLayer() const;
    // What every skill start does before its own steps: state 4, the wingmen's follower off,
    // and in a battle the visuals opaque and still, in a preview rating 1 and the demo paused.
    void enterSkillState();
    // Starts or stops the parent's wingman follower.
    void followWingmen(bool on);
    // Runs the skill's main step after the delay, as a step that an early end cancels.
    void runSkillStep(engine::FiniteTimeAction* before, Step step);
    // The visuals of body and wingmen scale to the factor over 0.5 s.
    void scalePieces(float factor);
    // Waits for the body to end its ordinary cycle; then, for the armour, starts it, and for
    // the other skills plays the skill pose and starts the clock when that completes.
    void waitForSkillPose(bool armour);
    void onOrdinaryCycleEnd(bool armour);
    void onSkillPose();
    // The fly-out of the battle's damage counter.
    void flyOutDamageCounter(PlaneLayer* layer);
    // One bomb barrage: the piece the shots are counted for and its volleys.
    void openBomb(int barrageId, engine::Vec2 target, Equipment* piece, bool allVolleys);
    void fireBombVolley(int barrageId, engine::Vec2 target, Equipment* piece);
    void fireBombShot(int barrageId, int entry, engine::Vec2 target, Equipment* piece);
    // A new puppet guard at ring place k of n.
    EnemyPlane* makeGuard();
    void placeGuard(EnemyPlane* guard, int place, int count, int radius);
    void scaleRingEffects(float factor, float seconds);
    // The ring leaves the battle with its guards; the damage multiplier ends.
    void endPuppetRing();
    // The plate's fly-out after the delay, then its removal and stage count.
    void takeOffPlate(engine::Node* plate, engine::Vec2 flyBy, int stage, bool last, float delay);
    void onLastPlateGone();

    // The clock's end has finished the skill; the body is still leaving its pose.
    bool skillFinished = false;
    // The guards are playing their vanishing at the end of the skill.
    bool ringVanishing = false;
};
