#pragma once

#include <map>
#include <memory>
#include <vector>

#include "BossPlane.h"
#include "NumberShowNode.h"
#include "PlaneEventDelegate.h"
#include "PropType.h"
#include "StageModel.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class EnemyMissile;
class EnemyPlane;
class MyPlane;
struct PassInfo;

namespace engine {
class Armature;
class LayerColor;
class Sprite;
}  // namespace engine

// The node that hosts one battle: child tag 110 of the one scene. The battle loading screen fills
// `stageData` with the stage's groups and then creates the layer; removing the layer ends the
// battle and frees the script.
class PlaneLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kBattleTag = 110;

    // The groups of the stage to be played, in play order; null when no stage is loaded.
    static std::unique_ptr<StageList> stageData;
    // Damage numbers done with their flight, kept for reuse; emptied when a battle layer goes.
    static engine::RefVector<NumberShowNode> freeShowNodes;

    // Null when the layer cannot be initialised (also without a stage to play).
    static PlaneLayer* create(int stageId, float stagePower);

    using engine::Layer::init;
    virtual bool init(int stageId, float stagePower);

    // Pause or resume the node and every descendant, each child's subtree before the node.
    using engine::Layer::pause;
    using engine::Layer::resume;
    static void pause(engine::Node* node);
    static void resume(engine::Node* node);

    // Score: int(scoreMultiplier x points + score), redrawn at once.
    void addScore(int points);
    void updateScoreSpriteByNum();
    // Adds to the damage total of the running super skill and redraws it.
    void setZSH(int damage);
    // A pooled power-up or jewel re-initialised at the point and added at z 15.
    void addPropSpriteByType(PropType kind, engine::Vec2 at, bool boosted, int n);
    void addPropSprite2ByType(PropType kind, engine::Vec2 at, bool boosted, int n);
    // A pooled explosion of the kind at the point, back to its pool after 0.8 s.
    void playBaoZa(int kind, engine::Vec2 at);
    // The double-score burst at the point.
    void playMultTow(engine::Vec2 at);
    // A pooled shot-vanish effect at the point.
    void playBulletDel(engine::Vec2 at);
    // The enemy's shots and life missiles still in flight vanish; its lists are emptied.
    void clearCurrentEnemyBullet(EnemyPlane* enemy);
    // Every enemy shot and life missile in flight vanishes; every enemy's lists are emptied.
    void clearAllBullet();
    // The chest roll when a boss dies; the regular battle drops none.
    virtual void baoXiangDiaoluo() {}
    void playBackGroundMusic();
    // Queues every entry of the fleet for spawning; an unknown fleet queues nothing.
    void addRandomPlaneById(int fleetId);
    // Shakes the enemy and enemy-bullet layers and the fighter by the shake record, sparing a
    // node that is already running an action.
    void zhengdong(int shakeId);
    // The boss grows, lands with its glass effect and shakes four stones loose.
    void bossTiaoYue(BossPlane* boss);
    void addStoneEnemyPlane(BossPlane* boss);
    // Every frame: the iron balls fly on and bounce off the edges of the visible area.
    void ironBallMove(float dt);
    // Flies the missile of a warning line across the screen and removes the line.
    void addWarMissile(engine::Node* line);

    // The super skill's kill-shot backdrop: a black shade and the armature "war_eff_b" playing
    // "anin_" followed by n % 100 + 1; hidden again by stopJueShaBg.
    void playJueShaBg(int n);
    void stopJueShaBg();
    // Starts the skill-damage counter at 0: nine digits and the title "jssh", made on first use.
    void initZSH();
    // Every second: the super-skill cooldown runs down; the skill is ready at 0 or less.
    void AbsoluteSchedule(float dt);
    // Every frame while a super skill runs: the catch chains follow their bullets and turn
    // toward the enemies they hold.
    void openDraw(float seconds);
    void Drawing(float dt);
    // The hornet skill's selectors: one more mark on a hittable enemy, one bomb on the first
    // marked one that can be hit; each stops itself once no skill runs.
    void huangFengShoot(float dt);
    void huangFengShoot2(float dt);
    // A free hornet mark, or a new one; either way listed as in use.
    engine::Armature* getHuangFengAni();
    // Every frame: the wingmen stand beside the body.
    void updateWingPlanePosition(float dt);

    // Stages of 1000 and above let the player choose planes; endless battles use 0.
    int stageId = 0;
    float enemyAtkK = 1.0f;
    float scoreMultiplier = 0.0f;
    int rewardMultiplier = 1;
    float stagePower = 0.0f;
    // The current group brings a sequence of bosses, or a boss that escapes at half its HP.
    bool bossKind4 = false;
    bool bossKind5 = false;
    // Boss-sequence groups entered so far.
    int kind4GroupCount = 0;
    // A revive turns the fighter's fire back on only while this is set.
    bool fireAfterRevive = true;
    // The stage's bosses; entry 0 is the one on stage and takes the damage of the others.
    engine::RefVector<BossPlane> bosses;
    // The player's fighter; null until it is placed.
    MyPlane* myPlane = nullptr;
    // Entries of the current wave list still to be spawned; the script or fleet table owns them.
    std::vector<PassInfo*> pendingSpawns;
    float pendingCount = 0;
    // A boss explosion runs; the stage end waits for it.
    bool bossDying = false;
    // 1 while fighting, 2 once the stage is cleared.
    int phase = 1;
    // Warning-line missiles in flight.
    engine::RefVector<EnemyMissile> warMissiles;
    // The layer at z 5 that carries the enemies.
    engine::Layer* lowerLayer = nullptr;
    // The catch chains' drawing: its seconds and the time it has run.
    float drawDuration = 0;
    float drawElapsed = 0;
    // Hornet marks, free and on enemies.
    engine::RefVector<engine::Armature> huangFengPool;
    engine::RefVector<engine::Armature> huangFengInUse;
    // The kill-shot backdrop; null until a super skill first shows it.
    engine::LayerColor* jueShaShade = nullptr;
    engine::Armature* jueShaArmature = nullptr;
    int score = 0;
    // Holder of the score digits; null until the HUD is built.
    engine::Sprite* scoreDigits = nullptr;
    // The layer at z 20 that carries every enemy bullet.
    engine::Layer* upperLayer = nullptr;
    // Stands on the fighter's body; null until the fighter is placed.
    engine::Sprite* wingmanAnchor = nullptr;
    // The super skill's damage total and its digit sprites by place, units first.
    int zshTotal = 0;
    std::map<int, engine::Sprite*> zshDigits;
    // The fighter's own super skill may be started; the cooldown's length and what is left.
    bool superSkillReady = false;
    int superSkillCooldown = 60;
    int superSkillCooldownLeft = 60;

  protected:
    PlaneLayer() = default;
    // Frees the stage script.
    ~PlaneLayer() override;
};
