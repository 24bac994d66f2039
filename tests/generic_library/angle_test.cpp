/*
 * Checks an angle type that stores raw radians: folding into one turn, comparison, unit conversion
 * and arithmetic. Folding is expected only where a test calls normalize() or normalize_angle().
 * Comparisons and operators work on the unfolded value, so 360 degrees differs from 0 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "angle.h"
#include "math_extention.h"

namespace {
constexpr double PI = Math_Extention::PI;

struct Fold_Case {
    double input;
    double expected;
};

TEST(Angle, NormalizeFoldsIntoHalfOpenInterval) {
    const Fold_Case cases[] = {
        {PI, -PI},                 // the upper end is excluded
        {-PI, -PI},                // the lower end stays
        {3.0 * PI, -PI},           // several turns
        {-3.0 * PI, -PI},          //
        {2.0 * PI, 0.0},           //
        {0.5, 0.5},                // already in range
        {-PI - 0.25, PI - 0.25},   // just below the range
        {PI + 0.25, -PI + 0.25},   // just above
        {1000.0 * PI + 1.0, 1.0},  // far out: reduced without a long loop
        {-1.0e9 * PI - 1.0, -1.0}, //
    };
    for (const Fold_Case& c : cases) {
        SCOPED_TRACE(c.input);
        const Angle a(Angle::Radian, c.input);
        const double folded = a.normalize().radian();
        EXPECT_NEAR(folded, c.expected, 1e-6);
        // The tolerance above would accept a value slightly below -PI, so both bounds are checked
        // exactly.
        EXPECT_GE(folded, -PI);
        EXPECT_LT(folded, PI);
        EXPECT_NEAR(Angle::normalize_angle(c.input, true), c.expected, 1e-6);
        EXPECT_EQ(a.radian(), c.input) << "normalize() must not change the receiver";
    }
}

TEST(Angle, DegreeEndsFoldToMinusPi) {
    // Exact comparison on purpose: a half turn given in degrees must land on -PI itself, not
    // merely near it.
    EXPECT_EQ(Angle(Angle::Degree, 180).normalize().radian(), -PI);
    EXPECT_EQ(Angle(Angle::Degree, -180).normalize().radian(), -PI);
}

TEST(Angle, NormalizeAngleZeroToTwoPi) {
    // Passing false selects the range from 0 up to but excluding 2 PI: -0.5 PI gains one turn and
    // becomes 1.5 PI.
    EXPECT_NEAR(Angle::normalize_angle(-0.5 * PI, false), 1.5 * PI, 1e-12);
    EXPECT_NEAR(Angle::normalize_angle(2.0 * PI, false), 0.0, 1e-12);
    EXPECT_NEAR(Angle::normalize_angle(PI, false), PI, 1e-12);
}

TEST(Angle, InfinityHasNoDirection) {
    EXPECT_TRUE(std::isnan(Angle::normalize_angle(INFINITY)));
    EXPECT_TRUE(std::isnan(Angle(Angle::Radian, -INFINITY).normalize().radian()));
}

TEST(Angle, ComparisonsUseRawRadians) {
    EXPECT_TRUE(Angle(Angle::Degree, 350) > Angle(Angle::Degree, 10));
    EXPECT_FALSE(Angle(Angle::Degree, 360) == Angle(Angle::Degree, 0));
    EXPECT_TRUE(Angle(Angle::Degree, 10) <= Angle(Angle::Degree, 10));
    EXPECT_TRUE(Radian(0.5) == Angle(Angle::Radian, 0.5));
}

TEST(Angle, UnitsAndSubclasses) {
    EXPECT_NEAR(Degree(90).radian(), PI / 2.0, 1e-15);
    EXPECT_NEAR(Radian(PI).degree(), 180.0, 1e-12);
    const Angle a = Degree(45);
    const Radian r(a);
    EXPECT_EQ(r.radian(), a.radian());
    Degree d(Degree(10));
    // Assigning across the subclasses copies the angle, so the 1.0 is still read back as radians.
    d = Radian(1.0);
    EXPECT_EQ(d.radian(), 1.0);
}

TEST(Angle, ArithmeticIsUnnormalised) {
    const Angle a = Degree(170);
    const Angle b = Degree(30);
    EXPECT_NEAR((a + b).degree(), 200.0, 1e-12);
    EXPECT_NEAR((b - a).degree(), -140.0, 1e-12);
    EXPECT_NEAR(a / b, 170.0 / 30.0, 1e-12);
    EXPECT_NEAR((a * 2.0).degree(), 340.0, 1e-12);
    EXPECT_NEAR((2.0 * a).degree(), 340.0, 1e-12);
    EXPECT_NEAR((a / 2.0).degree(), 85.0, 1e-12);

    // In degrees this runs 170 + 30 - 20 = 180, times 3 is 540, divided by 6 is 90. Folding the
    // 540 to -180 on the way would end at -30 instead.
    Angle c = a;
    c += b;
    c -= Degree(20);
    c *= 3.0;
    c /= 6.0;
    EXPECT_NEAR(c.degree(), 90.0, 1e-12);
    EXPECT_NEAR(abs(Degree(-30)).degree(), 30.0, 1e-12);
    EXPECT_NEAR(sin(Degree(30)), 0.5, 1e-15);
    EXPECT_NEAR(cos(Degree(60)), 0.5, 1e-15);
    EXPECT_NEAR(Angle::atan2(1.0, 0.0).radian(), PI / 2.0, 1e-15);
}
} // namespace
