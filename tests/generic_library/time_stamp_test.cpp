/*
 * Checks time stamps made of seconds and microseconds, and the signed differences between them. A
 * stamp may be built from microseconds outside 0 to 999999; reading, comparing and shifting it
 * must all behave as if the surplus had been carried into the seconds. Differences report the
 * whole interval in the unit asked for, not a leftover part.
 */
#include <gtest/gtest.h>

#include <sys/time.h>

#include "time_stamp.h"

namespace {
struct Normalise_Case {
    long raw_sec;
    long raw_usec;
    long sec;
    long usec;
};

TEST(Time_Stamp, ReadingNormalisesRawValues) {
    const Normalise_Case cases[] = {
        {5, 2500000, 7, 500000},  {5, -1, 4, 999999},     {5, -1000000, 4, 0},
        {5, -2500000, 2, 500000}, {5, 999999, 5, 999999}, {0, 1000000, 1, 0},
    };
    for (const Normalise_Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw_sec << " s " << c.raw_usec << " us");
        // Negative microseconds borrow whole seconds, so the remainder is never negative: 5 s and
        // -2500000 us borrow 3 s, giving 2 s and 500000 us.
        const Time_Stamp t(c.raw_sec, c.raw_usec);
        EXPECT_EQ(t.sec(), c.sec);
        EXPECT_EQ(t.usec(), c.usec);
    }
}

TEST(Time_Stamp, ForwardAndBackwardCrossSecondBoundaries) {
    const Time_Stamp t(10, 500);
    // 500 us minus 1000 us is -500 us, which borrows a second and gives 9 s and 999500 us.
    const Time_Stamp back = t.backward_msec(1);
    EXPECT_EQ(back.sec(), 9);
    EXPECT_EQ(back.usec(), 999500);
    EXPECT_EQ(t.forward_usec(999500), Time_Stamp(11, 0));
    EXPECT_EQ(t.forward_msec(2500), Time_Stamp(12, 500500));
    EXPECT_EQ(t.backward_usec(501), Time_Stamp(9, 999999));
    EXPECT_EQ(t.forward_sec(3), Time_Stamp(13, 500));
    EXPECT_EQ(t.backward_sec(3), Time_Stamp(7, 500));
    EXPECT_EQ(t.usec(), 500) << "receiver unchanged";
}

TEST(Time_Stamp, ComparisonsNormaliseFirst) {
    EXPECT_TRUE(Time_Stamp(1, 1000000) == Time_Stamp(2, 0));
    EXPECT_FALSE(Time_Stamp(1, 1000000) != Time_Stamp(2, 0));
    EXPECT_TRUE(Time_Stamp(1, 999999) < Time_Stamp(2, 0));
    // 3 s less 1 us is 2.999999 s, below the 3 s on the right, although its raw seconds field is
    // larger.
    EXPECT_TRUE(Time_Stamp(3, -1) < Time_Stamp(2, 1000000));
    EXPECT_TRUE(Time_Stamp(2, 1) > Time_Stamp(1, 1000000));
    EXPECT_FALSE(Time_Stamp(2, 0) < Time_Stamp(1, 1000000));
}

TEST(Time_Stamp, DifferenceAcrossSecondBoundary) {
    const Time_Stamp::Time_Diff d = Time_Stamp(10, 0) - Time_Stamp(9, 999999);
    EXPECT_EQ(d.usec(), 1);
    EXPECT_EQ(d.msec(), 0);
    EXPECT_EQ(d.sec(), 0);
    EXPECT_NEAR(d.sec_real(), 0.000001, 1e-12);
    EXPECT_NEAR(static_cast<double>(d), 0.000001, 1e-12);
    EXPECT_NEAR(d.msec_real(), 0.001, 1e-12);
    EXPECT_NEAR(d.usec_real(), 1.0, 1e-9);

    // 9.999999 s minus 10.002 s is -2001 us; in milliseconds that is -2.001, cut to -2 rather than
    // rounded down to -3.
    const Time_Stamp::Time_Diff neg = Time_Stamp(9, 999999) - Time_Stamp(10, 2000);
    EXPECT_EQ(neg.usec(), -2001);
    EXPECT_EQ(neg.msec(), -2) << "truncates toward zero";
    EXPECT_EQ(neg.sec(), 0);
}

TEST(Time_Stamp, DiffArithmetic) {
    const Time_Stamp::Time_Diff sum =
        Time_Stamp::Time_Diff(0, 600000) + Time_Stamp::Time_Diff(0, 700000);
    EXPECT_EQ(sum.sec(), 1);
    // The full 1.3 s in microseconds, not the 300000 left after the whole second.
    EXPECT_EQ(sum.usec(), 1300000);
    const Time_Stamp::Time_Diff diff =
        Time_Stamp::Time_Diff(1, 200000) - Time_Stamp::Time_Diff(0, 700000);
    EXPECT_EQ(diff.usec(), 500000);
    EXPECT_EQ(diff.sec(), 0);
    Time_Stamp::Time_Diff d(0, 0);
    d.set(2, -500000);
    EXPECT_EQ(d.msec(), 1500);
}

TEST(Time_Stamp, LongIntervalsDoNotOverflow) {
    const Time_Stamp::Time_Diff d = Time_Stamp(100000, 0) - Time_Stamp(0, 0);
    EXPECT_EQ(d.sec(), 100000);
    // The interval is 100000000000 us, beyond 32 bits, so a narrow microsecond intermediate would
    // spoil this result.
    EXPECT_EQ(d.msec(), 100000000L);
}

TEST(Time_Stamp, DefaultIsZeroAndCurrentTimeIsRead) {
    const Time_Stamp zero;
    EXPECT_EQ(zero.sec(), 0);
    EXPECT_EQ(zero.usec(), 0);

    timeval before;
    gettimeofday(&before, nullptr);
    Time_Stamp now;
    ASSERT_EQ(now.set_current_time(), 0);
    // Compared with a reading taken just before, so no allowance for elapsed time is needed.
    EXPECT_FALSE(now < Time_Stamp(before));
    EXPECT_GE(now.usec(), 0);
    EXPECT_LE(now.usec(), 999999);
}
} // namespace
