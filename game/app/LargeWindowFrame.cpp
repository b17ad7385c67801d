#include "LargeWindowFrame.h"

#include "PlaneUpgradeBGLayer.h"

namespace LargeWindowFrame {

void add(engine::Node* window, PlaneEventDelegate* owner, float height,
         const std::string& titleText, int zOrder) {
    PlaneUpgradeBGLayer* frame =
        PlaneUpgradeBGLayer::create(height, {{"bg", "mui100_4_1.png"},
                                             {"top", "mui100_2_1.png"},
                                             {"bottom", "mui100_3_1.png"},
                                             {"topEFF", "gdui2_2"},
                                             {"bottomEFF", "gdui3_2"},
                                             {"title", "mui100_1_1.png"},
                                             {"titleTXT", titleText},
                                             {"closeNormalImage", "close1_1.png"},
                                             {"closeSelectImage", "close1_2.png"}});
    if (frame != nullptr) {
        frame->delegate = owner;
        window->addChild(frame, zOrder);
    }
}

}  // namespace LargeWindowFrame
