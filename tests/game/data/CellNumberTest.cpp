/*
 * Checks that CellNumber reads the number at the start of a cell and ignores what follows it, both
 * as int and as float.
 */
#include "game/data/CellNumber.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CellCase {
    const char* text;
    int asInt;
    float asFloat;
};

// Readable in test names and failures.
void PrintTo(const CellCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class CellNumberTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellNumberTest, ReadsLeadingNumber) {
    const CellCase& c = GetParam();
    EXPECT_EQ(CellNumber::toInt(c.text), c.asInt);
    EXPECT_FLOAT_EQ(CellNumber::toFloat(c.text), c.asFloat);
}

// Text with no leading number gives 0. Exponents and hex are not understood: "1e3" stops at 1 and
// "0x10" at 0. An int that is too large stops at 2147483647, while the float keeps its size.
INSTANTIATE_TEST_SUITE_P(Cells, CellNumberTest,
                         ::testing::Values(CellCase{"99.7", 99, 99.7f}, CellCase{" -3x", -3, -3.0f},
                                           CellCase{"abc", 0, 0.0f}, CellCase{"", 0, 0.0f},
                                           CellCase{"1;", 1, 1.0f}, CellCase{"+12", 12, 12.0f},
                                           CellCase{"-.5", 0, -0.5f}, CellCase{"1e3", 1, 1.0f},
                                           CellCase{"0x10", 0, 0.0f}, CellCase{"-", 0, 0.0f},
                                           CellCase{"99999999999", 2147483647, 99999999999.0f}));

}  // namespace
