#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine

namespace NodeTouch {

// True when the touch lies within the node's content box, edges included; false for no node.
bool hits(const engine::Node* node, const engine::Touch* touch);

}  // namespace NodeTouch
