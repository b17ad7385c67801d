/*
 * Builds a node that stores the settings of a trail and reports some of them to the tree dump.
 * Both create overloads end in initWithFade; the one taking a path first gets its texture from the
 * texture cache and stops with null if there is none.
 */
#include "engine/scene/MotionStreak.h"

#include "engine/base/DumpFields.h"
#include "engine/resources/TextureCache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& imagePath) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imagePath, "MotionStreak::create");
    return texture == nullptr ? nullptr : create(fade, minSeg, stroke, color, texture);
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    auto* streak = new MotionStreak();
    if (!streak->initWithFade(fade, minSeg, stroke, color, texture)) {
        delete streak;
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture) {
    if (!Node::init()) {
        return false;
    }
    // Its position is the trail's head, not an offset of its content.
    setIgnoreAnchorPointForPosition(true);
    // With a zero anchor the offset stays zero whatever the content size, so the position maps to
    // the node's local origin.
    setAnchorPoint(Vec2::ZERO);
    fade_ = fade;
    minSeg_ = minSeg;
    stroke_ = stroke;
    setColor(color);
    texture_ = texture;
    return true;
}

void MotionStreak::describeFields(DumpFields& fields) const {
    // A streak without a texture leaves the field out, since there is no name to read.
    if (texture_) {
        fields.add("texture", texture_->getName());
    }
    fields.add("fade", fade_);
    fields.add("stroke", stroke_);
}

}  // namespace engine
