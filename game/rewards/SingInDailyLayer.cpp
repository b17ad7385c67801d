/*
 * Builds the daily sign-in dialog and pays its reward. createWithHaveGot passes on whether today's
 * reward is taken; init stores that before it builds the day cells, whose look depends on it, and
 * lays them out in a grid on the frame. The big button claims today's reward, records the sign-in
 * and opens the reward pop-up, while the VIP button leads to the gift screen or to the VIP offer.
 * Both take the dialog off the scene.
 */
#include "game/rewards/SingInDailyLayer.h"

#include <algorithm>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/ElementInfo.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/data/SingPrizeInfo.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShowModel.h"
#include "game/rewards/Charging.h"
#include "game/rewards/ChargingLayer.h"
#include "game/rewards/GiftLayer.h"
#include "game/rewards/LotteryDrawLayer.h"

namespace {

// The gap the cells are placed with; the block is sized with 20 whatever the columns.
float placingGap(int cols) {
    switch (cols) {
        case 1:
            return 0;
        case 2:
            return 66;
        case 3:
            return 33;
        default:
            return 20;
    }
}

constexpr float kSizingGap = 20;

constexpr float kFrameHeight = 11;
constexpr int kFrameZ = 500;
constexpr int kCaptionZ = 45;
constexpr int kGridZ = 50;
constexpr int kMarkZ = 1;
constexpr int kInfoZ = 1000;
constexpr int kGridColumns = 4;
constexpr float kGridRaise = 23;
constexpr float kIconScale = 0.8f;
constexpr float kIconTapSide = 70;
constexpr float kDayLabelBelowTop = 3;
constexpr int kFirstDayTextKey = 10034;
constexpr int kItemType = 1;
constexpr int kRandomId = 9999;
constexpr int kWindowZ = 500;
constexpr int kOfferNumber = 100;

// The button's pictures and captions: to claim, or of a day already claimed.
PlaneUpgradeBGLayer::RoleMap frameMap(bool claimed) {
    return {
        {"bg", "mui100_4.png"},
        {"top", "mui100_2.png"},
        {"bottom", "mui100_3.png"},
        {"closeNormalImage", "close1_1.png"},
        {"closeSelectImage", "close1_2.png"},
        {"topEFF", "gdui2_1"},
        {"bottomEFF", "gdui3_1"},
        {"title", "mui100_1.png"},
        {"titleTXT", "mui100_txt11.png"},
        {"btnNormalImage", claimed ? "mui_bnt1_5.png" : "mui_bnt1_1.png"},
        {"btnSelectImage", claimed ? "mui_bnt1_6.png" : "mui_bnt1_2.png"},
        {"1", claimed ? "mui_txt1_52.png" : "mui_txt1_50.png"},
        {"2", claimed ? "mui_txt1_53.png" : "mui_txt1_51.png"},
        {"btnEFF", "gdui4_1"},
    };
}

void playEffect(const char* name) {
    AudioUtil::playEffect(name, false, 1, 0, 1);
}

}  // namespace

// Lays the sprites out row by row from the top left, down into negative y. count sizes the block
// and may differ from the number of sprites. Cells of 80 by 100 in four columns put sprite 5 in
// column 1 of row 1, at x 40 + 100 = 140 and y -120 - 50 = -170.
engine::Layer* SingInDailyLayer::getLayerByVectorAndSize(std::vector<engine::Sprite*>& sprites,
                                                         engine::Size cellSize, int cols,
                                                         int count) {
    const int columns = std::max(cols, 1);
    engine::Layer* grid = engine::Layer::create();
    const float gap = placingGap(columns);
    const float w = cellSize.width;
    const float h = cellSize.height;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<std::size_t>(columns));
        const int row = static_cast<int>(i / static_cast<std::size_t>(columns));
        sprites[i]->setPosition(w / 2 + (w + gap) * static_cast<float>(column),
                                -(h + gap) * static_cast<float>(row) - h / 2);
        grid->addChild(sprites[i], 0);
    }
    const int cells = std::max(count, 0);
    const int rows = cells / columns + (cells % columns != 0 ? 1 : 0);
    const int usedColumns = std::min(cells, columns);
    const float width = w * static_cast<float>(usedColumns) +
                        kSizingGap * static_cast<float>(usedColumns) - kSizingGap;
    const float height =
        h * static_cast<float>(rows) + kSizingGap * static_cast<float>(rows) - kSizingGap;
    grid->setContentSize(engine::Size(width, height));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The origin is the block's top left corner, so it goes half the width left of the screen's
    // centre and half the height above it. Eight cells of 80 by 100 in four columns make 380 by
    // 220 and shift it by 190 and 110.
    grid->setPosition(visible.width / 2 - width / 2, visible.height / 2 + height / 2);
    return grid;
}

SingInDailyLayer* SingInDailyLayer::createWithHaveGot(bool haveGot) {
    auto* dialog = new SingInDailyLayer();
    // A new object carries one reference: a failed init gives it back here, and success leaves it
    // to autorelease, so the caller must add the dialog to a node or retain it.
    if (!dialog->init(haveGot)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool SingInDailyLayer::init(bool haveGot) {
    if (!engine::Layer::init()) {
        return false;
    }
    setGetIt(haveGot);
    PlaneUpgradeBGLayer* frame = PlaneUpgradeBGLayer::create(kFrameHeight, frameMap(haveGot));
    if (frame == nullptr) {
        return true;
    }
    addChild(frame, kFrameZ);
    frame->delegate = this;

    engine::Label* caption =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("dic10033"), "Arial", 15);
    caption->setColor(engine::Color3B(0, 204, 255));
    const engine::Vec2 button =
        frame->bigButtonMenu != nullptr ? frame->bigButtonMenu->getPosition() : engine::Vec2();
    caption->setPosition(button + engine::Vec2(0, 70));
    frame->addChild(caption, kCaptionZ);

    // After a claim the stored count is the current day, 1 when nothing is stored; before it,
    // streakDay works out the day. The cells up to this day are lit.
    const int currentDay = haveGot
                               ? engine::SettingsStore::getInstance()->getIntegerForKey("lianxu", 1)
                               : FirstShowLayer::streakDay(1);
    std::vector<engine::Sprite*> cells;
    const std::vector<SingPrizeInfo*>& prizes = *MyUtil::getSingInDailyInfo();
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        cells.push_back(dayCell(*prizes[i], static_cast<int>(i), currentDay));
    }
    const engine::Size cellSize = FrameSprite::orEmpty("qd_vip2.png")->getContentSize();
    // The block is sized for one place more than there are days: seven days make eight places, two
    // full rows of four.
    engine::Layer* grid =
        getLayerByVectorAndSize(cells, cellSize, kGridColumns, static_cast<int>(cells.size()) + 1);
    frame->addChild(grid, kGridZ);
    grid->setPositionY(grid->getPositionY() + kGridRaise);
    return true;
}

// prize.id is compared with the current day, while index just picks the caption. On day 3,
// unclaimed, days 1 and 2 are lit and marked, day 3 is lit without a mark and day 4 is plain; once
// claimed, day 3 has the mark too.
engine::Sprite* SingInDailyLayer::dayCell(const SingPrizeInfo& prize, int index, int currentDay) {
    engine::Sprite* cell =
        FrameSprite::orEmpty(prize.id <= currentDay ? "qd_ui1_2.png" : "qd_ui1_1.png");
    const engine::Size size = cell->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    cell->addChild(menu);

    if (IconSprite* icon =
            LotteryDrawLayer::getSpriteByTypeAndPidAndNum(prize.type, prize.pid, prize.num)) {
        if (!prize.img.empty() && icon->numNode != nullptr) {
            engine::Sprite* count = icon->numNode;
            // A prize with its own count picture shows that in place of the number, its right edge
            // on the right edge of the number's area.
            count->removeAllChildren();
            engine::Sprite* picture = FrameSprite::orEmpty(prize.img);
            picture->setAnchorPoint(engine::Vec2(1, 0.5f));
            const engine::Size countSize = count->getContentSize();
            picture->setPosition(countSize.width, countSize.height / 2);
            count->addChild(picture);
        }
        icon->setPosition(centre);
        icon->setScale(kIconScale);
        cell->addChild(icon);
    }
    const int pid = prize.pid;
    const int type = prize.type;
    // The handler keeps copies of the id and type, not the prize, and adds the info box to the
    // dialog, above the frame.
    engine::MenuItem* tap = engine::MenuItem::create([this, pid, type](engine::RefCounted*) {
        playEffect("ui_open");
        if (ElementInfo* info = ElementInfo::createWithPid(pid, type)) {
            info->setPosition(0, 0);
            addChild(info, kInfoZ);
        }
    });
    // The item is given no picture to take a size from, so its tap area is set by hand.
    tap->setContentSize(engine::Size(kIconTapSide, kIconTapSide));
    tap->setPosition(centre);
    menu->addChild(tap);

    if (prize.id < currentDay || (prize.id == currentDay && getGetIt())) {
        engine::Sprite* mark = FrameSprite::orEmpty("qd_ui1_3.png");
        mark->setPosition(centre);
        cell->addChild(mark, kMarkZ);
    }
    // The first cell uses the text dic10034, the seventh dic10040.
    engine::Label* day = engine::Label::createWithSystemFont(
        MyUtil::getChineseByKey("dic" + std::to_string(kFirstDayTextKey + index)), "Verdana-Bold",
        15);
    day->setAnchorPoint(engine::Vec2(0.5f, 1));
    day->setPosition(size.width / 2, size.height - kDayLabelBelowTop);
    cell->addChild(day);
    return cell;
}

void SingInDailyLayer::closeAllLayer(engine::Node* /*node*/) {
    playEffect("ui_close");
    removeFromParent();
}

void SingInDailyLayer::clickBigBtn() {
    // Held: removing the dialog may drop its last other reference.
    const engine::RefPtr<SingInDailyLayer> held(this);
    // Today's reward is taken once, also when another dialog took it since this one opened.
    if (getGetIt() || FirstShowLayer::signedInToday()) {
        closeAllLayer(nullptr);
        return;
    }
    playEffect("ui_open");
    removeFromParent();

    const std::vector<SingPrizeInfo*>& prizes = *MyUtil::getSingInDailyInfo();
    if (prizes.empty()) {
        return;
    }
    // A day the table lacks starts the chain again, as the day after the seventh does.
    const std::size_t row = static_cast<std::size_t>(FirstShowLayer::streakDay(0) - 1);
    // With seven rows, day 8 gives row 7, which is out of range, and falls back to row 0; a day of
    // 0 would wrap to a huge unsigned row and do the same.
    const SingPrizeInfo& prize = *prizes[row < prizes.size() ? row : 0];
    int reward = prize.pid;
    // The random id is replaced by the one drawFighterId writes into reward. When that fails, the
    // return comes before saveEveryDay, so the day is not recorded as claimed.
    if (prize.type == kItemType && prize.pid == kRandomId && !Charging::drawFighterId(reward)) {
        return;
    }
    FirstShowLayer::saveEveryDay();
    FirstShowLayer::showLottery({reward}, {prize.type}, {prize.num}, SHOW_MODEL_VIP_DOUBLED,
                                UIScene::getInstance()->getChildByTag(UIScene::kTitleTag), 0);
}

void SingInDailyLayer::clickVipBtn() {
    // Held: removing the dialog may drop its last other reference.
    const engine::RefPtr<SingInDailyLayer> held(this);
    playEffect("ui_open");
    if (engine::Node* title = UIScene::getInstance()->getChildByTag(UIScene::kTitleTag)) {
        // A VIP gets the gift screen, under the name by which GrantRefresh finds it on the title
        // screen; without VIP, the offer for the VIP pack opens.
        if (MyUtil::getUserInfoByType(USER_PLAYER_VIP, 0) != 0) {
            if (GiftLayer* gifts = GiftLayer::create()) {
                title->addChild(gifts, kWindowZ, GiftLayer::kName);
            }
        } else if (ChargingLayer* offer = ChargingLayer::createChargingLayerWithIdAndNumber(
                       pack_id::kVip, kOfferNumber)) {
            title->addChild(offer, kWindowZ);
        }
    }
    // Reached on each path, also without a title screen or when neither window could be made.
    removeFromParent();
}
