/*
 * Settles pack orders against the player's gold on the spot and passes ads, the banner and exit on
 * to SdkTool. An order runs through sendSMS, sendPay and sendPay2 in one call, and its outcome
 * stays in buyState. That state keeps a settled order from being charged again, while busy turns
 * away orders made during a settlement.
 */
#include "game/app/YiJie.h"

#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/FrameSprite.h"
#include "game/app/SdkTool.h"
#include "game/app/UIScene.h"
#include "game/data/CacheReset.h"
#include "game/data/MyUtil.h"

YiJie* YiJie::getInstance() {
    static YiJie* instance = nullptr;
    if (instance == nullptr) {
        instance = new YiJie();
        instance->init();
        CacheReset::freeOnReset(instance);
    }
    return instance;
}

void YiJie::ShowAD() {
    SdkTool::showAD();
}

void YiJie::ShowBanner(int show) {
    SdkTool::showBanner(std::to_string(show));
}

void YiJie::exit() {
    SdkTool::exit();
}

int YiJie::GetYiJieUserId() {
    return 0;
}

int YiJie::getPackPrice(int pack) {
    switch (pack) {
        case 3:
            return 5000;
        case 4:
            return 20000;
        case 6:
            return 6000;
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return 1000;
        default:
            return 0;
    }
}

void YiJie::sendSMS(int pack) {
    // A second order asked for from inside a settlement would reset the running one.
    if (busy) {
        return;
    }
    // State and pack are set before sendPay, which acts only on a pending order. The settlement is
    // synchronous, so the caller can read getBuyState as soon as this returns.
    buyState = kBuyPending;
    packId = pack;
    sendPay();
}

void YiJie::sendPay() {
    // An order that has been settled is never charged again.
    if (buyState != kBuyPending) {
        return;
    }
    sendPay2(packId);
}

void YiJie::sendPay2(int pack) {
    if (busy) {
        return;
    }
    // Changing the gold can run code outside this class, such as the redraw UIScene hooks up, so
    // busy stays set until buyState holds the outcome.
    busy = true;
    const long long price = getPackPrice(pack);
    // Pack 3 costs 5000: 5200 gold leaves 200 and gives kBought, an exact 5000 is enough, and 4999
    // stays untouched and gives kBuyFailed.
    if (MyUtil::getUserGold() >= price) {
        MyUtil::addUserGold(static_cast<int>(-price));
        buyState = kBought;
    } else {
        showShortageTip();
        buyState = kBuyFailed;
    }
    busy = false;
}

int YiJie::getBuyState() const {
    return buyState;
}

void YiJie::setBuyState(int state) {
    // Setting kBuyPending makes the next sendPay charge the current packId; a settled state makes
    // it return at once.
    buyState = state;
    busy = false;
}

void YiJie::showShortageTip() {
    showFloatingTip(MyUtil::getChineseByKey("zuanshitips"));
}

void YiJie::showFloatingTip(const std::string& text) {
    engine::Sprite* tip = FrameSprite::orEmpty("qg_bg2.png");
    const engine::Size size = tip->getContentSize();
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", 20);
    label->setPosition(size.width / 2, size.height / 2);
    tip->addChild(label);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The tip starts flat, unfolds in 0.15 s, holds for 0.5 s, then rises by 50 while fading for
    // 0.5 s. After 1.15 s RemoveSelf takes it off the scene, so callers have nothing to clean up.
    tip->setScaleY(0);
    tip->setPosition(visible.width / 2, visible.height / 2 + 200);
    tip->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.15f, 1), engine::DelayTime::create(0.5f),
        engine::Spawn::create(engine::FadeOut::create(0.5f),
                              engine::MoveBy::create(0.5f, engine::Vec2(0, 50)), nullptr),
        engine::RemoveSelf::create(), nullptr));
    UIScene::getInstance()->addChild(tip, UIScene::kTipZOrder);
}
