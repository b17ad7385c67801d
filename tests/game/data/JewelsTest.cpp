/*
 * Checks how jewel formations are parsed from table cells and how one is drawn at random.
 * JewelArrange::listFromCell turns a cell into jewels, MyUtil caches the formations by id, and a
 * draw returns a copy that the caller may mark freely. The draw uses rand(), so tests that depend
 * on its result seed it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "TableFolder.h"
#include "game/data/JewelArrange.h"
#include "game/data/MyUtil.h"

namespace {

// With this seed the first rand() is 2147483636, which scales to 1.0 in float arithmetic.
constexpr unsigned kSeedDrawingTheTop = 22100322;

// Leaves out the placed flag, so formations are compared by kind and position alone.
struct Jewel {
    int kind;
    int x;
    int y;
};

std::vector<Jewel> jewelsOf(const std::vector<JewelArrange>& formation) {
    std::vector<Jewel> jewels;
    for (const JewelArrange& jewel : formation) {
        jewels.push_back({jewel.kind, jewel.x, jewel.y});
    }
    return jewels;
}

bool operator==(const Jewel& a, const Jewel& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y;
}

TEST(JewelsTest, ReadsFormationCells) {
    struct Case {
        const char* idxy;
        std::vector<Jewel> jewels;
    };
    // Jewels are separated by ";" and their numbers by ",". A fourth number is ignored, and
    // missing coordinates read as 0, so "3" gives x 0 and y 600 - 0 = 600.
    const Case cases[] = {
        // y becomes the sprint distance 600 - y.
        {"1,100,0;2,240,50;3,380,100", {{1, 100, 600}, {2, 240, 550}, {3, 380, 500}}},
        {"2,-10,700,9", {{2, -10, -100}}},
        {"3", {{3, 0, 600}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idxy);
        const std::vector<JewelArrange> formation = JewelArrange::listFromCell(c.idxy);
        EXPECT_TRUE(jewelsOf(formation) == c.jewels);
        for (const JewelArrange& jewel : formation) {
            EXPECT_FALSE(jewel.placed);
        }
    }
}

TEST(JewelsTest, OneFormationIsAlwaysChosenAndCopied) {
    TableFolder folder;
    folder.writeTable("dic_arrange.json", R"([{"id":1,"idxy":"1,100,0;2,240,50"}])");
    std::vector<JewelArrange> first = MyUtil::getJewelArrangeVectorById(0);
    ASSERT_EQ(first.size(), 2u);
    // Marks the caller's copy. Neither the next draw nor the cached formation under id 1 may see
    // the change.
    first[0].placed = true;
    const std::vector<JewelArrange> second = MyUtil::getJewelArrangeVectorById(7);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_FALSE(second[0].placed);
    EXPECT_FALSE(MyUtil::jewelArrangeList->at(1)[0].placed);
}

TEST(JewelsTest, LaterRowReplacesEarlier) {
    TableFolder folder;
    folder.writeTable("dic_arrange.json",
                      R"([{"id":1,"idxy":"1,1,0"},{"id":1,"idxy":"2,2,0;3,3,0"}])");
    EXPECT_EQ(MyUtil::getJewelArrangeVectorById(0).size(), 2u);
}

TEST(JewelsTest, DrawRoundingUpToTheCountTakesTheLastFormation) {
    TableFolder folder;
    folder.writeTable("dic_arrange.json", R"([{"id":1,"idxy":"1,1,0"},{"id":2,"idxy":"2,2,0"},)"
                                          R"({"id":3,"idxy":"3,3,0"}])");
    // Must directly precede the draw. The scaled value 1.0 times three formations gives index 3,
    // one past the end, which has to be brought back to the last one.
    std::srand(kSeedDrawingTheTop);
    const std::vector<JewelArrange> chosen = MyUtil::getJewelArrangeVectorById(0);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].kind, 3);
}

TEST(JewelsTest, EveryDrawGivesAFormationEvenWithGapsInTheIds) {
    TableFolder folder;
    // Ids 1 and 5 leave a gap: a draw that used a number from 1 to 2 as an id would find nothing
    // for 2.
    folder.writeTable("dic_arrange.json", R"([{"id":1,"idxy":"1,1,0"},{"id":5,"idxy":"2,2,0"}])");
    std::srand(1);
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_EQ(MyUtil::getJewelArrangeVectorById(0).size(), 1u);
    }
}

TEST(JewelsTest, EmptyTableGivesNoFormation) {
    TableFolder folder;
    folder.writeTable("dic_arrange.json", "[]");
    EXPECT_TRUE(MyUtil::getJewelArrangeVectorById(0).empty());
}

}  // namespace
