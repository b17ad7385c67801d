#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/FreeLists.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "game/battle/runtime/Bullet.h"
#include "game/battle/runtime/EnemyPlaneType.h"
#include "game/battle/runtime/PoolList.h"

class BarrageInfo;
class BulletModel;
class Chains;
class GPlane;
class PlaneLayer;

namespace engine {
class Armature;
class ProgressTimer;
class Sprite;
}  // namespace engine

// A hostile aircraft: its visual, collision rectangles, hit points with their bar, what it drops
// and the waves it fires. The battle scene spawns it, moves it along its track (whose legs call
// lauchBullet), tests its rectangles and deals damage through subLive.
class EnemyPlane : public engine::Node, public PoolMember {
  public:
    // Switches all enemy fire: no barrage, volley or shot starts while it is false.
    static bool isLauchEnemyBullet;

    // A bare enemy with the defaults of init.
    static EnemyPlane* create();
    // An enemy showing the record's picture or armature; the layer may be null (previews).
    static EnemyPlane* createEnemy(GPlane* record, PlaneLayer* layer);
    // A falling stone of the boss jump: record n + 1000.
    static EnemyPlane* createStoneEnemyById(int n, PlaneLayer* layer);
    // An enemy around a given armature.
    static EnemyPlane* createEnemyWithArm(GPlane* record, engine::Armature* armature,
                                          PlaneLayer* layer);

    bool init() override;
    ~EnemyPlane() override;

    // Rebuilds the collision rectangles from the armature's collider bodies.
    void refreshCollisionRect();
    // Shows another record's armature in place of this one's visual.
    void changSelfByPlane(GPlane* record);
    // Takes a boss's stacked health bar off the screen (its frame holds the bar and the next
    // bar) and lets go of the three pointers, which would dangle once the frame is gone.
    void removeStackedHpBar();
    float getPlaneRotetion() { return getRotation(); }

    // Deals a hit; true when it destroyed the enemy.
    virtual bool subLive(float damage);
    virtual engine::Node* getANode() { return aNode; }
    virtual void setANode(engine::Node* node) { aNode = node; }
    // The collision rectangles moved to the enemy's position (no scale or rotation). The list is
    // the enemy's own buffer, valid until the next call, so the collision pass allocates nothing.
    virtual const std::vector<engine::Rect>& getRect();
    virtual engine::Vec2 getPosition() { return engine::Node::getPosition(); }
    virtual int getAttackedPriority() { return attackedPriority; }
    virtual void setAttackedPriority(int value) { attackedPriority = value; }
    virtual bool getAttacked() { return attacked; }
    virtual void setAttacked(bool value) { attacked = value; }
    virtual EnemyPlaneType getPlaneType() { return planeType; }
    virtual void setPlaneType(EnemyPlaneType kind) { planeType = kind; }
    virtual int getPlaneOutType() { return planeOutType; }
    virtual void setPlaneOutType(int kind) { planeOutType = kind; }
    virtual PlaneLayer* getPLayer() { return pLayer; }
    virtual void setPLayer(PlaneLayer* layer) { pLayer = layer; }
    virtual std::vector<engine::Rect> getRectCollision() { return rectCollision; }
    virtual void setRectCollision(std::vector<engine::Rect> rects) {
        rectCollision = std::move(rects);
    }
    virtual int getCatchTag() { return catchTag; }
    virtual void setCatchTag(int tag) { catchTag = tag; }
    virtual Chains* getChain();
    virtual void setChain(Chains* node);
    // Score, drops, jewels, explosion; leaves the live list.
    virtual void planeDie();
    virtual void baoZaEff();
    virtual bool isCanPull() { return pullType != 3; }
    // What the screen bomb deals to this enemy.
    virtual float getHeDanATK(float bombPower);
    // Starts the next barrage wave; the node is not used.
    virtual void lauchBullet(engine::Node* node);
    virtual engine::Node* getHfClickAni() { return hfClickAni; }
    virtual void setHfClickAni(engine::Node* node) { hfClickAni = node; }

    // Fires one barrage of the table as its volleys; an id the table lacks fires nothing.
    void lauchBulletById(int barrageId, int attack);

    // The bullet patterns, one volley each.
    void normalShoot(BarrageInfo* barrage, float attack);
    void locationShoot(BarrageInfo* barrage, float attack);
    void rotationShift(BarrageInfo* barrage, float attack);
    void allLocationShoot(BarrageInfo* barrage, float attack);
    void shoot12(BarrageInfo* barrage, float attack);
    void shoot13(BarrageInfo* barrage, float attack, int volleyIndex);
    void blinkShoot(BarrageInfo* barrage, float attack);
    void differentSpeedShoot(BarrageInfo* barrage, float attack);
    void backAndAdvance(BarrageInfo* barrage, float attack, int volleyIndex);
    void shoot21(BarrageInfo* barrage, float attack);
    void shoot24(BarrageInfo* barrage, int attack);
    void shoot26(BarrageInfo* barrage, int attack);

    // The laser and marker patterns, one volley each.
    void enemyLserNormal(BarrageInfo* barrage, float attack);
    void enemyLserSpeccil(BarrageInfo* barrage, float attack);
    void shoot14(BarrageInfo* barrage, float attack);

    // The carrier, side-chain, life-missile and spawning patterns, one volley each.
    void shootAndShoot(BarrageInfo* barrage, float attack);
    void shoot25(BarrageInfo* barrage, int attack);
    void shoot15(BarrageInfo* barrage, float attack);
    void shoot16(BarrageInfo* barrage, float attack);
    void shoot23(BarrageInfo* barrage, int attack);
    void shoot20(BarrageInfo* barrage, int attack);
    void shoot22(BarrageInfo* barrage, int attack);

    // A free enemy bullet of the record's kind, or null.
    Bullet* getBulletByModel(BulletModel* model);
    void addBulletByType(int group, Bullet* bullet);
    void removeBulletWithType(Bullet* bullet, int group);
    // The direction of an angle in radians with a vertical part of 1 or -1.
    engine::Vec2 getVecByRotation(float angle);

    // The record's picture (kind 1) or armature playing its first movement, not yet added; null
    // for a record that cannot be shown (an unknown kind, a scale far past the screen, an
    // armature that no export holds).
    static engine::Node* visualOfRecord(GPlane* record);
    // Loads the picture of a picture enemy's record into the texture cache, so that its first
    // entrance reads no file; other records and missing pictures are left alone.
    static void loadPicture(const GPlane& record);
    // Collider bodies of an armature enemy's record whose export is loaded; 0 for any other.
    static std::size_t collidersOf(const GPlane& record);
    // Keeps at least `lists` rectangle lists for the enemies to come, each with room for `rects`,
    // so that an entering enemy fills its lists without growing them.
    static void stockRectLists(std::size_t lists, std::size_t rects);
    // What the puppet guards multiply a hit on this enemy by: their count while one of its
    // rectangles meets their square, else 1.
    float puppetFactor();

    engine::Node* showNode = nullptr;
    int planeId = 0;
    int waveCounter = 0;
    int waveCount = 0;
    int waveLimit = 0;
    int waveRounds = 0;
    // Borrowed from the wave entry, one entry per wave; the stage data outlives the battle.
    const std::vector<std::vector<int>>* waveBarrages = nullptr;
    const std::vector<std::vector<float>>* waveDelays = nullptr;
    const std::vector<std::vector<float>>* waveAttacks = nullptr;
    int hpBarCount = 0;
    engine::ProgressTimer* hpBar = nullptr;
    engine::Sprite* hpBarFrame = nullptr;
    engine::Sprite* hpBarNext = nullptr;
    float maxHp = 0;
    int propId = 0;
    int jewelCount6 = 0;
    int jewelCount7 = 0;
    int jewelCount8 = 0;
    float hp = 0;
    bool hpBarShown = false;
    int hpBarIndex = 0;
    bool formChanged = false;
    std::string formTrack;
    std::string formBarrages;
    // Exactly "-1": the enemy has no second form.
    std::string formAnimation;
    // The form movement of an enemy that never changes form.
    static constexpr const char* kNoSecondForm = "-1";
    // The second form's waves, owned; the wave lists above point into them once it has changed.
    std::vector<std::vector<int>> formWaveBarrages;
    std::vector<std::vector<float>> formWaveDelays;
    std::vector<std::vector<float>> formWaveAttacks;
    int explosionType = 0;
    int score = 0;
    int trackId = 0;
    int trackRepeat = 0;
    // This enemy's shots and life missiles in flight, in free-list storage: every entering enemy
    // fills them.
    using ShotList = engine::RefVector<Bullet, engine::FreeListAllocator<Bullet*>>;
    ShotList bullets;
    ShotList lifeMissiles;
    engine::Node* aNode = nullptr;
    int attackedPriority = 0;
    bool attacked = false;
    EnemyPlaneType planeType = ENEMY_ORDINARY;
    int planeOutType = 0;
    PlaneLayer* pLayer = nullptr;
    std::vector<engine::Rect> rectCollision;
    int catchTag = 0;
    // Free-list storage: every entering enemy fills them.
    using ActionSlots =
        engine::RefVector<engine::Action, engine::FreeListAllocator<engine::Action*>>;
    ActionSlots trackActions;
    ActionSlots exitActions;
    // A catch chain has reached and holds the enemy.
    bool chained = false;
    // False on the later bosses of a group, whose damage goes to the first boss.
    bool ownsDamage = true;
    // The catch skill has picked this enemy.
    bool catchMarked = false;
    bool cuttable = true;
    int pullType = 0;
    const std::vector<int>* reinforcements = nullptr;
    engine::Vec2 homePoint;
    engine::Node* hfClickAni = nullptr;
    // One of the player's puppet guards: its damage is neither multiplied by the guards nor
    // counted as the player's.
    bool playerGuard = false;
    // The queued shots of its last volley still fire after it has left the live list.
    bool firesAfterLeaving = false;

  protected:
    EnemyPlane();

  private:
    // Calls the pattern of the barrage's type for one volley.
    void firePattern(BarrageInfo* barrage, int attack, int volley);
    void finishFromRecord(GPlane* record, PlaneLayer* layer);
    void showSmallHpBar();
    void redrawHpBar();
    void scatterJewels();
    // Hands the damage of a linked boss to the first boss of the layer.
    bool forwardToFirstBoss(float damage);

    engine::RefPtr<Chains> chain;
    std::vector<engine::Rect> placedRects;
};
