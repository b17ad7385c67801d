#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/FreeLists.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/battle/runtime/NewLaser.h"

class BarrageInfo;
class Bullet;
class BulletModel;
class MyParticleSystem;
class MyPlane;

// One piece of the player's plane: a direct child of its MyPlane that stays at the plane's
// origin while its visual sits at `offset`. The shot operations take one shot of a barrage,
// draw a bullet from the pools, place it in the plane's space and start its flight.
class Equipment : public engine::Node {
  public:
    // The scale of the fighter's visuals in a battle; a preview shows them at 1.
    static constexpr float kBattleScale = 0.75f;

    bool init() override;

    virtual void OpenAtk();
    virtual void CloseAtk();
    virtual void ordinaryAndLocationBullet(int barrageId, int index, float atk);
    virtual void laserBullet(int barrageId, int index, float atk);
    virtual void blastBullet(int barrageId, engine::Vec2 origin, bool mirrored, float atk);
    virtual void woodLaserBullet(int barrageId, float atk);
    virtual void BezierBullet(int barrageId, int index, float atk, EnemyPlane* target,
                              bool mirrored);
    virtual void BezierBullet2(int barrageId, int index, float atk, bool mirrored,
                               EnemyPlane* target);
    virtual void openGDBullet(int barrageId, int index, float atk);
    virtual void openFollowBezierBullet(int barrageId, int index, float atk);
    virtual int getFid() { return fid; }
    virtual void setFid(int value) { fid = value; }
    virtual engine::Vec2 getOffset() { return offset; }
    virtual void setOffset(engine::Vec2 value) { offset = value; }
    virtual int getStarNum() { return starNum; }
    virtual void setStarNum(int value) { starNum = value; }
    virtual engine::Armature* getShowSprite() { return showSprite; }
    virtual void setShowSprite(engine::Armature* sprite) { showSprite = sprite; }
    virtual engine::Vec2 getShootPoint();
    virtual void refresh();

    // The blast shot: flies to its point, explodes and sets off a column of blasts.
    void blastAni(int barrageId, int index, float atk);

    // A free bullet of the model's pool, or null when that pool is empty.
    Bullet* getBulletByModel(BulletModel* model);
    // Lists a newly made bullet as in use in the pool of its kind.
    void addBulletByType(int type, Bullet* bullet);
    // A pooled bullet re-dressed for the model, or a new one registered in its pool.
    Bullet* takeBullet(BulletModel* model);
    // Whether a plane's fire ratings follow one another slowly (a battle's pick-ups) or climb
    // while the last rating's shots still fly (a preview's demo fire).
    enum class Ratings { OneAtATime, Overlapping };
    // Adds to `shots` the most shots of each bullet model (by model) that the piece can have in
    // flight at once at any of its fire ratings, or at all of them when they overlap: every
    // launch's shots stay out for the longest straight flight.
    void addShotsInFlight(std::map<BulletModel*, std::size_t>& shots,
                          Ratings ratings = Ratings::OneAtATime) const;
    // Room for that many shots waiting for their launch, so that the first full volleys do not
    // grow the queue.
    void reservePendingShots(std::size_t shots) { pendingShots.reserve(shots); }
    // Adds to `muzzles` the most muzzle particles of each particle id that the piece can have
    // playing at once at any of its fire ratings, a particle of the id lasting `lifeOf(id)`
    // seconds: one each launch of its barrage.
    void addMuzzlesInFlight(std::map<int, std::size_t>& muzzles,
                            const std::function<float(int)>& lifeOf) const;
    // Record attack plus the upgrade of the piece's level, without rating bonus or factor.
    float getSteadyAtk();

    // One shot of a queued volley, as the piece's dispatch fires it: the shared-out and the
    // whole attack, and the volley's target while it is still live.
    struct QueuedShot {
        int barrageId = 0;
        int type = 0;
        int shot = 0;
        float share = 0;
        float attack = 0;
        engine::RefPtr<EnemyPlane> target;
    };
    using ShotDispatch = void (*)(Equipment& piece, const QueuedShot& shot);
    // The barrages a firing piece switches to during a super skill: the piece `plainFid` fires
    // `plainBarrage`; the piece `stagedFid` fires `early` up to stage `earlyLastStage` and `late`
    // up to the last stage of the staged-armour skill, its attack raised by the stage.
    struct SkillBarrages {
        int plainFid;
        int plainBarrage;
        int stagedFid;
        int earlyLastStage;
        int early;
        int late;
    };

    int fid = 0;
    engine::Vec2 offset;
    int starNum = 0;
    engine::Armature* showSprite = nullptr;
    int level = 0;

  protected:
    // One shot of a barrage: its offset, angle and bullet record.
    struct Shot {
        engine::Vec2 offset;
        float angle = 0;
        BulletModel* model = nullptr;
    };

    Equipment() = default;
    ~Equipment() override;

    // The plane this piece belongs to; null while it is not assembled into one.
    MyPlane* getPlane() const;
    // The barrage must be one of the piece's own unless a super skill runs (and may fire
    // patterns of its own).
    bool passesBarrageGate(int barrageId, bool skillMayFireOthers) const;
    // False when the barrage lacks the shot or its bullet record.
    static bool shotAt(const BarrageInfo& barrage, int index, Shot& shot);
    static engine::Vec2 startOffsetOf(const BarrageInfo& barrage);
    static int shotCountOf(const BarrageInfo& barrage);
    // A type parameter; 0 when the barrage has fewer.
    static float paramOf(const BarrageInfo& barrage, std::size_t index);
    static float delayOf(const BarrageInfo& barrage, int shot);
    // The attack shared out over the shots of all volleys; 0 for a barrage without shots.
    static float volleyShare(const BarrageInfo& barrage, float attack);
    // An armature bullet plays the movement with its export's settings.
    static void playMovement(Bullet* bullet, const std::string& movement);
    // A visual that is an armature plays the movement with its export's settings.
    static void playOn(engine::Node* visual, const std::string& movement);
    // Both gates of a shot: the barrage gate and the plane's firing switch.
    bool mayFire(int barrageId) const;
    // The barrage of a shot that passes both gates and that the barrage has; null otherwise.
    const BarrageInfo* firingShot(int barrageId, int index, Shot& shot) const;
    // The same from the armature shots' pool, whatever the model's kind.
    static Bullet* takeArmatureShot(BulletModel* model);
    // A bullet taken for the shot, playing the model's movement, named, tagged and armed.
    Bullet* dressShot(BulletModel* model, float atk);
    // The scale of the body's visual, which every player shot copies.
    float hostScale() const;
    // Adds the shot to the plane at the shots' z-order.
    void addToPlane(Bullet* bullet);
    // Puts the shot on the plane at the shoot point, at the body's scale, with its status; gives
    // the shoot point.
    engine::Vec2 launchFromShootPoint(Bullet* bullet, BulletStatus status);

    // The barrage of one tick of a piece's fire timer with its attack, or null when the plane
    // does not fire: the skill's barrage during a super skill, else the rating's.
    const BarrageInfo* tickBarrage(const SkillBarrages& skill, float attack, QueuedShot& volley);

    // Volley and shot timing shared by the pieces that fire: volley v starts v x spacing after
    // now, and each of its shots waits its delay after that before `dispatch` fires it. With
    // `pickTargets` each volley picks a random live enemy when it is queued. Queued volleys and
    // shots outlive the fire timer; the shot operations' gates decide whether they still fire.
    void queueVolleys(const BarrageInfo& barrage, const QueuedShot& volley, double spacing,
                      bool pickTargets, ShotDispatch dispatch);
    // The time a bullet of the barrage takes to fly its own length.
    static double bulletLengthTime(const BarrageInfo& barrage);
    // Runs every frame from the first queued volley on.
    void runQueue(float dt);
    // The muzzle particle of a volley at the point of the parent, when the barrage names one.
    static void playMuzzleParticle(const BarrageInfo& barrage, engine::Node* parent,
                                   engine::Vec2 point);

    // The plane's fire rating, 1 while the piece is not assembled.
    int fireRating() const;
    // The barrage id the piece's record gives for the current fire rating; 0 when there is none.
    int ratingBarrageId() const;
    // Starts the fire timer on the rating's barrage: interval / speed, without end.
    void scheduleFireTimer(engine::SEL_SCHEDULE tick, float delay);
    // Attack for the current rating: record attack plus level upgrade, raised by the rating's
    // percentage of the piece's own attack-increase list.
    float ratedAtk() const;
    // Attack raised for a stage of the staged-armour skill.
    static float staged(float atk, int stage);

  private:
    // The trail particle of a curved shot, a little behind it on the plane; the shot holds it.
    MyParticleSystem* attachTrail(Bullet* bullet, int trailId);
    // Whether the particle table holds the id.
    static bool isParticleId(int id);

    // A volley or a shot waiting to come, with the seconds left.
    struct Pending {
        double wait = 0;
        const BarrageInfo* barrage = nullptr;
        QueuedShot shot;
        ShotDispatch dispatch = nullptr;
    };

    void placeBlastColumn(int barrageId, engine::Vec2 origin, bool mirrored, float atk);
    void explodeBlast(Bullet* flown, BulletModel* model, int barrageId, float atk);

    // The beam this piece made, so that other shots with the piece's tag are never taken for it.
    engine::RefPtr<NewLaser> woodBeam;
    // Kept between volleys, so that steady fire allocates nothing, and in free-list storage, as
    // a skill's turrets and escorts bring pieces of their own.
    using PendingList = std::vector<Pending, engine::FreeListAllocator<Pending>>;
    PendingList pendingVolleys;
    PendingList pendingShots;
    // The guided shot's search band, kept for the same reason.
    std::vector<engine::Rect> searchBand;
};
