#pragma once

#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/data/WuQiHz.h"

class SubBossPlane;

// A stage's boss: an enemy with stacked bars, parts that are fought first in the order of their
// priorities, a capped share of the screen bomb, two ways of leaving the fight early, a jump
// that brings reinforcements and a death of nine blasts.
class BossPlane : public EnemyPlane {
  public:
    static constexpr int kBodyPriority = 10;

    // A bare boss without a visual or parts.
    static BossPlane* create();
    // Null when the node cannot be initialised. A weapon set of 0 or less gives no parts.
    static BossPlane* createBossWithType(int outType, GPlane* record, PlaneLayer* layer,
                                         int weaponSetId);

    using EnemyPlane::init;
    bool init(int outType, GPlane* record, PlaneLayer* layer, int weaponSetId);
    ~BossPlane() override;

    // Only the parts of the lowest priority can be hit, and the body once none is below it.
    void updateAttackedPriority();
    // How many of the boss and its parts can be hit now, at least 1.
    int getAttkedCount();
    void resetParam();
    // Every part takes its share of the boss's hit points.
    void initSubEnemy();
    // Stops the boss and takes its parts out of the live list.
    void bossDie();
    // A part was destroyed or changed form.
    void subBossDie();
    // Jumps off the top and back, with a reinforcement fleet.
    void bossSkill2();
    // The glass effect at the boss's position, removed when its movement completes.
    void addBoLiEff(std::string movement);
    void addBoli() {}

    bool subLive(float damage) override;
    void planeDie() override;
    void baoZaEff() override;
    bool isCanPull() override;
    float getHeDanATK(float bombPower) override;
    void lauchBullet(engine::Node* node) override;

    virtual bool getOpenSkill() { return openSkill; }
    virtual void setOpenSkill(bool on) { openSkill = on; }
    virtual engine::Vec2 getStarPoint() { return starPoint; }
    virtual void setStarPoint(engine::Vec2 point) { starPoint = point; }

    bool openSkill = false;
    engine::Vec2 starPoint;
    engine::RefVector<SubBossPlane> parts;
    bool halfHpEscape = false;
    std::vector<std::vector<WuQiHz>> weaponSets;
    int partDeaths = 0;
    // The boss is on its way out of a boss sequence or a half-HP escape.
    bool leaving = false;

  protected:
    BossPlane() = default;

  private:
    void leaveWithSequence();
    void escapeAtHalfHp();
    // Off the battle: bar frame, live list (with the parts) and scene.
    void leaveBattle();
    void takePartsOffLiveList();
    static void letPlayerFire(PlaneLayer* layer, bool on);
    // What the blasts leave once they are over: the stage moves on, pickups fly to the player.
    void settleAfterBlasts();
    void blast(int index);

    bool blastsSettled = false;
};
