#pragma once

#include <string>

class PlaneEventDelegate;

namespace engine {
class Node;
}

// The framed look of the large menu windows (achievements, shop, gifts): the dialog frame with the
// window's own title text and a close button that reports to the window.
namespace LargeWindowFrame {

void add(engine::Node* window, PlaneEventDelegate* owner, float height,
         const std::string& titleText, int zOrder);
// The backdrop picture behind the whole window, at z -110.
void addBackdrop(engine::Node* window);
// The glowing header effect along the top edge.
void addHeaderEffect(engine::Node* window, int zOrder);

}  // namespace LargeWindowFrame
