#pragma once

#include <string>
#include <vector>

#include "Bullet.h"
#include "engine/base/Rect.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"

class PackageModel;

namespace engine {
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

    float getAngelTimes() const { return angelTimes; }
    void setAngelTimes(float count) { angelTimes = count; }
    float getDesignWidth() const { return designWidth; }
    float getDesignHeight() const { return designHeight; }
    float getDesignScaleW() const { return designScaleW; }
    float getDesignScaleH() const { return designScaleH; }

    // The player's bag: records owned by the item dictionary, filled and saved by the bag
    // operations.
    std::vector<PackageModel*> userPackages;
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
