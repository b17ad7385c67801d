#include "GoldFigure.h"

#include "DigitRow.h"
#include "MyUtil.h"
#include "engine/scene/Node.h"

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
