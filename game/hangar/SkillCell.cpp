/*
 * Shows one skill of the player's list as a table row and lets the player equip it or ask for more
 * uses. updateData copies the record for a row into the cell's fields, and init and updateCell
 * draw from those fields. A tap on the icon opens the uses offer; a tap on the check box goes to
 * toggle, which changes the saved skill list and the saved slots together. The cell then tells its
 * delegate and reads its record again, so what it shows comes from the save.
 */
#include "game/hangar/SkillCell.h"

#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/IconSprite.h"
#include "game/app/NodeTouch.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/hangar/IconNameRow.h"
#include "game/hangar/SkillSlots.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr int kBodyAncestor = 4;
constexpr int kOfferZOrder = 999;

}  // namespace

SkillCell* SkillCell::create(long index) {
    auto* cell = new SkillCell();
    if (!cell->init(index)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool SkillCell::init(long row) {
    if (!engine::TableViewCell::init()) {
        return false;
    }
    touchListener = IconNameRow::listen(this, [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    });
    // The record must be read before the views are built, because the icon, the name and the
    // explanation take their content from these fields.
    updateData(row);

    background = IconNameRow::addBackground(this, 5);
    const engine::Size box = background->getContentSize();

    icon = IconSprite::create({{"icon", iconPath},
                               {"cover", "images/item/cutting_box1.png"},
                               {"iconFrame", "mui1_box1.png"},
                               {"num", std::to_string(times)},
                               {"numFormatName", "num4_%s.png"}});
    const engine::Vec2 iconPosition = IconNameRow::addIcon(background, icon);
    nameLabel = IconNameRow::addName(background, skillName, iconPosition + engine::Vec2(60, 25));

    engine::Label* caption =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("xg:"), "Arial", 16);
    caption->setColor(engine::Color3B(0, 204, 255));
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Vec2 name = nameLabel->getPosition();
    // The caption's centre lies half of each label's height plus 5 below the name's: heights of 24
    // and 18 give 12 + 9 + 5 = 26.
    caption->setPosition(
        name.x,
        name.y - (nameLabel->getContentSize().height / 2 + caption->getContentSize().height / 2) -
            5);
    background->addChild(caption);

    explainLabel = engine::Label::createWithSystemFont(explain, "Arial", 16);
    explainLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    explainLabel->setPosition(caption->getPositionX() + caption->getContentSize().width,
                              caption->getPositionY() - 8);
    background->addChild(explainLabel);

    // The mark and the check box may be null when their picture is missing, hence the tests before
    // each is changed.
    equippedMark = engine::Sprite::createWithSpriteFrameName("skill_ep_yes1.png");
    if (equippedMark != nullptr) {
        equippedMark->setPosition(name + engine::Vec2(210, 0));
        equippedMark->setVisible(false);
        background->addChild(equippedMark);
    }
    checkBox = engine::Sprite::createWithSpriteFrameName("lbxz_1.png");
    if (checkBox != nullptr) {
        checkBox->setPosition(box.width / 2 + 170, box.height / 2);
        background->addChild(checkBox);
    }
    if (state == kEquipped) {
        if (equippedMark != nullptr) {
            equippedMark->setVisible(true);
        }
        if (checkBox != nullptr) {
            checkBox->setSpriteFrame(std::string("lbxz_2.png"));
        }
    }
    return true;
}

void SkillCell::updateData(long row) {
    index = row;
    // The list is read afresh on each call, so a change saved elsewhere shows up at the next
    // update. A row outside it gets a default record instead of reading past the end; index still
    // keeps the row as given.
    const std::vector<SkillModel> skills = MyUtil::getUserSkillModel();
    const SkillModel record =
        row >= 0 && row < static_cast<long>(skills.size()) ? skills[row] : SkillModel();
    iconPath = record.icon;
    skillName = record.sname;
    explain = record.explain;
    state = record.state;
    times = record.times;
    sid = record.sid;
}

// Reuses the views built by init for another row, or for the same row after a change, so init must
// have succeeded first.
void SkillCell::updateCell(long row) {
    updateData(row);
    if (icon != nullptr) {
        icon->updateNum(std::to_string(times));
        icon->updateImg(iconPath);
    }
    nameLabel->setString(skillName);
    explainLabel->setString(explain);
    showState();
}

void SkillCell::showState() {
    // A state other than owned or equipped leaves the pictures as they are.
    if (state != kOwned && state != kEquipped) {
        return;
    }
    const bool equipped = state == kEquipped;
    if (equippedMark != nullptr) {
        equippedMark->setVisible(equipped);
    }
    if (checkBox != nullptr) {
        checkBox->setSpriteFrame(std::string(equipped ? "lbxz_2.png" : "lbxz_1.png"));
    }
    background->setSpriteFrame(std::string(equipped ? "mui101_2.png" : "mui101_1.png"));
}

bool SkillCell::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // The icon itself has no size; its frame is what the player sees and touches.
    if (icon != nullptr && NodeTouch::hits(icon->frameSprite, touch)) {
        AudioUtil::playEffect("ui_open", false, 1, 0, 1);
        openUsesOffer();
        return true;
    }
    if (!NodeTouch::hits(checkBox, touch)) {
        return false;
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    // The delegate hears only of a change that was saved. updateCell follows because toggle leaves
    // the cell's own state field as it was.
    if (toggle()) {
        if (delegate != nullptr) {
            delegate->updateShow();
        }
        updateCell(index);
    }
    // A tap on the check box is claimed even when toggle refused it, for example with all slots
    // taken.
    return true;
}

void SkillCell::openUsesOffer() {
    // Cell, table container, table view, skill table: the page body is the fourth ancestor.
    engine::Node* body = this;
    for (int step = 0; step < kBodyAncestor && body != nullptr; ++step) {
        body = body->getParent();
    }
    if (body == nullptr) {
        return;
    }
    // The skill's sid goes along as the offer's number, which ties the offer to this row's skill.
    if (ChargingLayer* offer =
            ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kSkillUses, sid)) {
        body->addChild(offer, kOfferZOrder);
    }
}

void SkillCell::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void SkillCell::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

// Equips an owned skill or takes off an equipped one; returns false, with nothing saved, when it
// can do neither. Equipping takes the first empty slot: with slots holding 3, empty, empty, skill
// 7 makes them 3, 7, empty. Taking it off empties every slot that holds its sid, so a duplicate
// goes too.
bool SkillCell::toggle() {
    std::vector<SkillModel> skills = MyUtil::getUserSkillModel();
    std::vector<int> slots = SkillSlots::read();
    if (index < 0 || index >= static_cast<long>(skills.size())) {
        return false;
    }
    if (state == kOwned) {
        auto empty = slots.begin();
        while (empty != slots.end() && *empty != SkillSlots::kEmpty) {
            ++empty;
        }
        // No free slot: leaving before the record is changed keeps the list and the slots in
        // agreement.
        if (empty == slots.end()) {
            return false;
        }
        skills[index].state = kEquipped;
        *empty = sid;
    } else if (state == kEquipped) {
        skills[index].state = kOwned;
        for (int& slot : slots) {
            if (slot == sid) {
                slot = SkillSlots::kEmpty;
            }
        }
    } else {
        return false;
    }
    // Both saves belong together: the list holds the equipped state and the slots hold which skill
    // fills them, so writing just one would let them disagree.
    MyUtil::saveUserSkillData(skills);
    MyUtil::saveSkillInfo(slots);
    return true;
}
