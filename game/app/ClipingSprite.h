#pragma once

#include <string>

#include "engine/scene/ClippingNode.h"

namespace engine {
class Sprite;
}

// Shows its content only where the fixed mask picture is fully transparent (or outside it), the
// mask shifted down against the content by a distance fixed at creation.
class ClipingSprite : public engine::ClippingNode {
  public:
    static constexpr const char* kMaskImage = "images/ui/qximg_100.png";

    // Wraps `node`; null when the clipping node cannot be initialised.
    static ClipingSprite* createWithNode(engine::Node* node, int dif);
    // Wraps a new sprite of the frame; null when the frame is unknown.
    static ClipingSprite* createWithBgWithDif(const std::string& frameName, int dif);

    bool initWithNode(engine::Node* node, int dif);
    using engine::ClippingNode::init;
    bool init(const std::string& frameName, int dif);
    // Shows the cached frame of that name on the wrapped sprite.
    void changeWithName(const std::string& frameName);

    virtual engine::Sprite* getShowSprite();
    virtual void setShowSprite(engine::Sprite* sprite);

  protected:
    ClipingSprite() = default;

  private:
    template <typename Init>
    static ClipingSprite* make(Init&& init);

    // The wrapped sprite of the frame form, a child of this node; null around a node.
    engine::Sprite* showSprite = nullptr;
};
