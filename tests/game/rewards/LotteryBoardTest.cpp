/*
 * Checks the lottery wheel's board of twelve prizes: how it is drawn, saved, restored and rejected
 * when damaged, and how draws pick from it. Each wheel loads or draws its board in init, so a test
 * writes the save file or changes the prize table before it makes the wheel. The file is then
 * compared as text, which shows whether the wheel wrote it again. The later tests draw with fixed
 * seeds and read the result from the wheel or from the Charging singleton, which receives a
 * ten-draw as an order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/resources/SaveStore.h"
#include "game/data/RandomPick.h"
#include "game/rewards/Charging.h"
#include "game/rewards/LotteryDrawLayer.h"

namespace {

const char* const kBoardFile = "tb_current_prize.json";

class LotteryBoardTest : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        openTitle();
    }

    // A wheel made as the lottery page makes it.
    engine::RefPtr<LotteryDrawLayer> makeWheel() {
        // The new object starts with one reference and the RefPtr adds its own. Releasing the
        // first leaves the RefPtr as the owner, so the wheel goes away with it at the end of a
        // test.
        auto* made = new LotteryDrawLayer();
        EXPECT_TRUE(made->init());
        engine::RefPtr<LotteryDrawLayer> wheel(made);
        made->release();
        return wheel;
    }

    static PrizeInfo* prize(int id, int grade, int type, int pid, int num) {
        PrizeInfo* made = PrizeInfo::create();
        made->id = id;
        made->ztype = grade;
        made->type = type;
        made->pid = pid;
        made->num = num;
        return made;
    }

    // A whole board of the content's prizes: grades 1, 1, 1, 2, ... 5 in slot order.
    static std::string wholeBoardText() {
        // The members stand in a different order from the one the wheel writes, with an unknown
        // "extra" among them. Slot i + 1 gets count i + 10, so the last slot, i = 11, holds id 12
        // with grade 5 and count 21.
        std::string text = "[";
        const int grades[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5};
        for (int i = 0; i < 12; ++i) {
            text += std::string(i == 0 ? "" : ",") + "{\"num\":" + std::to_string(i + 10) +
                    ",\"pid\":1000,\"extra\":7,\"type\":1,\"ztype\":" + std::to_string(grades[i]) +
                    ",\"id\":" + std::to_string(i + 1) + "}";
        }
        return text + "]";
    }

    bool saveExists(const std::string& name) const {
        // Queued writes are finished first; otherwise a file still on its way to the disk would
        // look absent.
        engine::SaveStore::getInstance()->drain();
        return std::filesystem::exists(saveDir / name);
    }

    static std::map<int, int> gradeCounts(const LotteryDrawLayer& wheel) {
        std::map<int, int> counts;
        for (const PrizeInfo* entry : wheel.prizes) {
            ++counts[entry->ztype];
        }
        return counts;
    }
};

TEST_F(LotteryBoardTest, ADrawnBoardHoldsTwelveDistinctPrizesByGradeAndIsSavedInSlotOrder) {
    const engine::RefPtr<LotteryDrawLayer> wheel = makeWheel();
    ASSERT_EQ(wheel->prizes.size(), 12u);
    std::set<int> ids;
    for (const PrizeInfo* entry : wheel->prizes) {
        ids.insert(entry->id);
    }
    EXPECT_EQ(ids.size(), 12u);
    // 3 + 3 + 3 + 2 + 1 makes the twelve slots.
    EXPECT_EQ(gradeCounts(*wheel), (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}, {4, 2}, {5, 1}}));

    const std::string saved = readSave(kBoardFile);
    // The board is a flat array with one object for each prize, so counting opening braces counts
    // prizes.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '{'), 12);
    EXPECT_EQ(saved.find_first_of(" \n\t"), std::string::npos);
    // A new wheel shows the same board, slot for slot.
    const engine::RefPtr<LotteryDrawLayer> again = makeWheel();
    ASSERT_EQ(again->prizes.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(again->prizes.at(i)->id, wheel->prizes.at(i)->id) << "slot " << i + 1;
    }
    EXPECT_EQ(readSave(kBoardFile), saved);

    // Saving writes whatever the list holds, in list order, without asking for a whole board. Two
    // prizes show the exact member order, and an empty list gives an empty array.
    wheel->prizes.clear();
    wheel->prizes.pushBack(prize(11, 5, 1, 1000, 10000));
    wheel->prizes.pushBack(prize(8, 3, 2, 101, 2));
    wheel->save();
    EXPECT_EQ(readSave(kBoardFile),
              "[{\"id\":11,\"ztype\":5,\"type\":1,\"pid\":1000,\"num\":10000},"
              "{\"id\":8,\"ztype\":3,\"type\":2,\"pid\":101,\"num\":2}]");
    wheel->prizes.clear();
    wheel->save();
    EXPECT_EQ(readSave(kBoardFile), "[]");
}

TEST_F(LotteryBoardTest, ASavedBoardIsRestoredWhateverTheMemberOrder) {
    writeSave(kBoardFile, wholeBoardText());
    const engine::RefPtr<LotteryDrawLayer> wheel = makeWheel();
    ASSERT_EQ(wheel->prizes.size(), 12u);
    const PrizeInfo& last = *wheel->prizes.at(11);
    EXPECT_EQ(last.id, 12);
    EXPECT_EQ(last.ztype, 5);
    EXPECT_EQ(last.type, 1);
    EXPECT_EQ(last.pid, 1000);
    EXPECT_EQ(last.num, 21);
    // The unknown "extra" members are still in the file, and a new save would have dropped them
    // and changed the order.
    EXPECT_EQ(readSave(kBoardFile), wholeBoardText()) << "a restored board is not saved again";
    EXPECT_FALSE(saveExists(std::string(kBoardFile) + ".bad"));
}

TEST_F(LotteryBoardTest, ABoardThatIsNotWholeIsKeptAsideAndRedrawn) {
    std::string elevenPrizes = wholeBoardText();
    // The search finds the end of the first prize and + 2 steps over the brace and comma, so the
    // text goes on at the second prize. With the bracket put back this is valid JSON with eleven
    // prizes.
    elevenPrizes = "[" + elevenPrizes.substr(elevenPrizes.find("},{") + 2);
    std::string noTopPrize = wholeBoardText();
    // The only grade 5 prize becomes a grade 4, which leaves twelve prizes but no top prize.
    noTopPrize.replace(noTopPrize.rfind("\"ztype\":5"), 9, "\"ztype\":4");
    // The least count would overflow the crediting's negation.
    std::string takingPrize = wholeBoardText();
    takingPrize.replace(takingPrize.find("\"num\":10"), 8, "\"num\":-2147483648");
    // Cut-off text, an object instead of an array, a missing prize, wrong grades, a negative
    // count, and twelve entries whose last is the number 3 instead of a prize.
    for (const std::string& damaged :
         {std::string("[{\"id\":1"), std::string("{\"id\":1}"), elevenPrizes, noTopPrize,
          takingPrize, wholeBoardText().substr(0, wholeBoardText().rfind(",{")) + ",3]"}) {
        std::error_code ignored;
        // The copy from the previous round is removed so that the name is free again. The check
        // for ".bad.1" below then shows that a board is put aside once, not twice.
        std::filesystem::remove(saveDir / (std::string(kBoardFile) + ".bad"), ignored);
        writeSave(kBoardFile, damaged);
        const engine::RefPtr<LotteryDrawLayer> wheel = makeWheel();
        EXPECT_EQ(wheel->prizes.size(), 12u) << damaged;
        EXPECT_EQ(gradeCounts(*wheel).size(), 5u) << damaged;
        EXPECT_EQ(readSave(std::string(kBoardFile) + ".bad"), damaged);
        EXPECT_FALSE(saveExists(std::string(kBoardFile) + ".bad.1")) << damaged;
        EXPECT_NE(readSave(kBoardFile), damaged);
    }
}

TEST_F(LotteryBoardTest, APrizeTableTooShortGivesAShorterBoardThatStillDraws) {
    auto& table = *MyUtil::getPrizeInfo();
    // Only the pointers are copied. Shrinking the table's vectors leaves the prizes alive, and the
    // table is put back before the first assertion, so a failure cannot leave it short for later
    // tests.
    const std::vector<PrizeInfo*> thirds = *table.at(3);
    const std::vector<PrizeInfo*> tops = *table.at(5);
    table.at(3)->resize(1);
    table.at(5)->clear();
    const engine::RefPtr<LotteryDrawLayer> wheel = makeWheel();
    *table.at(3) = thirds;
    *table.at(5) = tops;
    // 3 + 3 + 1 + 2 + 0 gives nine slots.
    ASSERT_EQ(wheel->prizes.size(), 9u);
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::srand(seed);
        // The seeds also lead to grades that have too few prizes or none, and the target must
        // still be a slot from 1 to 9.
        wheel->createNeedPrize();
        ASSERT_GE(wheel->targetSlot, 1);
        ASSERT_LE(wheel->targetSlot, 9);
    }
    wheel->lotteryDrawTen();
    // A ten-draw is the top prize and nine drawn ones; without a top prize only the nine remain.
    EXPECT_EQ(Charging::getInstance()->ids.size(), 9u) << "no top prize to start with";
}

TEST_F(LotteryBoardTest, GradeDrawValuesGiveTheirGrades) {
    // Both ends of each grade's range: 0 to 29, 30 to 59, 60 to 83, 84 to 98, and 99 with 100 for
    // the top grade.
    const std::map<int, int> edges = {{0, 1},  {29, 1}, {30, 2}, {59, 2}, {60, 3},
                                      {83, 3}, {84, 4}, {98, 4}, {99, 5}, {100, 5}};
    for (const auto& [value, grade] : edges) {
        EXPECT_EQ(LotteryDrawLayer::gradeOfValue(value), grade) << value;
    }
    // The top few draws scale to 100.
    EXPECT_EQ(RandomPick::scaledDraw(INT_MAX, 100), 100u);
    // INT_MAX / 100 is 21474836, so this raw value is 644244080, just under 30 percent of the
    // range. It must be cut down to 29, the last value of grade 1, and not rounded up to 30.
    EXPECT_EQ(RandomPick::scaledDraw(INT_MAX / 100 * 30 - 1000, 100), 29u);
}

TEST_F(LotteryBoardTest, TheTenDrawStartsWithTheTopPrizeAndOrdersPack14) {
    // A known board makes the outcome checkable: its one top prize has count 21, and its prizes
    // are all of type 1.
    writeSave(kBoardFile, wholeBoardText());
    const engine::RefPtr<LotteryDrawLayer> wheel = makeWheel();
    Charging* order = Charging::getInstance();
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::srand(seed);
        wheel->lotteryDrawTen();
        // Ten on each round of the loop, so a new order replaces the lists of the one before
        // instead of adding to them.
        ASSERT_EQ(order->ids.size(), 10u);
        EXPECT_EQ(order->getId(), 14);
        EXPECT_EQ(order->counts.front(), 21) << "the top prize's count";
        EXPECT_EQ(order->types, std::vector<int>(10, 1));
        EXPECT_EQ(order->curLayer, nullptr);
        // The wheel clears its own list and is ready again, which lets the next round draw on the
        // same wheel.
        EXPECT_TRUE(wheel->prizePids.empty());
        EXPECT_TRUE(wheel->isReady);
    }
}

TEST_F(LotteryBoardTest, TheQueriesTakeTheFirstOfTheLargestCounts) {
    const engine::RefPtr<LotteryDrawLayer> wheel = makeWheel();
    wheel->prizes.clear();
    EXPECT_EQ(wheel->getVEMOPrize(), nullptr);
    EXPECT_EQ(wheel->getMaxXHPrize(), nullptr);
    // Prizes 1 and 2 tie at count 3, and prizes 3 and 4 at 500, so the order in the list decides.
    // Prize 6 has type 2 but pid 1000.
    for (PrizeInfo* entry :
         {prize(1, 1, 1, 101, 3), prize(2, 2, 1, 102, 3), prize(3, 5, 1, 1000, 500),
          prize(4, 5, 1, 1000, 500), prize(5, 3, 2, 103, 2), prize(6, 4, 2, 1000, 9)}) {
        wheel->prizes.pushBack(entry);
    }
    EXPECT_EQ(wheel->getVEMOPrize()->id, 3);
    EXPECT_EQ(wheel->getMaxXHPrize()->id, 1);
    EXPECT_EQ(wheel->getMaxJBPrize()->id, 3);
    // Prize 6 has the larger count, 9 against 2, yet prize 5 is the answer: pid 1000 is passed
    // over here.
    EXPECT_EQ(wheel->getMaxSKPrize()->id, 5);
}

}  // namespace
