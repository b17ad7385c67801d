#include "game/battle/scene/GameResultLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "DialogsFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"
#include "engine/services/JavaBridge.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/data/AchievementModel.h"
#include "game/data/UserPassInfo.h"

namespace {

using engine::Vec2;

// The tests fill this by position, so the order of the fields must stay as it is; most neighbours
// are plain integers and a swap would still compile.
struct Result {
    // Stage 0 is the endless mode. Stages 1000 and 1001 are recorded in the hard list, low numbers
    // such as 2 and 5 in the normal one.
    int stage = 5;
    // Zero stars means a loss.
    int stars = 3;
    int jewels1 = 1;
    int jewels2 = 2;
    int jewels3 = 3;
    int score = 12000;
    int percent = 36;
    int chests = 0;
};

class ResultDialogTest : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        battle = addBattle();
    }

    // Replaces the held dialog but leaves an earlier one on the battle, so a test can open several
    // in a row. The dialog is live on return, yet no frame has been stepped.
    GameResultLayer* open(const Result& result) {
        dialog =
            GameResultLayer::create(result.stage, result.stars, result.jewels1, result.jewels2,
                                    result.jewels3, result.score, result.percent, result.chests);
        // An ASSERT cannot be used here, because it returns without a value and this method has to
        // return the dialog.
        EXPECT_NE(dialog, nullptr);
        battle->addChild(dialog.get(), 5000);
        return dialog.get();
    }

    // Finds the frame by its type and returns null if the dialog has none; bigButton() relies on
    // there being one.
    PlaneUpgradeBGLayer* frame() const {
        for (engine::Node* child : dialog->getChildren()) {
            if (auto* found = dynamic_cast<PlaneUpgradeBGLayer*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    Vec2 bigButton() const { return frame()->bigButtonMenu->getPosition(); }

    // The limit of 600 steps stops a count that never ends. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void countToTheEnd() {
        ASSERT_TRUE(host.stepUntil([this] { return dialog->countFinished; }, 600));
    }

    // Counts the armatures playing the new-record badge, so a badge shown twice is noticed as
    // well.
    int badges() const {
        return static_cast<int>(armaturesPlaying(dialog->contentNode, "weff99_1").size());
    }

    // Writes the normal-stage rows by hand, in a layout the game's own writer never produces, so
    // that any rewrite shows.
    void writeNormalRows(const std::vector<UserPassInfo>& rows) const {
        std::string text = "[ ";
        for (const UserPassInfo& row : rows) {
            // The last row is recognised by its address rather than its values, so two equal rows
            // would still get a comma between them. An empty list skips the loop and gives an
            // empty array.
            text += "{ \"gkid\": " + std::to_string(row.gkid) +
                    ", \"gkstar\": " + std::to_string(row.gkstar) +
                    ", \"maxScore\": " + std::to_string(row.maxScore) +
                    ", \"gl\": " + std::to_string(row.gl) + " }" +
                    (&row == &rows.back() ? "" : ", ");
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a dialog reads it.
        std::ofstream(saveFolder / "tb_gk_user.json", std::ios::binary) << text << " ]";
    }

    // Turns a row into a plain list of numbers, which can be compared in one check and printed on
    // failure.
    static std::vector<int> fields(const UserPassInfo& row) {
        return {row.gkid, row.gkstar, row.maxScore, row.gl};
    }

    // The progress of the first achievement of the type.
    static int achievementProgress(int type) {
        for (const AchievementModel& each : MyUtil::getAchievementVector()) {
            if (each.type == type) {
                return each.num;
            }
        }
        // A missing type gives -1 both before and after a run, so a check for one more still
        // fails.
        return -1;
    }

    BattleDouble* battle = nullptr;
    // Keeps the dialog readable after it has removed itself from the battle. A test that needs it
    // destroyed must clear this first.
    engine::RefPtr<GameResultLayer> dialog;
};

struct GoldCase {
    const char* label;
    int page;
    int stage;
    int gold;
};

// Readable in test names and failures.
void PrintTo(const GoldCase& c, std::ostream* out) {
    *out << c.label;
}

class ResultGoldTest : public ResultDialogTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(ResultGoldTest, JewelGoldDependsOnThePlanePageExceptAboveStage1000) {
    // The page has to be stored before the dialog opens, since the gold is read straight
    // afterwards without a step.
    engine::SettingsStore::getInstance()->setIntegerForKey("page", GetParam().page);
    open({GetParam().stage, 2, 1, 2, 3, 500, 0, 0});
    EXPECT_EQ(dialog->goldReward, GetParam().gold);
}

// The rates per jewel kind are 4, 8, 12 on page 1, then 3, 6, 9 on page 4, and 2, 4, 6 on pages 2
// and 3. One, two and three jewels thus give 4 + 16 + 36 = 56, 42 or 28. Above stage 1000 the
// lowest rates apply on any page, so page 4 gives 28 there instead of 42, while stage 1000 itself
// still follows the page.
INSTANTIATE_TEST_SUITE_P(Pages, ResultGoldTest,
                         ::testing::Values(GoldCase{"page1", 1, 5, 1 * 4 + 2 * 8 + 3 * 12},
                                           GoldCase{"page4", 4, 5, 1 * 3 + 2 * 6 + 3 * 9},
                                           GoldCase{"page2", 2, 5, 1 * 2 + 2 * 4 + 3 * 6},
                                           GoldCase{"page3", 3, 5, 28},
                                           GoldCase{"stage1000UsesThePage", 1, 1000, 56},
                                           GoldCase{"stage1001", 1, 1001, 28},
                                           GoldCase{"stage1001Page4", 4, 1001, 28}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResultDialogTest, TheButtonPaysTheGoldOnceAndHandsBackToTheBattle) {
    const long long gold = MyUtil::getUserGold();
    open({5, 3, 1, 2, 3, 12000, 36, 0});
    // Called directly while the figures are still counting: it must neither pay nor report to the
    // battle.
    dialog->clickBigBtn();
    EXPECT_TRUE(battle->resultBacks.empty()) << "the button waits for the count-up";
    EXPECT_EQ(MyUtil::getUserGold(), gold);

    countToTheEnd();
    host.tap(bigButton());
    // One, two and three jewels at the page 1 rates of 4, 8 and 12 make 56.
    EXPECT_EQ(MyUtil::getUserGold(), gold + 56);
    EXPECT_EQ(battle->resultBacks, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(playedEffects().back(), "sounds/ui_open.mp3");

    // The dialog has left the battle by now but is still held by the fixture, so a repeated call
    // is possible and must change nothing.
    dialog->clickBigBtn();
    EXPECT_EQ(MyUtil::getUserGold(), gold + 56) << "a second call pays nothing";
    EXPECT_EQ(battle->resultBacks.size(), 1u);
}

TEST_F(ResultDialogTest, ALossShowsEmptyStarsAndRecordsNothing) {
    const long long gold = MyUtil::getUserGold();
    open({3, 0, 0, 0, 0, 0, 100, 0});
    // With no stars there is nothing to count up, so the dialog is finished as soon as it opens
    // and the button works at once.
    EXPECT_TRUE(dialog->countFinished);
    EXPECT_FALSE(dialog->won);
    host.advance(0.7);
    // By 0.7 seconds all three places show the unlit star.
    EXPECT_EQ(armaturesPlaying(dialog->contentNode, "anin_3_4").size(), 3u);
    EXPECT_EQ(playedEffects().back(), "sounds/shit.mp3");

    dialog->clickBigBtn();
    EXPECT_EQ(battle->resultBacks, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    EXPECT_FALSE(hasSave("tb_gk_user.json"));
    EXPECT_FALSE(hasSave("tb_gk_hard.json"));
    // Reads -1 as long as no pass has been handed on.
    EXPECT_EQ(setting("_tempPassId"), -1);
}

TEST_F(ResultDialogTest, EveryStageResultCountsARunButTheEndlessModeDoesNot) {
    // The run is counted on opening, before any frame passes, and a loss counts the same as a win.
    open({3, 0, 0, 0, 0, 0, 0, 0});
    open({1001, 2, 0, 0, 0, 10, 0, 0});
    EXPECT_EQ(setting("chuangguantimes"), 2);
    open({0, 1, 0, 0, 0, 10, 0, 0});
    EXPECT_EQ(setting("chuangguantimes"), 2);
}

TEST_F(ResultDialogTest, AFirstPassHandsTheResultOnThroughTheSettingsOnly) {
    // Stage 5 has no row here, which is what makes this a first pass.
    writeNormalRows({{1, 3, 900, 0}, {2, 2, 800, 0}});
    const std::string rows = readSave("tb_gk_user.json");
    open({5, 3, 0, 0, 0, 12000, 0, 0});
    countToTheEnd();
    EXPECT_EQ(setting("_tempPassId"), 5);
    EXPECT_EQ(setting("_tempStarNum"), 3);
    EXPECT_EQ(setting("_tempScoreNum"), 12000);
    // Compares the whole text of the file, so even a rewrite with equal values would fail.
    EXPECT_EQ(readSave("tb_gk_user.json"), rows);
    EXPECT_TRUE(dialog->firstPass);
    EXPECT_EQ(badges(), 1);
    dialog->clickBigBtn();
    EXPECT_EQ(battle->resultBacks, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

// Stars and score are kept separately, each at its best, so the saved pair may mix two runs. The
// badge depends on the score alone; the file is written when either value rises.
struct ReplayCase {
    const char* label;
    int storedStars;
    int storedScore;
    int stars;
    int score;
    int savedStars;
    int savedScore;
    bool badge;
    bool written;
};

// Readable in test names and failures.
void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.label;
}

class ResultReplayTest : public ResultDialogTest,
                         public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ResultReplayTest, AReplayKeepsTheBestOfEachAndWritesOnlyWhatChanged) {
    const ReplayCase& c = GetParam();
    // The replayed stage sits between two other rows, which shows that its row is found by stage
    // and updated in place.
    writeNormalRows({{1, 3, 900, 0}, {2, c.storedStars, c.storedScore, 0}, {3, 1, 700, 0}});
    const std::string before = readSave("tb_gk_user.json");
    open({2, c.stars, 0, 0, 0, c.score, 0, 0});
    countToTheEnd();

    const std::vector<UserPassInfo> rows = MyUtil::getUserPassInfoByType(0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(fields(rows[1]), (std::vector<int>{2, c.savedStars, c.savedScore, 0}));
    EXPECT_EQ(fields(rows[0]), (std::vector<int>{1, 3, 900, 0}));
    EXPECT_EQ(readSave("tb_gk_user.json") != before, c.written);
    EXPECT_EQ(badges(), c.badge ? 1 : 0);
    EXPECT_FALSE(dialog->firstPass);
    EXPECT_EQ(setting("_tempPassId"), -1);
    EXPECT_FALSE(hasSave("tb_gk_hard.json"));
}

// With 3 stars and 5000 stored, a run of 1 star and 6000 saves 3 and 6000 and shows the badge.
// With 1 star and 5000 stored, a run of 2 stars and 4000 saves 2 and 5000: the file changes, but
// there is no badge.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResultReplayTest,
    ::testing::Values(ReplayCase{"equalScoreMoreStars", 1, 5000, 3, 5000, 3, 5000, false, true},
                      ReplayCase{"equalScoreEqualStars", 2, 5000, 2, 5000, 2, 5000, false, false},
                      ReplayCase{"higherScoreFewerStars", 3, 5000, 1, 6000, 3, 6000, true, true},
                      ReplayCase{"lowerScoreMoreStars", 1, 5000, 2, 4000, 2, 5000, false, true},
                      ReplayCase{"lowerScoreFewerStars", 3, 5000, 1, 4000, 3, 5000, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResultDialogTest, AHardStageIsRecordedAtOnceInTheHardListOnly) {
    MyUtil::saveUserPassDataByType({{1001, 2, 3000, 0}}, 1);
    const int hardClears = achievementProgress(5);
    // Stage 1000 already counts as hard for the records, although its gold still follows the plane
    // page. It has no row yet, so one is added after the existing row, and the achievement of type
    // 5 moves up by one.
    open({1000, 2, 0, 0, 0, 900, 0, 0});
    countToTheEnd();
    std::vector<UserPassInfo> rows = MyUtil::getUserPassInfoByType(1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(fields(rows[1]), (std::vector<int>{1000, 2, 900, 0}));
    EXPECT_EQ(achievementProgress(5), hardClears + 1);
    EXPECT_EQ(badges(), 1);
    // The flag marks first passes of normal stages; a new hard stage does not set it.
    EXPECT_FALSE(dialog->firstPass);

    // The score equals the stored 3000 and only the stars rise from 2 to 3, so the row is updated
    // without a badge.
    open({1001, 3, 0, 0, 0, 3000, 0, 0});
    countToTheEnd();
    rows = MyUtil::getUserPassInfoByType(1);
    EXPECT_EQ(fields(rows[0]), (std::vector<int>{1001, 3, 3000, 0}));
    EXPECT_EQ(badges(), 0);
    EXPECT_FALSE(hasSave("tb_gk_user.json"));
    EXPECT_EQ(setting("_tempPassId"), -1);
}

// An equal score is its own case, because it must not count as a new best.
struct BestCase {
    const char* label;
    long long stored;
    int score;
    long long best;
    bool badge;
};

// Readable in test names and failures.
void PrintTo(const BestCase& c, std::ostream* out) {
    *out << c.label;
}

class ResultEndlessTest : public ResultDialogTest,
                          public ::testing::WithParamInterface<BestCase> {};

TEST_P(ResultEndlessTest, OnlyAGreaterScoreBecomesTheEndlessBest) {
    // Stored before opening, so the dialog has an earlier best to compare with.
    MyUtil::saveUserInfoByType(USER_ENDLESS_MAX_SCORE, GetParam().stored, 0);
    open({0, 1, 0, 0, 0, GetParam().score, 0, 0});
    countToTheEnd();
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_ENDLESS_MAX_SCORE, 0), GetParam().best);
    EXPECT_EQ(badges(), GetParam().badge ? 1 : 0);
    EXPECT_TRUE(armaturesPlaying(dialog->contentNode, "anin_3_3").empty()) << "no stars";
}

INSTANTIATE_TEST_SUITE_P(Scores, ResultEndlessTest,
                         ::testing::Values(BestCase{"greater", 100, 200, 200, true},
                                           BestCase{"equal", 200, 200, 200, false},
                                           BestCase{"lower", 300, 200, 300, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResultDialogTest, ASkipRecordsAtOnceAndTheLaterCountUpRecordsNothingMore) {
    open({5, 3, 1, 2, 3, 12000, 0, 0});
    // Early enough that the first star has not lit, so the skip comes before the normal count-up
    // has begun.
    host.advance(0.1);
    // A point away from the button: the tap skips the count but must not leave the dialog.
    host.tap(Vec2(240, 120));
    EXPECT_TRUE(battle->resultBacks.empty());
    EXPECT_TRUE(dialog->countFinished);
    EXPECT_EQ(setting("_tempPassId"), 5);
    EXPECT_EQ(badges(), 1);
    // The skip puts the rows straight at their final position instead of letting them slide there.
    for (engine::Node* row : {dialog->jewelRow1, dialog->jewelRow2, dialog->jewelRow3}) {
        EXPECT_FLOAT_EQ(row->getPositionX(), 175);
    }
    // The score 12000 is shown in full, one child for each of its five digits.
    EXPECT_EQ(dialog->scoreNumber->getChildrenCount(), 5u);

    // The first star lights later and starts a count-up that must end at its first tick.
    engine::SettingsStore::getInstance()->setIntegerForKey("_tempPassId", 0);
    // The setting now holds 0, so a second recording would show by turning it back to 5. Three
    // seconds leave time for the late count-up to start and stop; the badge and the digits must
    // not double either.
    host.advance(3);
    EXPECT_EQ(setting("_tempPassId"), 0);
    EXPECT_EQ(badges(), 1);
    EXPECT_EQ(dialog->scoreNumber->getChildrenCount(), 5u);

    host.tap(bigButton());
    EXPECT_EQ(battle->resultBacks, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

// The skip is taken when the touch begins, so the same tap then presses the button.
TEST_F(ResultDialogTest, ATapOnTheButtonWhileCountingSkipsAndLeaves) {
    const long long gold = MyUtil::getUserGold();
    open({5, 3, 1, 2, 3, 12000, 0, 0});
    host.advance(1.5);
    // Makes sure the count is still running at 1.5 seconds; otherwise the tap below would be a
    // plain button press and prove nothing about the skip.
    ASSERT_FALSE(dialog->countFinished);
    host.tap(bigButton());
    EXPECT_EQ(battle->resultBacks, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(MyUtil::getUserGold(), gold + 56);
    // Shows that the result was recorded by the skip before the button closed the dialog.
    EXPECT_EQ(setting("_tempStarNum"), 3);
}

TEST_F(ResultDialogTest, TheCountUpEndsWithTheExactFiguresInFiniteTime) {
    open({5, 2, 7, 0, 0, 98765, 0, 0});
    int frames = 0;
    while (!dialog->countFinished && frames < 600) {
        host.step();
        ++frames;
    }
    EXPECT_LT(frames, 600);
    // The count ends on the tick after its last step, so the counter stands one past the number of
    // steps.
    EXPECT_EQ(dialog->countStep, GameResultLayer::kCountSteps + 1);
    const std::vector<engine::Node*> digits(dialog->scoreNumber->getChildren().begin(),
                                            dialog->scoreNumber->getChildren().end());
    ASSERT_EQ(digits.size(), 5u);
    // Digits are added from the units upward: for 98765 the first child shows 5 and the last one
    // 9.
    EXPECT_TRUE(showsFrame(digits[0], "num3_5.png"));
    EXPECT_TRUE(showsFrame(digits[4], "num3_9.png"));
    // Gold 28 on page 1: digits "2" (12 wide) and "8" (18 wide).
    EXPECT_FLOAT_EQ(dialog->goldNumberWidth, 30);
    // The gem follows the gold figure at a gap of 20 points, so its place depends on the measured
    // width and not on the number of digits.
    EXPECT_EQ(dialog->gemIcon->getPosition(), dialog->goldNumber->getPosition() + Vec2(30 + 20, 0));
    EXPECT_EQ(setting("_tempScoreNum"), 98765);
}

TEST_F(ResultDialogTest, StarsLightOneByOneUpToTheirCount) {
    open({5, 2, 0, 0, 0, 100, 0, 0});
    host.advance(3);
    // Lit stars go on from "anin_3_3" to the lit star, "anin_3_3_1".
    const std::vector<engine::Armature*> lit = armaturesPlaying(dialog->contentNode, "anin_3_3_1");
    const std::vector<engine::Armature*> unlit = armaturesPlaying(dialog->contentNode, "anin_3_4");
    EXPECT_EQ(lit.size(), 2u);
    ASSERT_EQ(unlit.size(), 1u);
    // The stars light in order, so with two stars the unlit one is the last, 80 points right of
    // the centre.
    EXPECT_FLOAT_EQ(unlit[0]->getPositionX(),
                    engine::Director::getInstance()->getVisibleSize().width / 2 + 80);
}

// The bridge calls of the ads, in order: "showAD", or "showBanner" with its flag.
std::vector<std::string> adCalls(const engine::testing::Host& host) {
    std::vector<std::string> calls;
    for (const engine::JavaCall& call : host.getBridgeLog()) {
        if (call.methodName == "showAD") {
            calls.push_back("ad");
        } else if (call.methodName == "showBanner" && !call.arguments.empty()) {
            // Gives null when the argument is not a string. The call is then listed with "?", so
            // it shows up as a mismatch rather than vanishing.
            const auto* flag = std::get_if<std::string>(&call.arguments[0]);
            calls.push_back("banner " + (flag != nullptr ? *flag : std::string("?")));
        }
    }
    return calls;
}

TEST_F(ResultDialogTest, EveryOpeningShowsTheInterstitialAndTheBannerWhileItLives) {
    open({0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(adCalls(host), (std::vector<std::string>{"banner 1", "ad"}));
    dialog->clickBigBtn();
    // The fixture's own reference would keep the dialog alive, and the banner is hidden only when
    // the dialog is gone.
    dialog = nullptr;
    host.step();
    EXPECT_EQ(adCalls(host), (std::vector<std::string>{"banner 1", "ad", "banner 0"}));
}

TEST_F(ResultDialogTest, TheUploadTipShowsOnTheOneSceneUnlessAnUploadIsBusy) {
    open({0, 0, 0, 0, 0, 0, 0, 0});
    // The tip is added to the UI scene and not to the dialog, so the children are counted there.
    const std::size_t before = ui->getChildrenCount();
    dialog->uploadBusy = true;
    dialog->uploadScore();
    EXPECT_EQ(ui->getChildrenCount(), before);
    dialog->uploadBusy = false;
    dialog->uploadScore();
    ASSERT_EQ(ui->getChildrenCount(), before + 1);
    EXPECT_EQ(ui->getChildren().back()->getLocalZOrder(), UIScene::kTipZOrder);
    EXPECT_EQ(playedEffects().back(), "sounds/ui_open.mp3");
}

TEST_F(ResultDialogTest, DigitFiguresGrowFromTheirAnchor) {
    open({0, 0, 0, 0, 0, 0, 0, 0});
    // The returned node has no parent, so the test holds it in a reference of its own.
    engine::RefPtr<engine::Node> zero(dialog->getBigByNum(0));
    ASSERT_EQ(zero->getChildrenCount(), 1u);
    EXPECT_TRUE(showsFrame(zero->getChildren().at(0), "num3_0.png"));
    EXPECT_EQ(zero->getAnchorPoint(), Vec2(1, 0.5f));

    engine::RefPtr<engine::Node> big(dialog->getBigByNum(120));
    const auto& digits = big->getChildren();
    ASSERT_EQ(digits.size(), 3u);
    // The digits of 120 run from right to left, 20 points apart: 0 at 0, 2 at -20 and 1 at -40.
    // This suits the anchor on the right edge, from which the figure grows leftward.
    const char* const frames[] = {"num3_0.png", "num3_2.png", "num3_1.png"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(showsFrame(digits.at(i), frames[i]));
        EXPECT_FLOAT_EQ(digits.at(i)->getPositionX(), -20.0f * static_cast<float>(i));
    }

    // The "=" form puts its sign first, the digits from 29 on, and a diamond icon 36 points after
    // the single digit.
    engine::RefPtr<engine::Node> priced(dialog->getSmartByNum(0, '='));
    const auto& parts = priced->getChildren();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(showsFrame(parts.at(0), "num4_=.png"));
    EXPECT_TRUE(showsFrame(parts.at(1), "num4_0.png"));
    EXPECT_FLOAT_EQ(parts.at(1)->getPositionX(), 14 + 15);
    EXPECT_TRUE(showsFrame(parts.at(2), "main_ui_diamonds.png"));
    EXPECT_FLOAT_EQ(parts.at(2)->getPositionX(), 14 + 15 + 36);

    // Here the figure grows to the right from its left edge. The sign takes 12 points, then the
    // digits follow by their own widths: 3 is 13 wide and 0 is 10 wide, so they start at 12, 25
    // and 35.
    engine::RefPtr<engine::Node> counted(dialog->getSmartByNum(305, 'x'));
    const auto& shown = counted->getChildren();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(counted->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(shown.at(1)->getPositionX(), 12);
    EXPECT_FLOAT_EQ(shown.at(2)->getPositionX(), 12 + 13);
    EXPECT_FLOAT_EQ(shown.at(3)->getPositionX(), 12 + 13 + 10);

    // With '1' no sign is drawn, which leaves just the three digits. Building the figure also
    // stores its width in goldNumberWidth: 13 + 10 + 15 = 38 for 305.
    engine::RefPtr<engine::Node> bare(dialog->getSmartByNum(305, '1'));
    EXPECT_EQ(bare->getChildrenCount(), 3u);
    EXPECT_FLOAT_EQ(dialog->goldNumberWidth, 13 + 10 + 15);
}

}  // namespace
