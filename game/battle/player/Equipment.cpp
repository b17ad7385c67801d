#include "Equipment.h"

engine::Vec2 Equipment::getShootPoint() {
    return showSprite != nullptr ? showSprite->getPosition() : engine::Vec2();
}
