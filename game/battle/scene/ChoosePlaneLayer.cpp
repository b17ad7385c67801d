/*
 * Lets the player pick the next fighter during a battle. One list of states drives it:
 * refreshPlaneIcon stores the list, rebuilds an icon and a tap item for each fighter and selects
 * the first available one. A tap is judged by the same list and either moves the selection or
 * opens a purchase offer. The frame's big button passes the selected index, not the fighter id, to
 * the delegate and removes the layer. iconHolder must exist before the first refresh, which
 * initWithParam takes care of.
 */
#include "game/battle/scene/ChoosePlaneLayer.h"

#include <string>
#include <utility>

#include "engine/base/Color3B.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/battle/scene/BattleDialogs.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/rewards/ChargingLayer.h"

namespace {

constexpr int kFrameZ = -1000;
constexpr int kIconHolderZ = 10;
constexpr int kSelectFrameZ = 10;
constexpr int kBadgeZ = 100;
constexpr int kPackOfferZ = 1000;
constexpr int kPackOfferNumber = 100;
constexpr float kIconSpacing = 105;
constexpr float kFirstIconX = 82.5f;
constexpr float kIconY = 450;
constexpr float kTapSize = 88;
// Where the selection frame waits while no fighter is selected.
const engine::Vec2 kOffScreen(-800, 800);

engine::Vec2 iconPlace(int index) {
    // Index 0 lies at x 82.5 and index 3 at 3 x 105 + 82.5 = 397.5.
    return engine::Vec2(static_cast<float>(index) * kIconSpacing + kFirstIconX, kIconY);
}

void addBadge(engine::Node* icon, const char* frame) {
    // When no sprite can be made from the frame name, the icon just goes without its badge.
    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(frame)) {
        icon->addChild(badge, kBadgeZ);
    }
}

}  // namespace

ChoosePlaneLayer* ChoosePlaneLayer::createWithParam(std::vector<int> states,
                                                    PlaneEventDelegate* delegate) {
    auto* layer = new ChoosePlaneLayer();
    if (!layer->initWithParam(std::move(states), delegate)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChoosePlaneLayer::initWithParam(std::vector<int> states, PlaneEventDelegate* receiver) {
    if (!engine::Layer::init()) {
        return false;
    }
    delegate = receiver;
    // Loaded before the code below asks for sprites by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/ui/warui100.plist");
    battle_dialogs::addFrame(this, this, kFrameHeight,
                             {{"title", "mui100_1.png"},
                              {"bg", "mui100_4.png"},
                              {"top", "mui100_2.png"},
                              {"bottom", "mui100_3.png"},
                              {"btnNormalImage", "mui_bnt1_1.png"},
                              {"btnSelectImage", "mui_bnt1_2.png"},
                              {"1", "mui_txt1_11.png"},
                              {"2", "mui_txt1_12.png"},
                              {"btnEFF", "gdui4_1"},
                              {"topEFF", "gdui2_1"},
                              {"bottomEFF", "gdui3_1"}},
                             kFrameZ);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("wui_til1_1.png")) {
        title->setPosition(visible.width / 2, visible.height / 2 + 125);
        addChild(title);
    }
    engine::Label* note =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("dic10082"), "Arial", 16);
    note->setColor(engine::Color3B(0, 255, 255));
    // Anchored at the top left corner, so the text runs right and down from its position whatever
    // its length.
    note->setAnchorPoint(engine::Vec2(0, 1));
    note->setPosition(40, 390);
    addChild(note);
    // Has to be in place before refreshPlaneIcon, which empties and refills it.
    iconHolder = engine::Node::create();
    iconHolder->setPosition(0, 0);
    addChild(iconHolder, kIconHolderZ);
    refreshPlaneIcon(std::move(states));
    return true;
}

// With states {0, 2}, index 3 counts as flown: its icon turns grey and a tap on it does nothing. A
// negative index gets the same answer.
int ChoosePlaneLayer::stateOf(int index) const {
    // A short state list leaves the missing fighters unavailable.
    return index >= 0 && index < static_cast<int>(planeStates.size()) ? planeStates[index] : kFlown;
}

void ChoosePlaneLayer::refreshPlaneIcon(std::vector<int> states) {
    // Stored first, because stateOf reads the list while the icons are built below.
    planeStates = std::move(states);
    // The old selection frame goes with the other children, so selectFrame must be replaced before
    // anything moves it.
    iconHolder->removeAllChildren();
    selectFrame = FrameSprite::orEmpty("pwar_icon2.png");
    selectFrame->setPosition(kOffScreen);
    iconHolder->addChild(selectFrame, kSelectFrameZ);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    iconHolder->addChild(menu);
    for (int i = 0; i < kFighters; ++i) {
        const int fighter = kFirstFighter + i;
        // Index 2 is fighter 102 and takes its portrait from images/head/p102.jpg.
        IconSprite* icon =
            IconSprite::create({{"iconFrame", "mui1_box3.png"},
                                {"icon", "images/head/p" + std::to_string(fighter) + ".jpg"},
                                {"cover", "images/head/100_1.png"}});
        if (icon != nullptr) {
            icon->setPosition(iconPlace(i));
            iconHolder->addChild(icon);
            if (stateOf(i) == kFlown) {
                graySprite(icon);
                addBadge(icon, "pwar_icon1.png");
            } else if (stateOf(i) == kNotOwned) {
                addBadge(icon, "pwar_icon3.png");
            }
        }
        // Made even when the icon could not be, at the same place. Its tag is the index that
        // menuCallBack reads back to look up the state.
        engine::MenuItem* tap =
            engine::MenuItem::create([this](engine::RefCounted* item) { menuCallBack(item); });
        tap->setContentSize(engine::Size(kTapSize, kTapSize));
        tap->setPosition(iconPlace(i));
        tap->setTag(i);
        menu->addChild(tap);
    }
    // When no fighter is available this stays -1, the frame stays at kOffScreen and clickBigBtn
    // does nothing.
    selectedIndex = -1;
    // The lowest available index wins: states {1, 2, 0, 0} select index 2.
    for (int i = 0; i < kFighters; ++i) {
        if (stateOf(i) == kAvailable) {
            select(i);
            break;
        }
    }
}

// Callers pass an index whose state is kAvailable; the state is not checked again here.
void ChoosePlaneLayer::select(int index) {
    selectFrame->setPosition(iconPlace(index));
    selectedIndex = index;
}

void ChoosePlaneLayer::graySprite(engine::Node* node) {
    IconSprite::graySprite(node);
}

void ChoosePlaneLayer::menuCallBack(engine::RefCounted* item) {
    auto* node = dynamic_cast<engine::Node*>(item);
    if (node == nullptr) {
        return;
    }
    const int index = node->getTag();
    switch (stateOf(index)) {
        case kAvailable:
            AudioUtil::playEffect("ui_open", false, 1, 0, 1);
            select(index);
            break;
        case kNotOwned:
            AudioUtil::playEffect("ui_open", false, 1, 0, 1);
            // Opening the offer leaves planeStates as it is. The fighter can be selected once
            // refreshPlaneIcon has been given new states.
            buyPlaneById(kFirstFighter + index);
            break;
        default:
            break;
    }
}

int ChoosePlaneLayer::planePackOf(int fighterId) {
    switch (fighterId) {
        case 101:
            return pack_id::kPlane101;
        case 102:
            return pack_id::kPlane102;
        case 103:
            return pack_id::kPlane103;
        // Fighter 100 ends here too, and buyPlaneById takes the 0 as nothing to offer.
        default:
            return 0;
    }
}

void ChoosePlaneLayer::buyPlaneById(int fighterId) {
    const int pack = planePackOf(fighterId);
    if (pack == 0) {
        return;
    }
    if (engine::Node* offer =
            ChargingLayer::createChargingLayerWithIdAndNumber(pack, kPackOfferNumber)) {
        addChild(offer, kPackOfferZ);
    }
}

void ChoosePlaneLayer::clickBigBtn() {
    // The battle opens the chooser only with a fighter to fly; a refresh cannot take it away,
    // but a confirm without a selection must not send a fighter that does not exist.
    if (selectedIndex < 0 || selectedIndex >= kFighters) {
        return;
    }
    // The delegate's reaction or removeFromParent may give up the last reference to the layer, so
    // this one holds it until the method returns.
    const engine::RefPtr<ChoosePlaneLayer> keepAlive(this);
    if (delegate != nullptr) {
        delegate->choosePlaneIndex(selectedIndex);
    }
    removeFromParent();
}
