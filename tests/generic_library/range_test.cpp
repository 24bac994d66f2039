/*
 * Checks interval arithmetic on double, angle and integer ranges: clipping, membership with a
 * tolerance, shifting, sums, intersection and hull. Each range is built from a lower and an upper
 * end, and the tests read the ends back through min() and max(). Angles pass through a degree
 * conversion, so they are compared with a tolerance, while the plain doubles are compared exactly.
 */
#include <gtest/gtest.h>

#include "range.h"

namespace {
struct Clip_Case {
    Double_Range input;
    double low;
    double high;
};

TEST(Basic_Range, ClipClampsEachEnd) {
    const Double_Range base(0.0, 10.0);
    const Clip_Case cases[] = {
        {Double_Range(20, 30), 10, 10}, // entirely above
        {Double_Range(-30, -20), 0, 0}, // entirely below
        {Double_Range(-5, 5), 0, 5},    // overlapping the lower end
        {Double_Range(5, 15), 5, 10},   // overlapping the upper end
        {Double_Range(2, 3), 2, 3},     // inside
        {Double_Range(-1, 11), 0, 10},  // enclosing
    };
    for (const Clip_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.min() << ".." << c.input.max());
        const Double_Range r = base.clip(c.input);
        EXPECT_EQ(r.min(), c.low);
        EXPECT_EQ(r.max(), c.high);
    }
}

TEST(Basic_Range, InRangeIsStrict) {
    const Double_Range r(0.0, 10.0);
    // The second argument widens the interval at its ends and the comparison stays strict. So 10
    // is outside at tolerance 0, inside at 1e-6, and 10.5 is outside because 0.25 only reaches
    // 10.25.
    EXPECT_FALSE(r.in_range(10.0, 0.0));
    EXPECT_FALSE(r.in_range(0.0, 0.0));
    EXPECT_TRUE(r.in_range(10.0, 1e-6));
    EXPECT_TRUE(r.in_range(5.0));
    EXPECT_FALSE(r.in_range(10.5, 0.25));
}

TEST(Basic_Range, IntervalArithmetic) {
    // Subtraction pairs opposite ends: 1 - 5 = -4 and 2 - 0 = 2.
    Double_Range d = Double_Range(1, 2) - Double_Range(0, 5);
    EXPECT_EQ(d.min(), -4.0);
    EXPECT_EQ(d.max(), 2.0);

    const Double_Range s = Double_Range(1, 2) + Double_Range(0, 5);
    EXPECT_EQ(s.min(), 1.0);
    EXPECT_EQ(s.max(), 7.0);

    Double_Range shifted = Double_Range(1, 2) + 3.0;
    EXPECT_EQ(shifted.min(), 4.0);
    shifted -= 1.0;
    EXPECT_EQ(shifted.max(), 4.0);
    EXPECT_EQ((shifted - 3.0).min(), 0.0);

    Double_Range i(1, 2);
    // The larger minimum, 3, meets the smaller maximum, 2. The ends stay reversed, which is how a
    // disjoint intersection shows up in valid().
    i &= Double_Range(3, 4);
    EXPECT_EQ(i.min(), 3.0);
    EXPECT_EQ(i.max(), 2.0);
    EXPECT_FALSE(i.valid());

    const Double_Range both = Double_Range(1, 2) & Double_Range(1.5, 4);
    EXPECT_EQ(both.min(), 1.5);
    EXPECT_EQ(both.max(), 2.0);
    // The hull also covers the gap between 2 and 5.
    Double_Range hull = Double_Range(1, 2) | Double_Range(5, 6);
    EXPECT_EQ(hull.min(), 1.0);
    EXPECT_EQ(hull.max(), 6.0);
    hull |= Double_Range(-1, 0);
    EXPECT_EQ(hull.min(), -1.0);
    EXPECT_EQ(hull.width(), 7.0);
    EXPECT_EQ(hull.median(), 2.5);
}

TEST(Basic_Range, AngleRangeWorksOnRawRadians) {
    Angle_Range r(Degree(-30), Degree(60));
    EXPECT_NEAR(r.median().degree(), 15.0, 1e-12);
    EXPECT_NEAR(r.width().degree(), 90.0, 1e-12);
    EXPECT_TRUE(r.in_range(Degree(0), Angle()));
    // No wrap-around: 350 degrees is not -10 degrees.
    EXPECT_FALSE(r.in_range(Degree(350), Angle()));
    r += Degree(10);
    EXPECT_NEAR(r.min().degree(), -20.0, 1e-12);
    // The range is now -20 to 70 degrees, so an argument entirely above it collapses to 70 at both
    // ends.
    const Angle_Range c = r.clip(Angle_Range(Degree(100), Degree(200)));
    EXPECT_NEAR(c.min().degree(), 70.0, 1e-12);
    EXPECT_NEAR(c.max().degree(), 70.0, 1e-12);
}

TEST(Basic_Range, IntegerMedianTruncates) {
    // (1 + 4) / 2 is 2.5, cut to 2.
    EXPECT_EQ(Int_Range(1, 4).median(), 2);
    EXPECT_EQ(Long_Range(-3, 7).width(), 10L);
    EXPECT_TRUE(Unsigned_Int_Range(2u, 2u).valid());
}
} // namespace
