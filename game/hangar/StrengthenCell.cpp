/*
 * Builds and redraws a row of the upgrade screen from the equipment record that MyUtil finds by
 * fid. On init the saved level is copied into the cell, then the plate, badge and pips are laid
 * out, with pip frames chosen by pipFrame. A rise goes the other way: updateCell writes the new
 * level into the record, saves the list, and changes the row and calls the delegate after a good
 * save. The level field is a copy that updateData refreshes.
 */
#include "game/hangar/StrengthenCell.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite2.h"
#include "game/app/PlaneEventDelegate.h"
#include "game/data/MyUtil.h"

namespace {

constexpr const char* kEmptyPip = "shengjifeiji11.png";
constexpr const char* kPlainPip = "shengjifeij.png";
constexpr const char* kUpgradedPip = "shengjifeij2.png";
constexpr float kFirstPipOffset = -80;
constexpr float kPipOverlap = 5;

}  // namespace

StrengthenCell* StrengthenCell::create(int fid) {
    auto* cell = new StrengthenCell();
    if (!cell->init(fid)) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

const char* StrengthenCell::pipFrame(int level, int index) {
    // Up to level 10 the pips turn from empty to plain, above it from plain to upgraded. Level 10
    // gives ten plain pips; level 13 gives upgraded pips at 0 to 2 and plain ones at 3 to 9.
    if (level <= kPipCount) {
        return index < level ? kPlainPip : kEmptyPip;
    }
    return index < level - kPipCount ? kUpgradedPip : kPlainPip;
}

bool StrengthenCell::init(int id) {
    if (!engine::Sprite::init()) {
        return false;
    }
    fid = id;
    updateData();

    background = FrameSprite::orEmpty("mui101_1.png");
    addChild(background);
    const engine::Size box = background->getContentSize();

    icon = IconSprite2::create(fid);
    if (icon != nullptr) {
        icon->setPosition(box.width / 2 - 155, box.height / 2 - 2);
        icon->updateLevel(level);
        background->addChild(icon);
    }

    // Each step is the pip's own width less the overlap, so a pip 30 wide at -80 would put the
    // next one at -55.
    float offset = kFirstPipOffset;
    for (int index = 0; index < kPipCount; ++index) {
        engine::Sprite* pip = FrameSprite::orEmpty(pipFrame(level, index));
        pip->setPosition(box.width / 2 + offset, box.height / 2 - 2);
        offset += pip->getContentSize().width - kPipOverlap;
        background->addChild(pip);
        pips.pushBack(pip);
    }

    selectionEffect = engine::Armature::create("gd_ui_eff_a");
    selectionEffect->getAnimation()->play("gdui5_1");
    selectionEffect->setScale(1.05f);
    selectionEffect->setVisible(false);
    addChild(selectionEffect);
    return true;
}

void StrengthenCell::updateData() {
    const OwnedFighter* record = MyUtil::getEquipmentById(fid);
    level = record == nullptr ? 0 : record->curLv;
}

bool StrengthenCell::hasRecord() const {
    return MyUtil::getEquipmentById(fid) != nullptr;
}

void StrengthenCell::updateCell(int n) {
    OwnedFighter* record = MyUtil::getEquipmentById(fid);
    if (record == nullptr) {
        return;
    }
    const int before = level;
    record->curLv = before + n;
    // A level that did not reach the disk is no level: the next save would write it anyway.
    if (!MyUtil::saveEqList()) {
        record->curLv = before;
        return;
    }
    // The pip to redraw sits at the old level: a rise from 9 makes pip 9 plain, a rise from 10
    // makes pip 0 upgraded. From 20 the index would be 10, which the range check skips.
    const bool firstTier = before < kPipCount;
    const int changed = firstTier ? before : before - kPipCount;
    if (changed >= 0 && changed < static_cast<int>(pips.size())) {
        pips.at(changed)->setSpriteFrame(std::string(firstTier ? kPlainPip : kUpgradedPip));
    }
    updateData();
    if (icon != nullptr) {
        icon->updateLevel(level);
    }
    if (delegate != nullptr) {
        delegate->updateShow();
    }
}
