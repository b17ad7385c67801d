/*
 * Builds the page shown before an endless run, where the player can pay for a randomly drawn buff,
 * open an item pack offer and start the run. The shared state is buffId: setBuff loads it from the
 * settings, a purchase replaces and saves it, and clickBigBtn hands it to the stage loader. Button
 * presses in the two item rows all arrive in menuCallBack, which tells them apart by tag. The
 * surrounding frame is a separate child layer that holds this page as its delegate.
 */
#include "game/menu/ShowEndlessSkyLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/DigitRow.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/StageLoading.h"
#include "game/app/UIScene.h"
#include "game/app/YiJie.h"
#include "game/data/EndlessBuff.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/data/RandomPick.h"
#include "game/data/UserDataType.h"
#include "game/menu/RankUpLayer.h"
#include "game/rewards/ChargingLayer.h"

namespace {

// Far below the default order, so the frame stays behind the rows and labels added to the same
// layer.
constexpr int kFrameZOrder = -1000;
constexpr int kOfferZOrder = 500;
constexpr int kLoadingZOrder = 50;
// This and the next two are values of EndlessBuff::type, not buff ids; mayDraw and isVipBuff
// compare them with the type field.
constexpr int kTrialBuff = 5;
constexpr int kVipScoreBuff = 6;
constexpr int kVipAttackBuff = 7;
// Row k shows images/skill/(500 + k).jpg, so the first row takes 500.jpg and the second 501.jpg.
constexpr int kFirstItemIcon = 500;
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kWhite(255, 255, 255);

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

bool isVipBuff(const EndlessBuff& buff) {
    return buff.type == kVipScoreBuff || buff.type == kVipAttackBuff;
}

// The anchor decides how the text grows from its position: (0, 0.5) runs right from a vertically
// centred left edge, while (0, 1) hangs the text below the point.
engine::Label* rowLabel(const std::string& text, float size, const engine::Vec2& anchor,
                        const engine::Color3B& colour, const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    label->setAnchorPoint(anchor);
    label->setColor(colour);
    label->setPosition(position);
    return label;
}

// A button picture carrying its caption at its centre.
engine::Node* buttonImage(const char* image, engine::Node* caption) {
    // Without the frame there is no button picture, and the caller must cope with null. A missing
    // caption is tolerated and leaves the picture bare.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(image);
    if (sprite == nullptr) {
        return nullptr;
    }
    if (caption != nullptr) {
        const engine::Size size = sprite->getContentSize();
        caption->setPosition(size.width / 2, size.height / 2);
        sprite->addChild(caption);
    }
    return sprite;
}

// Row numbers count from 1 here while the rows' indexes count from 0. Part 1 is the title and part
// 2 the text below it, so the first row's title has the key "dicwj_1_1".
std::string rowText(int row, int part) {
    return MyUtil::getChineseByKey("dicwj_" + std::to_string(row) + "_" + std::to_string(part));
}

}  // namespace

bool ShowEndlessSkyLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    PlaneUpgradeBGLayer* frame =
        PlaneUpgradeBGLayer::create(12, {{"title", "mui100_1.png"},
                                         {"bg", "mui100_4.png"},
                                         {"top", "mui100_2.png"},
                                         {"bottom", "mui100_3.png"},
                                         {"titleTXT", "mui100_txt9.png"},
                                         {"btnNormalImage", "mui_bnt1_1.png"},
                                         {"btnSelectImage", "mui_bnt1_2.png"},
                                         {"1", "mui_txt1_11.png"},
                                         {"2", "mui_txt1_12.png"},
                                         {"closeNormalImage", "close1_1.png"},
                                         {"closeSelectImage", "close1_2.png"},
                                         {"btnEFF", "gdui4_1"},
                                         {"topEFF", "gdui2_1"},
                                         {"bottomEFF", "gdui3_1"}});
    if (frame != nullptr) {
        // The frame reports back through this pointer, so it is set before the frame joins the
        // page. If no frame could be created, the rest of the page is still built.
        frame->delegate = this;
        addChild(frame, kFrameZOrder);
    }
    // The order matters: initData zeroes buffId before addUI reads the saved one through setBuff,
    // and addUI creates the rows that refreshButtomItem then fills.
    initData();
    addUI();
    refreshTopItem();
    refreshButtomItem();
    return true;
}

void ShowEndlessSkyLayer::initData() {
    buffId = 0;
    topRecords = *MyUtil::getRankTopListInfo();
}

void ShowEndlessSkyLayer::addUI() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    buffLabel = engine::Label::createWithSystemFont("", "Arial", 16);
    buffLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    buffIcon = FrameSprite::orEmpty("wjui1_5.png");
    buffIcon->setPosition(166, 600);
    buffLabel->setPosition(buffIcon->getPosition() + engine::Vec2(25, 0));
    // Hidden with an empty label beside it until showBuff runs, so a player without a buff sees
    // neither.
    buffIcon->setVisible(false);
    addChild(buffIcon);
    addChild(buffLabel);
    // The order of the heights is the order of the rows: index 0, at 536, becomes the buff row and
    // index 1, at 442, the item row.
    for (const float y : {536.0f, 442.0f}) {
        engine::Sprite* row = FrameSprite::orEmpty("mui101_1.png");
        row->setPosition(visible.width / 2, y);
        addChild(row);
        itemRows.pushBack(row);
    }
    setBuff();
}

// Restores the buff bought earlier, so it survives closing the page. Zero means none is held, and
// the icon then stays hidden. Must run after the icon and label exist.
void ShowEndlessSkyLayer::setBuff() {
    buffId = settings()->getIntegerForKey(EndlessBuff::kHeldKey, 0);
    if (buffId == 0) {
        return;
    }
    const EndlessBuff* buff = MyUtil::getEndlessBuffById(buffId);
    if (buff == nullptr) {
        // A saved id the table no longer has holds no buff.
        buffId = 0;
        return;
    }
    showBuff(*buff);
}

void ShowEndlessSkyLayer::showBuff(const EndlessBuff& buff) {
    buffIcon->setVisible(true);
    buffLabel->setString(buff.info);
    buffLabel->setColor(isVipBuff(buff) ? kYellow : kWhite);
}

// Decides whether a buff may come up for this player. A trial buff is left out once
// isExitFighterById answers true for its num, the two VIP types need a nonzero VIP value, and
// every other type is open to everyone.
bool ShowEndlessSkyLayer::mayDraw(const EndlessBuff& buff) {
    if (buff.type == kTrialBuff) {
        return !MyUtil::isExitFighterById(buff.num);
    }
    if (isVipBuff(buff)) {
        return MyUtil::getUserInfoByType(USER_PLAYER_VIP, 0) != 0;
    }
    return true;
}

bool ShowEndlessSkyLayer::anyDrawable() {
    const std::vector<EndlessBuff*>& buffs = *MyUtil::getEndlessBuffList();
    return std::any_of(buffs.begin(), buffs.end(),
                       [](const EndlessBuff* buff) { return mayDraw(*buff); });
}

// Draws a new buff, shows it and saves it over the one held before, since there is a single saved
// slot. Returns false and changes nothing when no buff qualifies, which includes an empty table.
// It takes no payment; buyBuff does that first.
bool ShowEndlessSkyLayer::refreshBuff() {
    if (!anyDrawable()) {
        return false;
    }
    const std::vector<EndlessBuff*>& buffs = *MyUtil::getEndlessBuffList();
    const EndlessBuff* drawn = nullptr;
    // Picks from the whole table and tries again on a buff the player may not have. The loop can
    // end only because anyDrawable found at least one candidate above. The held buff is not
    // excluded, so the same one can come up again.
    do {
        drawn = buffs[RandomPick::pick(buffs.size())];
    } while (!mayDraw(*drawn));
    showBuff(*drawn);
    buffId = drawn->id;
    settings()->setIntegerForKey(EndlessBuff::kHeldKey, buffId);
    settings()->flush();
    return true;
}

void ShowEndlessSkyLayer::refreshTopItem() {
    // Old children go first, so a repeated call does not stack medals and labels.
    for (engine::Node* row : topRows) {
        row->removeAllChildren();
    }
    // Stops at the shorter of the two lists, so rows beyond the records stay empty. The medal
    // frames count from 1: the first row takes "wj_icon1.png".
    for (size_t k = 0; k < topRows.size() && k < topRecords.size(); ++k) {
        engine::Node* row = topRows.at(k);
        if (engine::Sprite* medal = engine::Sprite::createWithSpriteFrameName(
                "wj_icon" + std::to_string(k + 1) + ".png")) {
            medal->setPosition(38, 24);
            row->addChild(medal);
        }
        row->addChild(rowLabel(MyUtil::getChineseByKey("dic10044"), 16, engine::Vec2(0, 0.5f),
                               kWhite, engine::Vec2(90, 24)));
        row->addChild(rowLabel("-----", 16, engine::Vec2(0, 0.5f), kWhite, engine::Vec2(260, 24)));
    }
}

// Rebuilds both item rows from nothing, so it can be called again to show a changed item count.
// Row 0 sells the buff and shows its price on the button; row 1 offers the item pack and shows the
// owned number on its icon.
void ShowEndlessSkyLayer::refreshButtomItem() {
    for (int k = 0; k < static_cast<int>(itemRows.size()); ++k) {
        engine::Sprite* row = itemRows.at(static_cast<size_t>(k));
        row->removeAllChildren();
        const engine::Vec2 iconPosition(57, 42);
        if (IconSprite* icon = IconSprite::create(
                {{"iconFrame", "mui1_box1.png"},
                 {"cover", "images/item/cutting_box1.png"},
                 {"icon", "images/skill/" + std::to_string(kFirstItemIcon + k) + ".jpg"}})) {
            icon->setPosition(iconPosition);
            row->addChild(icon);
            if (k == 1) {
                engine::Node* count = getSpriteByNum(
                    static_cast<int>(MyUtil::getUserInfoByType(USER_ENDLESS_START_NUM, 0)));
                count->setPosition(26, -22);
                icon->addChild(count, 100);
            }
        }
        // Offsets are from the icon's centre: the title lands at (102, 67) and the text below it
        // starts at (102, 49).
        const engine::Vec2 titlePosition = iconPosition + engine::Vec2(45, 25);
        row->addChild(rowLabel(rowText(k + 1, 1), 18, engine::Vec2(0, 0.5f),
                               engine::Color3B(0, 255, 255), titlePosition));
        row->addChild(rowLabel(rowText(k + 1, 2), 16, engine::Vec2(0, 1),
                               engine::Color3B(255, 204, 0), titlePosition + engine::Vec2(0, -18)));

        // The normal and pressed pictures each get a caption of their own, because a node can have
        // only one parent.
        engine::Node* normal =
            buttonImage("mui_bnt2_1.png",
                        k == 0 ? getGlodAndNum()
                               : engine::Sprite::createWithSpriteFrameName("mui_txt2_15.png"));
        engine::Node* pressed =
            buttonImage("mui_bnt2_2.png",
                        k == 0 ? getGlodAndNum()
                               : engine::Sprite::createWithSpriteFrameName("mui_txt2_16.png"));
        // A row whose button pictures are missing keeps its icon and texts and just has no button.
        if (normal == nullptr || pressed == nullptr) {
            continue;
        }
        engine::MenuItemSprite* button = engine::MenuItemSprite::create(
            normal, pressed, [this](engine::RefCounted* sender) { menuCallBack(sender); });
        // The tag is what menuCallBack switches on, so row 0 leads to buyBuff. Reordering the rows
        // means changing the tags with them.
        button->setTag(kBuffButtonTag + k);
        button->setPosition(367, 42);
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(0, 0);
        menu->addChild(button);
        row->addChild(menu);
    }
}

// Builds a new node on every call, with the icon left and the price right of the origin, so that
// buttonImage can centre the pair on a button.
engine::Node* ShowEndlessSkyLayer::getGlodAndNum() {
    engine::Sprite* price = engine::Sprite::create();
    if (engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("main_ui_diamonds.png")) {
        gold->setPosition(-18, 0);
        price->addChild(gold);
    }
    engine::Label* label =
        engine::Label::createWithSystemFont(std::to_string(kBuffPrice), "Arial", 18);
    label->setPosition(15, 0);
    price->addChild(label);
    return price;
}

engine::Node* ShowEndlessSkyLayer::getSpriteByNum(int n) {
    engine::Node* holder = engine::Node::create();
    DigitRow::addRightToLeft(holder, "num4_", n);
    return holder;
}

engine::Node* ShowEndlessSkyLayer::getScoreByNum(int n) {
    return RankUpLayer::getScoreByNum(n);
}

void ShowEndlessSkyLayer::addXinshou1() {}

void ShowEndlessSkyLayer::menuCallBack(engine::RefCounted* sender) {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) {
        return;
    }
    switch (button->getTag()) {
        case kBuffButtonTag:
            buyBuff();
            break;
        case kItemsButtonTag:
        case kItemsButtonTag2:
            if (ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(
                    pack_id::kEndlessItems, 100)) {
                addChild(offer, kOfferZOrder);
            }
            break;
        case kTopTipTag:
            YiJie::showFloatingTip(MyUtil::getChineseByKey("dic10044"));
            break;
        default:
            break;
    }
}

// Charges first and draws afterwards. When addUserGold refuses the price, the held buff stays as
// it was and the player gets a tip and the top-up offer.
void ShowEndlessSkyLayer::buyBuff() {
    // Checked before paying, because refreshBuff would otherwise return false after the price was
    // already taken.
    if (!anyDrawable()) {
        // Nothing to draw: the gold stays.
        return;
    }
    if (MyUtil::addUserGold(-kBuffPrice)) {
        refreshBuff();
        return;
    }
    YiJie::showFloatingTip(MyUtil::getChineseByKey("zuanshitips"));
    ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(pack_id::kTopUp, 100);
    // This offer goes on the parent, beside the page rather than inside it, so it needs the page
    // to be attached.
    if (offer != nullptr && getParent() != nullptr) {
        getParent()->addChild(offer, kOfferZOrder);
    }
}

void ShowEndlessSkyLayer::clickBigBtn() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    // Starting a run while the guide is showing also finishes it: the flag is saved at once,
    // before the loading layer goes up.
    if (getChildByTag(kGuideTag) != nullptr) {
        removeChildByTag(kGuideTag);
        settings()->setBoolForKey("isXinShou5", false);
        settings()->flush();
    }
    // The run takes the held buff once it is built.
    if (StageLoading* loading =
            StageLoading::createWithParam(0, buffId, StageLoading::kEndlessMode)) {
        UIScene::getInstance()->addChild(loading, kLoadingZOrder, UIScene::kLoadingTag);
    }
}

void ShowEndlessSkyLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    // The page leaves the tree before the texture sweep, so that pictures only it was using can
    // count as unused. Removal may release the last reference to the page, so no member should be
    // touched after this line.
    removeFromParent();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}
