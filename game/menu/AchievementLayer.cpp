#include "AchievementLayer.h"

#include "AudioUtil.h"
#include "GoldFigure.h"
#include "LargeWindowFrame.h"
#include "TopBar.h"
#include "UIScene.h"
#include "engine/scene/Sprite.h"

bool AchievementLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    LargeWindowFrame::add(this, this, 16, "mui100_txt6.png", -100);
    goldDigits = TopBar::build(this, true);
    return true;
}

void AchievementLayer::updateGoldSprite() {
    GoldFigure::redraw(goldDigits);
}

void AchievementLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
    UIScene::getInstance()->checkAchievement();
}
