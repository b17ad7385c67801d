/*
 * Shows the result of a battle and books its rewards. init stores the tallies, works out the gold
 * and branches: no stars leads to the failure picture, otherwise buildWinLayout sets up the
 * figures, the rewards and a touch listener. The opening animation leads to startAdd, whose timer
 * runs updateScore until the figures reach their totals; a touch jumps there through skipCount.
 * Both ends call showMaxScore, which records the result by kind of stage. countFinished keeps the
 * two apart and unlocks clickBigBtn, which pays the jewel gold and reports to the battle.
 */
#include "game/battle/scene/GameResultLayer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Color3B.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/AudioUtil.h"
#include "game/app/ElementInfo.h"
#include "game/app/FrameSprite.h"
#include "game/app/IconSprite.h"
#include "game/app/InfoStatistics.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/YiJie.h"
#include "game/battle/runtime/Shake.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/BattleDialogs.h"
#include "game/battle/scene/PlaneLayer.h"
#include "game/data/ClampedInt.h"
#include "game/data/MyUtil.h"
#include "game/data/PackageModel.h"
#include "game/data/PassProperty.h"
#include "game/data/UserPassInfo.h"

namespace {

constexpr int kFrameZ = -100;
constexpr int kStarZ = 20;
constexpr int kSparkleZ = 21;
constexpr int kBadgeZ = 30;
constexpr int kRewardRowZ = 10;
constexpr int kRewardInfoZ = 1000;
constexpr float kOpeningDelay = 0.6f;
constexpr float kNextStarDelay = 0.2f;
constexpr float kStarSpacing = 80;
constexpr float kCountInterval = 0.02f;
constexpr float kRowX = 175;
constexpr float kRowSlide = 0.3f;
constexpr float kShakeSeconds = 0.05f;
constexpr float kShakeStrength = 10;
// The pity counter keeps two decimal digits per drop entry; a 32-bit counter has room for four.
constexpr int kPityFields = 4;
// Percentage points added to an entry's odds for the next battle each time it fails to drop.
constexpr int kPityMissStep = 10;
// Endless chests: skill ids up to 999 give one use, larger entries are gold amounts.
constexpr int kChestPool[] = {100, 3000, 101, 5000, 102, 10000, 103, 20000, 104};
constexpr int kLargestSkillId = 999;
// The item id under which a chest's gold appears in the reward row.
constexpr int kGoldItemId = 1000;

const char* const kEffects = "war_eff_a";

void playSound(const char* name, float pitch = 1.0f) {
    AudioUtil::playEffect(name, false, pitch, 0, 1);
}

// Runs the step after the delay on an empty sprite of the parent, which then removes itself.
void afterDelay(engine::Node* parent, float seconds, std::function<void()> step) {
    // Each call gets a sprite of its own, so several delays can run side by side under one parent.
    engine::Sprite* timer = engine::Sprite::create();
    parent->addChild(timer);
    timer->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create(std::move(step)),
                                              engine::RemoveSelf::create(), nullptr));
}

// Replaces the figure by a new one at its place on the same parent.
engine::Node* replaceFigure(engine::Node* old, engine::Node* figure) {
    // Without an old figure the new one is returned unattached, and the caller has to place and
    // add it.
    if (old != nullptr) {
        figure->setPosition(old->getPosition());
        if (engine::Node* parent = old->getParent()) {
            parent->addChild(figure, old->getLocalZOrder());
        }
        // Removed last, after its position, parent and z order have been read.
        old->removeFromParent();
    }
    return figure;
}

// Worked in double, so the product cannot overflow an int, and then cut to a whole number. Halfway
// through a total of 7 shows 3, and step kCountSteps gives the total itself.
int truncatedShare(int step, int total) {
    return static_cast<int>(static_cast<double>(step) * static_cast<double>(total) /
                            GameResultLayer::kCountSteps);
}

}  // namespace

GameResultLayer* GameResultLayer::create(int stage, int stars, int jewelCount1, int jewelCount2,
                                         int jewelCount3, int score, int bonusPercent,
                                         int chestCount) {
    auto* layer = new GameResultLayer();
    if (!layer->init(stage, stars, jewelCount1, jewelCount2, jewelCount3, score, bonusPercent,
                     chestCount)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Gold per jewel, in the order of jewelCount1 to jewelCount3. With weights {4, 8, 12}, tallies of
// 10, 5 and 2 earn 40 + 40 + 24 = 104 gold.
std::vector<int> GameResultLayer::jewelWeights(int page, int stage) {
    if (stage > kFirstHardStage) {
        return {2, 4, 6};
    }
    switch (page) {
        case 1:
            return {4, 8, 12};
        case 4:
            return {3, 6, 9};
        default:
            return {2, 4, 6};
    }
}

bool GameResultLayer::init(int stageId, int starCount, int jewels1, int jewels2, int jewels3,
                           int battleScore, int percent, int chests) {
    if (!engine::Layer::init()) {
        return false;
    }
    YiJie::ShowAD();
    firstUpload = true;
    uploadWaitNode = nullptr;
    if (PlaneUpgradeBGLayer* frame = battle_dialogs::addFrame(this, this, kFrameHeight,
                                                              {{"bg", "mui100_4.png"},
                                                               {"top", "mui100_2.png"},
                                                               {"bottom", "mui100_3.png"},
                                                               {"btnNormalImage", "mui_bnt1_5.png"},
                                                               {"btnSelectImage", "mui_bnt1_6.png"},
                                                               {"1", "wui_txt1_1.png"},
                                                               {"2", "wui_txt1_2.png"},
                                                               {"btnEFF", "gdui4_1"},
                                                               {"topEFF", "gdui2_1"},
                                                               {"bottomEFF", "gdui3_1"}},
                                                              kFrameZ)) {
        frame->setOffset(engine::Vec2(0, -45));
    }
    stage = stageId;
    stars = starCount;
    jewelCount1 = jewels1;
    jewelCount2 = jewels2;
    jewelCount3 = jewels3;
    score = battleScore;
    bonusPercent = percent;
    chestCount = chests;
    uploadBusy = false;
    won = false;
    firstPass = false;
    visibleSize = engine::Director::getInstance()->getVisibleSize();
    contentNode = engine::Node::create();
    contentNode->setPosition(0, 0);
    addChild(contentNode);

    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    // Without a stored page the lookup falls back to page 1. The three weights must be set before
    // buildWinLayout, because addJewelRows reads them by index.
    weights = jewelWeights(settings->getIntegerForKey("page", 1), stage);
    // Worked in 64 bits: the tallies of a damaged pack can reach the top of their range.
    goldReward = ClampedInt::toInt(static_cast<long long>(jewelCount1) * weights[0] +
                                   static_cast<long long>(jewelCount2) * weights[1] +
                                   static_cast<long long>(jewelCount3) * weights[2]);
    // Comes before the check of the stars, so lost stage battles are counted as well as won ones;
    // endless runs are left out.
    if (stage != 0) {
        settings->setIntegerForKey("chuangguantimes",
                                   settings->getIntegerForKey("chuangguantimes", 0) + 1);
        settings->flush();
    }
    // A defeat makes no record and gives no drops or chests, but goldReward is already set and
    // clickBigBtn still pays it.
    if (stars < 1) {
        won = false;
        // Nothing counts up after a defeat, so the big button works at once.
        countFinished = true;
        const float w = visibleSize.width;
        const float h = visibleSize.height;
        engine::Armature* title = engine::Armature::create(kEffects);
        title->getAnimation()->play("anin_4_1");
        title->setPosition(w / 2, h / 2 + 225);
        contentNode->addChild(title);
        afterDelay(contentNode, kOpeningDelay, [this] { gameFailUI(); });
        battle_dialogs::addRandomTip(this);
    } else {
        buildWinLayout();
    }
    return true;
}

// dx is measured from the middle of the screen. The star comes back without a movement, which the
// caller chooses.
engine::Armature* GameResultLayer::addStar(float dx) {
    engine::Armature* star = engine::Armature::create(kEffects);
    star->setPosition(visibleSize.width / 2 + dx, visibleSize.height / 2 + 160);
    contentNode->addChild(star, kStarZ);
    return star;
}

void GameResultLayer::gameFailUI() {
    playSound("shit");
    for (float dx : {-kStarSpacing, 0.0f, kStarSpacing}) {
        // The same movement that addStarByNum gives to stars the player has not earned.
        addStar(dx)->getAnimation()->play("anin_3_4");
    }
}

void GameResultLayer::buildWinLayout() {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    for (float y : {h / 2 + 45, h / 2 + 45 - 143}) {
        engine::Sprite* line = FrameSprite::orEmpty("mui_line1.png");
        line->setPosition(w / 2, y);
        contentNode->addChild(line, 10);
    }
    if (stage != 0) {
        InfoStatistics::gamePassCompleted(("stage_" + std::to_string(stage)).c_str());
    } else {
        // The score goes to the achievement whether or not it beats the endless record.
        MyUtil::addAchievementValueByType(6, score);
        InfoStatistics::gamePassCompleted("stage_wujin");
    }
    won = true;
    engine::Sprite* ribbon = FrameSprite::orEmpty("warui_lien1.png");
    ribbon->setPosition(w / 2, h / 2 + 115);
    contentNode->addChild(ribbon, 10);
    engine::Armature* banner = engine::Armature::create(kEffects);
    banner->setPosition(w / 2, h / 2 + 225);
    contentNode->addChild(banner, -10);
    playSound("win");
    if (stage >= 1) {
        banner->getAnimation()->play("anin_3_1");
        // onceComplete clears its callback before the step runs, so the end of anin_3_2 does not
        // start it again.
        battle_dialogs::onceComplete(banner,
                                     [banner] { banner->getAnimation()->play("anin_3_2"); });
    } else {
        banner->setPositionY(banner->getPositionY() - 15);
        banner->getAnimation()->play("anin_6_1");
    }
    // On a stage the first star starts the count when it completes. An endless run has no stars,
    // so the count starts directly.
    afterDelay(contentNode, kOpeningDelay, [this] {
        if (stage >= 1) {
            addStarByNum();
        } else {
            startAdd();
        }
    });

    // This zero only holds the place: showFigures swaps in each new figure at the position and z
    // order of the one before.
    scoreNumber = getBigByNum(0);
    scoreNumber->setPosition(310, h / 2 + 71);
    contentNode->addChild(scoreNumber);
    // Needs scoreNumber in place, since the rows are hung below it.
    addJewelRows();
    goldNumber = getSmartByNum(0, '1');
    goldNumber->setPosition(155, 300);
    contentNode->addChild(goldNumber);
    gemIcon = FrameSprite::orEmpty("main_ui_diamonds.png");
    contentNode->addChild(gemIcon);
    // Must follow the creation of both numbers and gemIcon, as it replaces the former and
    // positions the latter.
    showFigures(0, 0);
    addBonusLabels();
    // Each caption takes the height of the figure it names, so these have to be placed first.
    const float captionYs[] = {scoreNumber->getPositionY(), jewelRow1->getPositionY(),
                               goldNumber->getPositionY()};
    const char* const captions[] = {"warui_txt1.png", "warui_txt2.png", "warui_txt3.png"};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* caption = FrameSprite::orEmpty(captions[i]);
        caption->setPosition(95, captionYs[i]);
        contentNode->addChild(caption, 10);
    }

    // From here the big button is locked, until the count ends or is skipped.
    countFinished = false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch during the count is claimed and ends it. Afterwards touches are declined, so
    // skipCount cannot run twice.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        if (countFinished) {
            return false;
        }
        skipCount();
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    // These rewards are credited now, while the layout is built; only the jewel gold waits for the
    // big button.
    if (stage != 0) {
        showRandomDiaoluo();
    } else {
        showBaoXiang();
    }
}

void GameResultLayer::addJewelRows() {
    const float y = scoreNumber->getPositionY();
    struct Row {
        // Points at the member to fill, so that one loop can build all three rows.
        engine::Node** node;
        float dy;
        const char* jewel;
        int count;
        int weight;
    };
    // The dearest jewel comes first, so jewelRow1 carries jewelCount3 and weights[2]. The offsets
    // -52, -98 and -146 are repeated in startAdd and must agree with it, or the rows would drift
    // up or down while sliding in.
    const Row rows[] = {
        {&jewelRow1, -52, "prop_zs3_1.png", jewelCount3, weights[2]},
        {&jewelRow2, -98, "prop_zs2_1.png", jewelCount2, weights[1]},
        {&jewelRow3, -146, "prop_zs1_1.png", jewelCount1, weights[0]},
    };
    for (const Row& row : rows) {
        engine::Node* node = engine::Node::create();
        // Starts beyond the right edge of the screen and waits there for startAdd or skipCount.
        node->setPosition(visibleSize.width + kRowX, y + row.dy);
        node->addChild(FrameSprite::orEmpty(row.jewel));
        engine::Node* count = getSmartByNum(row.count, 'x');
        count->setPositionX(35);
        node->addChild(count);
        engine::Node* gold = getSmartByNum(ClampedInt::stepped(0, row.count, row.weight), '=');
        gold->setPositionX(120);
        node->addChild(gold);
        contentNode->addChild(node);
        *row.node = node;
    }
}

void GameResultLayer::addBonusLabels() {
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    engine::Label* name =
        engine::Label::createWithSystemFont(MyUtil::getChineseByKey("jiacheng") + ":", "Arial", 18);
    name->setColor(engine::Color3B(0, 204, 255));
    name->setPosition(w / 2 - 20, h / 2 + 111);
    contentNode->addChild(name, 20);
    // The percentage is shown as it was passed in; the score and goldReward on this dialog are
    // worked out without it.
    engine::Label* value =
        engine::Label::createWithSystemFont(std::to_string(bonusPercent) + "%", "Arial", 18);
    value->setColor(engine::Color3B(255, 255, 0));
    value->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Placed from the measured width of the caption, so it follows directly whatever the length of
    // the text.
    value->setPosition(name->getPositionX() + name->getContentSize().width / 2 + 2,
                       name->getPositionY());
    contentNode->addChild(value, 20);
}

void GameResultLayer::lightStar(engine::Armature* star, float pitch) {
    playSound("shit", pitch);
    star->getAnimation()->play("anin_3_3_1");
    // The shake moves everything hung on contentNode, while the frame hangs on the layer itself
    // and stays still.
    contentNode->runAction(Shake::create(kShakeSeconds, kShakeStrength));
    if (auto* sparkle = engine::ParticleSystemQuad::create("animation/ui/respop1_tx.plist")) {
        sparkle->setPosition(star->getPosition());
        contentNode->addChild(sparkle, kSparkleZ);
    }
}

// Chains the stars through their completion callbacks. The first is always earned, since a win has
// at least one. With two stars, star 1 lights up, star 2 follows 0.2 s later and lights up when it
// completes, and after another 0.2 s star 3 appears as unearned. With one star, stars 2 and 3
// appear together as unearned.
void GameResultLayer::addStarByNum() {
    engine::Armature* star1 = addStar(-kStarSpacing);
    engine::Armature* star2 = addStar(0);
    engine::Armature* star3 = addStar(kStarSpacing);
    star1->getAnimation()->play("anin_3_3");
    star2->setVisible(false);
    star3->setVisible(false);
    const auto showLast = [this, star3] {
        star3->setVisible(true);
        star3->getAnimation()->play(stars < 3 ? "anin_3_4" : "anin_3_3");
    };
    // The callback is already cleared when lightStar plays the next movement, so the end of that
    // movement does not start the count again.
    battle_dialogs::onceComplete(star1, [this, star1, star2, star3] {
        startAdd();
        // The pitch falls from star to star: 2.5, then 1.5, then 1.
        lightStar(star1, 2.5f);
        afterDelay(contentNode, kNextStarDelay, [this, star2, star3] {
            star2->setVisible(true);
            if (stars < 2) {
                star2->getAnimation()->play("anin_3_4");
                star3->setVisible(true);
                star3->getAnimation()->play("anin_3_4");
            } else {
                star2->getAnimation()->play("anin_3_3");
            }
        });
    });
    battle_dialogs::onceComplete(star2, [this, star2, showLast] {
        // This callback is set whether star 2 was earned or not, so the count of stars decides if
        // it lights up.
        if (stars > 1) {
            lightStar(star2, 1.5f);
        }
        afterDelay(contentNode, kNextStarDelay, showLast);
    });
    battle_dialogs::onceComplete(star3, [this, star3] {
        if (stars > 2) {
            lightStar(star3, 1.0f);
        }
    });
}

void GameResultLayer::startAdd() {
    // Step 0 is already on the screen, put there by buildWinLayout.
    countStep = 1;
    schedule(schedule_selector(GameResultLayer::updateScore), kCountInterval);
    const float y = scoreNumber->getPositionY();
    // The rows start at 0, 0.3 and 0.6 s and take 0.3 s each, so the last one arrives after 0.9 s.
    jewelRow1->runAction(engine::MoveTo::create(kRowSlide, engine::Vec2(kRowX, y - 52)));
    jewelRow2->runAction(
        engine::Sequence::create(engine::DelayTime::create(kRowSlide),
                                 engine::MoveTo::create(kRowSlide, engine::Vec2(kRowX, y - 98))));
    jewelRow3->runAction(
        engine::Sequence::create(engine::DelayTime::create(2 * kRowSlide),
                                 engine::MoveTo::create(kRowSlide, engine::Vec2(kRowX, y - 146))));
}

void GameResultLayer::updateScore(float) {
    const int n = countStep;
    // A tick that still comes after the last step finds countStep past the end and changes
    // nothing.
    if (n > kCountSteps) {
        return;
    }
    // skipCount has already shown the totals and made the record, so the timer just stops. This
    // also covers a touch that came before startAdd, which starts the timer all the same.
    if (countFinished) {
        unschedule(schedule_selector(GameResultLayer::updateScore));
        return;
    }
    showFigures(truncatedShare(n, score), truncatedShare(n, goldReward));
    if (n >= kCountSteps) {
        // With this set the listener declines touches, so the result cannot be recorded a second
        // time by skipCount.
        countFinished = true;
        showMaxScore();
        unschedule(schedule_selector(GameResultLayer::updateScore));
    }
    countStep = n + 1;
}

void GameResultLayer::showFigures(int shownScore, int shownGold) {
    scoreNumber = replaceFigure(scoreNumber, getBigByNum(shownScore));
    goldNumber = replaceFigure(goldNumber, getSmartByNum(shownGold, '1'));
    // getSmartByNum has just stored the width of the new gold number, so the gem moves right as
    // the number gains digits.
    gemIcon->setPosition(goldNumber->getPositionX() + goldNumberWidth + 20,
                         goldNumber->getPositionY());
}

void GameResultLayer::skipCount() {
    showMaxScore();
    countFinished = true;
    countStep = kCountSteps;
    for (engine::Node* row : {jewelRow1, jewelRow2, jewelRow3}) {
        // A slide still under way would otherwise go on moving the row. One that startAdd begins
        // later ends at this same place and does no harm.
        row->stopAllActions();
        row->setPositionX(kRowX);
    }
    // Shows the exact totals, whatever step the count had reached.
    showFigures(score, goldReward);
}

// Reached once in a won battle, from the last step of updateScore or from skipCount. Besides
// showing the badge it saves the result.
void GameResultLayer::showMaxScore() {
    if (stage <= 0) {
        recordEndless();
    } else if (stage >= kFirstHardStage) {
        recordHard();
    } else {
        recordNormal();
    }
}

void GameResultLayer::recordEndless() {
    // Equalling the old best is not a record: it shows no badge and saves nothing.
    if (score > MyUtil::getUserInfoByType(USER_ENDLESS_MAX_SCORE, 0)) {
        maxScoreUI();
        MyUtil::saveUserInfoByType(USER_ENDLESS_MAX_SCORE, score, 0);
    }
}

void GameResultLayer::recordHard() {
    constexpr int kHardMode = 1;
    std::vector<UserPassInfo> rows = MyUtil::getUserPassInfoByType(kHardMode);
    // Hard rows are appended in the order the stages are first won, so they are searched by stage
    // id and not by position as in recordNormal.
    auto row = std::find_if(rows.begin(), rows.end(),
                            [this](const UserPassInfo& each) { return each.gkid == stage; });
    // The first win of a hard stage counts as a record and raises the achievement by one; later
    // wins leave the achievement alone.
    if (row == rows.end()) {
        rows.push_back(UserPassInfo{stage, stars, score, 0});
        MyUtil::saveUserPassDataByType(rows, kHardMode);
        MyUtil::addAchievementValueByType(5, 1);
        maxScoreUI();
    } else if (score > row->maxScore) {
        row->maxScore = score;
        // The best score and the best stars are kept separately. A row with 3 stars and 5000
        // points, met by 2 stars and 6000 points, becomes 3 stars and 6000 points.
        row->gkstar = std::max(row->gkstar, stars);
        MyUtil::saveUserPassDataByType(rows, kHardMode);
        maxScoreUI();
    } else if (stars > row->gkstar) {
        row->gkstar = stars;
        MyUtil::saveUserPassDataByType(rows, kHardMode);
    }
}

void GameResultLayer::recordNormal() {
    constexpr int kNormalMode = 0;
    // Fetched again here, so the pity that showRandomDiaoluo saved during the layout is kept when
    // the row is written back.
    std::vector<UserPassInfo> rows = MyUtil::getUserPassInfoByType(kNormalMode);
    // Row i belongs to stage i + 1. With 4 rows, stage 5 is a first pass and stage 4 is rows[3].
    if (static_cast<int>(rows.size()) < stage) {
        // The stage map records a first pass from these keys when the player is back.
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        settings->setIntegerForKey("_tempPassId", stage);
        settings->setIntegerForKey("_tempStarNum", stars);
        settings->setIntegerForKey("_tempScoreNum", score);
        settings->flush();
        // Handed to the battle by clickBigBtn. No row is added here for the new stage.
        firstPass = true;
        maxScoreUI();
        return;
    }
    // showMaxScore sends stages of 0 and below elsewhere, so the index cannot be negative.
    UserPassInfo& row = rows[static_cast<std::size_t>(stage - 1)];
    if (score > row.maxScore) {
        row.maxScore = score;
        row.gkstar = std::max(row.gkstar, stars);
        MyUtil::saveUserPassDataByType(rows, kNormalMode);
        maxScoreUI();
    } else if (stars > row.gkstar) {
        row.gkstar = stars;
        MyUtil::saveUserPassDataByType(rows, kNormalMode);
    }
}

void GameResultLayer::maxScoreUI() {
    engine::Armature* badge = engine::Armature::create(kEffects);
    badge->getAnimation()->play("weff99_1");
    badge->setPosition(visibleSize.width / 2 + 168, visibleSize.height / 2 + 115);
    contentNode->addChild(badge, kBadgeZ);
    // The shake waits 0.15 s, which is when the badge has shrunk to 0.9 and its sound plays.
    contentNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.15f), Shake::create(kShakeSeconds, kShakeStrength), nullptr));
    // Begins six times too large and transparent, then shrinks and settles at its normal size
    // after 0.25 s, just as the fade ends.
    badge->setScale(6);
    badge->setOpacity(0);
    badge->runAction(engine::Spawn::create(
        engine::FadeIn::create(0.25f),
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 0.9f),
                                 engine::CallFunc::create([] { playSound("shit"); }),
                                 engine::ScaleTo::create(0.1f, 1.0f), nullptr),
        nullptr));
}

// Picks, credits and shows a stage's drops. A hard stage gives its first entry without a roll; on
// a normal stage each entry is rolled for separately, so several may drop, or none.
void GameResultLayer::showRandomDiaoluo() {
    const PassProperty* property = MyUtil::getPassPropertyById(stage);
    if (property == nullptr || property->rewardOdds.empty()) {
        return;
    }
    // The three lists are read side by side, so the shortest one sets the limit.
    const std::size_t entries = std::min(
        {property->rewardOdds.size(), property->rewardIds.size(), property->rewardCounts.size()});
    std::vector<int> ids;
    std::vector<int> amounts;
    const auto drop = [&ids, &amounts, property](std::size_t i) {
        MyUtil::addUserGold(property->rewardCounts[i]);
        ids.push_back(property->rewardIds[i]);
        amounts.push_back(property->rewardCounts[i]);
    };
    if (stage >= kFirstHardStage) {
        reseedRandomFromClock();
        if (entries > 0) {
            drop(0);
        }
    } else {
        constexpr int kNormalMode = 0;
        std::vector<UserPassInfo> rows = MyUtil::getUserPassInfoByType(kNormalMode);
        // A stage without a row has no pity to read or save, so its entries are rolled at their
        // plain odds.
        const bool hasRow = static_cast<int>(rows.size()) >= stage;
        const int pity = hasRow ? rows[static_cast<std::size_t>(stage - 1)].gl : 0;
        // The new counter is built up field by field, entry 0 in the lowest two digits. From a
        // pity of 2010, entry 0 has 10 and entry 1 has 20. If entry 0 misses and entry 1 drops,
        // the result is 20: the first field has grown by 10 and the second is back at 0.
        int64_t next = 0;
        int64_t place = 1;
        for (std::size_t i = 0; i < entries; ++i) {
            // Entries after the fourth have no field and are rolled at their plain odds.
            const bool hasField = i < static_cast<std::size_t>(kPityFields);
            const int field = hasField && pity > 0 ? static_cast<int>((pity / place) % 100) : 0;
            const int odds = property->rewardOdds[i] + field;
            // The roll lies between 1 and 100 and the entry drops when it does not exceed the
            // odds. Odds of 30 with a field of 20 drop on rolls 1 to 50.
            const int roll = static_cast<int>(unitRandom() * 100 + 1);
            if (odds < roll) {
                if (hasField) {
                    next += place * (field + kPityMissStep);
                }
            } else {
                drop(i);
            }
            if (hasField) {
                // Moves on after a drop as well, which leaves that entry's field at 0.
                place *= 100;
            }
        }
        if (hasRow) {
            rows[static_cast<std::size_t>(stage - 1)].gl = static_cast<int>(next);
            MyUtil::saveUserPassDataByType(rows, kNormalMode);
        }
    }
    if (!ids.empty()) {
        engine::Node* row = getSpecialImages(ids, amounts);
        row->setPosition(65, 265);
        contentNode->addChild(row, kRewardRowZ);
    }
}

void GameResultLayer::showBaoXiang() {
    if (chestCount < 1) {
        return;
    }
    constexpr int kPoolSize = static_cast<int>(sizeof(kChestPool) / sizeof(kChestPool[0]));
    std::vector<int> ids;
    std::vector<int> counts;
    for (int chest = 0; chest < chestCount; ++chest) {
        // The nine entries are equally likely and may repeat. A fraction of 0.5 gives 4.5, so
        // index 4, which is skill 102.
        const int entry = kChestPool[static_cast<int>(unitRandom() * kPoolSize)];
        if (entry <= kLargestSkillId) {
            // Taking away minus one adds a use of the skill.
            MyUtil::subActivateSkillNum(entry, -1);
            ids.push_back(entry);
            counts.push_back(1);
        } else {
            MyUtil::addUserGold(entry);
            ids.push_back(kGoldItemId);
            counts.push_back(entry);
        }
    }
    engine::Node* row = getSpecialImages(ids, counts);
    row->setPosition(65, 265);
    contentNode->addChild(row, kRewardRowZ);
}

engine::Node* GameResultLayer::getSpecialImages(const std::vector<int>& ids,
                                                const std::vector<int>& counts) {
    engine::Node* row = engine::Node::create();
    row->setAnchorPoint(engine::Vec2(0, 1));
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    row->addChild(menu);
    // Ids and counts belong together by position; a surplus in either list is ignored.
    const std::size_t entries = std::min(ids.size(), counts.size());
    for (std::size_t i = 0; i < entries; ++i) {
        IconSprite* icon = getSpriteByGoodsId(ids[i], counts[i]);
        if (icon == nullptr) {
            continue;
        }
        // The place comes from i, so an item without an icon leaves a gap and the others stay put.
        // Index 2 lies at x 2 x 70 + 20 = 160.
        const engine::Vec2 at(static_cast<float>(i) * 70 + 20, -30);
        icon->setScale(0.853f);
        icon->setPosition(at);
        row->addChild(icon);
        // Copied for the callback, which runs on a later tap when the caller's list is gone.
        const int id = ids[i];
        engine::MenuItem* item = engine::MenuItem::create([this, id](engine::RefCounted*) {
            playSound("ui_open");
            if (ElementInfo* info = ElementInfo::createWithPid(id, 1)) {
                info->setPosition(0, 0);
                // Added to the layer rather than the row, so that its z order counts against the
                // frame and contentNode.
                addChild(info, kRewardInfoZ);
            }
        });
        item->setContentSize(engine::Size(70, 70));
        item->setPosition(at);
        menu->addChild(item);
    }
    return row;
}

IconSprite* GameResultLayer::getSpriteByGoodsId(int id, int count) {
    const PackageModel* item = MyUtil::getPackageModelById(id, 1);
    // An id without an item gives no icon, and getSpecialImages then skips the entry.
    if (item == nullptr) {
        return nullptr;
    }
    const std::string folder = item->type == 1 ? "images/item/" : "images/skill/";
    IconSprite::RoleMap keys{
        {"iconFrame", "mui1_box1.png"},
        {"icon", folder + std::to_string(id) + ".jpg"},
        {"numFormatName", "num5_%s.png"},
        {"num", "x" + std::to_string(count)},
        {"cover", "images/item/cutting_box1.png"},
    };
    // Replaces the box set above and adds a corner picture.
    if (item->ptype == 1) {
        keys["leftTop"] = "lbicon_1.png";
        keys["iconFrame"] = "mui1_box2.png";
    }
    return IconSprite::create(keys);
}

engine::Node* GameResultLayer::getBigByNum(int n) {
    engine::Sprite* figure = engine::Sprite::create();
    figure->setAnchorPoint(engine::Vec2(1, 0.5f));
    // The loop below would place no digit at all for 0.
    if (n <= 0) {
        figure->addChild(FrameSprite::orEmpty("num3_0.png"));
        return figure;
    }
    float x = 0;
    // Digits are taken from the last to the first and placed leftwards, so the number grows to the
    // left and its last digit stays put. For 305 the 5 is at x 0, with the 0 and then the 3 to its
    // left.
    for (int rest = n; rest > 0; rest /= 10) {
        engine::Sprite* digit = FrameSprite::orEmpty("num3_" + std::to_string(rest % 10) + ".png");
        digit->setPositionX(x);
        figure->addChild(digit);
        x -= digit->getContentSize().width;
    }
    return figure;
}

// The style sets what surrounds the number: '=' puts an equals sign before it and a gem after it,
// 'x' puts a times sign before it, and '1' adds nothing but stores the width.
engine::Node* GameResultLayer::getSmartByNum(int n, char style) {
    engine::Sprite* figure = engine::Sprite::create();
    figure->setAnchorPoint(engine::Vec2(0, 0.5f));
    float x = 0;
    // Draws at the current x and returns the width without moving x, so each caller decides how
    // far to advance.
    const auto place = [figure, &x](const std::string& frame) {
        engine::Sprite* sprite = FrameSprite::orEmpty(frame);
        sprite->setPositionX(x);
        figure->addChild(sprite);
        return sprite->getContentSize().width;
    };
    if (style == '=') {
        x += place("num4_=.png") + 15;
    } else if (style == 'x') {
        x += place("num4_x.png");
    }
    float gemGap = 20;
    if (n > 0) {
        for (char digit : std::to_string(n)) {
            x += place(std::string("num4_") + digit + ".png");
        }
    } else {
        place("num4_0.png");
        // x was not moved past the single zero, so the gem needs a wider gap to clear it.
        gemGap = 36;
    }
    if (style == '=') {
        const float end = x;
        x = end + gemGap;
        place("main_ui_diamonds.png");
        x = end;
    } else if (style == '1') {
        // Read by showFigures, which sets the gem icon beside the gold number.
        goldNumberWidth = x;
    }
    return figure;
}

void GameResultLayer::uploadScore() {
    if (uploadBusy) {
        return;
    }
    playSound("ui_open");
    YiJie::showFloatingTip(MyUtil::getChineseByKey("dic10044"));
}

void GameResultLayer::pause(engine::Node* node) {
    PlaneLayer::pause(node);
}

void GameResultLayer::addXinshou1() {}

void GameResultLayer::initContent() {}

void GameResultLayer::clickBigBtn() {
    // Ignored during the count, because the record is made only at its end, and after the first
    // press, because a second would pay the gold again.
    if (!countFinished || closed) {
        return;
    }
    closed = true;
    // The battle's reaction or the removal below may give up the last reference to the layer.
    const engine::RefPtr<GameResultLayer> keepAlive(this);
    playSound("ui_open");
    if (goldReward > 0) {
        MyUtil::addUserGold(goldReward);
    }
    // The parent is read before the layer is removed from it. If it is not a battle, the gold is
    // still paid and the dialog still closes, but nothing is reported.
    if (auto* battle = dynamic_cast<PlaneLayer*>(getParent())) {
        battle->gameResultBack(won, firstPass);
    }
    removeFromParent();
}
