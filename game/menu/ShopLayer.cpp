/*
 * Lists the super skills in a scrolling table and sells a pack per row. The skill list is loaded
 * first, since the table takes its row count and contents from it. Cells are recycled while
 * scrolling, so a cell is emptied and rebuilt for its new row. The selected cell and the highlight
 * on it are shared between touching and recycling, and both must be dropped when their cell is
 * reused. A row's buy button leads straight to the offer window.
 */
#include "game/menu/ShopLayer.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/app/AudioUtil.h"
#include "game/app/IconSprite.h"
#include "game/app/LargeWindowFrame.h"
#include "game/data/MyUtil.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr float kRowWidth = 445;
constexpr float kRowHeight = 95;
constexpr float kSelectedScale = 1.05f;
constexpr int kOfferZOrder = 500;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Without the button image there is no button, so the result is null; a missing caption only
// leaves the image without its text.
engine::Node* captionedButtonImage(const char* image) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(image);
    if (sprite == nullptr) {
        return nullptr;
    }
    if (engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("sctxt1.png")) {
        caption->setPosition(70, 25);
        sprite->addChild(caption);
    }
    return sprite;
}

// The row's background, with the normal or the selected look.
void setSelectedLook(engine::TableViewCell* cell, bool selected) {
    // Finds the background by the tag that buildRow gave it. A cell whose background could not be
    // made is left as it is.
    if (auto* background =
            dynamic_cast<engine::Sprite*>(cell->getChildByTag(ShopLayer::kBackgroundTag))) {
        background->setScale(selected ? kSelectedScale : 1);
        background->setSpriteFrame(std::string(selected ? "scbt3.png" : "scbt2.png"));
    }
}

}  // namespace

bool ShopLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    LargeWindowFrame::add(this, this, 17, "sctxt.png", -100);
    // Must come before the table is added, because the table's row count is the size of this list.
    skills = MyUtil::getUserSkillModel();
    addTableView(568, 143);
    LargeWindowFrame::addBackdrop(this);
    addUI();
    addGlobalMenu();
    updateGoldSprite();
    return true;
}

// Replaces only the list. Rows already on screen keep their old contents until the table asks for
// them again.
void ShopLayer::initData() {
    skills = MyUtil::getUserSkillModel();
}

void ShopLayer::addUI() {
    LargeWindowFrame::addHeaderEffect(this, 50);
}

long ShopLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<long>(skills.size());
}

engine::Size ShopLayer::tableCellSizeForIndex(engine::TableView* /*table*/, long /*index*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* ShopLayer::tableCellAtIndex(engine::TableView* table, long index) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    } else {
        // A recycled cell is about to show another row, so it must no longer count as selected;
        // otherwise the next touch would reset the look of an unrelated row.
        if (cell == selectedCell) {
            selectedCell = nullptr;
        }
        // The highlight is a child of the cell and goes with removeAllChildren, so the pointer is
        // cleared first. Otherwise tableCellTouched would call into a removed node.
        if (highlight != nullptr && highlight->getParent() == cell) {
            highlight = nullptr;
        }
        cell->removeAllChildren();
    }
    buildRow(cell, index);
    return cell;
}

void ShopLayer::buildRow(engine::TableViewCell* cell, long index) {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("scbt2.png");
    if (background == nullptr) {
        return;
    }
    background->setPosition(visibleSize().width / 2, 48);
    cell->addChild(background, -100, kBackgroundTag);
    const float h = background->getContentSize().height;
    // The at call throws for an index outside the list, so the table must not ask for more rows
    // than numberOfCellsInTableView reported.
    const SkillModel& skill = skills.at(static_cast<size_t>(index));

    // The later places build on this one, inside the background: the title at (95, h/2 + 25), the
    // text at (95, h/2 - 15) and the button at (365, h/2). Moving the icon moves them all.
    const engine::Vec2 iconPosition(50, h / 2);
    if (IconSprite* icon =
            IconSprite::create({{"icon", "images/skill/" + std::to_string(skill.sid) + ".jpg"},
                                {"cover", "images/item/cutting_box1.png"},
                                {"iconFrame", "scbt1.png"}})) {
        icon->setPosition(iconPosition);
        background->addChild(icon);
    }
    const engine::Vec2 titlePosition = iconPosition + engine::Vec2(45, 25);
    // The title picture goes by row position while the icon goes by skill id: row 0 takes
    // sctxt_1.png whatever its skill is. The list's order must therefore match the numbered
    // titles, and the packs too, which openPack also picks by row.
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(
            "sctxt_" + std::to_string(index + 1) + ".png")) {
        title->setAnchorPoint(engine::Vec2(0, 0.5f));
        title->setPosition(titlePosition);
        background->addChild(title, 1);
    }
    const engine::Vec2 textPosition = titlePosition + engine::Vec2(0, -40);
    engine::Label* text = engine::Label::createWithSystemFont(skill.explain, "Arial", 16);
    text->setAnchorPoint(engine::Vec2(0, 0.5f));
    text->setPosition(textPosition);
    background->addChild(text);

    engine::Node* normal = captionedButtonImage("scbt5.png");
    engine::Node* pressed = captionedButtonImage("scbt6.png");
    if (normal == nullptr || pressed == nullptr) {
        return;
    }
    // The row index is captured by value when the row is built. It stays right for a recycled cell
    // because buildRow makes a new button each time.
    engine::MenuItemSprite* buy = engine::MenuItemSprite::create(
        normal, pressed, [this, index](engine::RefCounted*) { openPack(index); });
    buy->setPosition(textPosition + engine::Vec2(270, 15));
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->addChild(buy);
    background->addChild(menu);
}

void ShopLayer::openPack(long index) {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    // Row 0 opens pack 17 and row 4 pack 21. If no offer can be made, the touch ends with the
    // sound.
    if (ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(
            kFirstPack + static_cast<int>(index), 100)) {
        addChild(offer, kOfferZOrder);
    }
}

void ShopLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    // The old highlight and look are undone before the new ones are set, so one row at most is
    // marked. Touching the selected row again just resets it and marks it anew.
    if (highlight != nullptr) {
        highlight->removeFromParent();
        highlight = nullptr;
    }
    if (selectedCell != nullptr) {
        setSelectedLook(selectedCell, false);
    }
    highlight = engine::Armature::create("gd_ui_eff_a");
    if (highlight != nullptr) {
        highlight->setScale(kSelectedScale);
        highlight->getAnimation()->play("gdui5_1");
        highlight->setPosition(visibleSize().width / 2, 57);
        cell->addChild(highlight, -100);
    }
    selectedCell = cell;
    setSelectedLook(cell, true);
}

void ShopLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
}
