/*
 * Plays the daily sign-in on the title screen and checks the chain of cells, the reward and the
 * saved day and streak. A test sets the saved state or edits the reward table first, then opens
 * the title, since the dialog draws what it finds at that moment, and last taps the big button.
 * The table's rows are shared by every test here, so the fixture notes them before each test and
 * restores them after it. The last test repeats a claim with a kill after each write to the save.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/base/Clock.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/services/SettingsStore.h"
#include "game/app/IconSprite.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/FighterModel.h"
#include "game/data/MyUtil.h"
#include "game/data/SingPrizeInfo.h"
#include "game/data/UserDataType.h"
#include "game/rewards/GiftLayer.h"
#include "game/rewards/SingInDailyLayer.h"
#include "support/AudioLog.h"
#include "support/SaveFaults.h"

namespace {

// 2026-01-01 12:00 UTC.
constexpr double kNoon = 1767268800.0;
// Negative because 0 days ago is a real value: it means today is already claimed.
constexpr int kNoLastSignIn = -1;

engine::SettingsStore* settings() {
    return engine::SettingsStore::getInstance();
}

// The title screen with the sign-in state the case gives; the dialog opens on it by itself when
// today's reward is due.
class DailySignInTest : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // The clock is fixed before today is read, so the day kept here and the day the dialog
        // works with are the same.
        engine::Clock::setFixedTime(kNoon);
        today = Tools::getToday();
        markLaunched();
        // The profile outlives a test: each starts as a player who is not VIP.
        MyUtil::saveUserInfoByType(USER_PLAYER_VIP, 0, 0);
        // The table lives for the process: the tests change a copy of its rows.
        original = table();
        // `original` holds pointers to the same rows, so an edit made by a test shows through it
        // too. The values are therefore kept apart in `saved`, at the same index as their row.
        for (const SingPrizeInfo* row : original) {
            saved.push_back(Row{row->type, row->pid, row->num});
        }
    }
    void TearDown() override {
        // The pointers come back first, as a test may have shortened the table; then each row gets
        // its old values. The clock is released last, before the base fixture ends.
        table() = original;
        for (std::size_t i = 0; i < original.size(); ++i) {
            original[i]->type = saved[i].type;
            original[i]->pid = saved[i].pid;
            original[i]->num = saved[i].num;
        }
        engine::Clock::reset();
        RewardsFixture::TearDown();
    }

    // "lastLoginDay" `daysAgo` days before today (none for kNoLastSignIn), "lianxu" when given.
    void lastSignIn(int daysAgo, int streak) {
        if (daysAgo != kNoLastSignIn) {
            settings()->setIntegerForKey("lastLoginDay", today - daysAgo);
        }
        // A streak of 0 writes nothing, which leaves the key absent, as for a player who never
        // signed in.
        if (streak > 0) {
            settings()->setIntegerForKey("lianxu", streak);
        }
    }

    // The dialog on the title screen; null when none is open.
    SingInDailyLayer* dialog() const {
        for (engine::Node* child : title->getChildren()) {
            if (auto* found = dynamic_cast<SingInDailyLayer*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    // Finds the grid by its z-order of 50 among the frame's children, so a change of that order in
    // the dialog has to be made here too. Null when there is no such child.
    static const engine::Node* gridOf(const SingInDailyLayer* open) {
        for (const engine::Node* child : frameOf(open)->getChildren()) {
            if (child->getLocalZOrder() == 50) {
                return child;
            }
        }
        return nullptr;
    }

    // Per cell: "m" highlighted and marked, "h" highlighted, "." neither.
    static std::string cellStates(const SingInDailyLayer* open) {
        std::string states;
        for (const engine::Node* child : gridOf(open)->getChildren()) {
            const auto* cell = dynamic_cast<const engine::Sprite*>(child);
            const bool lit = cell->getSpriteFrame()->getName() == "qd_ui1_2.png";
            bool marked = false;
            for (const engine::Node* piece : cell->getChildren()) {
                const auto* sprite = dynamic_cast<const engine::Sprite*>(piece);
                // A cell can hold pieces that are not sprites, or sprites without a frame; both
                // are passed over.
                marked |= sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
                          sprite->getSpriteFrame()->getName() == "qd_ui1_3.png";
            }
            // A cell that is marked but not lit gives "?", which no expected string contains, so
            // the comparison fails and the printed string shows which cell it was.
            states += marked ? (lit ? "m" : "?") : (lit ? "h" : ".");
        }
        return states;
    }

    void tapBigButton(const SingInDailyLayer* open) {
        tapCentre(frameOf(open)->bigButtonMenu->getChildren().front());
        host.step();
    }

    static std::vector<SingPrizeInfo*>& table() { return *MyUtil::getSingInDailyInfo(); }

    // Keeps the first `rows` rows of the sign-in table until the test ends.
    static void keepRows(std::size_t rows) { table().resize(rows); }

    // The rewards of the open pop-up, by picture.
    static std::vector<std::string> popUpRewards() {
        const std::vector<PlaneUpgradeBGLayer*> open = popUps();
        // No open pop-up gives an empty list, so the caller's comparison fails instead of a
        // missing front being read.
        return open.empty() ? std::vector<std::string>() : popUpPictures(open.front());
    }

    // Claims once and expects the dialog to close with the gold unchanged and the day still
    // unsigned. A failed ASSERT returns from this helper alone, so the caller goes on with its
    // next line.
    void expectNothingGranted() {
        ASSERT_NE(dialog(), nullptr);
        const long long gold = MyUtil::getUserGold();
        tapBigButton(dialog());
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_TRUE(popUps().empty());
        EXPECT_EQ(MyUtil::getUserGold(), gold);
        EXPECT_FALSE(FirstShowLayer::signedInToday());
    }

    int today = 0;
    // Null until the test stores what openTitle() returns. dialog() walks its children, so it must
    // not be called before that.
    FirstShowLayer* title = nullptr;
    std::vector<SingPrizeInfo*> original;
    struct Row {
        int type;
        int pid;
        int num;
    };
    std::vector<Row> saved;
};

// `daysAgo` and `streak` are the saved state before the title opens; the last three are what must
// follow. With day 3 claimed yesterday, three cells are marked and the fourth is lit ("mmmh..."),
// the claim pays day 4's 1000 gold and the stored streak becomes 4.
struct StreakCase {
    const char* name;
    int daysAgo;
    int streak;
    const char* cells;
    long long goldGained;
    int storedStreak;
};

// Readable in test names and failures.
void PrintTo(const StreakCase& c, std::ostream* out) {
    *out << c.name;
}

class SignInStreakTest : public DailySignInTest,
                         public ::testing::WithParamInterface<StreakCase> {};

// The content's table: days 1 and 7 bring 500 and 5000 gold, day 4 1000 gold.
TEST_P(SignInStreakTest, ShowsTheChainAndClaimsTheRowOfTheStreakDay) {
    const StreakCase& c = GetParam();
    lastSignIn(c.daysAgo, c.streak);
    title = openTitle();
    const SingInDailyLayer* open = dialog();
    ASSERT_NE(open, nullptr) << "the sign-in opens by itself while today's reward is due";
    EXPECT_FALSE(open->getGetIt());
    EXPECT_EQ(cellStates(open), c.cells);

    // Read once the title is up, so the difference measured below comes from the claim alone.
    const long long gold = MyUtil::getUserGold();
    tapBigButton(open);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_EQ(popUps().size(), 1u);
    EXPECT_EQ(MyUtil::getUserGold(), gold + c.goldGained);
    EXPECT_EQ(settings()->getIntegerForKey("lianxu", 0), c.storedStreak);
    EXPECT_EQ(settings()->getIntegerForKey("lastLoginDay", 0), today);
}

// Two ways lead back to day 1: a finished chain, where day 7 was claimed yesterday, and a broken
// one, where the last claim is two days old. Both light the first cell, pay 500 and store 1
// instead of 8 or 6.
INSTANTIATE_TEST_SUITE_P(
    Days, SignInStreakTest,
    ::testing::Values(StreakCase{"NeverSignedIn", kNoLastSignIn, 0, "h......", 500, 1},
                      StreakCase{"DayThreeYesterday", 1, 3, "mmmh...", 1000, 4},
                      StreakCase{"DaySevenYesterday", 1, 7, "h......", 500, 1},
                      StreakCase{"DayFiveTwoDaysAgo", 2, 5, "h......", 500, 1}),
    [](const ::testing::TestParamInfo<StreakCase>& info) { return std::string(info.param.name); });

TEST_F(DailySignInTest, TheGridOfSevenCellsIsBuiltForEightAndRaised) {
    title = openTitle();
    const engine::Node* grid = gridOf(dialog());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getChildrenCount(), 7u);
    // An empty list is enough for the reference layer, as just its size and height are compared.
    // The real grid holds seven cells, yet must be as large as one laid out for 8, and sit 23
    // higher.
    std::vector<engine::Sprite*> none;
    const engine::Size cell =
        engine::Sprite::createWithSpriteFrameName("qd_vip2.png")->getContentSize();
    const engine::Layer* eight = SingInDailyLayer::getLayerByVectorAndSize(none, cell, 4, 8);
    EXPECT_EQ(grid->getContentSize(), eight->getContentSize());
    EXPECT_FLOAT_EQ(grid->getPositionY(), eight->getPositionY() + 23);
}

TEST_F(DailySignInTest, ADialogOpenedAfterTodaysClaimOnlyShowsTheChainAndCloses) {
    // Day 4 was claimed today, so four cells are marked and none is lit: the next day's cell is
    // not highlighted until it can be claimed.
    lastSignIn(0, 4);
    title = openTitle();
    ASSERT_EQ(dialog(), nullptr) << "no dialog opens by itself once today is claimed";
    // Has to be added by hand, because the title opens no dialog in this state.
    title->addChild(SingInDailyLayer::createWithHaveGot(true), 500);
    const SingInDailyLayer* open = dialog();
    EXPECT_EQ(cellStates(open), "mmmm...");
    const auto* button =
        dynamic_cast<engine::MenuItemSprite*>(frameOf(open)->bigButtonMenu->getChildren().front());
    ASSERT_NE(button, nullptr);
    const auto* normal = dynamic_cast<const engine::Sprite*>(button->getNormalImage());
    EXPECT_EQ(normal->getSpriteFrame()->getName(), "mui_bnt1_5.png");

    const long long gold = MyUtil::getUserGold();
    tapBigButton(open);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(popUps().empty());
    EXPECT_EQ(AudioLog::playedEffects().back(), "sounds/ui_close.mp3");
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    EXPECT_EQ(settings()->getIntegerForKey("lianxu", 0), 4);
}

// A dialog opened before another one took today's reward cannot take it a second time.
TEST_F(DailySignInTest, TodaysRewardIsTakenOnceWhicheverDialogAsks) {
    title = openTitle();
    // Two dialogs are open from here on. dialog() returns the first it meets, and once that one
    // has claimed and closed, the other.
    title->addChild(SingInDailyLayer::createWithHaveGot(false), 500);
    const long long gold = MyUtil::getUserGold();
    tapBigButton(dialog());
    // Closes the first claim's pop-up, so the next tap can reach the remaining dialog and any
    // pop-up found after it would be a second reward.
    tapAway();
    ASSERT_NE(dialog(), nullptr);
    tapBigButton(dialog());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(popUps().empty());
    EXPECT_EQ(MyUtil::getUserGold(), gold + 500);
}

TEST_F(DailySignInTest, AVipPlayersClaimIsDoubled) {
    // The first row pays 100 here, so the doubled claim must bring 200, not the table's usual 500.
    table()[0]->num = 100;
    MyUtil::saveUserInfoByType(USER_PLAYER_VIP, 1, 0);
    title = openTitle();
    const long long gold = MyUtil::getUserGold();
    tapBigButton(dialog());
    EXPECT_EQ(MyUtil::getUserGold(), gold + 200);
}

// The VIP offer handler: a VIP player gets the gift screen, any other the VIP pack's offer, on the
// title screen in place of the sign-in; nothing is claimed.
class SignInVipOfferTest : public DailySignInTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SignInVipOfferTest, OpensTheGiftScreenForAVipAndThePackForAnyOther) {
    const bool vip = GetParam();
    MyUtil::saveUserInfoByType(USER_PLAYER_VIP, vip ? 1 : 0, 0);
    title = openTitle();
    SingInDailyLayer* open = dialog();
    ASSERT_NE(open, nullptr);
    const long long gold = MyUtil::getUserGold();
    // Calls the handler directly, without a tap on a button.
    open->clickVipBtn();
    EXPECT_EQ(AudioLog::playedEffects().back(), "sounds/ui_open.mp3");
    EXPECT_EQ(dialog(), nullptr);

    const std::vector<ChargingLayer*> offers = dialogsOn(title);
    const auto* gifts = dynamic_cast<const GiftLayer*>(title->getChildByName(GiftLayer::kName));
    if (vip) {
        ASSERT_NE(gifts, nullptr);
        EXPECT_EQ(gifts->getLocalZOrder(), 500);
        EXPECT_TRUE(offers.empty());
    } else {
        EXPECT_EQ(gifts, nullptr);
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0]->getId(), 9);
        EXPECT_EQ(offers[0]->getLocalZOrder(), 500);
    }
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    EXPECT_FALSE(FirstShowLayer::signedInToday());
    EXPECT_TRUE(popUps().empty());
}

INSTANTIATE_TEST_SUITE_P(Players, SignInVipOfferTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Vip" : "NotVip");
                         });

TEST_F(DailySignInTest, OnlyAnItemOfId9999BecomesARandomFighter) {
    table()[0]->pid = 9999;
    // Fixed, so that a draw from std::rand repeats from run to run. The check does not rely on
    // which fighter that is: it accepts the picture of whichever id the fighter table holds.
    std::srand(7);
    title = openTitle();
    tapBigButton(dialog());
    const std::vector<std::string> item = popUpRewards();
    ASSERT_EQ(item.size(), 1u);
    bool aFighter = false;
    for (const auto& fighter : *MyUtil::getWeapons()) {
        aFighter |= item[0] == "images/item/" + std::to_string(fighter.first) + ".jpg";
    }
    EXPECT_TRUE(aFighter) << item[0];
    tapAway();

    // The next day brings the skill row, 9999 as it stands.
    lastSignIn(1, 2);
    // With yesterday and a streak of 2 saved, the next claim is day 3, the row at index 2. A
    // skill's id is not replaced, so the picture must carry 9999 itself.
    table()[2]->pid = 9999;
    title->addChild(SingInDailyLayer::createWithHaveGot(false), 500);
    tapBigButton(dialog());
    EXPECT_EQ(popUpRewards(), std::vector<std::string>{"images/skill/9999.jpg"});
}

TEST_F(DailySignInTest, AShortTableIsNeverReadPastItsEnd) {
    keepRows(3);
    lastSignIn(1, 5);
    title = openTitle();
    // Five days are claimed but there are three rows: all three cells are marked, and no cell is
    // left to light for day 6.
    EXPECT_EQ(cellStates(dialog()), "mmm");
    const long long gold = MyUtil::getUserGold();
    tapBigButton(dialog());
    // Day 6 is not in the table: the chain starts again at its first row.
    EXPECT_EQ(MyUtil::getUserGold(), gold + 500);
    // The streak still counts on from 5 to 6; just the choice of the row falls back to the first.
    EXPECT_EQ(settings()->getIntegerForKey("lianxu", 0), 6);
}

struct DamagedDayCase {
    const char* name;
    int type;
    int num;
};

// Readable in test names and failures.
void PrintTo(const DamagedDayCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedDayTest : public DailySignInTest,
                       public ::testing::WithParamInterface<DamagedDayCase> {};

// Day 1's gold row without a known type gave revives; with a count below 0 it took the gold.
TEST_P(DamagedDayTest, GivesNothingAndTakesNothing) {
    table()[0]->type = GetParam().type;
    table()[0]->num = GetParam().num;
    // A VIP's count is doubled, so the damaged counts meet that step as well; twice INT_MIN does
    // not fit in an int.
    MyUtil::saveUserInfoByType(USER_PLAYER_VIP, 1, 0);
    title = openTitle();
    const long long gold = MyUtil::getUserGold();
    const long long revives = MyUtil::getUserInfoByType(USER_REVIVAL_NUM, 0);
    tapBigButton(dialog());
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    EXPECT_EQ(MyUtil::getUserInfoByType(USER_REVIVAL_NUM, 0), revives);
}

// Each case damages one value: types 0 and 3 keep a good count of 500, and the two bad counts keep
// type 1. With no name generator the tests are numbered, so the names may contain spaces, which a
// generated test name may not.
INSTANTIATE_TEST_SUITE_P(Rows, DamagedDayTest,
                         ::testing::Values(DamagedDayCase{"untyped", 0, 500},
                                           DamagedDayCase{"type 3", 3, 500},
                                           DamagedDayCase{"negative", 1, -500},
                                           DamagedDayCase{"least", 1, INT_MIN}));

// With nothing to grant, the claim records no sign-in: the reward stays due.
TEST_F(DailySignInTest, AnEmptyTableGrantsAndRecordsNothing) {
    keepRows(0);
    title = openTitle();
    expectNothingGranted();
}

TEST_F(DailySignInTest, ARandomFighterWithoutFightersGrantsAndRecordsNothing) {
    table()[0]->pid = 9999;
    title = openTitle();
    std::map<int, FighterModel*> fighters;
    // Empties the shared fighter map after the title has opened, so the claim is what meets the
    // lack of fighters.
    fighters.swap(*MyUtil::getWeapons());
    expectNothingGranted();
    // Gives the fighters back for the tests that follow. This line is reached even when an
    // expectation in the helper fails, as those failures do not leave this test.
    fighters.swap(*MyUtil::getWeapons());
}

TEST_F(DailySignInTest, ADayCellsTapShowsTheRewardsInfoOnTheDialog) {
    title = openTitle();
    SingInDailyLayer* open = dialog();
    // Day 2's fighter piece.
    tapCentre(gridOf(open)->getChildren().at(1));
    // The information is recognised by its z-order of 1000 among the dialog's children. It must
    // open on the dialog, which stays where it was.
    bool infoShown = false;
    for (const engine::Node* child : open->getChildren()) {
        infoShown |= child->getLocalZOrder() == 1000;
    }
    EXPECT_TRUE(infoShown);
    EXPECT_EQ(dialog(), open);
}

}  // namespace

namespace {

// The day, the streak and the reward are one commit: a kill after any of its writes leaves
// today claimed with its reward, or not claimed.
TEST_F(DailySignInTest, AKillAfterAnyWriteOfTheClaimLeavesTheDayClaimedWithItsRewardOrNot) {
    lastSignIn(1, 3);
    title = openTitle();
    ASSERT_NE(dialog(), nullptr);
    // The lambda is the whole change under test: one tap that claims day 4 after a saved streak of
    // 3.
    const int writes = expectEveryKillLeavesTheChangeUndoneOrDone(
        saveDir.string(), [this] { tapBigButton(dialog()); });
    // Day, streak and reward need at least three writes. A smaller number would mean that the
    // claim did not run in full, and the kills would have proved little.
    EXPECT_GE(writes, 3);
}

}  // namespace
