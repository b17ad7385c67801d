#include "GoldFigure.h"

#include "DigitRow.h"
#include "MyUtil.h"
#include "engine/scene/Node.h"

void GoldFigure::redraw(engine::Node* holder) {
    if (holder == nullptr) {
        return;
    }
    holder->removeAllChildren();
    DigitRow::addLeftToRight(holder, "num2_", MyUtil::getUserGold());
}
