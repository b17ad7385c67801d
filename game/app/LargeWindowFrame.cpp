/*
 * Dresses a window in shared decorations: the dialog frame, a backdrop picture and a header
 * effect. Each function creates one piece, places it and adds it to the window, which must not be
 * null. They keep no state and do not depend on each other, so a window may call them in any order
 * and rely on the z orders for layering. A piece that cannot be created is left out and the window
 * goes on without it.
 */
#include "game/app/LargeWindowFrame.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"

namespace LargeWindowFrame {

// Each pair gives a role in the frame its picture or effect name; `titleText` fills the "titleTXT"
// role. The frame keeps a plain pointer to `owner`, so the owner has to outlive it, as a window
// that is its own owner does.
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

void addBackdrop(engine::Node* window) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* backdrop = engine::Sprite::create("images/ui/zjgnbg.jpg")) {
        backdrop->setPosition(visible.width / 2, visible.height / 2);
        window->addChild(backdrop, -110);
    }
}

void addHeaderEffect(engine::Node* window, int zOrder) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Armature* header = engine::Armature::create("main_ui_tx")) {
        header->getAnimation()->play("main_ui_1");
        // A y of the full visible height puts the effect's origin on the top edge.
        header->setPosition(visible.width / 2, visible.height);
        window->addChild(header, zOrder);
    }
}

}  // namespace LargeWindowFrame
