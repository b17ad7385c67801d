/*
 * Checks the geometry value types with hand-computed numbers: rectangles whose edges count as part
 * of them, affine transforms that are chained, inverted and applied to points and boxes, and the
 * text form in which numbers and vectors are dumped. The rectangle intersections run from a table,
 * one named test per row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/base/DumpFields.h"
#include "engine/base/Rect.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

struct IntersectCase {
    const char* name;
    Rect a;
    Rect b;
    bool intersects;
};

// Lets the test framework print a case by its name when a check fails.
void PrintTo(const IntersectCase& c, std::ostream* os) {
    *os << c.name;
}

class RectIntersectTest : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(RectIntersectTest, CountsTouchingEdges) {
    const IntersectCase& c = GetParam();
    EXPECT_EQ(c.a.intersectsRect(c.b), c.intersects);
    // Intersection has to be symmetric, so each pair is asked both ways round.
    EXPECT_EQ(c.b.intersectsRect(c.a), c.intersects);
}

// Touching counts as intersecting, so the gaps are small: in GapOnX the first rectangle ends at 10
// and the second starts at 10.01; in GapBelow the second spans -5.5 to -0.5 and ends under 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectIntersectTest,
    ::testing::Values(IntersectCase{"Overlap", Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), true},
                      IntersectCase{"SharedEdge", Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), true},
                      IntersectCase{"SharedCorner", Rect(0, 0, 10, 10), Rect(10, 10, 5, 5), true},
                      IntersectCase{"GapOnX", Rect(0, 0, 10, 10), Rect(10.01f, 0, 5, 5), false},
                      IntersectCase{"GapBelow", Rect(0, 0, 10, 10), Rect(0, -5.5f, 10, 5), false},
                      IntersectCase{"Inside", Rect(0, 0, 10, 10), Rect(2, 2, 1, 1), true},
                      IntersectCase{"EmptyRectsAtOnePoint", Rect(0, 0, 0, 0), Rect(0, 0, 0, 0),
                                    true}),
    [](const ::testing::TestParamInfo<IntersectCase>& info) { return info.param.name; });

TEST(RectTest, ContainsPointIsInclusive) {
    // Origin and size, so it spans 10 to 40 on x and 20 to 60 on y; both of those corners are
    // inside.
    const Rect rect(10, 20, 30, 40);
    EXPECT_TRUE(rect.containsPoint(Vec2(10, 20)));
    EXPECT_TRUE(rect.containsPoint(Vec2(40, 60)));
    EXPECT_TRUE(rect.containsPoint(Vec2(25, 40)));
    EXPECT_FALSE(rect.containsPoint(Vec2(9.99f, 30)));
    EXPECT_FALSE(rect.containsPoint(Vec2(25, 60.01f)));
}

TEST(AffineTransformTest, ConcatAppliesLeftThenRightAndInvertUndoes) {
    const AffineTransform move = AffineTransform::IDENTITY.translate(10, 0);
    const AffineTransform twice = AffineTransform::IDENTITY.scale(2, 2);
    // The move comes first: (1, 1) goes to (11, 1) and is then doubled to (22, 2). In the other
    // order x would be 12.
    const Vec2 p = move.concat(twice).apply(Vec2(1, 1));
    EXPECT_FLOAT_EQ(p.x, 22);
    EXPECT_FLOAT_EQ(p.y, 2);
    const AffineTransform turn = AffineTransform::IDENTITY.rotate(0.7f).translate(3, -4);
    const Vec2 back = turn.invert().apply(turn.apply(Vec2(5, 6)));
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 6, 1e-4);
}

TEST(AffineTransformTest, RectBecomesTheBoxAroundItsCorners) {
    const AffineTransform quarter = AffineTransform::IDENTITY.rotate(1.5707963f);
    // A quarter turn takes (x, y) to (-y, x), so the corner (10, 4) lands on (-4, 10) and the box
    // spans -4 to 0 by 0 to 10.
    const Rect box = quarter.apply(Rect(0, 0, 10, 4));
    EXPECT_NEAR(box.getMinX(), -4, 1e-4);
    EXPECT_NEAR(box.getMaxX(), 0, 1e-4);
    EXPECT_NEAR(box.getMinY(), 0, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 10, 1e-4);
}

TEST(DumpFieldsTest, NumbersPrintWithTwoDecimalsAndNoNegativeZero) {
    // Both values round to zero at two decimals, and the minus sign has to go with them.
    EXPECT_EQ(engine::DumpFields::formatNumber(-0.001), "0.00");
    EXPECT_EQ(engine::DumpFields::formatNumber(-8.7e-8), "0.00");
    EXPECT_EQ(engine::DumpFields::formatNumber(2.5), "2.50");
    EXPECT_EQ(engine::DumpFields::formatNumber(-12.346), "-12.35");
    engine::DumpFields fields;
    fields.add("pos", Vec2(1, 2));
    fields.add("on", true);
    // Each field brings its own leading space, so the text can be appended directly to whatever
    // precedes it.
    EXPECT_EQ(fields.str(), " pos=(1.00,2.00) on=true");
}

}  // namespace
