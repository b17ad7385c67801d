/*
 * Builds the body of the backpack window and keeps its tabs, table and sale total in step. A tap
 * on another tab restyles the old and new tabs and hands the new tab's tag, which is its package
 * type, to the table. In the other direction, a changed check box reaches updateShow through the
 * table's owner pointer, and the total is computed afresh from the bag's flags rather than
 * adjusted by the one row that changed.
 */
#include "game/hangar/BackPackShowLayer.h"

#include <iterator>
#include <string>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/NodeTouch.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "game/hangar/BackPackTableView.h"
#include "game/hangar/BagSale.h"

namespace {

struct Tab {
    const char* captionKey;
    // Becomes the tab's tag, which onTouchBegan passes to the table; the order of the tabs is free
    // of it.
    int packageType;
};

// Left to right: star souls, cores, resources.
constexpr Tab kTabs[] = {{"xinghun", 1}, {"hexin", 4}, {"ziyuan", 2}};
const char* const kCurrentTabFrame = "lbbnt1_2.png";
const char* const kOtherTabFrame = "lbbnt1_1.png";
const engine::Color3B kOtherTabColour(0, 204, 255);
constexpr float kGap = 5.0f;

engine::Vec2 visibleCentre() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(visible.width / 2, visible.height / 2);
}

// Puts `node` right of `left`, centred on the same line.
void placeRightOf(engine::Node* node, const engine::Node* left) {
    // Half of each width is added because both nodes are placed by their centres. With `left` at x
    // 100 and 40 wide and `node` 20 wide, the centre lands at 100 + 20 + 10 + 5 = 135.
    node->setPosition(left->getPositionX() + left->getContentSize().width / 2 +
                          node->getContentSize().width / 2 + kGap,
                      left->getPositionY());
}

}  // namespace

BackPackShowLayer* BackPackShowLayer::create() {
    auto* layer = new BackPackShowLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BackPackShowLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    touchListener = engine::EventListenerTouchOneByOne::create();
    // Only touches that onTouchBegan accepts are swallowed; the rest stay available to the table
    // below the tabs.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener, this);
    addTabs();
    table = BackPackTableView::create();
    if (table == nullptr) {
        return false;
    }
    // Set before the table is on show, so that the first selection change already finds its way to
    // updateShow.
    table->owner = this;
    addChild(table);
    addTotalRow();
    return true;
}

void BackPackShowLayer::addTabs() {
    float x = visibleCentre().x - 105;
    const float y = visibleCentre().y + 290;
    for (int index = 0; index < static_cast<int>(std::size(kTabs)); ++index) {
        const bool first = index == 0;
        engine::Sprite* tab = FrameSprite::orEmpty(first ? kCurrentTabFrame : kOtherTabFrame);
        const engine::Size size = tab->getContentSize();
        // The first tab stays at the starting x and each later one moves by its own width plus the
        // gap. Tabs 100 wide would sit at -105, 0 and 105 from the centre.
        if (!first) {
            x += size.width + kGap;
        }
        tab->setPosition(x, y);
        addChild(tab, 0, kTabs[index].packageType);
        engine::Label* label = engine::Label::createWithSystemFont(
            MyUtil::getChineseByKey(kTabs[index].captionKey), "Arial", 20);
        label->setPosition(size.width / 2, size.height / 2);
        tab->addChild(label);
        showTab(tab, label, first);
        tabs[index] = tab;
        tabLabels[index] = label;
    }
    // The first tab must list the type the table starts with, which is 1; no reload is made here
    // to bring them together.
    currentTab = tabs[0];
    currentTabLabel = tabLabels[0];
}

void BackPackShowLayer::showTab(engine::Sprite* tab, engine::Label* label, bool current) {
    tab->setSpriteFrame(std::string(current ? kCurrentTabFrame : kOtherTabFrame));
    label->setColor(current ? engine::Color3B::WHITE : kOtherTabColour);
}

void BackPackShowLayer::addTotalRow() {
    totalCaption =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("cshd"), "Arial", 16);
    totalCaption->setColor(engine::Color3B(0, 255, 255));
    totalCaption->setPosition(visibleCentre() + engine::Vec2(-50, -310));
    addChild(totalCaption);
    currencyIcon = FrameSprite::orEmpty("main_ui_diamonds.png");
    placeRightOf(currencyIcon, totalCaption);
    addChild(currencyIcon);
    totalLabel = engine::Label::createWithSystemFont(std::to_string(total), "Arial", 16);
    placeRightOf(totalLabel, currencyIcon);
    addChild(totalLabel);
    showTotalRow(false);
}

void BackPackShowLayer::showTotalRow(bool shown) {
    totalCaption->setVisible(shown);
    currencyIcon->setVisible(shown);
    totalLabel->setVisible(shown);
}

bool BackPackShowLayer::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    for (const auto& [index, tab] : tabs) {
        // The current tab is passed over, so tapping it again neither reloads the table nor takes
        // the touch.
        if (tab == currentTab || !NodeTouch::hits(tab, touch)) {
            continue;
        }
        AudioUtil::playEffect("ui_open", false, 1, 0, 1);
        // The old tab is restyled while currentTab still points at it; after the assignments below
        // it could no longer be reached this way.
        showTab(currentTab, currentTabLabel, false);
        currentTab = tab;
        currentTabLabel = tabLabels[index];
        showTab(currentTab, currentTabLabel, true);
        // Only the type changes: the table keeps its check box setting, so sell mode carries on
        // across tabs.
        table->reloadDataByType(tab->getTag());
        return true;
    }
    return false;
}

void BackPackShowLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void BackPackShowLayer::updateShow() {
    // The sum is 64-bit while the field is an int, so a larger worth is clamped instead of
    // wrapping round.
    total = ClampedInt::toInt(BagSale::selectedValue());
    showTotalRow(total >= 1);
    totalLabel->setString(std::to_string(total));
    // The label is placed by its centre, so a new text width needs a new position to keep the gap
    // to the icon.
    placeRightOf(totalLabel, currencyIcon);
}
