/*
 * Checks the rounding that the server applies to distances before reporting them, and the way back
 * from a reported value to the interval of true ones. The forward path rounds the logarithm of the
 * distance to a step, coarser for moving objects than for landmarks, and then rounds the result to
 * 0.1. The property that matters to localisation is that the interval contains the true distance.
 */
#include "quantize.h"
#include "sserver_param.h"

#include <gtest/gtest.h>

#include <cmath>

// Ties go to the even multiple, so 2.5 falls to 2 while 3.5 rises to 4.
TEST(Quantize, RoundsToStepTiesToEven) {
    EXPECT_DOUBLE_EQ(quantize(2.5, 1.0), 2.0);
    EXPECT_DOUBLE_EQ(quantize(3.5, 1.0), 4.0);
    EXPECT_NEAR(quantize(12.34, 0.1), 12.3, 1e-12);

    double low = -1.0;
    double high = -1.0;
    // 0.04 is first rounded to the step, giving 0, whose interval reaches from -0.05 to 0.05; the
    // lower end is cut at 0, as a distance cannot be negative.
    unquantize(0.04, 0.1, &low, &high);
    EXPECT_DOUBLE_EQ(low, 0.0);
    EXPECT_DOUBLE_EQ(high, 0.05);
    // Either bound may be left out by passing a null pointer.
    unquantize(12.3, 0.1, &low, nullptr);
    EXPECT_NEAR(low, 12.25, 1e-12);
    unquantize(12.3, 0.1, nullptr, &high);
    EXPECT_NEAR(high, 12.35, 1e-12);
}

TEST(Quantize, ReportedDistances) {
    const SServer_Param p;
    // ln 20 = 2.9957 -> 3.0 -> e^3 = 20.0855 -> 20.1
    EXPECT_NEAR(far_object_distance(p, 20.0, true), 20.1, 1e-9);
    // ln 20 -> 3.00 with the landmark step -> 20.0855 -> 20.1
    EXPECT_NEAR(far_object_distance(p, 20.0, false), 20.1, 1e-9);
    // ln 10 = 2.3026 -> 2.30 -> e^2.30 = 9.974 -> 10.0. The distance 0 below has no finite
    // logarithm and must still come out as 0.
    EXPECT_NEAR(far_object_distance(p, 10.0, false), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(far_object_distance(p, 0.0, false), 0.0);
}

// For true distances over the whole field, the interval derived from the
// reported distance contains the true distance, and is not much wider than
// the server's own step at that distance.
TEST(Quantize, UnquantizedIntervalContainsTrueDistance) {
    const SServer_Param p;
    for (const bool moving : {false, true}) {
        // The allowed width grows with distance because a step in the logarithm is a relative
        // error. At 100 m and a step of 0.1 the bound is 0.35 + 2.5 * 0.1 * 100.1, about 25.4 m.
        const double q = moving ? p.QUANTIZE_STEP() : p.QUANTIZE_STEP_L();
        for (int i = 0; i <= 150000; ++i) {
            // Samples 0 to 150 m in millimetres, with up to 0.78 mm added so that they do not all
            // sit on round values.
            const double d = i * 0.001 + (i % 7) * 1.3e-4;
            const double reported = far_object_distance(p, d, moving);
            double low = -1.0;
            double high = -1.0;
            far_object_unquantized_distance(p, reported, moving, &low, &high);
            ASSERT_LE(low, d) << "d=" << d << " reported=" << reported << " moving=" << moving;
            ASSERT_GE(high, d) << "d=" << d << " reported=" << reported << " moving=" << moving;
            ASSERT_GE(low, 0.0);
            // Two logarithm steps plus the final 0.1 rounding on each side.
            ASSERT_LE(high - low, 0.35 + 2.5 * q * (d + 0.1))
                << "d=" << d << " reported=" << reported << " moving=" << moving;
        }
    }
}

TEST(Quantize, ShortDistancesGiveOrderedIntervals) {
    const SServer_Param p;
    for (const double reported : {0.0, 0.1, 0.3, 0.5, 0.9}) {
        for (const bool moving : {false, true}) {
            double low = -1.0;
            double high = -1.0;
            far_object_unquantized_distance(p, reported, moving, &low, &high);
            EXPECT_LE(low, reported) << reported;
            EXPECT_GE(high, reported) << reported;
            EXPECT_LT(low, 1.0) << reported;
        }
    }
    // Reports that cannot be distances, including a NaN, are treated like a report of 0 and give
    // the interval from 0 to about 0.05.
    for (const double garbled : {-0.0, -1.0, std::nan("")}) {
        double low = -1.0;
        double high = -1.0;
        far_object_unquantized_distance(p, garbled, false, &low, &high);
        EXPECT_EQ(low, 0.0) << garbled;
        EXPECT_NEAR(high, 0.05, 1e-3) << garbled;
    }
}
