/*
 * Builds a fixed row of three star sprites under one holder, using the earned or the empty picture
 * by index.
 */
#include "game/menu/StarRow.h"

#include "engine/scene/Sprite.h"

namespace StarRow {

namespace {

constexpr int kStars = 3;
const char* const kEarnedStar = "map_ui_stars1.png";
const char* const kEmptyStar = "map_ui_stars2.png";

}  // namespace

engine::Sprite* create(int earned) {
    engine::Sprite* holder = engine::Sprite::create();
    float width = 0.0f;
    for (int i = 0; i < kStars; ++i) {
        engine::Sprite* star =
            engine::Sprite::createWithSpriteFrameName(i < earned ? kEarnedStar : kEmptyStar);
        if (star == nullptr) {
            continue;
        }
        // The first star's width spaces the whole row: at 40 wide, the stars stand at -40, 0 and
        // 40.
        if (i == 0) {
            width = star->getContentSize().width;
        }
        star->setPosition(width * static_cast<float>(i - 1), 0);
        holder->addChild(star);
    }
    return holder;
}

}  // namespace StarRow
