/*
 * Lists the achievements with their progress and rewards, and pays out a reward when its claim
 * button is pressed. The records vector feeds the table: buildRow makes the fixed parts of a cell,
 * fillRow puts one record into it, and getShowIcons adds the reward icons. A claim runs through
 * getGiftById, which gathers the rewards, hands them to FirstShowLayer, moves the achievement to
 * its next tier or marks it done, saves, and reloads both records and table. Row numbers are
 * indexes into records, so the two must be reloaded together.
 */
#include "game/menu/AchievementLayer.h"

#include <cstdlib>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/app/AudioUtil.h"
#include "game/app/DigitRow.h"
#include "game/app/ElementInfo.h"
#include "game/app/IconSprite.h"
#include "game/app/LargeWindowFrame.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"
#include "game/data/RandomPick.h"
#include "game/menu/FirstShowLayer.h"

namespace {

// Gold is a plain amount in the record, so it borrows this item id to be shown and paid like the
// other rewards.
constexpr int kGold = 1000;
constexpr int kRandomPick = 9999;
constexpr int kItemKind = 1;
constexpr int kSkillKind = 2;
// This kind affects drawing alone: the icon gets a corner picture and another frame, while the
// details popup and the payout are given kItemKind.
constexpr int kBadgedItemKind = 3;
constexpr float kRowWidth = 445;
constexpr float kRowHeight = 100;
constexpr float kIconSpacing = 88;
constexpr float kIconRowScale = 0.714f;
constexpr int kInfoZOrder = 1000;
const engine::Color3B kCyan(0, 255, 255);
const engine::Color3B kGreen(0, 255, 0);

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

void playOpen() {
    AudioUtil::playEffect("ui_open", false, 1, 0, 1);
}

engine::Label* addLabel(engine::Node* row, int tag, float size, const engine::Vec2& anchor,
                        const engine::Vec2& position) {
    engine::Label* label = engine::Label::createWithSystemFont("", "Arial", size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    row->addChild(label, 0, tag);
    return label;
}

engine::Node* captionedImage(const char* image, const char* caption) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(image);
    if (sprite == nullptr) {
        return nullptr;
    }
    // The caption is optional, but without the base image there is no result, and buildRow then
    // leaves out the claim button.
    if (engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(caption)) {
        text->setAnchorPoint(engine::Vec2(0, 0));
        sprite->addChild(text);
    }
    return sprite;
}

engine::Vec2 starPosition() {
    return engine::Vec2(75, 58);
}

engine::Vec2 statusPosition() {
    return engine::Vec2(388, 45);
}

bool claimable(const AchievementModel& record) {
    // Reaching the target exactly is enough: 5 of 5 can be claimed, 4 of 5 cannot. A state other
    // than 0 means that the last tier was already taken.
    return record.state == 0 && record.num >= record.target;
}

int randomSkill() {
    // An index from 0 to 4 gives a skill id from 100 to 104.
    return static_cast<int>(RandomPick::indexForDraw(std::rand(), 5)) + 100;
}

// An item id for the random pick: one of 100 to 103, 200 to 203, 300 to 303, 400 to 403.
int randomItem() {
    // Two separate draws pick the hundreds and the last digit: indexes 2 and 3 give (2 + 1) * 100
    // + 3 = 303.
    const int hundreds = static_cast<int>(RandomPick::indexForDraw(std::rand(), 4)) + 1;
    return hundreds * 100 + static_cast<int>(RandomPick::indexForDraw(std::rand(), 4));
}

}  // namespace

bool AchievementLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    LargeWindowFrame::add(this, this, 16, "mui100_txt6.png", -100);
    records = MyUtil::getAchievementVector();
    LargeWindowFrame::addBackdrop(this);
    addTableView(500, 170);
    // Until this flag is set the table is told that it has no rows, so a count asked for while
    // addTableView runs gives 0. The reloadData call below then brings in the records.
    ready = true;
    tableView->reloadData();
    addUI();
    addGlobalMenu();
    return true;
}

void AchievementLayer::initData() {
    // This refreshes the list alone; rows already on screen keep their old content until the table
    // is reloaded.
    records = MyUtil::getAchievementVector();
}

void AchievementLayer::addUI() {
    LargeWindowFrame::addHeaderEffect(this, -10);
}

long AchievementLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return ready ? static_cast<long>(records.size()) : 0;
}

engine::Size AchievementLayer::tableCellSizeForIndex(engine::TableView* /*table*/, long /*index*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* AchievementLayer::tableCellAtIndex(engine::TableView* table, long index) {
    engine::TableViewCell* cell = table->dequeueCell();
    // A recycled cell keeps its labels and menu, so they are built once and fillRow must overwrite
    // everything that depends on the record.
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        buildRow(cell);
    }
    fillRow(cell, index);
    return cell;
}

void AchievementLayer::buildRow(engine::TableViewCell* cell) {
    const engine::Size visible = visibleSize();
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("scbt2.png")) {
        background->setPosition(visible.width / 2, 57);
        cell->addChild(background, -100);
    }
    addLabel(cell, kNameTag, 18, engine::Vec2(0.5f, 0.5f), starPosition() + engine::Vec2(0, -31))
        ->setColor(kCyan);
    addLabel(cell, kInfoTag, 16, engine::Vec2(0, 0), engine::Vec2(132, 75));
    addLabel(cell, 0, 16, engine::Vec2(0, 0), engine::Vec2(345, 75))
        ->setString(MyUtil::getChineseByKey("dic10063") + ":");
    addLabel(cell, kProgressTag, 16, engine::Vec2(0, 0), engine::Vec2(415, 75))->setColor(kGreen);
    // The status text and the claim button share one position; fillRow shows one of them at a
    // time.
    addLabel(cell, kStatusTag, 18, engine::Vec2(0.5f, 0.5f), statusPosition());

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    cell->addChild(menu, 0, kMenuTag);
    engine::Node* normal = captionedImage("mui_bnt2_1.png", "mui_txt2_5.png");
    engine::Node* pressed = captionedImage("mui_bnt2_2.png", "mui_txt2_6.png");
    if (normal != nullptr && pressed != nullptr) {
        engine::MenuItemSprite* claim = engine::MenuItemSprite::create(normal, pressed);
        claim->setPosition(statusPosition());
        menu->addChild(claim, 0, kClaimButtonTag);
    }
}

void AchievementLayer::fillRow(engine::TableViewCell* cell, long index) {
    const AchievementModel& record = records.at(static_cast<size_t>(index));
    const bool canClaim = claimable(record);

    // The star is replaced rather than updated, because a recycled cell may hold one that was
    // grayed for another record and nothing here reverses that.
    cell->removeChildByTag(kStarTag);
    if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("stars_cj1.png")) {
        star->setPosition(starPosition());
        if (record.num < record.target) {
            graySprite(star);
        }
        cell->addChild(star, -1, kStarTag);
    }
    // The number and kind of rewards differ from record to record, so the old icon row is thrown
    // away as a whole.
    cell->removeChildByTag(kIconsTag);
    if (engine::Node* icons = getShowIcons(static_cast<int>(index))) {
        icons->setPosition(158, 42);
        cell->addChild(icons, 0, kIconsTag);
    }

    static_cast<engine::Label*>(cell->getChildByTag(kNameTag))->setString(record.name);
    static_cast<engine::Label*>(cell->getChildByTag(kInfoTag))->setString(record.info);
    static_cast<engine::Label*>(cell->getChildByTag(kProgressTag))
        ->setString(std::to_string(record.progressPercent()) + "%");
    auto* status = static_cast<engine::Label*>(cell->getChildByTag(kStatusTag));
    // State decides the wording and colour: a finished achievement gets the green text, an
    // unfinished one the cyan text. When the reward is waiting, the text is hidden in favour of
    // the button.
    status->setString(MyUtil::getChineseByKey(record.state != 0 ? "dic10065" : "dic10064"));
    status->setColor(record.state != 0 ? kGreen : kCyan);
    status->setVisible(!canClaim);

    // The menu exists in every built cell, but the button may not; the cast then yields null and
    // the row goes without it.
    if (auto* claim = dynamic_cast<engine::MenuItem*>(
            cell->getChildByTag(kMenuTag)->getChildByTag(kClaimButtonTag))) {
        claim->setVisible(canClaim);
        const int row = static_cast<int>(index);
        // The callback is set on each fill because a recycled cell would otherwise claim the
        // reward of the row it showed before.
        claim->setCallback([this, row](engine::RefCounted*) { getGiftById(row); });
    }
}

engine::Node* AchievementLayer::getShowIcons(int row) {
    const AchievementModel& record = records.at(static_cast<size_t>(row));
    engine::Node* holder = engine::Node::create();
    // The scale applies to the spacing and tap areas as well: 88 between icons comes out at about
    // 63, and a 70 wide tap area at about 50.
    holder->setScale(kIconRowScale);
    engine::Menu* taps = engine::Menu::create();
    taps->setPosition(0, 0);
    holder->addChild(taps);

    float x = 0;
    auto addIcon = [&](int id, int count, int kind, int infoType) {
        if (engine::Node* icon = getIcon(id, count, kind)) {
            icon->setPosition(x, 0);
            holder->addChild(icon);
        }
        // The tap area is a separate menu item laid at the icon's position. It is added, and x
        // moves on, even when the icon could not be created, so that reward keeps its place and
        // its details.
        engine::MenuItem* tap = engine::MenuItem::create([this, id, infoType](engine::RefCounted*) {
            playOpen();
            if (ElementInfo* info = ElementInfo::createWithPid(id, infoType)) {
                info->setPosition(0, 0);
                addChild(info, kInfoZOrder);
            }
        });
        tap->setContentSize(engine::Size(70, 70));
        tap->setPosition(x, 0);
        taps->addChild(tap);
        x += kIconSpacing;
    };
    if (record.gold >= 1) {
        addIcon(kGold, record.gold, kItemKind, kItemKind);
    }
    // Ids and counts are parallel lists, skills in sid and num2, items in pid and num1. Stopping
    // at the shorter one drops an id without a count, and a count of 0 or less gives no icon.
    for (size_t i = 0; i < record.sid.size() && i < record.num2.size(); ++i) {
        if (record.num2[i] > 0) {
            addIcon(record.sid[i], record.num2[i], kSkillKind, kSkillKind);
        }
    }
    for (size_t i = 0; i < record.pid.size() && i < record.num1.size(); ++i) {
        if (record.num1[i] > 0) {
            addIcon(record.pid[i], record.num1[i], kBadgedItemKind, kItemKind);
        }
    }
    return holder;
}

engine::Node* AchievementLayer::getIcon(int id, int count, int kind) {
    IconSprite::RoleMap map{{"iconFrame", "mui1_box1.png"},
                            {"cover", "images/item/cutting_box1.png"},
                            {"icon", (kind == kSkillKind ? "images/skill/" : "images/item/") +
                                         std::to_string(id) + ".jpg"}};
    // These entries replace or extend the map before the icon is created from it.
    if (kind == kBadgedItemKind) {
        map["leftTop"] = "lbicon_1.png";
        map["iconFrame"] = "mui1_box2.png";
    }
    IconSprite* icon = IconSprite::create(map);
    if (icon != nullptr) {
        engine::Node* countSprite = getSpriteByNum(count);
        countSprite->setPosition(25, -25);
        icon->addChild(countSprite, 1000000);
    }
    return icon;
}

engine::Node* AchievementLayer::getSpriteByNum(int n) {
    engine::Node* holder = engine::Node::create();
    const float width = DigitRow::addRightToLeft(holder, "num5_", n);
    if (engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName("num5_x.png")) {
        // The digits grow leftwards from the holder's origin, so the sign goes at minus their
        // width, just before the number. For 0 or less it stays at the origin.
        sign->setPosition(n > 0 ? -width : 0, 0);
        holder->addChild(sign);
    }
    return holder;
}

void AchievementLayer::graySprite(engine::Sprite* sprite) {
    IconSprite::graySprite(sprite);
}

void AchievementLayer::getGiftById(int row) {
    // The row is checked again here, since records may have changed after the callback was set,
    // and a reward that is not due must not be paid.
    if (row < 0 || static_cast<size_t>(row) >= records.size() ||
        !claimable(records[static_cast<size_t>(row)])) {
        return;
    }
    // This is a reference into records, so it must not be used once records is assigned again near
    // the end.
    AchievementModel& record = records[static_cast<size_t>(row)];
    playOpen();
    std::vector<int> ids;
    std::vector<int> types;
    std::vector<int> counts;
    if (record.gold > 0) {
        ids.push_back(kGold);
        types.push_back(kItemKind);
        counts.push_back(record.gold);
    }
    for (size_t i = 0; i < record.sid.size() && i < record.num2.size(); ++i) {
        if (record.num2[i] > 0) {
            // The random marker is turned into a real id at the moment of claiming; the row's icon
            // and details popup still use the marker itself. Each marked entry gets its own draw.
            ids.push_back(record.sid[i] == kRandomPick ? randomSkill() : record.sid[i]);
            types.push_back(kSkillKind);
            counts.push_back(record.num2[i]);
        }
    }
    for (size_t i = 0; i < record.pid.size() && i < record.num1.size(); ++i) {
        if (record.num1[i] > 0) {
            ids.push_back(record.pid[i] == kRandomPick ? randomItem() : record.pid[i]);
            types.push_back(kItemKind);
            counts.push_back(record.num1[i]);
        }
    }
    // The three lists must stay the same length, entry i of each describing one reward.
    FirstShowLayer::showLottery(ids, types, counts, SHOW_MODEL_PLAIN, this, 0);

    // The saved form is a separate list from the one on display, so the change is made there by
    // type and not by row number.
    std::vector<AchievementModel> saving = MyUtil::getAchievementVector2();
    const int tiers = MyUtil::getAchievementCountByType(record.type);
    // The show field is the current tier counted from 0. With three tiers, claims at 0 and 1 move
    // on to the next tier, and the claim at 2 sets state to 1.
    const bool moreTiers = record.show < tiers - 1;
    for (AchievementModel& stored : saving) {
        if (stored.type != record.type) {
            continue;
        }
        if (moreTiers) {
            stored.show += 1;
        } else {
            stored.state = 1;
        }
    }
    if (moreTiers) {
        record.show += 1;
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        // A further tier has become current, so the hint flag of this type is switched on; type 4
        // uses the key hintAch4.
        settings->setBoolForKey("hintAch" + std::to_string(record.type), true);
        settings->flush();
    } else {
        record.state = 1;
    }
    MyUtil::saveAchievementModel(saving);
    // Reading the list back after the save replaces the edits made through record, and the table
    // then rebuilds its rows from what the store returns.
    records = MyUtil::getAchievementVector();
    tableView->reloadData();
}

void AchievementLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    // One highlight exists at a time, so it is taken off the cell touched before.
    if (highlight != nullptr) {
        highlight->removeFromParent();
        highlight = nullptr;
    }
    highlight = engine::Armature::create("gd_ui_eff_a");
    if (highlight != nullptr) {
        highlight->getAnimation()->play("gdui5_1");
        // It has the place and z-order of the row's background, which keeps it behind the labels
        // and icons.
        highlight->setPosition(visibleSize().width / 2, 57);
        cell->addChild(highlight, -100);
    }
}

void AchievementLayer::closeAllLayer(engine::Node* /*node*/) {
    AudioUtil::playEffect("ui_close", false, 1, 0, 1);
    removeFromParent();
    // The removal may free this layer, so what follows goes through the UIScene singleton and
    // touches no member.
    UIScene::getInstance()->checkAchievement();
}
