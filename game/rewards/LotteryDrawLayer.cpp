/*
 * Shows the lottery wheel and runs its single-draw spin. Setup restores or draws the board first,
 * then builds the buttons, the slot holders and the highlight. A button tap ends in one of the two
 * order methods; the spin itself starts in lotteryPrize, which picks a slot, counts the steps to
 * it and schedules lotteryDrawAni, whose last tick hands the prize to the reward pop-up. isReady
 * closes the buttons from the start of a spin to its last tick, and again while a refresh waits to
 * replace the board.
 */
#include "game/rewards/LotteryDrawLayer.h"

#include <cstdlib>
#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/UIScene.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/hangar/PlaneEvolutionLayer.h"
#include "game/menu/FirstShowLayer.h"
#include "game/menu/ShowModel.h"
#include "game/rewards/Charging.h"
#include "game/rewards/ShowLotteryLayer.h"

namespace {

constexpr float kRefreshDelay = 0.5f;
// Intervals in seconds between highlight steps: a spin opens at 0.5, runs at 0.02 and closes at
// 0.6.
constexpr float kFirstTicks = 0.5f;
constexpr float kFastTicks = 0.02f;
constexpr float kLastTicks = 0.6f;
// Ticks at the first interval, and at the last.
constexpr int kSlowStart = 6;
constexpr int kSlowEnd = 5;
// Leaves room for the slow opening and the slow close: the shortest spin, from slot 12 to slot 1
// with no extra turn, still takes 1 + 48 - 12 = 37 steps.
constexpr int kFullTurnsAtLeast = 4;
constexpr int kBoardZ = 5;
constexpr int kButtonsZ = 20;
constexpr int kSlotZ = 5;
constexpr int kLineAndLightZ = 6;
constexpr float kButtonsY = -259;

const char* pictureFolder(int type) {
    switch (type) {
        case 1:
            return "images/item/";
        case 2:
            return "images/skill/";
        default:
            return nullptr;
    }
}

// Slot 1 at the lower left, clockwise.
const engine::Vec2 kSlotPositions[LotteryDrawLayer::kSlots] = {
    {-144, -144}, {-144, -48}, {-144, 48}, {-144, 144}, {-48, 144}, {48, 144},
    {144, 144},   {144, 48},   {144, -48}, {144, -144}, {48, -144}, {-48, -144},
};

engine::Vec2 slotPosition(int slot) {
    return kSlotPositions[slot - 1];
}

// The button picture with its caption centred on it.
engine::Sprite* buttonFace(const char* picture, int caption) {
    engine::Sprite* face = FrameSprite::orEmpty(picture);
    engine::Sprite* text = FrameSprite::orEmpty("mui_txt2_" + std::to_string(caption) + ".png");
    const engine::Size size = face->getContentSize();
    text->setPosition(size.width / 2, size.height / 2);
    face->addChild(text);
    return face;
}

}  // namespace

IconSprite* LotteryDrawLayer::getSpriteByTypeAndPidAndNum(int type, int pid, int num) {
    const char* folder = pictureFolder(type);
    // A type without a picture folder yields no icon; showPrize then leaves the slot empty.
    if (folder == nullptr) {
        return nullptr;
    }
    return IconSprite::create({{"icon", folder + std::to_string(pid) + ".jpg"},
                               {"cover", "images/item/cutting_box1.png"},
                               {"iconFrame", "mui1_box1.png"},
                               {"num", "x" + std::to_string(num)},
                               {"numFormatName", "num5_%s.png"}});
}

LotteryDrawLayer* LotteryDrawLayer::openBoard() {
    UIScene* scene = UIScene::existingInstance();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::Node* page = nullptr;
    if (engine::Node* title = scene->getChildByTag(UIScene::kTitleTag)) {
        page = title->getChildByName("cj");
    }
    engine::Node* start = scene->getChildByTag(UIScene::kStartPageTag);
    if (page == nullptr && start != nullptr) {
        page = start->getChildByName("cj");
    }
    if (page == nullptr) {
        page = PlaneEvolutionLayer::lotteryPageOn(start);
    }
    return page != nullptr ? dynamic_cast<LotteryDrawLayer*>(page->getChildByName("choujianglayer"))
                           : nullptr;
}

bool LotteryDrawLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    reseedRandomFromClock();
    if (MyUtil::isSaveFileExist("tb_current_prize.json")) {
        read();
    }
    // Covers both no saved board and a rejected one, since read leaves the board empty on damage.
    // It has to come before addSp, which reads prizes for the icons.
    if (prizes.empty()) {
        initPrize();
    }
    initUI();
    addSp();
    return true;
}

void LotteryDrawLayer::initUI() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    boardNode = engine::Sprite::create();
    boardNode->setPosition(visible.width / 2, visible.height / 2 + 35);
    addChild(boardNode, kBoardZ);
    addDrawButtons();
    engine::Sprite* line = FrameSprite::orEmpty("mui_line1.png");
    line->setPosition(0, -200);
    boardNode->addChild(line, kLineAndLightZ);
}

void LotteryDrawLayer::addDrawButtons() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    boardNode->addChild(menu, kButtonsZ);
    const auto press = [this](engine::RefCounted* sender) { callBack(sender); };
    engine::Vec2 tenDraws;
    // The tags double as caption picture numbers, with tag + 1 for the pressed look: 9 and 10 for
    // one draw, 11 and 12 for ten. The order matters too: tenDraws keeps the position of the last
    // button, and the hint hangs from it.
    for (const int tag : {kOneDrawTag, kTenDrawsTag}) {
        engine::MenuItemSprite* button = engine::MenuItemSprite::create(
            buttonFace("mui_bnt2_5.png", tag), buttonFace("mui_bnt2_6.png", tag + 1), press);
        const float offset = button->getContentSize().width / 2 + 10;
        button->setPosition(tag == kOneDrawTag ? -offset : offset, kButtonsY);
        button->setTag(tag);
        menu->addChild(button);
        tenDraws = button->getPosition();
    }
    engine::Label* hint =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("dcbgjl"), "Arial", 16);
    hint->setColor(engine::Color3B(255, 255, 0));
    hint->setAnchorPoint(engine::Vec2(0, 0.5f));
    hint->setPosition(tenDraws + engine::Vec2(-50, 40));
    boardNode->addChild(hint);
}

void LotteryDrawLayer::addSp() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        engine::Sprite* holder = engine::Sprite::create();
        holder->setPosition(slotPosition(slot));
        // The holder's tag is its slot number; showPrize turns it back into a prize index, also
        // when refreshSp refills the same holder.
        boardNode->addChild(holder, kSlotZ, slot);
        slotSprites.pushBack(holder);
        showPrize(holder);
    }
    lightSprite = FrameSprite::orEmpty("zp_box1.png");
    lightSprite->setPosition(slotPosition(currentSlot));
    boardNode->addChild(lightSprite, kLineAndLightZ);
    lightSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.8f, 1.1f), engine::ScaleTo::create(0.8f, 1.0f), nullptr)));
}

void LotteryDrawLayer::showPrize(engine::Sprite* slot) {
    // Slot 1 shows entry 0. A board with fewer prizes than slots leaves the rest empty; a tag of 0
    // would become a huge unsigned value and stop at the same check.
    const auto entry = static_cast<std::size_t>(slot->getTag() - 1);
    if (entry >= prizes.size()) {
        return;
    }
    const PrizeInfo* prize = prizes.at(entry);
    if (IconSprite* icon = getSpriteByTypeAndPidAndNum(prize->type, prize->pid, prize->num)) {
        slot->addChild(icon);
    }
}

void LotteryDrawLayer::callBack(engine::RefCounted* sender) {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!isReady || button == nullptr) {
        return;
    }
    if (button->getTag() == kOneDrawTag) {
        lotteryDrawOnce();
    } else if (button->getTag() == kTenDrawsTag) {
        lotteryDrawTen();
    }
}

// Starts the spin of a single draw. On an empty board it returns before isReady changes, so the
// buttons are not left locked.
void LotteryDrawLayer::lotteryPrize() {
    createNeedPrize();
    if (targetSlot < 1) {
        return;
    }
    isReady = false;
    // The distance from the lit slot to the target plus four to six whole turns. From slot 10 to
    // slot 3 with one extra turn: 3 + 12 + 48 - 10 = 53 steps.
    stepCount = targetSlot + (std::rand() % 3) * kSlots + kFullTurnsAtLeast * kSlots - currentSlot;
    schedule(schedule_selector(LotteryDrawLayer::lotteryDrawAni), kFirstTicks);
}

void LotteryDrawLayer::lotteryDrawAni(float /*dt*/) {
    ++tickCount;
    AudioUtil::playEffect("dds", false, 1, 0, 1);
    // Wraps within 1 to 12. currentSlot keeps the starting slot until the last tick, so the 53
    // steps from slot 10 end at (10 + 53 - 1) % 12 + 1 = 3, the target.
    const int lit = (currentSlot + tickCount - 1) % kSlots + 1;
    lightSprite->setPosition(slotPosition(lit));
    if (tickCount >= stepCount) {
        unschedule(schedule_selector(LotteryDrawLayer::lotteryDrawAni));
        tickCount = 0;
        currentSlot = lit;
        if (static_cast<std::size_t>(lit) <= prizes.size()) {
            addResult(*prizes.at(static_cast<std::size_t>(lit) - 1));
        }
        FirstShowLayer::showLottery(prizePids, prizeTypes, prizeNums, SHOW_MODEL_PACK,
                                    UIScene::getInstance()->getChildByTag(UIScene::kTitleTag),
                                    pack_id::kSingleDraw);
        Charging::getInstance()->spinPaidOut();
        // Emptied once the pop-up has been given them, or the next draw would add its results to
        // these.
        prizePids.clear();
        prizeNums.clear();
        prizeTypes.clear();
        isReady = true;
        return;
    }
    // Scheduling again with another interval changes the pace. With 53 steps, ticks 1 to 5 keep
    // the opening interval, ticks 6 to 48 ask for the fast one and ticks 49 to 52 for the last
    // one.
    if (tickCount >= kSlowStart && tickCount <= stepCount - kSlowEnd) {
        schedule(schedule_selector(LotteryDrawLayer::lotteryDrawAni), kFastTicks);
    } else if (tickCount > stepCount - kSlowEnd) {
        schedule(schedule_selector(LotteryDrawLayer::lotteryDrawAni), kLastTicks);
    }
}

void LotteryDrawLayer::lotteryReFreshOnce() {
    isReady = false;
    scheduleOnce(schedule_selector(LotteryDrawLayer::lotteryReFresh), kRefreshDelay);
}

void LotteryDrawLayer::lotteryReFresh(float /*dt*/) {
    refreshPrize();
    // Set after the new icons are up, so no tap draws from the old board. currentSlot is left
    // alone: the next spin sets out from where the highlight stands.
    isReady = true;
}

void LotteryDrawLayer::refreshSp() {
    for (engine::Sprite* slot : slotSprites) {
        slot->removeAllChildren();
        showPrize(slot);
    }
}

void LotteryDrawLayer::refreshPrize() {
    initPrize();
    refreshSp();
}

engine::Sprite* LotteryDrawLayer::getDiamondByNum(int n) {
    engine::Sprite* holder = engine::Sprite::create();
    engine::Sprite* diamond = FrameSprite::orEmpty("main_ui_diamonds.png");
    const float width = diamond->getContentSize().width;
    diamond->setPositionX(width / 2);
    holder->addChild(diamond);
    engine::Label* label = engine::Label::createWithSystemFont(std::to_string(n), "Arial", 22);
    // Puts the text's left edge 5 to the right of the diamond: widths of 30 and 22 give 30 + 5 +
    // 11 = 46 for its centre.
    label->setPositionX(width + 5 + label->getContentSize().width / 2);
    holder->addChild(label);
    return holder;
}
