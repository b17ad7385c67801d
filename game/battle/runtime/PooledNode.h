#pragma once

namespace engine {
class Node;
}

// What every node taken from a pool leaves behind of its last use: off the scene, its own and its
// subtree's timers and actions stopped, shown, opaque and unturned. Each pooled class resets its
// own fields on top.
void resetPooledNode(engine::Node* node);
