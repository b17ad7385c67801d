/*
 * Makes and stores the device id and builds two pieces of scene content on demand: a banner that
 * plays its own timed life and then leaves the parent, and a guide overlay that darkens the screen
 * around a target. The id is read from the settings store first and made only when nothing is
 * found there. The guide joins three parts under one tagged node: a shade with a hole cut by a
 * stencil, a pointer animation, and four blockers that keep touches out everywhere but near the
 * target. Both visual methods do nothing without a parent.
 */
#include "game/app/JniUtil.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/DesignSize.h"
#include "game/data/RandomPick.h"

namespace {

constexpr int kDeviceNumberRange = 10000;

const char* const kBannerFrame = "qg_bg2.png";
const char* const kBannerStarFrame = "stars_cj1.png";
const char* const kBannerStarParticle = "animation/particle/stars_cj.plist";
constexpr float kBannerRaise = 320.0f;
constexpr float kBannerStarInset = 40.0f;
constexpr int kBannerStarZOrder = 10;

const char* const kGuideArmature = "guide";
// Out of 255, so the shade is about 70 percent opaque and the screen stays visible through it.
const uint8_t kGuideShadeAlpha = 180;

// Joins the whole seconds and the random number without padding or separator: 1700000000 and 42
// give "id_170000000042". The longest text the two ints can give fits well inside the 32 bytes.
std::string makeDeviceId() {
    const auto seconds =
        static_cast<int32_t>(static_cast<int64_t>(std::floor(engine::Clock::now())));
    const auto number = static_cast<int>(RandomPick::pick(kDeviceNumberRange));
    char text[32];
    std::snprintf(text, sizeof text, "id_%d%d", seconds, number);
    return text;
}

// The steps run one after another and last 0.15 + 0.6 + 1.0 + 0.3 = 2.05 seconds. RemoveSelf has
// to stay last, since it takes the banner out of its parent.
engine::FiniteTimeAction* bannerLife() {
    return engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.0f),
                                    engine::MoveBy::create(0.6f, engine::Vec2(0.0f, 75.0f)),
                                    engine::DelayTime::create(1.0f), engine::FadeOut::create(0.3f),
                                    engine::RemoveSelf::create());
}

// `x` is in the banner's own space, so the star moves and leaves with the banner. A missing star
// picture leaves the banner plain, and a missing particle file leaves the star without its
// sparkle.
void addBannerStar(engine::Sprite* banner, float x) {
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(kBannerStarFrame);
    if (star == nullptr) {
        return;
    }
    star->setPosition(x, banner->getContentSize().height / 2);
    banner->addChild(star, kBannerStarZOrder);
    star->setScale(0.8f);
    if (engine::ParticleSystem* sparkle = engine::ParticleSystemQuad::create(kBannerStarParticle)) {
        // The sparkle sits at the star's centre in the star's unscaled space; as a child it takes
        // on the 0.8 scale too.
        const engine::Size& size = star->getContentSize();
        sparkle->setPosition(size.width / 2, size.height / 2);
        star->addChild(sparkle);
    }
}

// A picture-less item that takes touches over its rect and does nothing with them. Where the
// target lies too close to an edge the blocker has no room; it is left out rather than given a
// negative size.
void addBlocker(engine::Menu* menu, float width, float height, float x, float y) {
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    engine::MenuItem* blocker = engine::MenuItem::create();
    blocker->setContentSize(engine::Size(width, height));
    blocker->setPosition(x, y);
    menu->addChild(blocker);
}

// Four strips leave a square of 80 by 80 free around `pos`. Blocker positions are measured from
// the centre of the design area, hence the half width or height taken off. With y = 300 the lower
// strip is 260 high and centred 130 above the bottom edge, which is 300 / 2 - 40 / 2; the upper
// one starts at 340. The side strips run the full height and overlap the other two at the corners.
engine::Menu* guideBlockers(const engine::Vec2& pos) {
    const float hole = JniUtil::kGuideHoleHalfSide;
    const float x = pos.x;
    const float y = pos.y;
    engine::Menu* menu = engine::Menu::create();
    addBlocker(menu, kDesignWidth, y - hole, 0.0f, y / 2 - kDesignHeight / 2 - hole / 2);
    addBlocker(menu, kDesignWidth, kDesignHeight - y - hole, 0.0f, y / 2 + hole / 2);
    addBlocker(menu, x - hole, kDesignHeight, x / 2 - kDesignWidth / 2 - hole / 2, 0.0f);
    addBlocker(menu, kDesignWidth - x - hole, kDesignHeight, x / 2 + hole / 2, 0.0f);
    return menu;
}

}  // namespace

JniUtil* JniUtil::getInstance() {
    static JniUtil instance;
    return &instance;
}

// An empty string stands for "no id yet", so a stored empty value is replaced as well. Later calls
// find the stored id and return it without writing.
std::string JniUtil::getDeviceID() {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    std::string id = settings->getStringForKey(kDeviceIdKey, "");
    if (id.empty()) {
        id = makeDeviceId();
        settings->setStringForKey(kDeviceIdKey, id);
        settings->flush();
    }
    return id;
}

// Returns without showing anything when the banner's frame is missing or there is no parent. The
// caller keeps no handle, because the action started here also removes the banner.
void JniUtil::showAchievementHint(const std::string& text, engine::Node* parent) {
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(kBannerFrame);
    if (banner == nullptr || parent == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size& size = banner->getContentSize();
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", 20);
    label->setPosition(size.width / 2, size.height / 2);
    banner->addChild(label);
    // Starts flat, so that the first step of bannerLife unfolds it to full height.
    banner->setScaleY(0.0f);
    banner->setPosition(visible.width / 2, visible.height / 2 + kBannerRaise);
    banner->runAction(bannerLife());
    parent->addChild(banner, kBannerZOrder);
    addBannerStar(banner, kBannerStarInset);
    addBannerStar(banner, size.width - kBannerStarInset);
}

// `big` picks both the window picture and the pointer's movement, so the two stay matched. The
// touch hole does not follow it: guideBlockers uses the same half side for both sizes.
void JniUtil::showNewPlayerHelp(int tag, const engine::Vec2& pos, bool big, engine::Node* parent) {
    if (parent == nullptr) {
        return;
    }
    const char* window = big ? "images/ui/big_box.png" : "images/ui/small_box.png";
    const char* movement = big ? "anin1_1" : "anin1_2";
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::Node* overlay = engine::Node::create();
    // Everything hangs below this one node, so removing the child with `tag` takes away shade,
    // pointer and blockers together.
    parent->addChild(overlay, kGuideZOrder, tag);

    engine::LayerColor* shade = engine::LayerColor::create(
        engine::Color4B(0, 0, 0, kGuideShadeAlpha), visible.width, visible.height);
    // The clipping node stands at the screen's centre, so its children are shifted back by half
    // the screen. On a 640 by 960 screen a target at (100, 200) puts the stencil at (-220, -280),
    // which lands on the target again.
    shade->setPosition(-visible.width / 2, -visible.height / 2);
    engine::ClippingNode* clip = engine::ClippingNode::create();
    clip->addChild(shade);
    clip->setPosition(visible.width / 2, visible.height / 2);
    clip->setAlphaThreshold(0.5f);
    // Inverted, the shade is drawn outside the stencil rather than inside it. The threshold makes
    // only the stencil's pixels with more than half alpha count as the window.
    clip->setInverted(true);
    if (engine::Sprite* stencil = engine::Sprite::create(window)) {
        stencil->setPosition(pos.x - visible.width / 2, pos.y - visible.height / 2);
        clip->setStencil(stencil);
    }
    overlay->addChild(clip);

    engine::Armature* pointer = engine::Armature::create(kGuideArmature);
    pointer->getAnimation()->play(movement);
    pointer->setPosition(pos);
    overlay->addChild(pointer);

    overlay->addChild(guideBlockers(pos));
}
