#pragma once

#include <string>

#include "engine/base/Color3B.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A fading trail behind a moving node. Nothing is drawn: it keeps its settings and texture.
class MotionStreak : public Node {
  public:
    // A missing image gives null (it is recorded as a missing asset).
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& imagePath);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture);
    virtual bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                              Texture2D* texture);

    // Forgets the trail so far.
    void reset() {}
    float getFade() const { return fade_; }
    float getMinSeg() const { return minSeg_; }
    float getStroke() const { return stroke_; }
    void setStroke(float stroke) { stroke_ = stroke; }
    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    void setFastMode(bool fastMode) { fastMode_ = fastMode; }
    bool isFastMode() const { return fastMode_; }

    void describeFields(DumpFields& fields) const override;

  protected:
    MotionStreak() = default;

  private:
    float fade_ = 0.0f;
    float minSeg_ = 0.0f;
    float stroke_ = 0.0f;
    bool fastMode_ = false;
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
