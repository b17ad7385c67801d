/*
 * Puts the battle's tutorial prompts on screen: each one pauses the battle and covers it with a
 * dark shade and an animated guide. Two of the three go through showSkillPrompt, which leaves one
 * hole to tap and runs its caller's callback on that tap; the callback resumes the battle and then
 * uses the skill. The third takes no tap: a movement event of its guide resumes the battle, and a
 * timer pauses it again for the props introduction. The skill callbacks clear the layer's tutorial
 * flag before they use the skill.
 */
#include "game/battle/scene/PlaneLayer.h"

#include <functional>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Color4B.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/DesignSize.h"
#include "game/app/IconSprite.h"
#include "game/app/PropsIntroduction.h"
#include "game/battle/player/MyPlane.h"

#include "game/battle/scene/PlaneLayerNodes.h"

namespace {

constexpr int kShadeAlpha = 150;
constexpr int kShadeZ = 2000;
constexpr float kIntroductionWait = 5.5f;
constexpr int kPromptTag = 9011;
constexpr int kPromptZ = 9999;
constexpr float kClipThreshold = 0.5f;
constexpr float kHoleSize = 70;
constexpr float kBlockerHeight = 740;
constexpr float kBlockerRaise = 55;
// Offsets from the screen's centre, y upwards: in a view of 640 by 960 the centre is (320, 480),
// so this slot lies at (115, 136).
const engine::Vec2 kFirstSlot(-205, -344);
const engine::Vec2 kSuperSkillButton(205, -344);
const engine::Vec2 kSuperSkillGuide(200, -344);
constexpr int kSuperSkillStep = 60;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::LayerColor* blackShade() {
    const engine::Size visible = visibleSize();
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadeAlpha), visible.width,
                                      visible.height);
}

engine::Armature* guide(const char* movement, engine::Vec2 at) {
    engine::Armature* armature = engine::Armature::create("guide");
    armature->setPosition(at);
    armature->getAnimation()->play(movement);
    return armature;
}

// The dark screen over everything with one lit hole, the pointing guide, and a menu that swallows
// every tap but the one on the hole.
void showSkillPrompt(PlaneLayer* layer, engine::Vec2 hole, engine::Vec2 guideAt,
                     const std::function<void()>& onTap) {
    PlaneLayer::pause(layer);
    // With a parent the overlay becomes the layer's sibling, placed over it by its z; without one
    // it has to be the layer's own child.
    engine::Node* host = layer->getParent() != nullptr ? layer->getParent() : layer;
    const engine::Size visible = visibleSize();
    const engine::Vec2 centre(visible.width / 2, visible.height / 2);

    engine::Node* overlay = engine::Node::create();
    overlay->setTag(kPromptTag);
    engine::Sprite* stencil = engine::Sprite::create("images/ui/small_box.png");
    // An empty sprite stands in for a picture that fails to load, so the prompt still opens and
    // its target still takes the tap.
    if (stencil == nullptr) {
        stencil = engine::Sprite::create();
    }
    stencil->setPosition(hole);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(kClipThreshold);
    clip->setPosition(centre);
    engine::LayerColor* shade = blackShade();
    // The clip's children count from the screen's centre, so half a screen back brings the shade's
    // corner to the bottom left. The stencil and the tap target share that origin; the guide hangs
    // on the overlay itself and needs the centre added.
    shade->setPosition(-visible.width / 2, -visible.height / 2);
    clip->addChild(shade);
    overlay->addChild(clip);
    overlay->addChild(guide("anin1_2", centre + guideAt));

    engine::MenuItem* blocker = engine::MenuItem::create();
    blocker->setContentSize(engine::Size(kDesignWidth, kBlockerHeight));
    blocker->setPosition(visible.width / 2, visible.height / 2 + kBlockerRaise);
    // The closure keeps its own copy of onTap, since the caller's function object is gone by the
    // time the player taps.
    engine::MenuItem* target = engine::MenuItem::create([overlay, onTap](engine::RefCounted*) {
        // Removing the overlay can free the menu item that owns this closure, so the overlay is
        // held until the callback has finished.
        const engine::RefPtr<engine::Node> held(overlay);
        onTap();
        overlay->removeFromParent();
    });
    target->setContentSize(engine::Size(kHoleSize, kHoleSize));
    target->setPosition(hole);
    engine::Menu* menu = engine::Menu::create(blocker, target);
    menu->setPosition(centre);
    overlay->addChild(menu);
    host->addChild(overlay, kPromptZ);
}

}  // namespace

void PlaneLayer::addXinshou2() {
    pause(this);
    const engine::Size visible = visibleSize();
    engine::LayerColor* shade = blackShade();
    engine::Armature* pointer =
        guide("anin1_3", engine::Vec2(visible.width / 2, visible.height / 2));
    pointer->getAnimation()->setMovementEventCallFunc(
        [this, shade](engine::Armature* armature, engine::MovementEventType, const std::string&) {
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
            resume(this);
            shade->removeFromParent();
        });
    // As a child of the shade, the guide disappears together with it.
    shade->addChild(pointer);
    addChild(shade, kShadeZ);
    // The wait is set up here and not in the guide's callback, so it does not depend on when the
    // guide's event arrives.
    battle_nodes::runAfter(this, kIntroductionWait, [this] {
        pause(this);
        if (PropsIntroduction* introduction = PropsIntroduction::create()) {
            addChild(introduction, kShadeZ);
        }
    });
}

void PlaneLayer::addXinshou1() {
    showSkillPrompt(this, kFirstSlot, kFirstSlot, [this] {
        resume(this);
        // The slot is used with every check it has, but the tutorial's own block lifted.
        tutorial = false;
        openCurrentSkill(0);
        // The tutorial goes on after this step, so its block returns; addXinshou3 leaves it
        // lifted.
        tutorial = true;
    });
}

void PlaneLayer::addXinshou3() {
    showSkillPrompt(this, kSuperSkillButton, kSuperSkillGuide, [this] {
        resume(this);
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        // Stored and flushed before the skill starts, so the setting does not depend on how the
        // battle goes on.
        settings->setBoolForKey("isXinShou2", false);
        settings->flush();
        tutorial = false;
        startSuperSkill(kSuperSkillStep);
    });
}
