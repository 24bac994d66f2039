// The rhythm of body-sense arrivals: the usual interval and whether the
// network delivers regularly, from series of arrival times.
#include <gtest/gtest.h>

#include "arrival_rhythm.h"

#include <string>
#include <vector>

namespace {

struct Rhythm_Case {
    const char* name;
    std::vector<long> arrivals_msec;
    bool known;
    long usual_msec; // checked within 2 ms; 0: not checked
    bool irregular;
};

// Arrivals of a message sent every `period` ms and delayed by `delays` ms.
std::vector<long> delayed(long period, const std::vector<long>& delays) {
    std::vector<long> out;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        out.push_back(static_cast<long>(i) * period + delays[i]);
    }
    return out;
}

class Rhythm : public ::testing::TestWithParam<Rhythm_Case> {};

TEST_P(Rhythm, JudgesTheIntervalAndTheRegularity) {
    const Rhythm_Case& c = GetParam();
    Arrival_Rhythm r;
    for (long t : c.arrivals_msec) {
        r.add(Time_Stamp(500, 0).forward_msec(t));
    }
    EXPECT_EQ(c.known, r.known());
    if (c.usual_msec > 0) {
        EXPECT_NEAR(c.usual_msec * 1000, r.usual_interval_usec(), 2000);
    }
    EXPECT_EQ(c.irregular, r.irregular());
}

const Rhythm_Case rhythm_cases[] = {
    {"NothingYet", {}, false, 100, false},
    {"TooFewToJudge", {0, 30, 110}, false, 100, false},
    {"SteadyCycle", delayed(100, {1, 1, 2, 1, 1, 2, 1, 1, 1, 2, 1}), true, 100, false},
    // A machine under load wakes a process late now and then.
    {"OneLateWakeUp", delayed(100, {1, 1, 9, 1, 1, 1, 1, 1, 1}), true, 100, false},
    // A lost message leaves one interval of two cycles.
    {"OneLost", {0, 100, 200, 400, 500, 600, 700, 800}, true, 100, false},
    {"FasterClock", delayed(50, {0, 0, 1, 0, 0, 1, 0, 0}), true, 50, false},
    {"DelaysThatVary", delayed(100, {5, 31, 12, 38, 2, 25, 17, 0, 33, 9, 22}), true, 0, true},
    // A steady delay is no irregularity.
    {"LongSteadyDelay", delayed(100, {40, 40, 41, 40, 40, 41, 40, 40}), true, 100, false},
};

INSTANTIATE_TEST_SUITE_P(Arrivals, Rhythm, ::testing::ValuesIn(rhythm_cases),
                         [](const ::testing::TestParamInfo<Rhythm_Case>& i) {
                             return std::string(i.param.name);
                         });

TEST(Rhythm_Window, OnlyTheRecentArrivalsCount) {
    Arrival_Rhythm r;
    const std::vector<long> bad = delayed(100, {5, 31, 12, 38, 2, 25, 17, 0, 33, 9, 22});
    for (long t : bad) {
        r.add(Time_Stamp(500, 0).forward_msec(t));
    }
    ASSERT_TRUE(r.irregular());
    // The network calms down: a window's worth of steady arrivals later the
    // rhythm is regular again.
    long t = bad.back();
    for (unsigned i = 0; i < Arrival_Rhythm::WINDOW; ++i) {
        t += 100;
        r.add(Time_Stamp(500, 0).forward_msec(t));
    }
    EXPECT_FALSE(r.irregular());
    EXPECT_EQ(100000, r.usual_interval_usec());
}

// Arrivals at the given intervals after `start`.
std::vector<long> spaced(long start, const std::vector<long>& intervals) {
    std::vector<long> out;
    for (long i : intervals) {
        start += i;
        out.push_back(start);
    }
    return out;
}

// A moderate variation (4 ms from one interval to the next) makes no
// irregularity by itself, but does not end one either: only a quiet network
// does.
TEST(Rhythm_Hysteresis, ModerateVariationKeepsTheJudgement) {
    const std::vector<long> intervals = {100, 104, 100, 104, 100, 104,
                                         100, 104, 100, 104, 100, 104};
    const std::vector<long> steady(Arrival_Rhythm::WINDOW, 100);

    Arrival_Rhythm fresh;
    for (long t : spaced(0, intervals)) {
        fresh.add(Time_Stamp(500, 0).forward_msec(t));
    }
    EXPECT_FALSE(fresh.irregular());

    Arrival_Rhythm r;
    const std::vector<long> bad = delayed(100, {5, 31, 12, 38, 2, 25, 17, 0, 33, 9, 22});
    for (long t : bad) {
        r.add(Time_Stamp(500, 0).forward_msec(t));
    }
    ASSERT_TRUE(r.irregular());
    std::vector<long> calmer = spaced(bad.back(), intervals);
    for (long t : calmer) {
        r.add(Time_Stamp(500, 0).forward_msec(t));
    }
    EXPECT_TRUE(r.irregular());
    for (long t : spaced(calmer.back(), steady)) {
        r.add(Time_Stamp(500, 0).forward_msec(t));
    }
    EXPECT_FALSE(r.irregular());
}

} // namespace
