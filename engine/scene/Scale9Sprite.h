#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A nine-slice sprite: a frame stretched to a preferred size with its cap insets kept. Its content
// size is the preferred size once one is set, else the frame's original size.
class Scale9Sprite : public Node {
  public:
    static Scale9Sprite* create();
    // Null when the image or frame is missing (it is recorded as a missing asset).
    static Scale9Sprite* create(const std::string& filename);
    static Scale9Sprite* create(const std::string& filename, const Rect& rect,
                                const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets);

    bool init() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // A null frame leaves the sprite as it was; the preferred size, if any, stays.
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    const Size& getOriginalSize() const { return originalSize_; }

    virtual void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void describeFields(DumpFields& fields) const override;

  protected:
    Scale9Sprite() = default;

  private:
    template <typename Init>
    static Scale9Sprite* make(Init&& init);
    bool initBlank();

    RefPtr<SpriteFrame> frame_;
    Size originalSize_;
    Size preferredSize_;
    Rect capInsets_;
};

}  // namespace engine
