#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

// A skeletal armature made from an export in the armature store. Its own coordinates are the
// export's: the node's position is the armature's origin, the content size is the size of the
// bounds (of the playing movement when it has its own) and the bounding box is those bounds in
// the parent's space. It advances its movements in the per-frame update while it runs.
class Armature : public Node {
  public:
    // An unknown name gives an empty armature (no movements, size 0 x 0) and a missing-asset
    // record.
    static Armature* create(const std::string& name);
    using Node::init;
    virtual bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    const std::string& getArmatureName() const { return data_->name; }
    // Bone order; the collider bodies of each bone in body order, in the armature's coordinates.
    const std::vector<BoneData>& getBones() const { return data_->bones; }
    // The current bounds in the armature's own coordinates.
    const Rect& getBounds() const { return bounds_; }

    Rect getBoundingBox() const override;
    void onEnter() override;
    void update(float dt) override;
    void describeFields(DumpFields& fields) const override;

  protected:
    Armature() = default;
    ~Armature() override;

  private:
    friend class ArmatureAnimation;

    void showMovementBounds(const MovementData& movement);

    std::shared_ptr<const ArmatureData> data_;
    std::unique_ptr<ArmatureAnimation> animation_;
    Rect bounds_;
};

}  // namespace engine
