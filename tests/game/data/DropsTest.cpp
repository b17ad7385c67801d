#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

// The draw 1 to 100 (101 at the very top) that the game makes of one rand() value.
int percentOf(int draw) {
    return static_cast<int>(static_cast<float>(draw) * 4.656613e-10f * 100.0f + 1.0f);
}

class DropsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tables.writeTable("dic_pops.json",
                          R"([{"id":5,"ids":"1;2","doss":"30;70"},)"
                          R"({"id":6,"ids":"3;4","doss":"20;30"},)"
                          R"({"id":7,"ids":"1;2;3","doss":"50;0;50"},)"
                          R"({"id":8,"ids":"9","doss":"10"},{"id":8,"ids":"2;3","doss":"40;60"},)"
                          R"({"id":9,"ids":"","doss":""}])");
        MyUtil::getPropDropList();
    }

    // Draws `count` kinds from table `id` after seeding, with the percent each draw was made of.
    std::vector<std::pair<int, int>> draw(int id, unsigned seed, int count) {
        std::srand(seed);
        std::vector<int> percents;
        for (int i = 0; i < count; ++i) {
            percents.push_back(percentOf(std::rand()));
        }
        std::srand(seed);
        std::vector<std::pair<int, int>> kinds;
        for (int percent : percents) {
            kinds.emplace_back(percent, MyUtil::getPropTypeById(id));
        }
        return kinds;
    }

    TableFolder tables;
};

TEST_F(DropsTest, WeightsSplitTheHundred) {
    struct Case {
        int table;
        // The kind for a draw of 1 to 100, by the table's weights.
        int (*expected)(int percent);
    };
    const std::vector<Case> cases = {
        {5, [](int p) { return p <= 30 ? 1 : 2; }},
        // 51 to 100 falls through to the first kind.
        {6, [](int p) { return p <= 20 || p > 50 ? 3 : 4; }},
        // A weight of 0 is never drawn.
        {7, [](int p) { return p <= 50 ? 1 : 3; }},
    };
    for (const Case& c : cases) {
        int seen = 0;
        for (const auto& [percent, kind] : draw(c.table, 12345, 2000)) {
            EXPECT_EQ(kind, c.expected(percent)) << "table " << c.table << " draw " << percent;
            seen |= 1 << (kind - 1);
        }
        EXPECT_NE(seen & (seen - 1), 0) << "more than one kind came up in table " << c.table;
    }
}

TEST_F(DropsTest, TopOfTheRangeFallsThroughToTheFirstKind) {
    // Find, for one seed, the first draw that the float product rounds up to 101.
    const unsigned seed = 3;
    std::srand(seed);
    long before = 0;
    int value = std::rand();
    while (percentOf(value) != 101) {
        ASSERT_LT(++before, 100000000L);
        value = std::rand();
    }
    EXPECT_GE(value, 2147483647 - 63);
    std::srand(seed);
    for (long i = 0; i < before; ++i) {
        std::rand();
    }
    // Weights 30 and 70 add up to 100, so 101 walks past both.
    EXPECT_EQ(MyUtil::getPropTypeById(5), 1);
}

TEST_F(DropsTest, TablesByIdLaterWinsUnknownGivesNoDrop) {
    const PropDropModel* table = MyUtil::getPropDropById(8);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->ids, std::vector<int>({2, 3}));
    EXPECT_EQ(table->doss, std::vector<int>({40, 60}));
    EXPECT_EQ(MyUtil::getPropDropById(99), nullptr);
    EXPECT_EQ(MyUtil::getPropTypeById(99), 0);
    // An empty "ids" still splits into one piece, kind 0: no drop.
    EXPECT_EQ(MyUtil::getPropTypeById(9), 0);
}

}  // namespace
