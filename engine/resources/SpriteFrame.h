#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/resources/Texture2D.h"

namespace engine {

// A region of a texture: its rect in the sheet (in the frame's own orientation; `rotated` means
// it is stored turned 90 degrees), the trim offset and the untrimmed size.
class SpriteFrame : public RefCounted {
  public:
    // Null (and the image recorded as missing) when the file cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    // The texture may be null for a frame whose sheet image is missing.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }

    // The name it was first cached under; empty for a frame made by hand.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

  private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace engine
