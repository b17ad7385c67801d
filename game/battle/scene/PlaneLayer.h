#pragma once

#include <map>
#include <memory>

#include "BossPlane.h"
#include "PlaneEventDelegate.h"
#include "PropType.h"
#include "StageModel.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class EnemyPlane;
class MyPlane;

namespace engine {
class Sprite;
}

// The node that hosts one battle: child tag 110 of the one scene. The battle loading screen fills
// `stageData` with the stage's groups and then creates the layer; removing the layer ends the
// battle and frees the script.
class PlaneLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kBattleTag = 110;

    // The groups of the stage to be played, in play order; null when no stage is loaded.
    static std::unique_ptr<StageList> stageData;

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

    // Stages of 1000 and above let the player choose planes; endless battles use 0.
    int stageId = 0;
    float enemyAtkK = 1.0f;
    float scoreMultiplier = 0.0f;
    int rewardMultiplier = 1;
    float stagePower = 0.0f;
    // The stage's bosses; entry 0 is the one on stage and takes the damage of the others.
    engine::RefVector<BossPlane> bosses;
    // The player's fighter; null until it is placed.
    MyPlane* myPlane = nullptr;
    int score = 0;
    // Holder of the score digits; null until the HUD is built.
    engine::Sprite* scoreDigits = nullptr;
    // The layer at z 20 that carries every enemy bullet.
    engine::Layer* upperLayer = nullptr;
    // The super skill's damage total and its digit sprites by place, units first.
    int zshTotal = 0;
    std::map<int, engine::Sprite*> zshDigits;

  protected:
    PlaneLayer() = default;
    // Frees the stage script.
    ~PlaneLayer() override;
};
