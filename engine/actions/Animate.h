#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/Animation.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

// Plays a frame animation on a sprite: each frame for the animation's delay, over its loops.
// When it stops, the sprite gets its original frame back if the animation asks for that.
class Animate : public ActionInterval {
  public:
    // Null for a null animation.
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return animation_; }

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;
    void stop() override;

  protected:
    Animate() = default;

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
};

}  // namespace engine
