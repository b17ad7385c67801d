/*
 * Draws a number as digit sprites in a holder, emptying it first so that old digits don't stay
 * under the new ones.
 */
#include "game/menu/GoldFigure.h"

#include "engine/scene/Node.h"
#include "game/app/DigitRow.h"
#include "game/data/MyUtil.h"

void GoldFigure::redraw(engine::Node* holder) {
    drawAmount(holder, MyUtil::getUserGold());
}

void GoldFigure::drawAmount(engine::Node* holder, long long amount) {
    if (holder == nullptr) {
        return;
    }
    holder->removeAllChildren();
    DigitRow::addLeftToRight(holder, "num2_", amount);
}
