// Number formatting and quantisation of outgoing messages.
#include "core/sim_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(Sim_Text, RealsAsTheServerWritesThem) {
    struct Case {
        double value;
        const char* text;
    };
    // Reals keep six significant digits and drop trailing zeros: 1234.5678 becomes 1234.57, and
    // the rounding noise in 62.800000000000004 disappears. Negative zero keeps its sign here.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {62.800000000000004, "62.8"},
        {0.9 * 0.54, "0.486"},
        {-0.09, "-0.09"},
        {8000, "8000"},
        {7995.04, "7995.04"},
        {-52.5, "-52.5"},
        {-0.000157184, "-0.000157184"},
        {1.01891, "1.01891"},
        {1234.5678, "1234.57"},
        {1e-7, "1e-07"},
    };
    for (const Case& c : cases) {
        std::string out;
        sim_append_real(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
    std::string ints;
    sim_append_int(ints, -17);
    ints += ' ';
    sim_append_int(ints, 0);
    ints += ' ';
    sim_append_int(ints, 123456789);
    EXPECT_EQ(ints, "-17 0 123456789");
    // The last argument is the number of decimals, and trailing zeros are cut: -9.40004 rounds to
    // -9.4000 and is written -9.4. A value that rounds to zero loses its sign, so -0.00001 gives
    // 0, whereas the real format above writes -0 for negative zero.
    std::string fixed;
    sim_append_fixed(fixed, -9.40004, 4);
    fixed += ' ';
    sim_append_fixed(fixed, 0.24, 4);
    fixed += ' ';
    sim_append_fixed(fixed, -0.00001, 4);
    EXPECT_EQ(fixed, "-9.4 0.24 0");
}

TEST(Sim_Text, DistanceQuantisation) {
    struct Case {
        double d, step, reported;
    };
    const Case cases[] = {
        {62.5, 0.01, 62.8}, {71.151, 0.01, 70.8}, {10.0, 0.1, 10.0},  {25.0, 0.1, 24.5},
        {36.0, 0.01, 35.9}, {0.0, 0.1, 0.0},      {45.04, 0.1, 44.7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(sim_quantize_distance(c.d, c.step), c.reported, 1e-9) << c.d;
    EXPECT_EQ(sim_quantize(0.05 / 0.02, 1), 2); // ties go to the even neighbour
}

// The interval of true distances a client infers from a reported distance:
// the 0.1 cell of the report widened by half a log step, then the log cells.
void inferred_interval(double reported, double log_step, double& lo, double& hi) {
    auto cell = [](double v, double q, double& a, double& b) {
        const double n = std::rint(v / q);
        a = std::max(0.0, q * (n - 0.5));
        b = q * (n + 0.5);
    };
    // For a report of 62.8 at step 0.01, a is 62.75 and b is 62.85. Both logarithms fall in the
    // cell around 4.14, so the interval runs from about 62.49 to 63.12 and holds the distance 62.5
    // that the table above reports as 62.8.
    double a, b, unused;
    cell(std::max(reported - log_step / 2, 0.0), 0.1, a, unused);
    cell(reported + log_step / 2, 0.1, unused, b);
    double c, e;
    cell(std::log(a), log_step, c, unused);
    cell(std::log(b), log_step, unused, e);
    lo = std::exp(c) - 1e-10;
    hi = std::exp(e) - 1e-10;
}

TEST(Sim_Text, ReportedDistancesStayWithinWhatClientsInfer) {
    for (double step : {0.1, 0.01}) {
        // Starting at 1 keeps the lower bound inside inferred_interval() above zero, so its
        // logarithm stays finite.
        for (double d = 1.0; d < 125.0; d += 0.0137) {
            const double reported = sim_quantize_distance(d, step);
            double lo, hi;
            inferred_interval(reported, step, lo, hi);
            ASSERT_LE(lo, d) << "step " << step << " distance " << d << " reported " << reported;
            ASSERT_GE(hi, d) << "step " << step << " distance " << d << " reported " << reported;
        }
    }
}

} // namespace
