/*
 * Draws a plate for a part id, with an overlay picked by the part's kind and a level badge in the
 * top right corner. init() builds the fixed pieces and leaves the badge without digits;
 * updateLevel() puts them in and may be called again whenever the level changes. It works on the
 * badge that init() made, so init() must have succeeded first, as create() ensures.
 */
#include "game/app/IconSprite2.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/app/FrameSprite.h"

namespace {

constexpr int kLevelBackTag = 1;
constexpr int kDigitTag = 2;
constexpr int kOverlayZOrder = 1;
constexpr int kBadgeZOrder = 2;
constexpr float kBadgeNarrowing = 20.0f;
constexpr float kBadgeTextDrop = 6.0f;

// The kind is written twice, so kind 3 asks for "fjqhdiban_33.png". The buffer holds even two ints
// of full length.
std::string kindOverlayName(int kind) {
    char name[48];
    std::snprintf(name, sizeof(name), "fjqhdiban_%d%d.png", kind, kind);
    return name;
}

}  // namespace

IconSprite2* IconSprite2::create(int id) {
    auto* plate = new IconSprite2();
    if (!plate->init(id)) {
        plate->release();
        return nullptr;
    }
    plate->autorelease();
    return plate;
}

bool IconSprite2::init(int partId) {
    if (!engine::Sprite::init()) {
        return false;
    }
    id = partId;
    // Drops the last two digits of the id: part 305 is of kind 3.
    const int kind = partId / 100;

    plateSprite = FrameSprite::orEmpty("fjqhdiban.png");
    const engine::Size plateSize = plateSprite->getContentSize();
    contentNode = engine::Node::create();
    contentNode->setContentSize(plateSize);
    addChild(contentNode);
    contentNode->addChild(plateSprite);

    engine::Sprite* overlay = FrameSprite::orEmpty(kindOverlayName(kind));
    // Anchored at its corner, so the offset is that of the overlay's bottom left corner from the
    // plate's.
    overlay->setAnchorPoint(engine::Vec2::ZERO);
    overlay->setPosition(4, 7);
    plateSprite->addChild(overlay, kOverlayZOrder);

    engine::Sprite* levelBack = FrameSprite::orEmpty("fjjv.png");
    levelBadge = engine::Node::create();
    // A plate 140 wide gives a badge 120 wide, which covers 20 to 140 once its right edge is on
    // the plate's.
    levelBadge->setContentSize(
        engine::Size(plateSize.width - kBadgeNarrowing, levelBack->getContentSize().height));
    // Its top right corner is the plate's.
    levelBadge->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    levelBadge->setPosition(plateSize.width, plateSize.height);
    plateSprite->addChild(levelBadge, kBadgeZOrder);

    const engine::Size badgeSize = levelBadge->getContentSize();
    // The background's right edge ends 5 past the badge's middle, and the digits follow to the
    // right. In a badge 120 wide, a background 30 wide is centred at 50 and ends at 65.
    levelBack->setPosition(badgeSize.width / 2 - levelBack->getContentSize().width / 2 + 5,
                           badgeSize.height / 2 - kBadgeTextDrop);
    levelBadge->addChild(levelBack, 1, kLevelBackTag);
    return true;
}

void IconSprite2::updateLevel(int level) {
    // A two-digit level leaves two children with the same tag and each call removes one, hence the
    // loop.
    while (levelBadge->getChildByTag(kDigitTag) != nullptr) {
        levelBadge->removeChildByTag(kDigitTag);
    }
    // The badge has room for two digits and frames only for 0 to 9.
    const int shown = std::clamp(level, 0, kMaxShownLevel);
    if (shown < 10) {
        addDigit(shown, 1.0f, 3.0f);
        return;
    }
    // Level 42 is split into 4 and 2. The second digit is pulled back further, which closes the
    // gap between them.
    addDigit(shown / 10, 1.0f, 3.0f);
    addDigit(shown % 10, 2.0f, 8.0f);
}

// Places the digit's centre to the right of the badge's middle. With digits 12 wide in a badge 120
// wide, the first goes to 60 + 12 - 3 = 69 and the second to 60 + 24 - 8 = 76.
void IconSprite2::addDigit(int digit, float widthsRight, float pullBack) {
    char name[24];
    std::snprintf(name, sizeof(name), "fjjv_%d.png", digit);
    engine::Sprite* sprite = FrameSprite::orEmpty(name);
    const engine::Size badgeSize = levelBadge->getContentSize();
    const float digitWidth = sprite->getContentSize().width;
    sprite->setPosition(badgeSize.width / 2 + widthsRight * digitWidth - pullBack,
                        badgeSize.height / 2 - kBadgeTextDrop);
    // The shared tag is how updateLevel() finds old digits, and the z order keeps them above the
    // badge's background.
    levelBadge->addChild(sprite, kBadgeZOrder, kDigitTag);
}
