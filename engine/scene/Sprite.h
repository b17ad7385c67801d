#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows a texture rect. Its content size is the untrimmed size of what it shows: the frame's
// original size, or the rect's size. A missing image or frame makes the factory give null (and is
// recorded as a missing asset).
class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // A null frame or an unknown name leaves the sprite as it was (the name is recorded).
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // The frame on show: the one set, or one made of the texture and rect.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Keeps the rect; a missing file leaves the texture as it was (the name is recorded).
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_; }

    // An empty rect blanks the sprite: it shows nothing and has no size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // The trim offset of the frame on show.
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    void describeFields(DumpFields& fields) const override;

  protected:
    Sprite() = default;

  private:
    template <typename Init>
    static Sprite* make(Init&& init);
    // The state of an empty sprite; the init functions start from it without calling the
    // overridable init().
    bool initBlank();

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;  // the frame last set, while its rect is on show
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 offsetPosition_;
};

}  // namespace engine
