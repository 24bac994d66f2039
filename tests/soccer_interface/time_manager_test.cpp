// Step timing and view steering of the cycle manager, driven by hand-made
// records with chosen arrival stamps.
#include <gtest/gtest.h>

#include "soccer_manager.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

typedef Soccer_Manager::Time_Manager Time_Manager;

Server_Raw_Info body(long t) {
    Server_Raw_Info info;
    info.set_body_info(ref_count_ptr<const Server_Raw_Body_Info>(new Server_Raw_Body_Info()));
    info.set_time(t);
    return info;
}

// A body sense that reports the server's view mode.
Server_Raw_Info body_in_view(long t, View_Width::Width w, View_Quality::Quality q) {
    Server_Raw_Body_Info* b = new Server_Raw_Body_Info();
    b->v_width = w;
    b->v_quality = q;
    Server_Raw_Info info;
    info.set_body_info(ref_count_ptr<const Server_Raw_Body_Info>(b));
    info.set_time(t);
    return info;
}

Server_Raw_Info sight(long t) {
    Server_Raw_Info info;
    info.set_sight_info(ref_count_ptr<const Server_Raw_Sight_Info>(new Server_Raw_Sight_Info()));
    info.set_time(t);
    return info;
}

Server_Raw_Info full_state(long t) {
    Server_Raw_Info info;
    info.set_debug_info(ref_count_ptr<const Server_Raw_Debug_Info>(new Server_Raw_Debug_Info()));
    info.set_time(t);
    return info;
}

// Arrival stamps: a fixed second plus microseconds.
Time_Stamp at_usec(long usec) {
    return Time_Stamp(1000, 0).forward_usec(usec);
}

struct Registered {
    bool internal;
    Soccer_Command adjust;
};

Registered feed(Time_Manager* tm, const Server_Raw_Info& info, long arrival_usec) {
    Registered r{false, Soccer_Command::Illegal()};
    tm->register_info(info, at_usec(arrival_usec), &r.internal, &r.adjust);
    return r;
}

struct View_Case {
    const char* name;
    View_Width::Width recorded_width;
    View_Quality::Quality recorded_quality;
    long delay_usec;
    bool expect_change;
    View_Width::Width width;
    View_Quality::Quality quality;
};

class View_Steering : public ::testing::TestWithParam<View_Case> {};

TEST_P(View_Steering, RequestsTheViewThatMatchesTheSightDelay) {
    const View_Case& c = GetParam();
    Time_Manager tm(false);
    tm.change_view_notify(c.recorded_width, c.recorded_quality);

    Registered b = feed(&tm, body(10), 0);
    EXPECT_FALSE(b.internal);
    EXPECT_EQ(Soccer_Command::No_Command_Command, b.adjust.type());

    Registered s = feed(&tm, sight(10), c.delay_usec);
    if (c.expect_change) {
        ASSERT_EQ(Soccer_Command::Change_View_Command, s.adjust.type());
        EXPECT_EQ(c.width, s.adjust.change_view_view_width());
        EXPECT_EQ(c.quality, s.adjust.change_view_view_quality());
    } else {
        EXPECT_EQ(Soccer_Command::No_Command_Command, s.adjust.type());
    }
    // Registering never changes the recorded view by itself.
    EXPECT_EQ(c.recorded_width, tm.current_view_width());
    EXPECT_EQ(c.recorded_quality, tm.current_view_quality());
}

const View_Case view_cases[] = {
    {"Immediate", View_Width::Narrow, View_Quality::High, 0, true, View_Width::Normal,
     View_Quality::High},
    {"At14ms", View_Width::Narrow, View_Quality::High, 14000, true, View_Width::Normal,
     View_Quality::High},
    {"JustBelow15ms", View_Width::Narrow, View_Quality::High, 14999, true, View_Width::Normal,
     View_Quality::High},
    {"At15ms", View_Width::Narrow, View_Quality::High, 15000, true, View_Width::Narrow,
     View_Quality::Low},
    {"At19ms", View_Width::Narrow, View_Quality::High, 19999, true, View_Width::Narrow,
     View_Quality::Low},
    {"At20msAlreadyNarrowHigh", View_Width::Narrow, View_Quality::High, 20000, false,
     View_Width::Narrow, View_Quality::High},
    {"LateFromNormal", View_Width::Normal, View_Quality::High, 60000, true, View_Width::Narrow,
     View_Quality::High},
    {"At14msAlreadyNormalHigh", View_Width::Normal, View_Quality::High, 14000, false,
     View_Width::Normal, View_Quality::High},
    {"ProbingEndsEarly", View_Width::Narrow, View_Quality::Low, 3000, true, View_Width::Normal,
     View_Quality::High},
    {"ProbingEndsLate", View_Width::Narrow, View_Quality::Low, 25000, true, View_Width::Narrow,
     View_Quality::High},
    {"ProbingGoesOn", View_Width::Narrow, View_Quality::Low, 17000, false, View_Width::Narrow,
     View_Quality::Low},
};

INSTANTIATE_TEST_SUITE_P(Delays, View_Steering, ::testing::ValuesIn(view_cases),
                         [](const ::testing::TestParamInfo<View_Case>& i) {
                             return std::string(i.param.name);
                         });

TEST(Time_Manager_Step, BodyThenSightOfTheSameCycleMakesTheStepDue) {
    Time_Manager tm(false);
    EXPECT_FALSE(tm.next_step_ready());
    feed(&tm, body(10), 0);
    EXPECT_FALSE(tm.next_step_ready());
    feed(&tm, sight(10), 5000);
    EXPECT_TRUE(tm.next_step_ready());

    tm.start_step_notify();
    EXPECT_FALSE(tm.next_step_ready());
}

TEST(Time_Manager_Step, SightOfAnEarlierCycleDoesNotCountForTheNextBody) {
    Time_Manager tm(false);
    feed(&tm, sight(10), 0);
    EXPECT_FALSE(tm.next_step_ready());
    feed(&tm, body(11), 1000);
    EXPECT_FALSE(tm.next_step_ready());
    feed(&tm, sight(11), 5000);
    EXPECT_TRUE(tm.next_step_ready());
}

TEST(Time_Manager_Step, SightBeforeBodyOfTheSameCycleMakesTheStepDue) {
    Time_Manager tm(false);
    feed(&tm, sight(10), 0);
    feed(&tm, body(10), 1000);
    EXPECT_TRUE(tm.next_step_ready());
}

// The online coach's one message of a cycle: each starts a step, also
// while the cycle stands still before the kick-off; an older one does not.
TEST(Time_Manager_Step, EachGlobalViewStartsTheCoachsStep) {
    Time_Manager tm(false);
    Server_Raw_Info global;
    global.set_global_sight();
    for (long t : {0L, 0L, 1L}) {
        global.set_time(t);
        Registered r = feed(&tm, global, 100000 * t);
        EXPECT_FALSE(r.internal);
        EXPECT_EQ(Soccer_Command::No_Command_Command, r.adjust.type()) << t;
        ASSERT_TRUE(tm.next_step_ready()) << t;
        tm.start_step_notify();
        EXPECT_FALSE(tm.next_step_ready()) << t;
    }
    global.set_time(0);
    feed(&tm, global, 200000);
    EXPECT_FALSE(tm.next_step_ready());
}

TEST(Time_Manager_Step, OtherMessagesNeitherCountNorSteer) {
    Time_Manager tm(false);
    Server_Raw_Info unknown;
    unknown.set_time(10);
    Registered r = feed(&tm, unknown, 0);
    EXPECT_FALSE(r.internal);
    EXPECT_EQ(Soccer_Command::No_Command_Command, r.adjust.type());
    EXPECT_FALSE(tm.next_step_ready());
}

TEST(Time_Manager_Probing, NarrowLowSightsOnlySteerAndNoStepStarts) {
    Time_Manager tm(false);
    tm.change_view_notify(View_Width::Narrow, View_Quality::Low);
    feed(&tm, body(10), 0);
    Registered s = feed(&tm, sight(10), 17000);
    EXPECT_TRUE(s.internal);
    EXPECT_FALSE(tm.next_step_ready());

    // The view is set back to narrow high: the sight that was only probing
    // was not counted, the next one is.
    tm.change_view_notify(View_Width::Narrow, View_Quality::High);
    EXPECT_FALSE(tm.next_step_ready());
    Registered s2 = feed(&tm, sight(10), 30000);
    EXPECT_FALSE(s2.internal);
    EXPECT_TRUE(tm.next_step_ready());
}

TEST(Time_Manager_Probing, NoStepWhileProbingEvenWithCountedMessagesIn) {
    Time_Manager tm(false);
    feed(&tm, body(10), 0);
    feed(&tm, sight(10), 30000);
    ASSERT_TRUE(tm.next_step_ready());
    tm.change_view_notify(View_Width::Narrow, View_Quality::Low);
    EXPECT_FALSE(tm.next_step_ready());
}

// A pinned view holds whatever the delay of the visual messages; each of
// them counts for a step, the narrow low view included.
TEST(Time_Manager_Pinned, TheViewHoldsAndEverySightCounts) {
    struct Case {
        View_Width::Width width;
        View_Quality::Quality quality;
    };
    const Case pins[] = {{View_Width::Narrow, View_Quality::High},
                         {View_Width::Narrow, View_Quality::Low},
                         {View_Width::Wide, View_Quality::High}};
    for (const Case& pin : pins) {
        for (long delay_usec : {0L, 16000L, 60000L}) {
            SCOPED_TRACE(std::to_string(pin.width) + "/" + std::to_string(pin.quality) + " " +
                         std::to_string(delay_usec));
            Time_Manager tm(false);
            tm.pin_view(pin.width, pin.quality);
            EXPECT_TRUE(tm.view_pinned());
            // Another view was sent before (by a behaviour): steered back.
            tm.change_view_notify(View_Width::Normal, View_Quality::High);
            feed(&tm, body(10), 0);
            Registered first = feed(&tm, sight(10), delay_usec);
            ASSERT_EQ(Soccer_Command::Change_View_Command, first.adjust.type());
            EXPECT_EQ(pin.width, first.adjust.change_view_view_width());
            EXPECT_EQ(pin.quality, first.adjust.change_view_view_quality());
            EXPECT_FALSE(first.internal);
            EXPECT_TRUE(tm.next_step_ready());

            tm.start_step_notify();
            tm.change_view_notify(pin.width, pin.quality);
            feed(&tm, body(11), 100000);
            Registered next = feed(&tm, sight(11), 100000 + delay_usec);
            EXPECT_EQ(Soccer_Command::No_Command_Command, next.adjust.type());
            EXPECT_FALSE(next.internal);
            EXPECT_TRUE(tm.next_step_ready());
        }
    }
}

TEST(Time_Manager_Full_State, TrueViewStartsOnBodyAndFullStateAlone) {
    Time_Manager tm(true);
    feed(&tm, body(10), 0);
    feed(&tm, full_state(10), 1000);
    EXPECT_TRUE(tm.next_step_ready());
}

TEST(Time_Manager_Full_State, WithoutTrueViewSightAndFullStateAreBothNeeded) {
    Time_Manager tm(false);
    feed(&tm, body(10), 0);
    feed(&tm, full_state(10), 1000);
    EXPECT_FALSE(tm.next_step_ready());
    feed(&tm, sight(10), 30000);
    EXPECT_TRUE(tm.next_step_ready());
}

TEST(Time_Manager_Full_State, OnceFullStateWasSeenItsCycleMustMatchTheSight) {
    Time_Manager tm(false);
    feed(&tm, full_state(9), 0);
    tm.start_step_notify();
    feed(&tm, body(10), 0);
    feed(&tm, sight(10), 30000);
    EXPECT_FALSE(tm.next_step_ready());
    feed(&tm, full_state(10), 31000);
    EXPECT_TRUE(tm.next_step_ready());
}

TEST(Time_Manager_Full_State, TrueViewNeedsTheFullStateOfTheBodyCycle) {
    Time_Manager tm(true);
    feed(&tm, full_state(9), 0);
    feed(&tm, body(10), 1000);
    EXPECT_FALSE(tm.next_step_ready());
}

// Sequences as a bad network delivers them: late and duplicated messages of
// past cycles.  'b'/'s' is a body sense or a visual message of `cycle`,
// '!' starts the step (which must be due); `due` is the expected readiness
// after the event.
struct Network_Event {
    char kind;
    long cycle;
    bool due;
};

struct Network_Case {
    const char* name;
    std::vector<Network_Event> events;
};

void PrintTo(const Network_Case& c, std::ostream* os) {
    *os << c.name;
}

class Time_Manager_Bad_Network : public ::testing::TestWithParam<Network_Case> {};

TEST_P(Time_Manager_Bad_Network, MessagesOfPastCyclesNeitherStartNorHoldUpAStep) {
    Time_Manager tm(false);
    tm.change_view_notify(View_Width::Narrow, View_Quality::High);
    long arrival_usec = 0;
    for (const Network_Event& e : GetParam().events) {
        SCOPED_TRACE(std::string(1, e.kind) + std::to_string(e.cycle));
        arrival_usec += 30000; // late enough to ask for no other view
        if (e.kind == '!') {
            ASSERT_TRUE(tm.next_step_ready());
            tm.start_step_notify();
        } else {
            Registered r = feed(&tm, e.kind == 'b' ? body(e.cycle) : sight(e.cycle), arrival_usec);
            EXPECT_FALSE(r.internal);
            EXPECT_EQ(Soccer_Command::No_Command_Command, r.adjust.type());
        }
        EXPECT_EQ(e.due, tm.next_step_ready());
    }
}

const Network_Case network_cases[] = {
    {"LateSightAfterTheNextBody",
     {{'b', 10, false},
      {'s', 10, true},
      {'!', 0, false},
      {'b', 11, false},
      {'s', 10, false},
      {'s', 11, true}}},
    {"LateBodyAfterANewerOne", {{'b', 11, false}, {'b', 10, false}, {'s', 11, true}}},
    {"LateSightAfterANewerOne", {{'s', 12, false}, {'s', 11, false}, {'b', 12, true}}},
    {"DuplicatesOfAPastCycle",
     {{'b', 10, false},
      {'s', 10, true},
      {'!', 0, false},
      {'b', 11, false},
      {'s', 11, true},
      {'!', 0, false},
      {'b', 10, false},
      {'s', 10, false},
      {'b', 12, false},
      {'s', 12, true}}},
    // The cycle stands still before the kick-off: each pair makes a step.
    {"StandingCycle",
     {{'b', 0, false}, {'s', 0, true}, {'!', 0, false}, {'b', 0, false}, {'s', 0, true}}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, Time_Manager_Bad_Network, ::testing::ValuesIn(network_cases),
                         [](const ::testing::TestParamInfo<Network_Case>& i) {
                             return std::string(i.param.name);
                         });

TEST(Time_Manager_Bad_Network_View, ALateSightSteersNoView) {
    Time_Manager tm(false);
    tm.change_view_notify(View_Width::Narrow, View_Quality::High);
    feed(&tm, body(11), 0);
    // 5 ms after the body sense would ask for a normal view, were it of cycle 11.
    Registered late = feed(&tm, sight(10), 5000);
    EXPECT_EQ(Soccer_Command::No_Command_Command, late.adjust.type());
    Registered fresh = feed(&tm, sight(11), 6000);
    EXPECT_EQ(Soccer_Command::Change_View_Command, fresh.adjust.type());
}

// Ten cycles (1 to 10) of a body sense at k * 100 ms plus the network's
// delay and a visual message 30 ms after it, each making a step: afterwards
// the manager knows the rhythm of the body senses.  Returns the start of
// cycle 11 in microseconds.
long ten_cycles(Time_Manager* tm, bool delays_vary) {
    const long delay_msec[] = {0, 31, 12, 38, 2, 25, 17, 0, 33, 9};
    for (long k = 1; k <= 10; ++k) {
        const long b = k * 100000 + (delays_vary ? delay_msec[k - 1] * 1000 : 1000);
        feed(tm, body(k), b);
        feed(tm, sight(k), b + 30000);
        EXPECT_TRUE(tm->next_step_ready());
        tm->start_step_notify();
    }
    return 1100000;
}

struct Jitter_View_Case {
    const char* name;
    bool delays_vary;
    View_Width::Width recorded_width;
    View_Quality::Quality recorded_quality;
    long delay_msec;
    bool expect_change;
    View_Width::Width width;
    View_Quality::Quality quality;
};

class View_Steering_By_Rhythm : public ::testing::TestWithParam<Jitter_View_Case> {};

// On a network whose delays vary, the delay of a visual message after the
// body sense is noise: the view stays, or goes back to, narrow and high.
TEST_P(View_Steering_By_Rhythm, SteersOnlyWhenTheArrivalsAreRegular) {
    const Jitter_View_Case& c = GetParam();
    Time_Manager tm(false);
    const long start = ten_cycles(&tm, c.delays_vary);
    ASSERT_EQ(c.delays_vary, tm.body_rhythm().irregular());
    tm.change_view_notify(c.recorded_width, c.recorded_quality);

    feed(&tm, body(11), start);
    Registered s = feed(&tm, sight(11), start + c.delay_msec * 1000);
    if (c.expect_change) {
        ASSERT_EQ(Soccer_Command::Change_View_Command, s.adjust.type());
        EXPECT_EQ(c.width, s.adjust.change_view_view_width());
        EXPECT_EQ(c.quality, s.adjust.change_view_view_quality());
    } else {
        EXPECT_EQ(Soccer_Command::No_Command_Command, s.adjust.type());
    }
}

const Jitter_View_Case jitter_view_cases[] = {
    {"SteadyEarly", false, View_Width::Narrow, View_Quality::High, 5, true, View_Width::Normal,
     View_Quality::High},
    {"SteadyProbe", false, View_Width::Narrow, View_Quality::High, 17, true, View_Width::Narrow,
     View_Quality::Low},
    {"SteadyLate", false, View_Width::Narrow, View_Quality::High, 30, false, View_Width::Narrow,
     View_Quality::High},
    {"VaryingEarly", true, View_Width::Narrow, View_Quality::High, 5, false, View_Width::Narrow,
     View_Quality::High},
    {"VaryingProbeBand", true, View_Width::Narrow, View_Quality::High, 17, false,
     View_Width::Narrow, View_Quality::High},
    {"VaryingFromNormal", true, View_Width::Normal, View_Quality::High, 5, true, View_Width::Narrow,
     View_Quality::High},
    {"VaryingEndsAProbe", true, View_Width::Narrow, View_Quality::Low, 17, true, View_Width::Narrow,
     View_Quality::High},
};

INSTANTIATE_TEST_SUITE_P(Networks, View_Steering_By_Rhythm, ::testing::ValuesIn(jitter_view_cases),
                         [](const ::testing::TestParamInfo<Jitter_View_Case>& i) {
                             return std::string(i.param.name);
                         });

// The view the server reports in its body senses is checked against the one
// requested: when the request was lost it goes out again.
TEST(Time_Manager_View_Check, ALostViewRequestIsSentAgain) {
    struct Case {
        const char* name;
        std::vector<View_Width::Width> reported; // high quality each
        int resend_at;                           // index of the body sense; -1 none
    };
    const Case cases[] = {
        {"ServerFollowed", {View_Width::Narrow, View_Width::Narrow, View_Width::Narrow}, -1},
        {"RequestStillOnItsWay", {View_Width::Normal, View_Width::Narrow}, -1},
        {"RequestLost", {View_Width::Normal, View_Width::Normal}, 1},
        {"ViewNotReported", {View_Width::Unknown, View_Width::Unknown, View_Width::Unknown}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time_Manager tm(false);
        const long start = ten_cycles(&tm, false);
        tm.change_view_notify(View_Width::Narrow, View_Quality::High);
        for (std::size_t i = 0; i < c.reported.size(); ++i) {
            const long t = 11 + static_cast<long>(i);
            const View_Quality::Quality q =
                c.reported[i] == View_Width::Unknown ? View_Quality::Unknown : View_Quality::High;
            Registered b = feed(&tm, body_in_view(t, c.reported[i], q), start + i * 100000);
            if (static_cast<int>(i) == c.resend_at) {
                ASSERT_EQ(Soccer_Command::Change_View_Command, b.adjust.type());
                EXPECT_EQ(View_Width::Narrow, b.adjust.change_view_view_width());
                EXPECT_EQ(View_Quality::High, b.adjust.change_view_view_quality());
            } else {
                EXPECT_EQ(Soccer_Command::No_Command_Command, b.adjust.type());
            }
        }
    }
}

// Sequences after ten regular cycles: 'b'/'s' is a body sense or a visual
// message of `cycle` arriving `at_msec` after the start of cycle 11, '!'
// starts the step (which must be due).  After each event the step must be
// due as given, and a body sense must have been asked for as given.
struct Timed_Event {
    char kind;
    long cycle;
    long at_msec;
    bool due;
    bool ask;
};

struct Timed_Case {
    const char* name;
    std::vector<Timed_Event> events;
};

void PrintTo(const Timed_Case& c, std::ostream* os) {
    *os << c.name;
}

class Time_Manager_Missing_And_Repeated : public ::testing::TestWithParam<Timed_Case> {};

TEST_P(Time_Manager_Missing_And_Repeated, StepsOncePerCycleAndAsksForAMissingBodySense) {
    Time_Manager tm(false);
    const long start = ten_cycles(&tm, false);
    tm.change_view_notify(View_Width::Narrow, View_Quality::High);
    for (const Timed_Event& e : GetParam().events) {
        SCOPED_TRACE(std::string(1, e.kind) + std::to_string(e.cycle) + "@" +
                     std::to_string(e.at_msec));
        if (e.kind == '!') {
            ASSERT_TRUE(tm.next_step_ready());
            tm.start_step_notify();
        } else {
            feed(&tm, e.kind == 'b' ? body(e.cycle) : sight(e.cycle), start + e.at_msec * 1000);
        }
        EXPECT_EQ(e.due, tm.next_step_ready());
        EXPECT_EQ(e.ask, tm.take_body_sense_request());
    }
}

const Timed_Case timed_cases[] = {
    {"BodyFirstAsksForNothing",
     {{'b', 11, 0, false, false}, {'s', 11, 30, true, false}, {'!', 0, 0, false, false}}},
    // The body sense of cycle 11 is lost: asked for once, the answer
    // completes the cycle.
    {"LostBodyIsAskedFor",
     {{'s', 11, 30, false, true},
      {'s', 11, 60, false, false},
      {'b', 11, 75, true, false},
      {'!', 0, 0, false, false},
      {'b', 12, 100, false, false},
      {'s', 12, 130, true, false}}},
    // The body sense was only late: it and the answer make one step, even
    // when the answer comes long after it and another visual message of the
    // cycle follows.
    {"LateBodyAndItsAnswerStepOnce",
     {{'s', 11, 5, false, true},
      {'b', 11, 20, true, false},
      {'!', 0, 0, false, false},
      {'b', 11, 75, false, false},
      {'s', 11, 80, false, false},
      {'b', 12, 100, false, false},
      {'s', 12, 110, true, false}}},
    // The visual message of cycle 11 is lost: only that cycle goes without
    // a step, and nothing is asked for.
    {"LostSightCostsOnlyItsCycle",
     {{'b', 11, 0, false, false},
      {'b', 12, 100, false, false},
      {'s', 12, 130, true, false},
      {'!', 0, 0, false, false}}},
    // A visual message of cycle 12 overtakes the last one of cycle 11 and
    // the body sense of 12: the late ones of 11 change nothing.
    {"ReorderedAcrossACycle",
     {{'b', 11, 0, false, false},
      {'s', 12, 105, false, true},
      {'s', 11, 108, false, false},
      {'b', 11, 110, false, false},
      {'b', 12, 112, true, false},
      {'!', 0, 0, false, false}}},
    {"DuplicateBodyStartsNoSecondStep",
     {{'b', 11, 0, false, false},
      {'s', 11, 10, true, false},
      {'!', 0, 0, false, false},
      {'b', 11, 25, false, false},
      {'s', 11, 85, false, false},
      {'b', 12, 100, false, false},
      {'s', 12, 110, true, false}}},
    // Before a kick-off the cycle stands still: a body sense a cycle length
    // later is a new one, and a visual message of the stepped cycle asks
    // for nothing.
    {"StandingCycle",
     {{'b', 11, 0, false, false},
      {'s', 11, 10, true, false},
      {'!', 0, 0, false, false},
      {'s', 11, 85, false, false},
      {'b', 11, 100, true, false},
      {'!', 0, 0, false, false},
      {'b', 11, 200, false, false},
      {'s', 11, 230, true, false}}},
    // A body sense that was lost while the cycle stood still: the next one
    // is taken for the answer still due, which costs one step.
    {"StandingCycleAfterALostBody",
     {{'s', 11, 30, false, true},
      {'b', 11, 70, true, false},
      {'!', 0, 0, false, false},
      {'b', 11, 100, false, false},
      {'s', 11, 105, false, false},
      {'b', 11, 200, true, false}}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, Time_Manager_Missing_And_Repeated,
                         ::testing::ValuesIn(timed_cases),
                         [](const ::testing::TestParamInfo<Timed_Case>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
