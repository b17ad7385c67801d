#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/ParticleSystem.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/data/WuQiHz.h"

class BossPlane;

namespace engine {
class Sprite;
}

// One destructible part of a boss, a child of the boss node that goes through the forms of its
// weapon set: each form sets its place on the boss, its place in the attack order, its share of
// the boss's hit points, its waves and its movements. Damage to a part is damage to the boss.
class SubBossPlane : public EnemyPlane {
  public:
    // The priority of a part whose last form is gone.
    static constexpr int kGone = 2147483647;

    // Null when the node cannot be initialised or there is no form.
    static SubBossPlane* createSubBossPlane(const std::vector<WuQiHz>& forms,
                                            const std::string& armatureName, BossPlane* boss,
                                            PlaneLayer* layer);

    using EnemyPlane::init;
    bool initSubBoss(const std::vector<WuQiHz>& forms, const std::string& armatureName,
                     BossPlane* boss, PlaneLayer* layer);
    // Joins the live list with its share of the boss's full hit points.
    void initWithHp(float bossHp);
    // The first call starts the part's fire; later calls do nothing.
    void startLauchBullet();
    // (Re)starts the current form's repeating fire and turning.
    void updateLauchBullet();
    // One volley step of the current form.
    using EnemyPlane::lauchBullet;
    void lauchBullet();
    void showMarker(bool shown);

    bool subLive(float damage) override;
    // Where the part stands on the battle layer.
    engine::Vec2 getPosition() override;
    void planeDie() override;
    float getHeDanATK(float bombPower) override;

    bool paused = false;
    engine::Sprite* marker = nullptr;
    float bossHp = 0;
    // The owner, which holds the part as its child.
    BossPlane* boss = nullptr;
    int formIndex = 0;
    std::vector<WuQiHz> forms;
    bool fireStarted = false;

  protected:
    SubBossPlane() = default;

  private:
    engine::Armature* armature();
    // The boss's full hit points shared by the form's percentage.
    float formHp(const WuQiHz& form) const;
    void pointWavesAt(const WuQiHz& form);
    void placeAndMirror(const WuQiHz& form);
    void enterForm(const WuQiHz& form);
    // The flames of its first form's fire, read with the part so that its burn-out in battle
    // reads no file; null when it has none.
    void makeFlames();
    void burnOut();

    engine::RefPtr<engine::ParticleSystem> flames;
};
