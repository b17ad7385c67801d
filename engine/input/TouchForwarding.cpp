/*
 * Walks up the parent chain and stops at the first hidden node; null counts as shown.
 */
#include "engine/input/TouchForwarding.h"

#include "engine/scene/Node.h"

namespace engine {

bool TouchForwarding::isShownWithAncestors(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
