#pragma once

#include <string>
#include <vector>

#include "engine/base/FreeLists.h"
#include "engine/base/Rect.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "game/battle/runtime/Bullet.h"
#include "game/data/MyUtilBag.h"

class BarrageInfo;
class EnemyPlane;
class MyParticleSystem;
class PackageModel;

namespace engine {
class FiniteTimeAction;
class Node;
struct Size;
class Sprite;
}  // namespace engine

// Where two lists of rectangles first meet, if they do.
struct HitPoint {
    bool hit = false;
    engine::Vec2 point;
};

// The battle runtime's helper singleton: shared lists and small services.
class Tools {
  public:
    // Created on the first call, never destroyed.
    static Tools* getInstance();

    // Pieces of the text between separators, empty ones kept; the rest after the last separator is
    // always the final piece.
    static std::vector<std::string> splitString(std::string text, char separator);

    // Whole days since the epoch counted in UTC+8 (the day changes at 16:00 UTC).
    static int getToday();

    // A new node holding one sprite per character of the text, side by side in one row: each the
    // frame named by `pattern` (one "%s") filled with that character. The node's size is the
    // row's, so the whole row can be anchored and placed. A character without a frame is left
    // out.
    static engine::Sprite* getNumStrWithPlist(std::string text, std::string pattern);
    // The same for the decimal digits of a non-negative value, `pattern` holding one "%d".
    static engine::Sprite* getNumWithPlist(int value, std::string pattern);

    // The hit point of the first intersecting pair (each of a against each of b in order, touching
    // edges count): the middle of the overlap's width and its bottom edge, each jittered by 0 to
    // 5 points with rand(). No hit when no pair meets.
    static HitPoint collsionPosition(const std::vector<engine::Rect>& a,
                                     const std::vector<engine::Rect>& b);
    // Switches cascading opacity on for the node and everything below it.
    static void changeAllCas(engine::Node* node);
    // The direction of an angle in radians, scaled so that its vertical part is 1 or -1 (except
    // on the horizontal axis): (cos a, sin a) / |sin a|.
    static engine::Vec2 getVecByRotation(float radians);

    // Return a player shot (kind 1 to group 0, others to group 1) or an enemy shot (kind 1 to
    // group 3, others to group 2) to its pool; the caller removes it from the scene first.
    static void removeBulletWithType(Bullet* bullet, int kind);
    static void removeBulletWithType2(Bullet* bullet, int kind);
    // The impact particle of an impact shot (status 53) where the shot is: listed as hitting,
    // added to the plane at z -10 with the shot's tag and the volley's attack times the shot's
    // factor, hitting every `hitInterval` seconds until its own duration ends. Null when the
    // particle cannot be made.
    static MyParticleSystem* launchImpactParticle(Bullet* shot, engine::Node* plane,
                                                  float hitInterval);

    // Flights of player shots: each turns the shot, runs its moves and returns it to its pool at
    // the end. Speeds are points per second; positions are in the shot's parent's frame.
    // Straight over 900 points.
    static void playAction(Bullet* bullet, float rotation, float speed);
    // Room in the engine's runners and free lists for that many shots flying at once (each a
    // per-frame update and a sequence of show, move and call), made before the first flies.
    static void reserveShotFlights(std::size_t shots);
    // Straight over the distance, without showing the shot first.
    static void playActionJc(Bullet* bullet, float rotation, float speed, int distance);
    // Straight over 1000 points at a random attackable enemy, else along the rotation.
    static void playAction2(Bullet* bullet, float rotation, float speed);
    // Seeks a random attackable enemy: with `curved` a hop and a chase, else a homing turn.
    static void playAction3(Bullet* bullet, float rotation, float speed, int curved);
    // To the side weapon's launch point of the shot, straight over the distance, then bursts into
    // the shot's impact particle.
    static void playActionJG1(Bullet* bullet, float rotation, float speed, int distance,
                              BarrageInfo* info, int index);
    // Up the screen in legs of the length whose sideways direction flips between legs.
    static void playAction58(Bullet* bullet, float rotation, float speed, int legLength);
    // Ends a laser segment with its closing movement (name + "_2").
    static void playAction4(Bullet* laser, std::string name);
    // Returns an armature shot to its pool when a movement of it completes.
    static void playAction52(Bullet* bullet);
    // To the start point, then one Bezier arc to the target (or a screen height up) with a trail.
    static void objectBeatEnemyWithBezierLine(Bullet* bullet, EnemyPlane* target, float rotation,
                                              bool mirror, MyParticleSystem* trail, float speed,
                                              engine::Vec2 start);
    // One Bezier arc to the end point while looking for an enemy to home on.
    static void objectBeatEnemyWithBezierLine4(Bullet* bullet, engine::Vec2 aim, float rotation,
                                               bool mirror, float speed, engine::Vec2 end,
                                               bool inBattle);
    // A list of moves built for one flight: its storage comes from the engine's free lists, so a
    // flight built every volley allocates nothing once the battle is warm.
    using ActionList = engine::RefVector<engine::FiniteTimeAction,
                                         engine::FreeListAllocator<engine::FiniteTimeAction*>>;
    // The moves of a wavy flight for the caller to run as a sequence; flies the trail itself and
    // returns it to the free list of its own particle id.
    static ActionList getActionVectorByDisAndNumber(engine::Vec2 start, float segmentLength,
                                                    int sideOffset, Bullet* bullet, float speed,
                                                    MyParticleSystem* trail, EnemyPlane* target,
                                                    int segments, int shape, int trailId);

    // The catch skill's shot: fades in, waits n x 0.2 s, flies to the enemy in t seconds and
    // hooks it, pulling it toward the bottom of the screen; `big` gives the boss frames. A shot
    // whose enemy is gone by then leaves the catch list.
    static void goGoAction(Bullet* bullet, EnemyPlane* enemy, float t, bool big, int n);
    // After the catch skill: every caught enemy takes up its flight again, from fresh copies
    // of its stored actions.
    static void resertTraick();
    // A damage number's arc: it grows and fades on a short curve, then waits in the battle's
    // free list.
    static void goDaoPaoWuXian(engine::Node* node);

    float getAngelTimes() const { return angelTimes; }
    void setAngelTimes(float count) { angelTimes = count; }
    float getDesignWidth() const { return designWidth; }
    float getDesignHeight() const { return designHeight; }
    float getDesignScaleW() const { return designScaleW; }
    float getDesignScaleH() const { return designScaleH; }

    // The player's bag, kept by the bag operations (MyUtilBag): records owned by the item
    // dictionary.
    std::vector<PackageModel*>& userPackages = MyUtilBag::userPackages;
    // Bullets of the hangar's showcase; the fire timers measure an animation with the first.
    engine::RefVector<Bullet> measureBullets;
    // Enemy capture shots that have hit the player's plane.
    engine::RefVector<Bullet> shieldBullets;
    // The design area adapted to the screen's shape: the stretch factors and the size.
    float designScaleW = 0;
    float designScaleH = 0;
    float designWidth = 0;
    float designHeight = 0;
    // Puppet guards standing around the player; 0 when there are none.
    float angelTimes = 0;

  private:
    Tools() = default;
    void adaptDesignSize(const engine::Size& visible);

    static Tools* m_instance;
};
