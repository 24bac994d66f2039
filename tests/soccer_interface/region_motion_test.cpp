/*
 * These tests shift a region by a displacement and widen it by a margin, then probe the result
 * with single points. The result has to cover every place a point of the region may have reached,
 * so points just within the margin must be inside and points clearly beyond it outside.
 */
#include "region_motion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "d2_composite_straight_line_divided_region.h"

namespace {

// Each line is given by two points, and the third point marks the side to keep. For the last line,
// (1, 1) has the sum 2, so the side x + y <= 10 stays.
D2_Region triangle() {
    D2_Composite_Straight_Line_Divided_Region_Interface r;
    r.add(D2_Vector(0.0, 0.0), D2_Vector(0.0, 1.0), D2_Vector(1.0, 1.0), true); // x >= 0
    r.add(D2_Vector(0.0, 0.0), D2_Vector(1.0, 0.0), D2_Vector(1.0, 1.0), true); // y >= 0
    r.add(D2_Vector(10.0, 0.0), D2_Vector(0.0, 10.0), D2_Vector(1.0, 1.0), true);
    return r.get_region();
}

} // namespace

TEST(Region_Motion_Test, APolygonMovesAndGrowsByTheMargin) {
    const D2_Region moved = move_region(triangle(), D2_Vector(5.0, -2.0), 0.5);
    for (const D2_Vector& corner : {D2_Vector(0, 0), D2_Vector(10, 0), D2_Vector(0, 10)}) {
        const D2_Vector shifted = corner + D2_Vector(5.0, -2.0);
        EXPECT_TRUE(moved.in_region(shifted));
        // Sixteen directions, 22.5 degrees apart, probe just inside the margin of 0.5 around each
        // corner.
        for (int k = 0; k < 16; ++k) {
            const D2_Vector edge =
                shifted + D2_Vector(D2_Vector::Pole, 0.499, Radian(k * M_PI / 8));
            EXPECT_TRUE(moved.in_region(edge)) << edge;
        }
    }
    EXPECT_FALSE(moved.in_region(D2_Vector(5.0, -2.0) + D2_Vector(-0.7, -0.7)));
    EXPECT_FALSE(moved.in_region(D2_Vector(0.0, 0.0) + D2_Vector(-0.6, 0.0)));
}

// The point becomes a regular octagon around the circle of radius 0.1, whose area is 8 * 0.01 *
// tan(22.5 degrees), about 0.0331.
TEST(Region_Motion_Test, APointGrowsIntoASmallPolygon) {
    const D2_Region moved = move_region(D2_Region(D2_Vector(1.0, 1.0)), D2_Vector(0.0, 1.0), 0.1);
    EXPECT_TRUE(moved.in_region(D2_Vector(1.0, 2.0)));
    EXPECT_TRUE(moved.in_region(D2_Vector(1.099, 2.0)));
    EXPECT_FALSE(moved.in_region(D2_Vector(1.2, 2.0)));
    // The sides are pushed out by a few micrometres.
    EXPECT_NEAR(moved.area(), 8.0 * 0.1 * 0.1 * std::tan(M_PI / 8.0), 1e-5);
}

TEST(Region_Motion_Test, RegionsWithoutKnownExtentAreKeptOrGiveUp) {
    EXPECT_TRUE(move_region(D2_Region::universal_region(), D2_Vector(1.0, 0.0), 0.1)
                    .in_region(D2_Vector(40.0, 40.0)));
    EXPECT_FALSE(move_region(D2_Region(), D2_Vector(1.0, 0.0), 0.1).in_region(D2_Vector(1.0, 0.0)));
    D2_Composite_Straight_Line_Divided_Region_Interface open;
    // The half plane x >= 0 has no finite extent. The result even contains x = -40, so it claims
    // no bound at all.
    open.add(D2_Vector(0.0, 0.0), D2_Vector(0.0, 1.0), D2_Vector(1.0, 0.0), true);
    EXPECT_TRUE(
        move_region(open.get_region(), D2_Vector(1.0, 0.0), 0.1).in_region(D2_Vector(-40.0, 40.0)));
}
