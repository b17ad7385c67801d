#pragma once

#include <string>

#include "engine/base/RefVector.h"
#include "game/app/DesignSize.h"
#include "game/battle/runtime/Bullet.h"

namespace engine {
class Armature;
}

// An armature beam: a show armature stretched to the screen's height with segment armatures
// climbing it. Nothing in the battle creates one yet.
class NonpeLaser : public Bullet {
  public:
    // Status 8; null when the barrage or its first bullet is unknown.
    static NonpeLaser* createWithArmatureName(const char* name, int barrageId,
                                              engine::Node* parent);

    bool init(const std::string& name, int barrageId, engine::Node* parent);
    void update(float dt) override;
    // Width by level 1 to 5 (0.25, 0.5, 0.75, 1, 1; 1 otherwise), a new climbing segment, and the
    // barrage's movement and speed when the barrage changes.
    void ramapgeById(int barrageId, int level);
    // The first free segment, taken off the free list; null when none is free.
    engine::Armature* getArmatureFromVector();

    int barrageId = 0;
    // The show armature's height times the parent's scale, and the screen height over it.
    float showHeight = 0;
    float stretch = 1;
    float length = kDesignHeight;
    engine::Armature* showArmature = nullptr;
    engine::RefVector<engine::Armature> movingSegments;
    engine::RefVector<engine::Armature> freeSegments;
    float widthScale = 0.25f;

  protected:
    NonpeLaser() = default;

  private:
    void addSegment(engine::Armature* segment);
    std::string movement;
};
