/*
 * Builds a window frame outwards from the centre of the visible screen. The body's height places
 * the top and bottom pieces, and these in turn place the title, buttons, name line and close
 * button. The role map is read during init and not kept, so later changes to an owner's map have
 * no effect. The pieces become children of the frame, and the member pointers only let owners
 * show, hide or move them. Button presses go to whatever delegate is set at that moment, and do
 * nothing while it is null.
 */
#include "game/app/PlaneUpgradeBGLayer.h"

#include "engine/armature/Armature.h"
#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/app/FrameSprite.h"
#include "game/app/PlaneEventDelegate.h"

namespace {

constexpr const char* kEffectArmature = "gd_ui_eff_a";
constexpr uint8_t kShadeOpacity = 190;
// Back to front: shade at -10, body at -5, touch-taker at -1, then the pieces added without an
// order. The buttons must stay in front of the touch-taker, or it would take their presses.
constexpr int kShadeZOrder = -10;
constexpr int kTouchTakerZOrder = -1;
constexpr int kBodyZOrder = -5;
constexpr float kButtonsBelowBottom = 25.0f;
constexpr float kPairHalfSpacing = 70.0f;

// A missing role gives an empty name instead of an error, so optional pieces have to be tested
// with has() before they are built.
std::string valueOf(const PlaneUpgradeBGLayer::RoleMap& map, const char* key) {
    auto found = map.find(key);
    return found != map.end() ? found->second : std::string();
}

// Tests only that the key is there; a role with an empty value still counts as asked for.
bool has(const PlaneUpgradeBGLayer::RoleMap& map, const char* key) {
    return map.count(key) != 0;
}

// The caption is a child of the image, so its place is in the image's own coordinates: a picture
// of 120 by 50 gets it at (60, 25), and it moves along with the picture.
void addCaption(engine::Node* image, const std::string& frameName) {
    engine::Sprite* caption = FrameSprite::orEmpty(frameName);
    const engine::Size& size = image->getContentSize();
    caption->setPosition(size.width / 2, size.height / 2);
    image->addChild(caption);
}

// Accepts null because setOffset passes every member, including those the map never asked for.
void moveBy(engine::Node* node, const engine::Vec2& offset) {
    if (node != nullptr) {
        node->setPosition(node->getPosition() + offset);
    }
}

}  // namespace

// The keys "3" and "4" caption the left button and "5" and "6" the right one, normal picture
// before pressed. Since "3" is present and "1" is not, init builds the pair without a big button.
// There is no title or close button either; an owner can add such roles to the returned map before
// creating the frame.
PlaneUpgradeBGLayer::RoleMap PlaneUpgradeBGLayer::yesNoRoles() {
    return {{"bg", "mui100_4.png"},
            {"top", "mui100_2_4.png"},
            {"bottom", "mui100_3.png"},
            {"topEFF", "gdui6_1"},
            {"bottomEFF", "gdui3_1"},
            {"leftBtnNormalImage", "mui_bnt3_5.png"},
            {"leftBtnSelectImage", "mui_bnt3_6.png"},
            {"rightBtnNormalImage", "mui_bnt4_3.png"},
            {"rightBtnSelectImage", "mui_bnt4_4.png"},
            {"3", "mui_txt3_1.png"},
            {"4", "mui_txt3_2.png"},
            {"5", "mui_txt4_3.png"},
            {"6", "mui_txt4_4.png"}};
}

PlaneUpgradeBGLayer* PlaneUpgradeBGLayer::create(float height, RoleMap map) {
    return create(height, std::move(map), true);
}

PlaneUpgradeBGLayer* PlaneUpgradeBGLayer::create(float height, RoleMap map, bool modal) {
    auto* frame = new PlaneUpgradeBGLayer();
    if (!frame->init(height, std::move(map), modal)) {
        frame->release();
        return nullptr;
    }
    // From here the autorelease pool holds the creator's reference, so the caller has to add or
    // retain the frame before the pool is emptied.
    frame->autorelease();
    return frame;
}

bool PlaneUpgradeBGLayer::init(float height, RoleMap map, bool modal) {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float centreX = visible.width / 2;
    const float centreY = visible.height / 2;
    if (modal) {
        addModalShade();
    }
    // The body comes first because the positions of all the other pieces depend on the height it
    // returns.
    const float bodyHeight = addBody(height, valueOf(map, "bg"));

    topSprite = FrameSprite::orEmpty(valueOf(map, "top"));
    // Sets the piece's lower edge on the body's upper edge. With a visible height of 800, a body
    // of 400 and a top piece of 60, topY is 400 + 200 + 30 = 630, and the piece starts at 600,
    // where the body ends.
    const float topY = centreY + bodyHeight / 2 + topSprite->getContentSize().height / 2;
    topSprite->setPosition(centreX, topY);
    addChild(topSprite);
    topEffect = addEffect(valueOf(map, "topEFF"), topSprite->getPosition());

    bottomSprite = FrameSprite::orEmpty(valueOf(map, "bottom"));
    // Mirrors the top: with the same body and a bottom piece of 40, bottomY is 400 - 200 - 20 =
    // 180, which puts the buttons at 155.
    const float bottomY = centreY - bodyHeight / 2 - bottomSprite->getContentSize().height / 2;
    bottomSprite->setPosition(centreX, bottomY);
    addChild(bottomSprite);
    bottomEffect = addEffect(valueOf(map, "bottomEFF"), bottomSprite->getPosition());

    // The title text is placed from the title picture, so "titleTXT" without "title" is ignored.
    // With topY at 630 the picture sits at 655 and its text at 645.
    if (has(map, "title")) {
        titleSprite = FrameSprite::orEmpty(valueOf(map, "title"));
        titleSprite->setPosition(centreX, topY + 25);
        addChild(titleSprite);
        if (has(map, "titleTXT")) {
            titleTextSprite = FrameSprite::orEmpty(valueOf(map, "titleTXT"));
            titleTextSprite->setPosition(centreX, titleSprite->getPositionY() - 10);
            addChild(titleTextSprite);
        }
    }

    const float buttonY = bottomY - kButtonsBelowBottom;
    // The caption keys, not the picture keys, decide which buttons exist: "3" asks for the pair
    // and "1" for the big button.
    const bool hasPair = has(map, "3");
    const bool hasBig = has(map, "1");
    if (hasPair) {
        leftButtonMenu = addButton(map, "leftBtnNormalImage", "leftBtnSelectImage", "3", "4",
                                   engine::Vec2(centreX - kPairHalfSpacing, buttonY),
                                   [](PlaneEventDelegate& owner) { owner.clickLeftBtn(); });
        // The pair's glows have fixed movements, while the big button takes its own from "btnEFF".
        leftButtonEffect = addEffect("gdui4_2", leftButtonMenu->getPosition());
        rightButtonMenu = addButton(map, "rightBtnNormalImage", "rightBtnSelectImage", "5", "6",
                                    engine::Vec2(centreX + kPairHalfSpacing, buttonY),
                                    [](PlaneEventDelegate& owner) { owner.clickRightBtn(); });
        rightButtonEffect = addEffect("gdui4_3", rightButtonMenu->getPosition());
    }
    if (hasBig) {
        bigButtonMenu = addButton(map, "btnNormalImage", "btnSelectImage", "1", "2",
                                  engine::Vec2(centreX, buttonY),
                                  [](PlaneEventDelegate& owner) { owner.clickBigBtn(); });
        bigButtonEffect = addEffect(valueOf(map, "btnEFF"), bigButtonMenu->getPosition());
    }
    if (has(map, "labelName")) {
        nameLabel = engine::Label::createWithSystemFont(
            valueOf(map, "labelName"), "Verdana-Bold", 18, engine::Size::ZERO,
            engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        nameLabel->setColor(engine::Color3B(0, 153, 255));
        nameLabel->setPosition(centreX, bottomY - 10);
        addChild(nameLabel);
    }
    // With both layouts the big button shows first; owners switch by visibility.
    if (hasPair && hasBig) {
        // Each glow is a sibling of its button's menu, not a child, so hiding the menu leaves it
        // showing. An owner that swaps the layouts has to switch the menus and their effects
        // together.
        leftButtonMenu->setVisible(false);
        rightButtonMenu->setVisible(false);
        leftButtonEffect->setVisible(false);
        rightButtonEffect->setVisible(false);
    }
    if (has(map, "closeNormalImage")) {
        addCloseButton(map, topY);
    }
    return true;
}

// The offset is added to the current position, so calls add up: (0, 50) twice raises the window by
// 100. Tiles and captions follow their parents and are not listed. A new piece added directly to
// the frame must join this list, or it stays behind when the window moves.
void PlaneUpgradeBGLayer::setOffset(const engine::Vec2& offset) {
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             bodyNode, topSprite, topEffect, bottomSprite, bottomEffect, titleSprite,
             titleTextSprite, leftButtonMenu, rightButtonMenu, bigButtonMenu, bigButtonEffect,
             nameLabel, closeMenu, leftButtonEffect, rightButtonEffect}) {
        moveBy(node, offset);
    }
}

void PlaneUpgradeBGLayer::addModalShade() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // An item without action over the whole screen: taps outside the buttons end here.
    engine::MenuItem* touchTaker = engine::MenuItem::create();
    touchTaker->setContentSize(visible);
    touchTaker->setPosition(visible.width / 2, visible.height / 2);
    engine::Menu* menu = engine::Menu::createWithItem(touchTaker);
    // With the menu's origin in the screen's corner, the item's position counts from there, and an
    // item of screen size centred at half the width and height covers the whole screen.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kTouchTakerZOrder);

    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    // 190 of 255 lets about a quarter of the scene below show through the black.
    shade->setOpacity(kShadeOpacity);
    addChild(shade, kShadeZOrder);
}

// The tiles are placed around bodyNode, which sits at the screen's centre. Three tiles of 40 start
// at -60, -20 and 20 and so fill -60 to 60, and the result is 120. A fractional height still adds
// a whole last tile: 2.5 builds three, while the result counts 2.5 tiles.
float PlaneUpgradeBGLayer::addBody(float height, const std::string& tileFrame) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    bodyNode = engine::Sprite::create();
    bodyNode->setPosition(visible.width / 2, visible.height / 2);
    addChild(bodyNode, kBodyZOrder);
    // A height of zero or less builds no tile and an empty body.
    float bodyHeight = 0.0f;
    for (int k = 0; k < height; ++k) {
        engine::Sprite* tile = FrameSprite::orEmpty(tileFrame);
        const float tileHeight = tile->getContentSize().height;
        // Anchored at the bottom middle, a tile's y is its lower edge, which the stacking formula
        // relies on.
        tile->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        tile->setPosition(0, (k - height / 2) * tileHeight);
        bodyNode->addChild(tile);
        if (k == 0) {
            bodyHeight = tileHeight * height;
        }
    }
    return bodyHeight;
}

// All glows come from one armature, and the movement name picks which one plays. The effect shares
// its parent with the piece it decorates, so that piece's position can be passed unchanged.
engine::Armature* PlaneUpgradeBGLayer::addEffect(const std::string& movement,
                                                 const engine::Vec2& position) {
    engine::Armature* effect = engine::Armature::create(kEffectArmature);
    effect->getAnimation()->play(movement);
    effect->setPosition(position);
    addChild(effect);
    return effect;
}

// Each button gets a menu of its own and stays at that menu's origin, so moving or hiding the
// returned menu does the same to the button. The press action is a plain function pointer: the
// lambdas passed in may capture nothing and get the owner as their argument.
engine::Menu* PlaneUpgradeBGLayer::addButton(const RoleMap& map, const char* normalKey,
                                             const char* selectedKey, const char* normalCaptionKey,
                                             const char* selectedCaptionKey,
                                             const engine::Vec2& position, ButtonPress press) {
    engine::Sprite* normal = FrameSprite::orEmpty(valueOf(map, normalKey));
    engine::Sprite* selected = FrameSprite::orEmpty(valueOf(map, selectedKey));
    addCaption(normal, valueOf(map, normalCaptionKey));
    addCaption(selected, valueOf(map, selectedCaptionKey));
    // The delegate is read at the press, so an owner may set it any time before.
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(normal, selected, [this, press](engine::RefCounted*) {
            if (delegate != nullptr) {
                press(*delegate);
            }
        });
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(button);
    menu->setPosition(position);
    addChild(menu);
    return menu;
}

void PlaneUpgradeBGLayer::addCloseButton(const RoleMap& map, float topY) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* normal = FrameSprite::orEmpty(valueOf(map, "closeNormalImage"));
    engine::Sprite* selected = FrameSprite::orEmpty(valueOf(map, "closeSelectImage"));
    const float halfWidth = normal->getContentSize().width / 2;
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(normal, selected, [this](engine::RefCounted*) {
            if (delegate != nullptr) {
                // Passes the frame itself, so an owner with several windows can tell which one to
                // close.
                delegate->closeAllLayer(this);
            }
        });
    closeMenu = engine::Menu::create();
    closeMenu->addChild(button);
    // Keeps the button flush with the right edge: on a screen 480 wide, a picture of 60 is centred
    // at 450 and ends at 480.
    closeMenu->setPosition(visible.width - halfWidth, topY - 4);
    addChild(closeMenu);
}
