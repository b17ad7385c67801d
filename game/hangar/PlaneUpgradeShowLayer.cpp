/*
 * Lays out one row per id and sells level rises for the selected row. The selection drives the
 * rest: onTouchBegan changes selectedCell, and updateGoldSprite and updateTuBiao redraw the cost
 * and the attribute panel from it. The upgrade button leads to callback1, which checks the record,
 * cap, price and gold in that order, takes the gold and only then raises the row. updateShow
 * redraws the same parts and passes the news on to the parent screen's gold figure.
 */
#include "game/hangar/PlaneUpgradeShowLayer.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/JniUtil.h"
#include "game/app/LayerTouches.h"
#include "game/app/YiJie.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/hangar/PlaneUpgradeLayer.h"
#include "game/hangar/Pulse.h"
#include "game/hangar/StrengthenCell.h"
#include "game/menu/GoldFigure.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr float kRowSpacing = 98;
constexpr int kAttrPanelTag = 1;
constexpr int kPanelZ = 1;
constexpr int kTopUpOffer = 100;
// The icon sits here and the cost digits start 40 to its right, so moving this point moves both.
const engine::Vec2 kCostIconPosition(165, 149);

engine::Vec2 upgradeButtonPosition() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(visible.width / 2 + 150, 170);
}

void showTip(const char* key) {
    YiJie::showFloatingTip(MyUtil::getChineseByKey(key));
}

}  // namespace

// The banner calls are tied to the object's life, not to init, so the destructor's ShowBanner(0)
// also answers for a layer whose init failed and was released.
PlaneUpgradeShowLayer::PlaneUpgradeShowLayer() {
    YiJie::ShowBanner(1);
}

PlaneUpgradeShowLayer::~PlaneUpgradeShowLayer() {
    YiJie::ShowBanner(0);
}

PlaneUpgradeShowLayer* PlaneUpgradeShowLayer::create(std::vector<int> ids) {
    auto* layer = new PlaneUpgradeShowLayer();
    if (!layer->init(std::move(ids))) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Id 500 stops at level 10 and every other id at 20. Both the MAX picture and the refusal in
// callback1 go by this value.
int PlaneUpgradeShowLayer::levelCap(int fid) {
    return fid == kEruptionId ? kEruptionLevelCap : kLevelCap;
}

bool PlaneUpgradeShowLayer::init(std::vector<int> ids) {
    if (!engine::Layer::init()) {
        return false;
    }
    touchListener = LayerTouches::listen(this, true);
    fids = std::move(ids);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Rows go down in steps of 98 from 230 above the middle: +230, +132, +34, -64 and -162 for
    // five rows.
    engine::Vec2 rowPosition(visible.width / 2, visible.height / 2 + 230);
    for (int fid : fids) {
        StrengthenCell* cell = StrengthenCell::create(fid);
        // An id without a cell is skipped before the position moves on, so the next row takes its
        // place and no gap shows.
        if (cell == nullptr) {
            continue;
        }
        cell->setPosition(rowPosition);
        rowPosition.y -= kRowSpacing;
        addChild(cell);
        cells.push_back(cell);
    }
    // With no rows selectedCell stays null, which the redraws and the button handler test for
    // before they use it.
    if (!cells.empty()) {
        selectedCell = cells.front();
        showSelected(selectedCell, true);
    }

    // costNode has to exist before updateGoldSprite runs, and attrPanel before updateTuBiao, since
    // both begin by emptying their node.
    costNode = engine::Sprite::create();
    engine::Sprite* currency = FrameSprite::orEmpty("main_ui_diamonds.png");
    currency->setPosition(kCostIconPosition);
    addChild(currency, 495);
    costNode->setPosition(kCostIconPosition + engine::Vec2(40, -1));
    addChild(costNode, 595);
    updateGoldSprite();

    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(FrameSprite::captioned("mui_bnt2_5.png", "fjshengji.png"),
                                       FrameSprite::captioned("mui_bnt2_6.png", "fjshengji.png"),
                                       [this](engine::RefCounted* sender) { callback1(sender); });
    // callback1 acts only on a sender with this tag; without it a press would be ignored.
    button->setTag(kUpgradeButtonTag);
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(button);
    menu->setPosition(upgradeButtonPosition());
    addChild(menu, 500);

    attrPanel = engine::Node::create();
    addChild(attrPanel);
    updateTuBiao();
    addXinshou1();
    return true;
}

// Both looks are set in full, picture, scale and effect, so the call can be repeated on a row. It
// does not touch selectedCell; the caller keeps that in step.
void PlaneUpgradeShowLayer::showSelected(StrengthenCell* cell, bool selected) {
    cell->background->setSpriteFrame(std::string(selected ? "mui101_2.png" : "mui101_1.png"));
    cell->background->setScale(selected ? 1.05f : 1);
    cell->selectionEffect->setVisible(selected);
}

void PlaneUpgradeShowLayer::updateShow() {
    updateTuBiao();
    updateGoldSprite();
    // The parent is another type, or null, when the body is used outside the upgrade screen; then
    // only its own parts are redrawn.
    auto* frame = dynamic_cast<PlaneUpgradeLayer*>(getParent());
    if (frame != nullptr) {
        frame->updateGoldSprite();
    }
}

void PlaneUpgradeShowLayer::updateGoldSprite() {
    costNode->removeAllChildren();
    if (selectedCell == nullptr) {
        return;
    }
    const int level = selectedCell->level;
    // Id 500 at level 10 or above shows a cost of 0 without asking the gold table. Any other row
    // shows what the table gives for its level.
    const bool eruptionAtCap = selectedCell->fid == kEruptionId && level >= kEruptionLevelCap;
    const long long cost = eruptionAtCap ? 0 : MyUtil::getOpGoldlByLevel(level);
    GoldFigure::drawAmount(costNode, cost);
}

void PlaneUpgradeShowLayer::updateTuBiao() {
    attrPanel->removeAllChildren();
    if (selectedCell == nullptr) {
        return;
    }
    const int fid = selectedCell->fid;
    // The hundreds digit picks the pictures: id 200 gives kind 2, hence "fjqhdiban_22.png" and
    // "feijiupdes_2.png".
    const int kind = fid / 100;
    // The level comes from the save record here, while the cost is worked out from the row's own
    // level. A piece without a record is drawn at level 0.
    const OwnedFighter* record = MyUtil::getEquipmentById(fid);
    const int level = record == nullptr ? 0 : record->curLv;

    engine::Sprite* plate =
        FrameSprite::orEmpty("fjqhdiban_" + std::to_string(kind) + std::to_string(kind) + ".png");
    plate->setPosition(50, 180);
    attrPanel->addChild(plate, kPanelZ);
    const engine::Vec2 platePosition = plate->getPosition();
    const float plateHeight = plate->getContentSize().height;

    engine::Sprite* caption = FrameSprite::orEmpty("fjjv.png");
    // Two digits need more room, so the caption moves 5 further left from level 10 on: with the
    // plate at x 50 it stands at 35 for level 7 and at 30 for level 12.
    caption->setPosition(platePosition.x - (level < 10 ? 15 : 20),
                         platePosition.y - plateHeight + 14);
    attrPanel->addChild(caption, kPanelZ);
    const engine::Vec2 digitPosition(caption->getPositionX() + caption->getContentSize().width - 15,
                                     caption->getPositionY());
    if (level < 10) {
        engine::Sprite* digit = FrameSprite::orEmpty("fjjv_" + std::to_string(level) + ".png");
        digit->setPosition(digitPosition);
        attrPanel->addChild(digit, kPanelZ);
    } else {
        // Level 12 is drawn as 12 / 10 % 10 = 1 and then 12 % 10 = 2, the second placed from the
        // width of the first.
        engine::Sprite* tens =
            FrameSprite::orEmpty("fjjv_" + std::to_string(level / 10 % 10) + ".png");
        tens->setPosition(digitPosition);
        attrPanel->addChild(tens, kPanelZ);
        engine::Sprite* units = FrameSprite::orEmpty("fjjv_" + std::to_string(level % 10) + ".png");
        units->setPosition(tens->getPositionX() + tens->getContentSize().width - 5,
                           tens->getPositionY());
        attrPanel->addChild(units, 2, 2);
    }

    // At the cap there is no next rise to describe, so the pulsing MAX picture takes the place of
    // both the description and its value.
    if (level >= levelCap(fid)) {
        engine::Sprite* max = FrameSprite::orEmpty("mui_up_max1.png");
        max->setPosition(platePosition.x + 180, platePosition.y);
        max->runAction(Pulse::beckon());
        attrPanel->addChild(max, kPanelZ, kAttrPanelTag);
        return;
    }
    engine::Sprite* description =
        FrameSprite::orEmpty("feijiupdes_" + std::to_string(kind) + ".png");
    description->setPosition(platePosition.x + 150, platePosition.y);
    attrPanel->addChild(description, kPanelZ, kAttrPanelTag);
    addValueSprites(MyUtil::getPlaneUpShowDataByIdAndLevel(fid, level), description->getPosition());
}

// Splits the value into digits and sets them in a row over the description. The start offset
// shrinks as digits are added, to keep the number near the same spot: 85 starts at +45 as 8, 5,
// while 1250 starts at +31 as 1, 2, 5, 0 at scale 0.8. A negative value is drawn as 0.
void PlaneUpgradeShowLayer::addValueSprites(int value, const engine::Vec2& description) {
    std::vector<int> numbers;
    float scale = 1;
    float x = description.x;
    if (value >= 1000) {
        numbers = {value / 1000, value / 100 % 10, value / 10 % 10, value % 10};
        scale = 0.8f;
        x += 31;
    } else if (value >= 100) {
        numbers = {value / 100, value / 10 % 10, value % 10};
        x += 38;
    } else if (value >= 10) {
        numbers = {value / 10, value % 10};
        x += 45;
    } else {
        numbers = {value < 0 ? 0 : value};
        x += 50;
    }
    for (int number : numbers) {
        engine::Sprite* sprite = FrameSprite::orEmpty("sjwnzi_" + std::to_string(number) + ".png");
        sprite->setScale(scale);
        sprite->setPosition(x, description.y);
        attrPanel->addChild(sprite, kPanelZ, kAttrPanelTag);
        // The step uses the scaled width; with the plain width the digits of a four-digit value
        // would stand apart.
        x += scale * sprite->getContentSize().width;
    }
}

void PlaneUpgradeShowLayer::callback1(engine::RefCounted* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr || item->getTag() != kUpgradeButtonTag || selectedCell == nullptr) {
        return;
    }
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    // The first press ends the guide even if no level is bought. Clearing "isXinShou3" keeps
    // addXinshou1 from showing the pointer again, and the flush writes that out at once.
    if (getChildByTag(kGuidePointerTag) != nullptr) {
        removeChildByTag(kGuidePointerTag);
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        settings->setBoolForKey("isXinShou3", false);
        settings->flush();
    }
    // A piece the save has lost cannot keep its rise: it is not paid for.
    if (!selectedCell->hasRecord()) {
        return;
    }
    const int level = selectedCell->level;
    const int cost = MyUtil::getOpGoldlByLevel(level);
    // A level the gold table lacks has no price, so it is treated as the top.
    if (level >= levelCap(selectedCell->fid) || cost <= 0) {
        showTip("dic10013");
        return;
    }
    if (MyUtil::getUserGold() < cost) {
        AudioUtil::playEffect("ui_open", false, 1, 0, 1);
        showTip("zuanshitips");
        // The offer goes on the parent at order 500, above this body's 100, so that it covers the
        // whole screen and not just the rows.
        if (getParent() != nullptr) {
            getParent()->addChild(
                ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kTopUp, kTopUpOffer),
                500);
        }
        return;
    }
    AudioUtil::playEffect("upgrade1", false, 1, 0, 1);
    // The level's file is checked before the gold is taken: no payment without its level.
    if (!MyUtil::canSaveEqList() || !MyUtil::addUserGold(-cost)) {
        return;
    }
    addUpgradeEffect();
    selectedCell->updateCell(1);
    showTip("dic_shengji");
}

void PlaneUpgradeShowLayer::addUpgradeEffect() {
    engine::Armature* effect = engine::Armature::create("gd_ui_eff_a");
    engine::ArmatureAnimation* animation = effect->getAnimation();
    // Other movement events are ignored; the effect leaves the row once its animation has
    // completed, so finished effects do not pile up over several rises.
    animation->setMovementEventCallFunc(
        [effect, animation](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            animation->setMovementEventCallFunc(nullptr);
            effect->removeFromParent();
        });
    animation->play("gdui_up1_1");
    effect->setPosition(selectedCell->background->getPosition());
    selectedCell->addChild(effect);
}

// A quiet counterpart of callback1: the same price and the same rise, but no sound, tip or effect.
void PlaneUpgradeShowLayer::upLevel() {
    if (selectedCell == nullptr || !selectedCell->hasRecord()) {
        return;
    }
    // Gold that could not be taken buys nothing.
    if (!MyUtil::addUserGold(-MyUtil::getOpGoldlByLevel(selectedCell->level))) {
        return;
    }
    selectedCell->updateCell(1);
}

void PlaneUpgradeShowLayer::updateData() {}

void PlaneUpgradeShowLayer::addXinshou1() {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    // The pointer appears only when "isXinShou1" has been set to false and "isXinShou3" is still
    // true. Both default to true, so a save with neither key shows nothing.
    if (settings->getBoolForKey("isXinShou1", true) ||
        !settings->getBoolForKey("isXinShou3", true)) {
        return;
    }
    // The zero delay hands the call to the action system, so the pointer is made after init has
    // returned. It carries the tag that callback1 looks for.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
                                     JniUtil::getInstance()->showNewPlayerHelp(
                                         kGuidePointerTag, upgradeButtonPosition(), true, this);
                                 }),
                                 nullptr));
}

bool PlaneUpgradeShowLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    for (StrengthenCell* cell : cells) {
        if (!LayerTouches::hits(cell->background, touch)) {
            continue;
        }
        AudioUtil::playEffect("ui_open", false, 1, 0, 1);
        // A tap on the row already selected only plays the sound; returning false leaves the touch
        // unclaimed.
        if (cell == selectedCell) {
            return false;
        }
        // The old row loses its mark while selectedCell still points to it, and the redraws come
        // after the change because they read selectedCell.
        showSelected(selectedCell, false);
        selectedCell = cell;
        showSelected(selectedCell, true);
        updateGoldSprite();
        updateTuBiao();
        return true;
    }
    return false;
}

// Selection is finished when the touch begins, so moving and lifting the finger have nothing to
// do.
void PlaneUpgradeShowLayer::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void PlaneUpgradeShowLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
