/*
 * Tests a touch against a node's unscaled content box by turning the touch into the node's own
 * space first, so that the node's position and scale are already accounted for.
 */
#include "game/app/NodeTouch.h"

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace NodeTouch {

bool hits(const engine::Node* node, const engine::Touch* touch) {
    if (node == nullptr) {
        return false;
    }
    const engine::Size size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height)
        .containsPoint(node->convertTouchToNodeSpace(touch));
}

}  // namespace NodeTouch
