/*
 * Builds the panel that describes one stage before battle: its title, stars, powers, explanation
 * and best score, with its bosses moving in a clipped strip. The factory runs init, which copies
 * the stage into members and then calls addBosses and addTexts; both take their input from those
 * members alone. The stage kind picks one of two position tables and decides whether bosses
 * appear, while the boss type decides whether they stand side by side or take turns. Motion is
 * left to repeating actions on the nodes, so nothing here needs a per-frame update.
 */
#include "game/menu/StageReady.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/app/DesignSize.h"
#include "game/app/IconSprite.h"
#include "game/battle/runtime/EnemyPlane.h"
#include "game/data/MyUtil.h"
#include "game/menu/StarRow.h"
#include "game/menu/TextBreaks.h"

namespace {

constexpr int kTextZOrder = 10;
constexpr int kStripZOrder = 11;
// Above kStripZOrder, as the boss type picture and the strip are siblings in bossArea and the
// picture must stay visible over the bosses.
constexpr int kBossTypeZOrder = 100;
constexpr float kCaptionSize = 18;
constexpr float kTitleSize = 20;
// Boss type 1 shows the bosses one at a time.
constexpr int kBossesInTurn = 1;

const engine::Color3B kCaptionColour(0, 204, 255);
const engine::Color3B kHardCaptionColour(255, 0, 255);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kFlashRed(255, 50, 50);
const engine::Color3B kScoreYellow(255, 255, 0);
const engine::Color3B kNoPassGreen(0, 255, 0);

// The boss strip clips its content to this size; a lone boss bobs at its centre.
const engine::Size kStripSize(kDesignWidth, 230);
// Half of 480 to the left, so that x 240 inside the strip falls on x 0 of the panel. With a height
// of 230 the strip spans y -65 to 165, between the title and the divider of the tall layout.
const engine::Vec2 kStripPosition(-240, -65);
const engine::Vec2 kBossCentre(240, 133);
constexpr float kBossSpacing = 100;
constexpr float kFirstBossX = 140;
constexpr float kBobDistance = 7;
constexpr float kBobSeconds = 1;
// Bosses in turn: each waits off the strip, drops in, stays 5 s and climbs out, 6 s a boss.
const engine::Vec2 kOffStrip(240, 400);
// 400 - 267 = 133, the height of kBossCentre: a change to one of the three needs a change to
// another, or the boss stops off centre.
constexpr float kDropDistance = 267;
// Must equal drop, stay and climb together (0.6 + 5 + 0.4); otherwise neighbouring turns overlap
// or leave the strip empty between them.
constexpr float kTurnSeconds = 6;
constexpr float kDropSeconds = 0.6f;
constexpr float kStaySeconds = 5;
constexpr float kClimbSeconds = 0.4f;
constexpr unsigned int kTurnRepeats = 9999999;

// Positions of the short layout (kind 1) and of the tall one.
struct Layout {
    // The tables below fill these fields by position, so a new or moved field must change both of
    // them in the same order. The power starts at its point and runs right, the explanation hangs
    // from its top left corner, and the title is centred on its point.
    engine::Vec2 stars;
    engine::Vec2 title;
    engine::Vec2 attackCaption;
    engine::Vec2 power;
    engine::Vec2 passCaption;
    engine::Vec2 explanation;
    engine::Vec2 divider;
};

const Layout kShortLayout{{96, 123},   {-56, 123}, {-153, 55}, {-99, 55},
                          {-153, -19}, {-99, -7},  {0, 19}};
const Layout kTallLayout{{96, 208},   {-56, 208}, {-153, -45}, {-99, -45},
                         {-153, -93}, {-99, -80}, {0, -61}};

const engine::Vec2 kScoreCaptionOffset(260, 0);
const engine::Vec2 kScoreOffset(10, 0);
const engine::Vec2 kAttackIconOffset(-58, 0);
const engine::Vec2 kBossTypePosition(-150, 155);

// Returns the label so that the caller can change its anchor or run an action on it; the parent
// already holds it.
engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                        const engine::Vec2& position, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", size);
    label->setPosition(position);
    label->setColor(colour);
    parent->addChild(label, kTextZOrder);
    return label;
}

// A frame name that yields no sprite is skipped, and the rest of the panel still appears.
void addFrame(engine::Node* parent, const std::string& frame, const engine::Vec2& position,
              int zOrder) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
        sprite->setPosition(position);
        parent->addChild(sprite, zOrder);
    }
}

// The per-boss lists may be null or shorter than the id list; the fallback covers both. T is also
// deduced from the fallback, which is why callers pass 1.0f or a std::string and not an int or a
// literal.
template <typename T>
T entryOr(const PassProperty::SharedList<T>& list, std::size_t index, T fallback) {
    return list != nullptr && index < list->size() ? (*list)[index] : fallback;
}

}  // namespace

// The result is autoreleased: the caller has to add it to a parent or retain it. Null when init
// fails, with the object already deleted.
StageReady* StageReady::createWithPassProperty(PassProperty stage, int stars, int playerPower,
                                               int bestScore) {
    auto* content = new StageReady();
    if (!content->init(std::move(stage), stars, playerPower, bestScore)) {
        delete content;
        return nullptr;
    }
    content->autorelease();
    return content;
}

// The fields must be filled before addBosses and addTexts run, since these choose layout, colours
// and bosses from them.
bool StageReady::init(PassProperty stage, int starCount, int power, int score) {
    if (!engine::Layer::init()) {
        return false;
    }
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    stageId = stage.gkid;
    bossType = stage.btype;
    stageName = stage.name;
    stars = starCount;
    stageKind = stage.gktype;
    recommendedPower = stage.combat;
    explanation = modString(stage.explain);
    bossIds = stage.bossPlaneIds;
    playerPower = power;
    bossMovements = stage.bossMovements;
    bestScore = score;
    bossScales = stage.bossScales;

    bossArea = engine::Sprite::create();
    infoArea = engine::Sprite::create();
    addChild(infoArea);
    // Added after infoArea with the same z order, so the bosses are drawn over the texts where
    // they meet.
    addChild(bossArea);
    addBosses();
    addTexts();
    return true;
}

std::string StageReady::modString(std::string text) {
    return TextBreaks::doubling(std::move(text), kExplanationBreak);
}

// Limits the count to 0 to 3, with a negative one taken as full: -1 gives 3, 0 gives 0, 5 gives 3.
engine::Sprite* StageReady::getStarSpriteByNum(int n) {
    return StarRow::create(n < 0 ? 3 : std::min(n, 3));
}

// Only a record of type 1 takes its picture from the item folder; any other id, including one
// without a record, takes it from the skill folder. A record of ptype 1 gets a corner mark and
// replaces the default frame.
IconSprite* StageReady::getSpriteByGoodsId(int id) {
    const PackageModel* item = MyUtil::getPackageModelById(id, 1);
    const bool isItem = item != nullptr && item->type == 1;
    char icon[48];
    std::snprintf(icon, sizeof icon, isItem ? "images/item/%d.jpg" : "images/skill/%d.jpg", id);
    IconSprite::RoleMap map{
        {"iconFrame", "mui1_box1.png"}, {"icon", icon}, {"cover", "images/item/cutting_box1.png"}};
    if (item != nullptr && item->ptype == 1) {
        map["leftTop"] = "lbicon_1.png";
        map["iconFrame"] = "mui1_box2.png";
    }
    return IconSprite::create(map);
}

void StageReady::addBosses() {
    engine::ScrollView* strip = engine::ScrollView::create(kStripSize);
    // The scroll view serves only to clip the bosses; it must not move under a finger.
    strip->setTouchEnabled(false);
    strip->setPosition(kStripPosition);
    bossArea->addChild(strip, kStripZOrder);
    if (stageKind == kShortKind || bossIds == nullptr) {
        return;
    }
    const std::size_t count = bossIds->size();
    // i counts the ids, not the bosses created, so a skipped boss does not shift the others'
    // scale, movement or place: if the second of three fails, the third still uses entry 2 and
    // stands at x 340.
    for (std::size_t i = 0; i < count; ++i) {
        GPlane* record = MyUtil::getPlaneById((*bossIds)[i]);
        EnemyPlane* boss = record != nullptr ? EnemyPlane::createEnemy(record, nullptr) : nullptr;
        if (boss == nullptr) {
            continue;
        }
        if (boss->showNode != nullptr) {
            boss->showNode->setScale(entryOr(bossScales, i, 1.0f));
            if (auto* armature = dynamic_cast<engine::Armature*>(boss->showNode)) {
                armature->getAnimation()->play(entryOr(bossMovements, i, std::string()));
            }
        }
        // The two moves cancel out, so the boss does not drift however long it bobs. They are
        // relative, which lets takeTurns move the same node as well.
        boss->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(kBobSeconds, engine::Vec2(0, -kBobDistance)),
            engine::MoveBy::create(kBobSeconds, engine::Vec2(0, kBobDistance)), nullptr)));
        const bool centred = count == 1 || bossType == kBossesInTurn;
        // Side by side the bosses stand at x 140, 240, 340 and so on.
        boss->setPosition(centred ? kBossCentre
                                  : engine::Vec2(kFirstBossX + kBossSpacing * static_cast<float>(i),
                                                 kBossCentre.y));
        strip->addChild(boss, kStripZOrder);
        bosses.pushBack(boss);
    }
    // Counts the bosses really created: a single one left stays bobbing at the centre and does not
    // leave the strip.
    if (bossType == kBossesInTurn && bosses.size() >= 2) {
        takeTurns();
    }
}

// Gives every boss a cycle of equal length, shifted by its index, so that one is in view at a
// time. With three bosses the cycle lasts 18 s: the second waits 6 s, is on for 6 s and waits 6 s
// more. Without the closing wait the cycles would differ in length and the bosses would soon meet.
void StageReady::takeTurns() {
    const std::size_t count = bosses.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::Node* boss = bosses.at(i);
        boss->setPosition(kOffStrip);
        const auto before = static_cast<float>(i);
        const auto after = static_cast<float>(count - 1 - i);
        boss->runAction(engine::Repeat::create(
            engine::Sequence::create(
                engine::DelayTime::create(kTurnSeconds * before),
                engine::MoveBy::create(kDropSeconds, engine::Vec2(0, -kDropDistance)),
                engine::DelayTime::create(kStaySeconds),
                engine::MoveBy::create(kClimbSeconds, engine::Vec2(0, kDropDistance)),
                engine::DelayTime::create(kTurnSeconds * after), nullptr),
            kTurnRepeats));
    }
}

void StageReady::addTexts() {
    const Layout& layout = stageKind == kShortKind ? kShortLayout : kTallLayout;
    const engine::Color3B& caption = hardStage() ? kHardCaptionColour : kCaptionColour;

    // A hard stage shows its name alone; a normal one puts its number, between two dictionary
    // words, before the name.
    const std::string title = hardStage()
                                  ? stageName
                                  : MyUtil::getChineseByKey("di") + std::to_string(stageId) +
                                        MyUtil::getChineseByKey("guan") + "-" + stageName;
    addLabel(infoArea, title, kTitleSize, layout.title, kWhite);

    addLabel(infoArea, MyUtil::getChineseByKey("enemyATK"), kCaptionSize, layout.attackCaption,
             caption);
    engine::Label* power =
        addLabel(infoArea, std::to_string(recommendedPower), kCaptionSize, layout.power, kWhite);
    power->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Flashes between red and white only when the player is weaker than recommended; equal power
    // stays plain white.
    if (playerPower < recommendedPower) {
        power->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::TintTo::create(0.7f, kFlashRed),
                                     engine::TintTo::create(0.7f, kWhite), nullptr)));
    }

    addLabel(infoArea, MyUtil::getChineseByKey("passInfo"), kCaptionSize, layout.passCaption,
             caption);
    // The top left anchor keeps the first line beside its caption, and further lines grow
    // downwards.
    addLabel(infoArea, explanation, kCaptionSize, layout.explanation, kWhite)
        ->setAnchorPoint(engine::Vec2(0, 1));

    engine::Sprite* starRow = getStarSpriteByNum(stars);
    starRow->setPosition(layout.stars);
    infoArea->addChild(starRow, kTextZOrder);
    addFrame(infoArea, hardStage() ? "mui_line2.png" : "mui_line1.png", layout.divider,
             kTextZOrder);

    // In the short layout the caption ends at x -153 + 260 = 107 and the score starts at 117, so
    // neither text's length pushes it into the other.
    const engine::Vec2 scoreCaption = layout.attackCaption + kScoreCaptionOffset;
    addLabel(infoArea, MyUtil::getChineseByKey("maxScore"), kCaptionSize, scoreCaption, caption)
        ->setAnchorPoint(engine::Vec2(1, 0.5f));
    // A best score of 0 stands for a stage not yet passed and shows a text in place of the number.
    // That text is green on a normal stage; a hard stage keeps yellow either way.
    const bool passed = bestScore != 0;
    const engine::Color3B& scoreColour = hardStage() || passed ? kScoreYellow : kNoPassGreen;
    addLabel(infoArea, passed ? std::to_string(bestScore) : MyUtil::getChineseByKey("noPass"),
             kCaptionSize, scoreCaption + kScoreOffset, scoreColour)
        ->setAnchorPoint(engine::Vec2(0, 0.5f));

    if (hardStage()) {
        addFrame(infoArea, "boss_atk_icon.png", layout.title + kAttackIconOffset, kTextZOrder);
        // Only these two types have a picture; another value leaves the corner empty.
        if (bossType == 1 || bossType == 2) {
            addFrame(bossArea, "boss_atk_type" + std::to_string(bossType) + ".png",
                     kBossTypePosition, kBossTypeZOrder);
        }
    }
}
