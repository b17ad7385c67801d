#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/base/RefVector.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

// A frame animation: sprite frames shown one after another, each for `delayPerUnit` seconds,
// played `loops` times by the animate action.
class Animation : public RefCounted {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const RefVector<SpriteFrame>& frames,
                                             float delayPerUnit = 0.0f, unsigned int loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole image; a missing image adds nothing and is recorded.
    void addSpriteFrameWithFile(const std::string& filename);
    const RefVector<SpriteFrame>& getFrames() const { return frames_; }

    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    unsigned int getLoops() const { return loops_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // One pass over the frames.
    float getDuration() const;
    Animation* clone() const;

  private:
    Animation() = default;

    RefVector<SpriteFrame> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
