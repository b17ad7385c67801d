/*
 * Turns a bare cell into an icon-and-name row in steps that feed each other: the plate comes
 * first, the icon's place is measured on it, and the name goes on the same plate. Nothing is kept
 * between calls, so a caller that needs the plate, the label or the listener later holds on to
 * what it gets back.
 */
#include "game/hangar/IconNameRow.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"

namespace {

// The icon stands this far left of the plate's centre, a little below its middle.
constexpr float kIconLeftOfCentre = 172;
constexpr float kIconBelowMiddle = 2;
const engine::Color3B kNameColour(0, 255, 255);

}  // namespace

engine::EventListenerTouchOneByOne* IconNameRow::listen(engine::Node* cell, TouchBegan began) {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(began);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, cell);
    return listener;
}

engine::Sprite* IconNameRow::addBackground(engine::Node* cell, float lift) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* background = FrameSprite::orEmpty("mui101_1.png");
    // The sprite is placed by its middle, so half its height is added to bring the bottom to
    // `lift`: a plate 90 high with a lift of 5 is centred at 50.
    background->setPosition(visible.width / 2, background->getContentSize().height / 2 + lift);
    cell->addChild(background);
    return background;
}

engine::Vec2 IconNameRow::addIcon(engine::Sprite* background, IconSprite* icon) {
    const engine::Size box = background->getContentSize();
    const engine::Vec2 position(box.width / 2 - kIconLeftOfCentre,
                                box.height / 2 - kIconBelowMiddle);
    if (icon != nullptr) {
        icon->setPosition(position);
        background->addChild(icon);
    }
    // Given back even without an icon, so the name can be placed from the same spot either way.
    return position;
}

engine::Label* IconNameRow::addName(engine::Sprite* background, const std::string& name,
                                    const engine::Vec2& at) {
    engine::Label* label = engine::Label::createWithSystemFont(name, "Arial", 18);
    label->setColor(kNameColour);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(at);
    background->addChild(label);
    return label;
}
