#pragma once

#include "engine/scene/Sprite.h"

// The plate of one equipment part on the upgrade screen: the plate picture, an overlay showing
// the part's kind and a level badge with one or two digits.
class IconSprite2 : public engine::Sprite {
  public:
    // The highest level the badge's two digits can show.
    static constexpr int kMaxShownLevel = 99;

    static IconSprite2* create(int id);

    using engine::Sprite::init;
    virtual bool init(int id);

    // Shows the level's digits in the badge; levels outside 0 to 99 show the nearest of the two.
    void updateLevel(int level);

    int id = 0;
    // Children of the widget's tree.
    engine::Sprite* plateSprite = nullptr;
    engine::Node* contentNode = nullptr;
    engine::Node* levelBadge = nullptr;

  protected:
    IconSprite2() = default;

  private:
    // A digit `widthsRight` of its own widths right of the badge's centre, less `pullBack`.
    void addDigit(int digit, float widthsRight, float pullBack);
};
