/*
 * Draws the slot icons, the caption and the skill table of the loadout page, and sells the third
 * slot while it is locked. During init the stored slots are read once, to count the open ones and
 * to fill the icons. After a change updateShow reads them again, blanks the icons and redraws the
 * pictures, so the saved slots decide what is seen. A touch on the locked icon opens the slot pack
 * on the parent page.
 */
#include "game/hangar/SuperSkillShowLayer.h"

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/DefTableView.h"
#include "game/app/FrameSprite.h"
#include "game/app/LayerTouches.h"
#include "game/app/NodeTouch.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/hangar/SkillSlots.h"
#include "game/hangar/SuperSkillLayer.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr float kIconScale = 6.0f / 7.0f;
constexpr float kSlotSpacing = 90;
constexpr int kSlotOfferZOrder = 99;
constexpr const char* kLockFrame = "skill_lock.png";

// Shows the skill's picture, whole, on the icon; a missing picture leaves the icon as it was.
void showSkillPicture(engine::Sprite* icon, int sid) {
    engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(
        "images/skill/" + std::to_string(sid) + ".jpg", "SuperSkillShowLayer");
    if (picture != nullptr) {
        icon->setTexture(picture);
        // The rectangle must be set again after blank has emptied it, otherwise the new texture
        // would show nothing.
        icon->setTextureRect(engine::Rect(engine::Vec2::ZERO, picture->getContentSize()));
    }
}

void blank(engine::Sprite* icon) {
    // An empty rectangle hides the picture but keeps the sprite, its position and its scale for
    // the next skill.
    icon->setTextureRect(engine::Rect::ZERO);
}

}  // namespace

SuperSkillShowLayer* SuperSkillShowLayer::create() {
    auto* body = new SuperSkillShowLayer();
    if (!body->init()) {
        body->release();
        return nullptr;
    }
    body->autorelease();
    return body;
}

bool SuperSkillShowLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    touchListener = LayerTouches::listen(this, true);

    if (DefTableView* table = DefTableView::create()) {
        // The body is the table's delegate, which is how a change made there can reach updateShow.
        table->delegate = this;
        addChild(table, 0, SuperSkillLayer::kTableName);
    }

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Label* caption =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("cjhls..."), "Arial", 18);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setColor(engine::Color3B(0, 204, 255));
    caption->setPosition(visible.width / 2, visible.height / 2 + 285);
    addChild(caption);

    engine::Sprite* plate = FrameSprite::orEmpty("skill_box1.png");
    plate->setPosition(caption->getPosition() + engine::Vec2(0, -75));
    addChild(plate);

    const std::vector<int> slots = SkillSlots::read();
    openSlotCount = 0;
    for (const int slot : slots) {
        // Empty slots count as open: 5, 0, -1 gives 2, and 5, 0, 0 gives 3.
        openSlotCount += slot != SkillSlots::kLocked ? 1 : 0;
    }
    const engine::Vec2 centre = plate->getPosition() + engine::Vec2(0, -8);
    // The centre position belongs to slot 2; slots 1 and 3 stand 90 to its left and right.
    addSlot(centre, slotBox2, slotIcon2);
    addSlot(centre + engine::Vec2(-kSlotSpacing, 0), slotBox1, slotIcon1);
    addSlot(centre + engine::Vec2(kSlotSpacing, 0), slotBox3, slotIcon3);
    showSkillPictures(slots);
    // The lock is put on after the pictures are drawn; showSkillPictures leaves a locked slot's
    // icon untouched, so the two do not compete.
    if (slots[2] == SkillSlots::kLocked) {
        slotIcon3->setSpriteFrame(std::string(kLockFrame));
    }
    return true;
}

void SuperSkillShowLayer::addSlot(const engine::Vec2& position, engine::Sprite*& box,
                                  engine::Sprite*& icon) {
    box = FrameSprite::orEmpty("skill_box2.png");
    box->setPosition(position);
    addChild(box);
    icon = engine::Sprite::create();
    icon->setPosition(position);
    icon->setScale(kIconScale);
    addChild(icon);
}

engine::Sprite* SuperSkillShowLayer::slotIcon(int slot) const {
    switch (slot) {
        case 1:
            return slotIcon1;
        case 2:
            return slotIcon2;
        default:
            return slotIcon3;
    }
}

void SuperSkillShowLayer::showSkillPictures(const std::vector<int>& slots) {
    for (int slot = 1; slot <= SkillSlots::kCount; ++slot) {
        // The test leaves out both the empty value 0 and the locked value -1, neither of which is
        // a skill with a picture.
        if (slots[slot - 1] > 0) {
            showSkillPicture(slotIcon(slot), slots[slot - 1]);
        }
    }
}

void SuperSkillShowLayer::updateShow() {
    const std::vector<int> slots = SkillSlots::read();
    // Blanking comes first because a slot that has become empty gets no new picture and would go
    // on showing the old skill.
    blank(slotIcon2);
    blank(slotIcon1);
    if (slots[2] != SkillSlots::kLocked) {
        blank(slotIcon3);
    }
    showSkillPictures(slots);
}

void SuperSkillShowLayer::updateData() {}

bool SuperSkillShowLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // Two open slots mean that one is locked. In other cases, or for a touch beside the third
    // icon, returning false leaves the touch to other listeners.
    if (openSlotCount != SkillSlots::kCount - 1 || !NodeTouch::hits(slotIcon3, touch)) {
        return false;
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    engine::Node* page = getParent();
    if (page != nullptr) {
        if (ChargingLayer* offer =
                ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kSkillSlot, 100)) {
            // The offer hangs on the page rather than on this body, so it is ordered among the
            // page's children, above the body at 0.
            page->addChild(offer, kSlotOfferZOrder);
        }
    }
    return true;
}

void SuperSkillShowLayer::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void SuperSkillShowLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
