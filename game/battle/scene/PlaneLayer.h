#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/FreeLists.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/battle/runtime/BossPlane.h"
#include "game/battle/runtime/NumberShowNode.h"
#include "game/battle/runtime/PropType.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/FighterModel.h"
#include "game/data/JewelArrange.h"
#include "game/data/SkillModel.h"
#include "game/data/StageModel.h"

struct BackgroudModel;
class Bullet;
struct HitPoint;
class EnemyMissile;
class EnemyPlane;
class MyParticleSystem;
class MyPlane;
class PropSprite2;
struct PassInfo;
class Track;

namespace engine {
class Armature;
class Event;
class LayerColor;
class MotionStreak;
class ProgressTimer;
class Sprite;
class RefCounted;
class Touch;
}  // namespace engine

// The node that hosts one battle: child tag 110 of the one scene. The battle loading screen fills
// `stageData` with the stage's groups and then creates the layer; removing the layer ends the
// battle and frees the script.
//
// The class is one frame shared by every subject of the battle; each subject's operations live in
// a source file of their own (PlaneLayer<Subject>.cpp).
class PlaneLayer : public engine::Layer, public PlaneEventDelegate {
  public:
    static constexpr int kBattleTag = 110;
    // The z of the empty sprite that stands on the fighter's body.
    static constexpr int kWingmanAnchorZ = 16;
    // The plane chooser of hard stages, while it is open.
    static constexpr int kChooserTag = 166;

    // The groups of the stage to be played, in play order; null when no stage is loaded.
    static std::unique_ptr<StageList> stageData;
    // Set by the stage map when the stage's stories are to be played.
    static bool openTalk;
    // Damage numbers done with their flight, kept for reuse; emptied when a battle layer goes.
    static engine::RefVector<NumberShowNode> freeShowNodes;

    // Null when the layer cannot be initialised (also without a stage to play).
    static PlaneLayer* create(int stageId, float stagePower);

    // ---- Virtual operations, in slot order ----
    using engine::Layer::init;
    virtual bool init(int stageId, float stagePower);
    virtual void passSuccess2();
    virtual void gameResultBack(bool won, bool firstPass);
    virtual void backgroundMove(float dt);
    virtual void addSkyBackground();
    virtual void updateSkyBackground(float dt);
    virtual void addRandomProp(float dt);
    virtual void addMyPlane();
    virtual void addEnemyByPassInfo(PassInfo* info);
    virtual void updateStageGroup(float dt);
    virtual void collisionDetection(float dt);
    void onResultValue(int code) override;
    virtual void showSkillIcon();
    virtual void gameOverResultDialog();
    virtual void gameSuccess();
    virtual void menuCloseCallback(engine::RefCounted* sender);
    virtual void gameOver();
    virtual void addBaoXiangNum(int n);
    virtual float getEnemyHpById(int hp);
    virtual int getBossLevel(int level);
    virtual void baoXiangDiaoluo();
    void choosePlaneIndex(int index) override;

    // ---- Frame: creation, background, HUD, music, back key, tree pause ----
    void initParam();
    void addBackGround();
    // A random decoration of set 1 or 2; null for any other set.
    engine::Sprite* getRandomBackground(int set);
    void addTopUI();
    void updateScoreSpriteByNum();
    void updateFuhuoNumSpriteByNum();
    void updateMyPlaneLiveProgress();
    // Score: int(scoreMultiplier x points + score), redrawn at once.
    void addScore(int points);
    void calculateEnemyATK_K();
    void playBackGroundMusic();
    void playBossBackGroundMusic();
    void stopBackGroundMusic();
    void addBossWarning();
    void initBullet();
    // Hit particles of the fighter's pieces made ahead, as many as the script can hit at once.
    void stockHitParticles();
    // Readies the entrances of the script's enemies, fleets included: their pictures loaded and
    // their rectangle lists kept ahead.
    void prepareEnemies();
    // Room for the script's boss names, so that a boss's arrival takes nothing from the heap.
    void prepareBossBar();
    // Room in the engine's runners for the battle's actions and timers, made at its load.
    static void reserveRunners();
    // Muzzle particles of the fighter's pieces made ahead, as many as their barrages keep playing.
    void stockMuzzleParticles();
    // Makes ahead the fighter's shots, as many of each model as its pieces can have in flight.
    void stockFighterShots();
    void initBoss();
    // Pause or resume the node and every descendant, each child's subtree before the node.
    using engine::Layer::pause;
    using engine::Layer::resume;
    static void pause(engine::Node* node);
    static void resume(engine::Node* node);
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    int getShowId(bool any);
    // max(0.5, 2 x (stage power / fighter power - 1) + 1); 1 for a fighter without power.
    static float enemyAttackFor(float stagePower, float playerAtk);
    void addTouchStreak();
    // The battle's pools emptied, the enemy and enemy-bullet layers added, the layer's tag set.
    void addEnemyLayers();
    // One background pair of the record's layer i: tiles measured, stacked and counted.
    void addBackgroundLayer(const BackgroudModel& record, size_t i, float visibleHeight);
    // Both faces of every decoration of a set, the second mirrored, into the pool.
    void addDecorations(const std::vector<std::string>& names,
                        const std::unique_ptr<std::vector<int>>& zValues,
                        engine::RefVector<engine::Sprite>& pool);
    // The decoration drifts down; once out, a random one of the pool takes over above the top.
    void driftDecoration(engine::Sprite*& decoration, const engine::RefVector<engine::Sprite>& pool,
                         float speed, int minExtra, int maxExtra);
    void setHpBarFrame(const char* frameName);
    // The pause dialog on the parent and the battle's tree paused.
    void openPauseDialog();

    // ---- Stage script playback ----
    void startGame();
    void chuji();
    void daojishi();
    void nextStageGroup();
    void nextStageBoss(bool unused);
    void passSuccess();
    void setBg_vk(float dt);
    // Sends one of the group's fleets as copies of its entries.
    void sendFleet(const StageModel& group);
    // Enters a boss group; false while a backdrop keeps it waiting.
    bool enterBossGroup(const StageModel& group, int g);
    void tutorialStepForGroup(int g);
    void showFlyByBackdrop(const StageModel& group);
    void showBackdropFromAbove(const StageModel& group);
    void startBackdropTimers(const StageModel& group);
    void startBackdropExit();
    // The backdrop boss climbs off, then takes its scale and turn back and leaves the scene; its
    // shake and the fly-by's per-frame move stop.
    void climbOffBackdrop(BossPlane* boss, float seconds, float climb, engine::SEL_SCHEDULE shake);
    // The group's entries become the pending wave; its warning lines the missile settings.
    void setUpWave(const StageModel& group);
    // The group's scroll-speed ramps and shakes, each on a timer node of its own.
    void startTimelines(const StageModel& group);
    void rampScroll(float seconds, float target);
    // A placed fighter whose hit points are gone.
    bool fighterDead() const;
    void showHostMuzzle(bool shown);

    // ---- Enemy spawning along tracks ----
    void addEnemyPlane(float dt);
    void lauchGMById(int id);
    void initGmInfo();
    EnemyPlane* getEnemyPlaneByPlane(PassInfo* info);
    // The entry's enemy made, listed live, on the enemy layer at its start point (a boss with its
    // parts' shares); null for an entry whose plane cannot be made.
    EnemyPlane* placeEnemyOfEntry(PassInfo* info);
    // The track's legs after the first; kept in free-list storage, as an enemy enters mid-battle.
    Tools::ActionList getActionByTrack(Track* track, engine::Vec2 at, EnemyPlane* enemy);
    // Queues every entry of the fleet for spawning; an unknown fleet queues nothing.
    void addRandomPlaneById(int fleetId);
    void removeEnemyPlane(engine::Node* node);
    // Where an enemy's exit takes it, and in how long.
    struct ExitMove {
        float seconds = 0;
        engine::Vec2 to;
    };
    // A boss of the stage already made for the plane; null when there is none.
    BossPlane* reusableBoss(int planeId);
    void fillFromEntry(EnemyPlane& enemy, const PassInfo& info);
    // The move to track point 0 and its pause; a bare wait for a track without points.
    engine::FiniteTimeAction* firstMoveOf(const Track* track);
    // Keeps the repeated middle and the exit on the enemy; answers the middle (null for none).
    engine::FiniteTimeAction* storeTrack(EnemyPlane& enemy, const ExitMove& exit,
                                         Tools::ActionList& middle);
    // Runs the first move (when given), the repeated middle and the stored exit.
    void runTrack(EnemyPlane& enemy, engine::FiniteTimeAction* repeated,
                  engine::FiniteTimeAction* first);
    void startWithIntro(EnemyPlane& enemy, const PassInfo& info, const std::string& armatureName,
                        const Track* track, engine::FiniteTimeAction* first);
    // Plays the intro movements; at the end of the second-to-last the enemy takes its track.
    void playIntro(EnemyPlane& enemy, const std::shared_ptr<const std::vector<std::string>>& names,
                   const ExitMove& exit);
    // The end of an intro: a boss may fire, the last movement plays and the track begins.
    void finishIntro(EnemyPlane& enemy, const std::string& lastName, const ExitMove& exit);
    void startSplitEntrance(EnemyPlane& enemy, const std::string& armatureName, const Track* track);
    void addBossHpBar(EnemyPlane& enemy, int planeId, int planeKind);
    // The kept level-and-name label when no bar on the layer shows it, else a new one.
    engine::Label* bossBarLabel();
    // Both sides fire again and the body's muzzle shows, unless the fighter has none.
    void letBothSidesFire();

    // ---- Player shots against enemies ----
    void checkMyBulletWithEnemy();
    // Where the two lists of rectangles first meet (each of a against each of b, in order).
    HitPoint collsionPosition(const std::vector<engine::Rect>& a,
                              const std::vector<engine::Rect>& b);
    // The distance between the bottom edges of the first pair that meets; -1 when none does.
    float needHeight(const std::vector<engine::Rect>& a, const std::vector<engine::Rect>& b);
    // Each beam of the body and the wingmen ends at the nearest enemy or life missile over it.
    void initNonpeHeight();
    // The player's fire against enemies, life missiles and enemy shots, in the pass's order.
    void checkPlayerFire();
    // One hit; true when it changed the enemy's form and every shot on screen was cleared.
    bool happenCollision(Bullet* bullet, EnemyPlane* enemy, engine::Vec2 point);
    bool happenCollision(MyParticleSystem* particle, EnemyPlane* enemy, engine::Vec2 point);
    // The hit spark and hit particle of the piece that fired the shot, at the point.
    void collsionWithInformation(Bullet* bullet, engine::Vec2 point);
    // At fire rating 5 with lasers in use: the wingmen's fire and the lasers start anew.
    void refreshLaser();
    bool isOpneSkillById(int id);
    NumberShowNode* getNumShowNodeByNumAndBaoji(int n, bool crit);
    // Digit sprites of the value, centred, followed by the style's sign.
    engine::Node* getDamageNodeByNum(int n, bool crit);

    // ---- Missiles, blasts and defence bullets ----
    void checkMyBulletWithLifeMissile();
    // Defence shots wipe out the enemy shots they touch and fly on.
    void CheckDenfenseBullets();
    // A blast shot bursts at the first enemy it touches into a column of four piercing shots.
    void checkTempMissileWithEnemy();
    void CheckEnemyDenfenseBullets();
    // Life-missile blasts against the unshielded plane; true when one hurt it.
    bool checkMissileBlastWithMyPlane();

    // ---- Hits on the player's plane ----
    // Every enemy shot and life missile in flight vanishes; every enemy's lists are emptied.
    void clearAllBullet();
    // Body contact with enemies: both sides lose the other's hit points; a boss ends the game.
    void checkMyPlaneWithEnemy();
    // Enemy fire against the shields, or at most one hit on the unshielded plane.
    void collisionDetectionMyPlane();
    // At most one puppet guard hurt by an enemy shot per frame.
    void puppetCollisionEnemyBullet();
    void diaoXue(Bullet* bullet);
    void changePlaneStateByBullet(Bullet* bullet);
    // Every player shot off the screen and back to its pool (beams only off the screen).
    void clearMyAllBullet();
    void removeBulletWithType1(Bullet* bullet, int kind);
    void removeBulletWithType2(Bullet* bullet, int kind);
    // What an enemy attack value takes from the plane: stage power / trunc(n) x enemyAtkK, and
    // nothing for a value below 1.
    float getEnemyAtk(int n);
    bool isEllipseContanisPos(engine::Vec2 p);

    // ---- Player control and plane choice ----
    void addPlaneMoveListener();
    // Every frame: the wingmen trail the body, fly in formation or orbit it.
    void updateWingPlanePosition(float dt);
    void updateMyPlaneState(float dt);
    // One slash of the blade fighter's super skill at the touch.
    void qieGe102(engine::Touch* touch);
    void setWingPlanePositionByPlaneM(engine::Vec2 p);
    void addMyPlaneById(int fid);
    // Builds and places the fighter of the pieces fid to fid + 300, firing off, with the
    // battle's records of it; false when it cannot be built.
    bool deployFighter(int fid);
    // After the pieces' levels or stars changed: their attack and hit points again, then the
    // fighter's figures with the attack factor back at 1.
    void refreshFighterFigures();
    // The empty sprite that stands on the fighter's body, tag 520.
    void addWingmanAnchor();
    // The plane chooser over the paused battle, or the end when no plane is left.
    void choosePlane();
    // A plane pack bought during the battle makes its fighter selectable.
    void refreshPlanesState(int packId);
    // The fighter of the start page's "page": 1 to 4 as the start page writes it, 100 otherwise.
    static int fighterOfPage(int page);
    void steer(engine::Touch* touch);
    // The finger's move as the fighter's status effect turns it.
    engine::Vec2 steeringDelta(engine::Vec2 delta);
    void liftFinger();
    void slashEnemy(EnemyPlane* enemy, engine::Vec2 at, engine::Vec2 delta);
    void showDamageNumber(int damage, bool critical, engine::Vec2 at);
    // The body's position joins the trail of the last frames; answers the oldest of them.
    engine::Vec2 advanceTrail(engine::Vec2 body);
    void placeEruptingWingmen(engine::Vec2 body, float dt);
    // The wingmen glide into formation once per eruption.
    void regroupWingmen(engine::Vec2 body);
    void orbitWingmen(engine::Vec2 body, float dt);
    void runShield(float dt);
    void playEruptionTurn(bool intoEruption);
    void clearEnemyFireToJewels();
    // The fighter in flight leaves with its shots, exports and textures.
    void retireFighter();

    // ---- Pickups, drops and effect pools ----
    void initFreeProp();
    void initBaoZaFreeA();
    // A pooled power-up or jewel re-initialised at the point and added at z 15.
    void addPropSpriteByType(PropType kind, engine::Vec2 at, bool boosted, int n);
    void addPropSprite2ByType(PropType kind, engine::Vec2 at, bool boosted, int n);
    void propMove(float dt);
    // A pooled explosion of the kind at the point, back to its pool after 0.8 s.
    void playBaoZa(int kind, engine::Vec2 at);
    // The double-score burst at the point.
    void playMultTow(engine::Vec2 at);
    // A pooled shot-vanish effect at the point.
    void playBulletDel(engine::Vec2 at);
    // Attracted power-ups fly to the fighter; the ones it touches are applied.
    void propFindPlane();
    // A hit-spark ("barrage_tx_a") or missile-hit ("pb_class_a") armature from the layer's
    // pool, listed as in use; the caller's completion handler gives it back.
    engine::Armature* getArmatureFromExsit();
    engine::Armature* getArmatureFromExsit2();
    // Every enemy bullet in flight drops a random jewel where it is; the bullets stay.
    void changeBulletToGold();
    // Jewel kind 1, 2 or 3 scores 50, 100 or 200 times the multiplier.
    void addJewel(int kind);
    // The points of a jewel kind (6, 7, anything else counts as 8) before the multiplier.
    static int jewelPoints(PropType kind);
    // The caught jewel counts in its kind's tally and goes back to its pool; no score.
    void collectJewel(PropSprite2* jewel);
    // Counts jewels as caught without drawing them: their tally and their points.
    void creditJewels(PropType kind, int count);
    // The tally of a jewel kind (6, 7, anything else counts as 8).
    int& jewelTally(PropType kind);

    // ---- Boss phases and screen effects ----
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
    // Every frame while a super skill runs: the catch chains follow their bullets and turn
    // toward the enemies they hold.
    void openDraw(float seconds);
    void Drawing(float dt);
    // The enemy's shots and life missiles still in flight vanish; its lists are emptied.
    void clearCurrentEnemyBullet(EnemyPlane* enemy);
    // Shake timers of a backdrop boss: small while it is shown, big while it leaves.
    void updateXiaoZhengDong(float dt);
    void updateDaZhengDong(float dt);
    // Every frame: the boss of out type 1 rides down with the scenery until the scenery has slowed
    // down (or the boss reaches the bottom edge), then flies its held track.
    void bossOneTypeBackground(float dt);
    // Every frame: the backdrop boss drifts sideways against the fighter.
    void bossTwoTypeBackground(float dt);
    // Every frame: the backdrop boss from above passes down, turning toward the fighter, and ends
    // the backdrop phase once it is off the bottom.
    void bossThreeTypeBackground(float dt);
    // Half a degree toward the fighter, the shorter way round.
    void setBossRotation();
    // The boss dashes at the fighter, holds it, takes half its health and flies back.
    void boss1Skill();
    // A marked enemy at half health: both sides hold fire while it takes its second form.
    void enemyHappenChange(EnemyPlane* enemy);

    // ---- Skill slots, super-skill button and damage total ----
    // Every second: the super-skill cooldown runs down; the skill is ready at 0 or less.
    void AbsoluteSchedule(float dt);
    // Starts the skill-damage counter at 0: nine digits and the title "jssh", made on first use.
    void initZSH();
    // Adds to the damage total of the running super skill and redraws it.
    void setZSH(int damage);
    // Redraws the slot's remaining uses: digits grow to the left, centred on the slot.
    void updateSkillNumSpriteByNum(int count, int slot);
    // Redraws a slot that holds a skill from its copy's uses; anything else is left alone.
    void updateSkillNumLabel(int slot);
    // Spends one use of the slot's skill and starts it; a locked slot offers the slot pack instead.
    void openCurrentSkill(int slot);
    void closeCurrentSkillById(int sid);
    // After the slot pack was bought: the third slot gets a skill the first two lack, and shows it.
    // Does nothing unless a locked slot opened the pack.
    void fillPendingSlot();
    // The fighter's own super skill starts (its checks passed); the cooldown grows by the step.
    void startSuperSkill(int cooldownStep);
    // The slot copies from the skill save, marked as equipped; saved back when asked.
    void reloadSlotSkills(bool save);

    // ---- Battle super skills ----
    void initJueShaBg();
    // The super skill's kill-shot backdrop: a black shade and the armature "war_eff_b" playing
    // "anin_" followed by n % 100 + 1; hidden again by stopJueShaBg.
    void playJueShaBg(int n);
    void stopJueShaBg();
    // The hornet skill's selectors: one more mark on a hittable enemy, one bomb on the first
    // marked one that can be hit; each stops itself once no skill runs.
    void huangFengShoot(float dt);
    void huangFengShoot2(float dt);
    // A free hornet mark, or a new one; either way listed as in use.
    engine::Armature* getHuangFengAni();
    // The slot skills: screen bomb, shield, turrets (102 as 103, by turretSkillId), escorts.
    void openSkill100(int slot);
    void openSkill101(int slot);
    void openSkill102(int slot);
    void openSkill103(int slot);
    void openSkill104(int slot);
    // The turrets' selectors: aim at a random hittable enemy, fire double shots.
    void findTarget(float dt);
    void attackTarget(float dt);
    // One volley of the escorts.
    void openSkillFire(float dt);
    // A player sprite shot of the skill bullet model, dressed and listed as flying; null for an
    // unknown model or without a fighter.
    Bullet* getSkillBulletById(int model);
    // The point turned about the centre by -degrees.
    engine::Vec2 getRotatePosition(engine::Vec2 point, engine::Vec2 centre, float degrees);

    // ---- Stage end: sky sprint, success and game over ----
    // The hidden sky of the sprint, above the screen.
    void initSkyBackgroud();
    // Every frame of the sprint: the formation jewels fall, fly to the fighter and are counted.
    void propMove2(float dt);
    // The three sprint-speed armatures, tag 199 each.
    void addChongChiEff();
    // Unloads the armatures and textures of the stage's armature enemies.
    void deleteAllEnemyAnimation();
    // Kept for the menus' and the battle's unloading; nothing calls them.
    void releaseResource();
    void gameoverReleaseResource();
    void addReviveDiglog();
    // The clouds have passed: the fighting stops and the formations begin.
    void startSprint();
    // The background's slowest layer speed; 1 for a background without layers.
    static float slowestLayerSpeed();
    // The sky strips and the clouds back above the screen, the sprint's flags cleared and the
    // sky's update started.
    void startSkyPhase();
    // The fighting's timers stop and the formations' start; the ground is left to the caller.
    void beginSprintFormations();
    // The sky strips fall by the sky speed and follow the fighter sideways; answers their x.
    float moveSkyStrips();
    // One frame of the sprint's speed: up while it runs, down while it slows when `maySlow`.
    void stepSprintSpeed(bool maySlow);
    // The lost fighter back with full health, a shield and two power-ups.
    void revive();
    // Stars of a won stage by the health left: above 70 percent 3, above 40 percent 2, else 1.
    static int successStars(float blood, float maxHp);
    // The bonus percent the result shows: the multiplier's gain when won, the multiplier when
    // lost.
    static int resultPercent(float multiplier, bool won);

    // ---- Battle tutorials ----
    // The pickups, first-slot and super-skill prompts of the first battle, in time order 2, 1, 3.
    void addXinshou2();
    void addXinshou1();
    void addXinshou3();

    // ---- Members, in declaration order ----
    engine::RefVector<engine::Armature> hitSparkPool;
    engine::RefVector<engine::Armature> hitSparksInUse;
    engine::RefVector<engine::Armature> missileHitPool;
    engine::RefVector<engine::Armature> missileHitsInUse;
    // Stages of 1000 and above let the player choose planes; endless battles use 0.
    int stageId = 0;
    float playerAtkFactor = 0;
    float enemyAtkK = 0;
    float scoreMultiplier = 0;
    int rewardMultiplier = 0;
    float playerAtk = 0;
    float stagePower = 0;
    // The current group's boss kind: a sequence of bosses, a backdrop boss, one that escapes.
    bool bossKind4 = false;
    bool bossKind6 = false;
    bool bossKind5 = false;
    int bossSpawnIndex = 0;
    // Boss-sequence groups entered so far.
    int kind4GroupCount = 0;
    bool bossWarningShown = false;
    // Set when a boss dies in battle, whether it falls alone or takes its sequence with it.
    bool bossDefeated = false;
    // A revive turns the fighter's fire back on only while this is set.
    bool fireAfterRevive = false;
    int bossOutType = 0;
    int bossWeaponSet = 0;
    float scrollSpeedStep = 0;
    float scrollSpeedTarget = 0;
    float bossBackdropX = 0;
    // The stage's bosses; entry 0 is the one on stage and takes the damage of the others.
    engine::RefVector<BossPlane> bosses;
    engine::RefPtr<engine::Action> bossEntryAction;
    bool bossBackdropOn = false;
    bool bossBackdropLeaving = false;
    bool bossBackdropKind3 = false;
    // Percent of each background layer's own speed.
    float scrollSpeed = 0;
    engine::RefVector<engine::Layer> bgLowerHalves;
    engine::RefVector<engine::Layer> bgUpperHalves;
    std::vector<int> bgRepeatsLeft;
    engine::RefVector<engine::Sprite> decorPool1;
    engine::RefVector<engine::Sprite> decorPool2;
    engine::Sprite* decor1 = nullptr;
    engine::Sprite* decor2 = nullptr;
    engine::RefVector<engine::Sprite> bgImageSprites;
    engine::Layer* skyStripA = nullptr;
    engine::Layer* skyStripB = nullptr;
    engine::Node* skyCloudGroup = nullptr;
    float skySpeed = 0;
    bool sprintRunning = false;
    float sprintDistance = 0;
    // The current formation, a copy of its table entry.
    std::vector<JewelArrange> sprintJewels;
    int sprintJewelsLeft = 0;
    int sprintFormationsLeft = 0;
    bool sprintSlowing = false;
    // The player's fighter; null until it is placed.
    MyPlane* myPlane = nullptr;
    // Recent positions of the fighter, newest last, for the wingmen.
    std::deque<engine::Vec2> planeTrail;
    engine::Vec2 wingmanOffset;
    FighterModel hostRecord;
    FighterModel wingmanRecord;
    // Entries of the current wave list still to be spawned; the script or fleet table owns them.
    std::vector<PassInfo*> pendingSpawns;
    float groupClock = 0;
    float pendingCount = 0;
    float groupIndex = 0;
    // Stands on the fighter's body; null until the fighter is placed.
    engine::Sprite* wingmanAnchor = nullptr;
    int bossLevel = 0;
    std::string bossName;
    // The boss bar's "Lv.N name", and the label that shows it.
    std::string bossBarText;
    engine::RefPtr<engine::Label> keptBossBarLabel;
    float groupDelayClock = 0;
    bool battleStarted = false;
    engine::Armature* bossWarning = nullptr;
    float hostLaserLength = 0;
    float wingLaserLength1 = 0;
    float wingLaserLength2 = 0;
    // A boss explosion runs; the stage end waits for it.
    bool bossDying = false;
    float shotSoundClock = 0;
    float eruptElapsed = 0;
    float eruptDuration = 0;
    float shieldElapsed = 0;
    int score = 0;
    int jewelTally1 = 0;
    int jewelTally2 = 0;
    int jewelTally3 = 0;
    bool hpBarNormal = false;
    engine::ProgressTimer* hpBar = nullptr;
    // Holder of the score digits; null until the HUD is built.
    engine::Sprite* scoreDigits = nullptr;
    // Spawning, skills and the back key are blocked.
    bool battleFrozen = false;
    bool gameIsOver = false;
    bool stageCleared = false;
    bool slotUnlockPending = false;
    std::vector<int> skillSlotIds;
    std::array<SkillModel, 3> skillSlots{};
    std::array<engine::Node*, 3> slotCountNodes{};
    // The first-battle tutorial runs.
    bool tutorial = false;
    std::array<bool, 3> slotActive{};
    // 1 while fighting, 2 once the stage is cleared.
    int phase = 0;
    float fleetTimer = 0;
    float fleetTrackTime = 0;
    bool fleetActive = false;
    float fleetClock = 0;
    int fleetPending = 0;
    // Copies of the reinforcement fleet's entries, with room for the script's largest fleet made
    // at load, so that a fleet's copies never move while its enemies point into them.
    std::vector<PassInfo> fleetSpawns;
    float missileClock = 0;
    // Seconds between warning-line missiles; negative = none.
    float missileInterval = 0;
    int missilesLeft = 0;
    // The current group's warning-line ids; the script owns them.
    const std::vector<int>* missileIds = nullptr;
    // Warning-line missiles in flight.
    // Free-list storage: a battle's first warning missile comes late, in its boss fight.
    engine::RefVector<EnemyMissile, engine::FreeListAllocator<EnemyMissile*>> warMissiles;
    // The layer at z 5 that carries the enemies.
    engine::Layer* lowerLayer = nullptr;
    // The layer at z 20 that carries every enemy bullet.
    engine::Layer* upperLayer = nullptr;
    engine::Sprite* reviveDigits = nullptr;
    // The catch chains' drawing: its seconds and the time it has run.
    float drawDuration = 0;
    float drawElapsed = 0;
    engine::MotionStreak* touchStreak = nullptr;
    // Hornet marks, free and on enemies.
    engine::RefVector<engine::Armature> huangFengPool;
    engine::RefVector<engine::Armature> huangFengInUse;
    int sprintGroupsLeft = 0;
    int chestCount = 0;
    // The kill-shot backdrop; null until it is made.
    engine::LayerColor* jueShaShade = nullptr;
    engine::Armature* jueShaArmature = nullptr;
    std::vector<int> planeStates;
    int planesDeployed = 0;
    // The super skill's damage total and its digit sprites by place, units first.
    int zshTotal = 0;
    std::map<int, engine::Sprite*> zshDigits;
    // Held, so that a target that died cannot come back as a new enemy at its address.
    engine::RefPtr<EnemyPlane> turretTargetLeft;
    engine::RefPtr<EnemyPlane> turretTargetRight;
    bool turretsAiming = false;
    float turretBudget = 0;
    int turretSkillId = 0;
    // The fighter's own super skill may be started; the cooldown's length and what is left.
    bool superSkillReady = false;
    int superSkillCooldown = 0;
    int superSkillCooldownLeft = 0;
    bool pauseOpen = false;

  protected:
    PlaneLayer() = default;
    // Frees the stage script and lets go of every node the layer's lists hold.
    ~PlaneLayer() override;
};
