#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "game/app/IconSprite.h"
#include "game/battle/runtime/UnitRandom.h"
#include "game/battle/scene/GameResultLayer.h"
#include "game/data/SkillModel.h"
#include "game/data/UserPassInfo.h"

namespace {

constexpr int kStage = 2;

class ResultDropsTest : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        battle = addBattle();
        gold = MyUtil::getUserGold();
    }

    void openWin(int stage, int chests = 0) {
        dialog = GameResultLayer::create(stage, 3, 0, 0, 0, 100, 0, chests);
        ASSERT_NE(dialog, nullptr);
        battle->addChild(dialog.get(), 5000);
    }

    // The icons of the reward row, when there is one.
    int rewardIcons() const {
        for (engine::Node* child : dialog->contentNode->getChildren()) {
            if (child->getPosition() == engine::Vec2(65, 265)) {
                int icons = 0;
                for (engine::Node* each : child->getChildren()) {
                    icons += dynamic_cast<IconSprite*>(each) != nullptr ? 1 : 0;
                }
                return icons;
            }
        }
        return 0;
    }

    static int pityOf(int stage) {
        return MyUtil::getUserPassInfoByType(0).at(static_cast<std::size_t>(stage - 1)).gl;
    }

    static void passStagesUpTo(int last, int pity) {
        std::vector<UserPassInfo> rows;
        for (int stage = 1; stage <= last; ++stage) {
            rows.push_back({stage, 3, 100000, stage == kStage ? pity : 0});
        }
        MyUtil::saveUserPassDataByType(rows, 0);
    }

    // Seeds the generator so that the next roll of a drop is above `odds`.
    static void seedFirstRollAbove(int odds) {
        for (unsigned seed = 1;; ++seed) {
            std::srand(seed);
            if (static_cast<int>(unitRandom() * 100 + 1) > odds) {
                std::srand(seed);
                return;
            }
        }
    }

    BattleDouble* battle = nullptr;
    engine::RefPtr<GameResultLayer> dialog;
    long long gold = 0;
};

struct PityCase {
    const char* label;
    int pity;
    std::vector<int> odds;
    int missThreshold;  // the first roll is forced above this; -1 leaves it to the seed
    int pityAfter;
    int goldWon;
};

// Readable in test names and failures.
void PrintTo(const PityCase& c, std::ostream* out) {
    *out << c.label;
}

class ResultPityTest : public ResultDropsTest, public ::testing::WithParamInterface<PityCase> {};

// Odds of 100 always drop and odds that stay at 0 always miss; every entry pays 10 gold here.
TEST_P(ResultPityTest, MissesRaiseTheirFieldAndDropsClearIt) {
    const PityCase& c = GetParam();
    passStagesUpTo(3, c.pity);
    const std::vector<int> ids(c.odds.size(), 100);
    const std::vector<int> amounts(c.odds.size(), 10);
    setDrops(kStage, ids, amounts, c.odds);
    if (c.missThreshold >= 0) {
        seedFirstRollAbove(c.missThreshold);
    }
    openWin(kStage);
    EXPECT_EQ(pityOf(kStage), c.pityAfter);
    EXPECT_EQ(MyUtil::getUserGold(), gold + c.goldWon);
    EXPECT_EQ(rewardIcons(), c.goldWon / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, ResultPityTest,
    ::testing::Values(
        PityCase{"dropThenMiss", 0, {100, 0}, -1, 10 * 100, 10},
        PityCase{"fieldRaisesTheOdds", 5, {95}, -1, 0, 10},
        // Odds 0 raised to 90 and missed: the field reaches 100, which carries into the next.
        PityCase{"tenthMissCarries", 90, {0, 100}, 90, 100, 10},
        // Fields beyond the fourth entry do not exist; the counter stays exact and positive.
        PityCase{"onlyFourFields", 0, {0, 0, 0, 0, 0, 0}, -1, 10101010, 0},
        PityCase{"fullFieldsOfSixEntries", 90909090, {-90, -90, -90, -90, 0, 0}, -1, 101010100, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResultDropsTest, AnyDropIsCreditedAsGoldWhateverItsId) {
    passStagesUpTo(3, 0);
    setDrops(kStage, {100, 1000, 9999}, {7, 20, 300}, {100, 100, 100});
    openWin(kStage);
    EXPECT_EQ(MyUtil::getUserGold(), gold + 327);
    // An id without an item record is credited but shows no icon.
    EXPECT_EQ(rewardIcons(), 2);
}

TEST_F(ResultDropsTest, AFirstPassDropsButKeepsNoCounter) {
    setDrops(5, {1000, 100}, {200, 1}, {100, 0});
    openWin(5);
    EXPECT_EQ(MyUtil::getUserGold(), gold + 200);
    EXPECT_FALSE(hasSave("tb_gk_user.json"));
}

TEST_F(ResultDropsTest, AHardStageAlwaysDropsItsFirstEntryOnly) {
    setDrops(1003, {1000, 100}, {500, 9}, {0, 100});
    openWin(1003);
    EXPECT_EQ(MyUtil::getUserGold(), gold + 500);
    EXPECT_EQ(rewardIcons(), 1);
    EXPECT_FALSE(hasSave("tb_gk_user.json"));
}

TEST_F(ResultDropsTest, AHardStageReseedsTheGeneratorFromTheClockBeforeItsDrop) {
    constexpr double kClock = 1767230000;
    setDrops(1003, {1000}, {500}, {100});
    // The first draw after the dialog opens, with the generator seeded before it and the clock
    // at a time.
    const auto drawAfterOpening = [this](unsigned before, double clock) {
        engine::Clock::setFixedTime(clock);
        std::srand(before);
        openWin(1003);
        const int draw = std::rand();
        dialog->removeFromParent();
        return draw;
    };
    const int first = drawAfterOpening(3, kClock);
    EXPECT_EQ(drawAfterOpening(4, kClock), first);
    EXPECT_NE(drawAfterOpening(3, kClock + 1), first);
}

TEST_F(ResultDropsTest, ALossOrAStageWithoutOddsDropsNothing) {
    passStagesUpTo(3, 40);
    setDrops(kStage, {1000}, {200}, {100});
    dialog = GameResultLayer::create(kStage, 0, 0, 0, 0, 0, 0, 0);
    battle->addChild(dialog.get());
    setDrops(3, {1000}, {200}, {});
    openWin(3);
    EXPECT_EQ(MyUtil::getUserGold(), gold);
    EXPECT_EQ(pityOf(kStage), 40);
}

TEST_F(ResultDropsTest, EndlessChestsEachGiveASkillUseOrGoldAtOnce) {
    const auto uses = [] {
        int total = 0;
        for (const SkillModel& skill : MyUtil::getUserSkillModel()) {
            total += skill.times;
        }
        return total;
    };
    const int usesBefore = uses();
    openWin(0, 0);
    EXPECT_EQ(rewardIcons(), 0);

    std::srand(11);
    int goldExpected = 0;
    int usesExpected = 0;
    int iconsExpected = 0;
    const int pool[] = {100, 3000, 101, 5000, 102, 10000, 103, 20000, 104};
    for (int chest = 0; chest < 3; ++chest) {
        const int entry = pool[static_cast<int>(unitRandom() * 9)];
        (entry < 1000 ? usesExpected : goldExpected) += entry < 1000 ? 1 : entry;
        // Skill 104 has no item record in this content: it is credited but shows no icon.
        iconsExpected += entry != 104 ? 1 : 0;
    }
    std::srand(11);
    openWin(0, 3);
    EXPECT_EQ(MyUtil::getUserGold(), gold + goldExpected);
    EXPECT_EQ(uses(), usesBefore + usesExpected);
    EXPECT_EQ(rewardIcons(), iconsExpected);
}

}  // namespace
