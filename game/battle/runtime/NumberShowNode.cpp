/*
 * Builds a fixed row of sprites once and lays a number out on it as often as needed, so a pooled
 * node shows a new value without creating nodes. Creation and refresh both go through layOut,
 * which splits the number, sizes the node and hides the slots left over.
 */
#include "game/battle/runtime/NumberShowNode.h"

#include <string>

#include "engine/resources/SpriteFrameCache.h"
#include "game/battle/runtime/Tools.h"

namespace {

// The symbol's frame follows the digits 0 to 9 in each style, as in hurt1_10.png.
constexpr int kSymbolIndex = 10;

std::string frameName(int style, int index) {
    return "hurt" + std::to_string(style) + "_" + std::to_string(index) + ".png";
}

// The size of one digit cell: the critical style's zero.
engine::Size slotSize() {
    // Both styles are spaced by this one frame, so a change of style does not move the digits.
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("hurt1_0.png");
    return frame != nullptr ? frame->getOriginalSize() : engine::Size();
}

}  // namespace

NumberShowNode* NumberShowNode::createWithNumAndBaoJi(int n, bool critical) {
    auto* node = new NumberShowNode();
    if (!node->initWithNumAndBaoJi(n, critical)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

NumberShowNode::~NumberShowNode() = default;

bool NumberShowNode::initWithNumAndBaoJi(int n, bool critical) {
    if (!engine::Node::init()) {
        return false;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        engine::Sprite* sprite = engine::Sprite::create();
        digitSprites.pushBack(sprite);
        addChild(sprite);
    }
    layOut(n, critical);
    Tools::changeAllCas(this);
    return true;
}

void NumberShowNode::refreshByNumAndBaoJi(int n, bool critical) {
    layOut(n, critical);
}

void NumberShowNode::layOut(int n, bool critical) {
    numm = n;
    int digits[kSlotCount] = {};
    int count = 0;
    // Digits come out lowest first: 305 fills 5, 0, 3 with a count of 3. Zero or a negative number
    // yields none, which leaves the symbol alone. An int has at most ten digits, so the digits and
    // the symbol fit the 13 slots.
    for (int rest = n; rest > 0; rest /= 10) {
        digits[count++] = rest % 10;
    }
    const engine::Size slot = slotSize();
    const float width = slot.width * static_cast<float>(count + 1);
    setContentSize(engine::Size(width, slot.height));
    const int style = critical ? 1 : 2;
    for (int index = 0; index < kSlotCount; ++index) {
        engine::Sprite* sprite = digitSprites.at(static_cast<std::size_t>(index));
        // For 305 the row is four cells wide: the 5 is centred at 3.5 cells, the 3 at 1.5 and the
        // symbol at 0.5.
        sprite->setPositionX(width - slot.width / 2 - slot.width * static_cast<float>(index));
        if (index > count) {
            sprite->setVisible(false);
            continue;
        }
        sprite->setSpriteFrame(frameName(style, index < count ? digits[index] : kSymbolIndex));
        sprite->setVisible(true);
    }
}
