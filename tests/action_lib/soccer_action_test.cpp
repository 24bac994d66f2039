/*
 * Checks what the action base class does around a behaviour's own code: initialising once, running
 * the real action, passing its result through an optional filter, copying and tracing. One small
 * action counts its calls and ends as failed; the other relies on its filter for the neck turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "debugstream.h"
#include "hand_built_world.h"
#include "soccer_action.h"

namespace {

// Dashes with increasing power and finishes after its third command.
class Act_Three_Dashes : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Three_Dashes);

public:
    explicit Act_Three_Dashes(const Field_Recog_Interface& f) : Soccer_Action(f), count(0) {}
    int count;
    // Mutable because initialize() is const and yet has to count its calls.
    mutable int initialized = 0;

protected:
    void initialize() const override { ++initialized; }
};

Soccer_Composite_Command Act_Three_Dashes::INTERNAL_real_action() {
    ++count;
    // Finishing and failing are separate flags, and the third call still returns its dash, with
    // power 30.
    if (count == 3) {
        set_finished();
        set_failed();
    }
    return Soccer_Composite_Command::Dash(10.0 * count);
}

// Turns and lets its filter add a neck turn.
class Act_Turn_With_Neck : public Soccer_Action {
    SOCCER_BEHAVIOUR_WITH_FILTER(Act_Turn_With_Neck);

public:
    explicit Act_Turn_With_Neck(const Field_Recog_Interface& f) : Soccer_Action(f) {}
};

Soccer_Composite_Command Act_Turn_With_Neck::INTERNAL_real_action() {
    return Soccer_Composite_Command::Turn(Angle(Angle::Degree, 30.0));
}

Soccer_Composite_Command Act_Turn_With_Neck::INTERNAL_filter(const Soccer_Composite_Command& c) {
    // The sum keeps the turn of the body and adds the neck turn to the same cycle's command.
    return c + Soccer_Composite_Command::Turn_Neck(Angle(Angle::Degree, 45.0));
}

class Soccer_Action_Test : public ::testing::Test {
protected:
    Hand_Built_World world{1, 100};
    Field_Recog_Interface field{&world};
};

TEST_F(Soccer_Action_Test, NewActionIsUnfinishedAndSucceeded) {
    Act_Three_Dashes act(field);
    EXPECT_TRUE(act.succeeded());
    EXPECT_FALSE(act.finished());
    // No command was requested yet: asking for the state above was enough to initialise the
    // action.
    EXPECT_EQ(act.initialized, 1);
}

TEST_F(Soccer_Action_Test, GetCommandInitialisesOnceAndRunsRealAction) {
    Act_Three_Dashes act(field);
    for (int i = 1; i <= 3; ++i) {
        const Soccer_Composite_Command c = act.get_command();
        ASSERT_EQ(c.base_type(), Soccer_Command::Dash_Command);
        EXPECT_DOUBLE_EQ(c.base_command().dash_power(), 10.0 * i);
    }
    EXPECT_EQ(act.initialized, 1);
    EXPECT_TRUE(act.finished());
    EXPECT_FALSE(act.succeeded());
}

TEST_F(Soccer_Action_Test, FilterPostProcessesTheRealAction) {
    Act_Turn_With_Neck act(field);
    const Soccer_Composite_Command c = act.get_command();
    EXPECT_EQ(c.base_type(), Soccer_Command::Turn_Command);
    // Stops the test here if the neck part is absent, since the next line dereferences it.
    ASSERT_TRUE(c.turn_neck());
    EXPECT_NEAR(c.turn_neck()->turn_neck_direction().degree(), 45.0, 1e-9);
}

TEST_F(Soccer_Action_Test, CopyIsIndependent) {
    Act_Three_Dashes act(field);
    act.get_command();
    // Copied after one call, the clone needs two more to reach three, while the original's count
    // stays at 1.
    const ref_count_ptr<Soccer_Action> clone = act.copy();
    clone->get_command();
    clone->get_command();
    EXPECT_TRUE(clone->finished());
    EXPECT_FALSE(act.finished());
    EXPECT_EQ(act.count, 1);
}

TEST_F(Soccer_Action_Test, TraceLineOnlyWhenDebugStreamEnabled) {
    Act_Turn_With_Neck act(field);
    testing::internal::CaptureStdout();
    act.get_command();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    Debug_Stream::dbg.inhibit(false);
    testing::internal::CaptureStdout();
    act.get_command();
    const std::string out = testing::internal::GetCapturedStdout();
    // The stream is shared by the whole process, so it is silenced again before the check.
    Debug_Stream::dbg.inhibit(true);
    EXPECT_EQ(out, "Act_Turn_With_Neck::action()\n");
}

} // namespace
