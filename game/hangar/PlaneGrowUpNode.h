#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A small panel rating one plane: its name picture, four rows of stars (attack, durability,
// growth, handling) from the fighter growth table in half-star units, and its combat power.
class PlaneGrowUpNode : public engine::Node {
  public:
    // Autoreleased; null when the node cannot be initialised. A plane the fighter dictionary
    // lacks leaves the panel hidden.
    static PlaneGrowUpNode* createWithFid(int fid, const std::string& background);
    virtual bool initWithFid(int fid, const std::string& background);

    // Redraws the panel for the plane. A growth entry that is missing leaves every row empty, one
    // shorter than four values the rows it has no value for.
    void refreshById(int fid);
    // Fills the row with n half stars: full stars from the left, then a half star after them.
    void addStarNumToNode(int halfStars, engine::Node* row);

    virtual engine::Sprite* getNameSp() const { return nameSp; }
    virtual void setNameSp(engine::Sprite* sprite) { nameSp = sprite; }
    virtual engine::Node* getAtkNode() const { return atkNode; }
    virtual void setAtkNode(engine::Node* node) { atkNode = node; }
    virtual engine::Node* getLiveNode() const { return liveNode; }
    virtual void setLiveNode(engine::Node* node) { liveNode = node; }
    virtual engine::Node* getGrowNode() const { return growNode; }
    virtual void setGrowNode(engine::Node* node) { growNode = node; }
    virtual engine::Node* getCaoZuoNode() const { return caoZuoNode; }
    virtual void setCaoZuoNode(engine::Node* node) { caoZuoNode = node; }

    engine::Sprite* nameSp = nullptr;
    engine::Node* atkNode = nullptr;
    engine::Node* liveNode = nullptr;
    engine::Node* growNode = nullptr;
    engine::Node* caoZuoNode = nullptr;
    engine::Label* powerLabel = nullptr;
    int fid = 0;

  protected:
    PlaneGrowUpNode() = default;
};
