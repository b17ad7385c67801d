/*
 * Shows one bag entry as a table row with icon, name, count, price and tick box, and handles
 * touches on it. The cell keeps copies of the record's values for display and looks the record up
 * again by type and index when it needs to change it. init builds the nodes once and updateCell
 * reuses them for another row; both call updateData first, as the display is drawn from the copied
 * fields. A touch either opens an info panel or toggles the selection and tells the delegate.
 */
#include "game/hangar/BackPachCell.h"

#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/ElementInfo.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/NodeTouch.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/data/MyUtil.h"
#include "game/hangar/IconNameRow.h"

namespace {

// Star souls carry a corner badge and the gold frame; cores and resources the plain frame.
constexpr int kStarSoulType = 1;
// Unrelated to kStarSoulType despite the equal value: this one is passed to ElementInfo, the other
// is compared with the cell's bag type.
constexpr int kItemInfoType = 1;
const char* const kBadgeFrame = "lbicon_1.png";
const char* const kNoBadge = "0";
const char* const kSoulIconFrame = "mui1_box2.png";
const char* const kPlainIconFrame = "mui1_box1.png";
const engine::Color3B kCaptionColour(255, 255, 0);

void playOpen() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
}

}  // namespace

BackPachCell* BackPachCell::create(long index, int type, bool showCheck) {
    auto* cell = new BackPachCell();
    if (!cell->init(index, type, showCheck)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool BackPachCell::init(long row, int packageType, bool showCheck) {
    if (!engine::TableViewCell::init()) {
        return false;
    }
    touchListener = IconNameRow::listen(this, [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    });
    // Must run before the nodes are made, since the icon parts, the labels and showSelection read
    // the fields it fills.
    updateData(row, packageType, showCheck);

    background = IconNameRow::addBackground(this, 4);
    const engine::Size box = background->getContentSize();

    IconSprite::RoleMap parts{{"icon", iconFile}, {"cover", "images/item/cutting_box1.png"}};
    if (type == kStarSoulType) {
        parts["iconFrame"] = kSoulIconFrame;
        parts["leftTop"] = kBadgeFrame;
    } else {
        parts["iconFrame"] = kPlainIconFrame;
    }
    icon = IconSprite::create(parts);
    const engine::Vec2 iconPosition = IconNameRow::addIcon(background, icon);
    nameLabel = IconNameRow::addName(background, name, iconPosition + engine::Vec2(46, 25));

    const engine::Vec2 countAt = nameLabel->getPosition() + engine::Vec2(0, -25);
    countLabel = addCaptionedValue("wpsl:", countAt);
    priceLabel = addCaptionedValue("csdj:", countAt + engine::Vec2(0, -25));
    countLabel->setString(std::to_string(number));
    priceLabel->setString(std::to_string(price));

    checkBox = FrameSprite::orEmpty("lbxz_1.png");
    checkBox->setPosition(box.width / 2 + 170, box.height / 2);
    checkBox->setVisible(showCheck);
    background->addChild(checkBox);
    // Comes last because it sets the frames of both the background and the tick box.
    showSelection();
    return true;
}

engine::Label* BackPachCell::addCaptionedValue(const char* key, const engine::Vec2& position) {
    engine::Label* caption =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey(key), "Arial", 16);
    caption->setColor(kCaptionColour);
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(position);
    background->addChild(caption);
    engine::Label* value = engine::Label::createWithSystemFont("", "Arial", 16);
    value->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Placed by the caption's measured width, so the value clears a text of any length: a caption
    // 40 wide puts it 50 to the right of the caption's start.
    value->setPosition(position.x + caption->getContentSize().width + 10, position.y);
    background->addChild(value);
    return value;
}

// Fetches the bag list anew on each call and gives null when the index falls outside it, for
// example index 3 with three entries. The result does not dangle when the local vector goes, since
// that holds only pointers to the records.
PackageModel* BackPachCell::entry() const {
    const std::vector<PackageModel*> entries = MyUtil::getUserPackageByType(type);
    return index >= 0 && index < static_cast<long>(entries.size()) ? entries[index] : nullptr;
}

void BackPachCell::updateData(long row, int packageType, bool /*showCheck*/) {
    index = row;
    type = packageType;
    const PackageModel* record = entry();
    // Used when the bag has no entry for this row, so the cell shows zeros and empty texts instead
    // of the previous row's values. It must outlive the copying below, as `shown` may refer to it.
    const PackageModel empty;
    const PackageModel& shown = record != nullptr ? *record : empty;
    number = shown.number;
    price = shown.price;
    name = shown.name;
    iconFile = shown.icon;
    selected = shown.selected;
}

void BackPachCell::updateCell(long row, int packageType, bool showCheck) {
    updateData(row, packageType, showCheck);
    nameLabel->setString(name);
    countLabel->setString(std::to_string(number));
    priceLabel->setString(std::to_string(price));
    checkBox->setVisible(showCheck);
    if (icon != nullptr) {
        icon->updateImg(iconFile);
        showIconKind();
    }
    showSelection();
}

// Sets both badge and frame whichever kind is shown, because a reused cell may last have displayed
// the other kind.
void BackPachCell::showIconKind() {
    const bool soul = type == kStarSoulType;
    icon->updateLeftTop(soul ? kBadgeFrame : kNoBadge);
    icon->updateIconFrame(soul ? kSoulIconFrame : kPlainIconFrame);
}

// Tick box and background both follow `selected`, so any change of that field needs this call
// afterwards.
void BackPachCell::showSelection() {
    checkBox->setSpriteFrame(std::string(selected ? "lbxz_2.png" : "lbxz_1.png"));
    background->setSpriteFrame(std::string(selected ? "mui101_2.png" : "mui101_1.png"));
}

bool BackPachCell::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // The icon itself has no size; its frame is what the player sees and touches.
    const bool onIcon = icon != nullptr && NodeTouch::hits(icon->frameSprite, touch);
    // The icon wins where the two overlap, and a hidden tick box takes no touches.
    const bool onCheckBox = !onIcon && checkBox->isVisible() && NodeTouch::hits(checkBox, touch);
    if (!onIcon && !onCheckBox) {
        return false;
    }
    // Looked up before the sound is played, so a row whose entry is gone neither clicks nor
    // toggles.
    PackageModel* record = entry();
    if (record == nullptr) {
        return false;
    }
    playOpen();
    if (onIcon) {
        // The delegate is known here only by its event interface; the panel is attached only if
        // that object is also a node. A null delegate casts to null.
        auto* table = dynamic_cast<engine::Node*>(delegate);
        ElementInfo* info = ElementInfo::createWithPid(record->pid, kItemInfoType);
        if (table != nullptr && info != nullptr) {
            table->addChild(info);
        }
        return true;
    }
    selected = !selected;
    // Written to the bag's record before the delegate is told, so that updateShow can already read
    // the new selection there.
    record->selected = selected;
    showSelection();
    if (delegate != nullptr) {
        delegate->updateShow();
    }
    return true;
}

// The whole action takes place when the touch begins, which leaves nothing to do on move or
// release.
void BackPachCell::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void BackPachCell::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
