#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Shows part of a sprite: a bar growing from its midpoint along the change rate, or a radial
// sweep around the midpoint. Its content size is the sprite's.
class ProgressTimer : public Node {
  public:
    enum class Type { RADIAL, BAR };

    // Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    virtual void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Clamped to 0..1 in each direction.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    bool isReverseDirection() const { return reverseDirection_; }
    // A null sprite is ignored.
    virtual void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    void describeFields(DumpFields& fields) const override;

  protected:
    ProgressTimer() = default;

  private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.0f;
    Vec2 midpoint_ = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate_ = Vec2(1.0f, 1.0f);
    bool reverseDirection_ = false;
};

}  // namespace engine
