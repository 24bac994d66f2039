/*
 * Pins down how composite commands are built and merged. A composite holds one body command beside
 * separate slots for neck turn, view change, say and body sense, and + and += fill only what is
 * still empty, so the leftmost entry wins. An illegal body breaks that rule: it replaces a body
 * already there and cannot be displaced by a later merge. The add_ calls follow the same
 * fill-if-empty rule, while the overwrite_ calls replace.
 */
#include "soccer_composite_command.h"

#include <gtest/gtest.h>

typedef Soccer_Composite_Command SCC;

// The two angles differ in sign and size, so a check against A or B shows which of two merged
// commands survived.
static const Angle A(Angle::Degree, 30.0);
static const Angle B(Angle::Degree, -60.0);

TEST(Soccer_Composite_Command, DefaultIsEmpty) {
    const SCC c;
    EXPECT_EQ(c.base_type(), Soccer_Command::No_Command_Command);
    EXPECT_FALSE(c.turn_neck());
    EXPECT_FALSE(c.change_view());
    EXPECT_FALSE(c.say());
    EXPECT_FALSE(c.sense_body());
}

TEST(Soccer_Composite_Command, FactoriesPutCommandInItsSlot) {
    const SCC neck = SCC::Turn_Neck(A);
    EXPECT_EQ(neck.base_type(), Soccer_Command::No_Command_Command);
    // ASSERT ends the test on an empty slot, because the next line dereferences it.
    ASSERT_TRUE(neck.turn_neck());
    EXPECT_DOUBLE_EQ(neck.turn_neck()->turn_neck_direction().radian(), A.radian());

    const SCC view = SCC::Change_View(View_Width::Narrow, View_Quality::Low);
    ASSERT_TRUE(view.change_view());
    EXPECT_EQ(view.change_view()->change_view_view_width(), View_Width::Narrow);
    EXPECT_EQ(view.base_type(), Soccer_Command::No_Command_Command);

    ASSERT_TRUE(SCC::Say("x").say());
    EXPECT_EQ(SCC::Say("x").say()->say_message(), "x");
    EXPECT_TRUE(SCC::Sense_Body().sense_body());

    struct Body {
        SCC command;
        Soccer_Command::Command_Type type;
    } const bodies[] = {{SCC::Move(1.0, 2.0), Soccer_Command::Move_Command},
                        {SCC::Dash(50.0), Soccer_Command::Dash_Command},
                        {SCC::Kick(30.0, A), Soccer_Command::Kick_Command},
                        {SCC::Turn(A), Soccer_Command::Turn_Command},
                        {SCC::Catch_Ball(A), Soccer_Command::Catch_Ball_Command},
                        {SCC::Change_Player_Type(2, 1), Soccer_Command::Change_Player_Type_Command},
                        {SCC::Wait(), Soccer_Command::Wait_Command},
                        {SCC::Bye(), Soccer_Command::Bye_Command},
                        {SCC::Illegal(), Soccer_Command::Illegal_Command},
                        {SCC::No_Command(), Soccer_Command::No_Command_Command}};
    for (const Body& b : bodies) {
        EXPECT_EQ(b.command.base_type(), b.type);
        // A body command must leave the neck slot empty, or merging it would block a neck turn
        // added from the right.
        EXPECT_FALSE(b.command.turn_neck());
    }
}

TEST(Soccer_Composite_Command, LeftmostBodyAndSlotsWin) {
    const SCC dash_then_kick = SCC::Dash(50.0) + SCC::Kick(30.0, A);
    EXPECT_EQ(dash_then_kick.base_type(), Soccer_Command::Dash_Command);
    EXPECT_DOUBLE_EQ(dash_then_kick.base_command().dash_power(), 50.0);

    // A lone neck turn has No_Command as its body, which counts as empty, so the dash on the right
    // can still take that place.
    const SCC neck_then_dash = SCC::Turn_Neck(A) + SCC::Dash(50.0);
    EXPECT_EQ(neck_then_dash.base_type(), Soccer_Command::Dash_Command);
    ASSERT_TRUE(neck_then_dash.turn_neck());
    EXPECT_DOUBLE_EQ(neck_then_dash.turn_neck()->turn_neck_direction().radian(), A.radian());

    const SCC two_necks = SCC::Turn_Neck(A) + SCC::Turn_Neck(B);
    EXPECT_DOUBLE_EQ(two_necks.turn_neck()->turn_neck_direction().radian(), A.radian());

    // Left to right, No_Command leaves the body open, Turn(B) takes it ahead of Dash(10), and "a"
    // takes the say slot ahead of "b". Sense_Body meets no rival and gets through although its own
    // group loses both other entries.
    const SCC sum = SCC::No_Command() + (SCC::Say("a") + SCC::Turn(B)) +
                    (SCC::Say("b") + SCC::Sense_Body() + SCC::Dash(10.0));
    EXPECT_EQ(sum.base_type(), Soccer_Command::Turn_Command);
    EXPECT_EQ(sum.say()->say_message(), "a");
    EXPECT_TRUE(sum.sense_body());
}

TEST(Soccer_Composite_Command, SingleCommandsMergeByKind) {
    SCC c;
    c += Soccer_Command::Turn_Neck(A);
    c += Soccer_Command::Turn_Neck(B);
    // No_Command must not claim the body; if it did, the kick on the next line would be dropped.
    // The dash after that does come too late.
    c += Soccer_Command::No_Command();
    c += Soccer_Command::Kick(20.0, A);
    c += Soccer_Command::Dash(90.0);
    c += Soccer_Command::Change_View(View_Width::Wide, View_Quality::High);
    EXPECT_EQ(c.base_type(), Soccer_Command::Kick_Command);
    EXPECT_DOUBLE_EQ(c.turn_neck()->turn_neck_direction().radian(), A.radian());
    EXPECT_EQ(c.change_view()->change_view_view_width(), View_Width::Wide);
}

// A command whose kind lies outside the enumeration.
struct Strange_Command : Soccer_Command {
    // The merge sees this object only as a Soccer_Command, so the kind 99 is all it has to go by.
    Strange_Command() { command = static_cast<Command_Type>(99); }
};

// An unknown kind must neither displace a body that is set nor occupy an empty one, hence one
// composite of each sort.
TEST(Soccer_Composite_Command, UnknownKindIsIgnored) {
    SCC c = SCC::Dash(10.0);
    c += Strange_Command();
    EXPECT_EQ(c.base_type(), Soccer_Command::Dash_Command);
    SCC d;
    d += Strange_Command();
    EXPECT_EQ(d.base_type(), Soccer_Command::No_Command_Command);
    EXPECT_FALSE(d.turn_neck());
    EXPECT_FALSE(d.say());
}

TEST(Soccer_Composite_Command, IllegalPoisonsTheBody) {
    SCC c = SCC::Dash(50.0) + SCC::Turn_Neck(A);
    // Poison overrides the leftmost rule: it replaces Dash(50), and the later Dash(20) cannot
    // bring a legal body back. The neck slot is untouched.
    c += Soccer_Command::Illegal();
    EXPECT_EQ(c.base_type(), Soccer_Command::Illegal_Command);
    c += Soccer_Command::Dash(20.0);
    EXPECT_EQ(c.base_type(), Soccer_Command::Illegal_Command);
    EXPECT_TRUE(c.turn_neck());

    // An illegal composite merges nothing but the poison.
    SCC d;
    // The say slot of d is empty, so "ignored" would land there if the merge went on past the
    // illegal body.
    d += SCC::Illegal().add_say("ignored");
    EXPECT_EQ(d.base_type(), Soccer_Command::Illegal_Command);
    EXPECT_FALSE(d.say());

    // Adding to an illegal composite still fills empty slots.
    SCC e = SCC::Illegal();
    e += SCC::Dash(10.0) + SCC::Sense_Body();
    EXPECT_EQ(e.base_type(), Soccer_Command::Illegal_Command);
    EXPECT_TRUE(e.sense_body());
}

TEST(Soccer_Composite_Command, AddKeepsOverwriteReplaces) {
    SCC c = SCC::Say("first");
    c.add_say("second");
    EXPECT_EQ(c.say()->say_message(), "first");
    c.overwrite_say("third");
    EXPECT_EQ(c.say()->say_message(), "third");

    // add_turn_neck can be chained; the first call fills the slot with A and the second finds it
    // taken.
    c.add_turn_neck(A).add_turn_neck(B);
    EXPECT_DOUBLE_EQ(c.turn_neck()->turn_neck_direction().radian(), A.radian());
    c.overwrite_turn_neck(B);
    EXPECT_DOUBLE_EQ(c.turn_neck()->turn_neck_direction().radian(), B.radian());

    c.add_change_view(View_Width::Narrow, View_Quality::High);
    c.add_change_view(View_Width::Wide, View_Quality::Low);
    EXPECT_EQ(c.change_view()->change_view_view_width(), View_Width::Narrow);
    c.overwrite_change_view(View_Width::Wide, View_Quality::Low);
    // Quality was High after the first add, so Low proves that the whole view command was
    // replaced.
    EXPECT_EQ(c.change_view()->change_view_view_quality(), View_Quality::Low);

    EXPECT_FALSE(c.sense_body());
    c.add_sense_body();
    EXPECT_TRUE(c.sense_body());
}

TEST(Soccer_Composite_Command, CopiesShareSlotCommands) {
    SCC a = SCC::Turn_Neck(A);
    const SCC b(a);
    // Comparing the raw pointers shows that a copy shares the command object. That is sound only
    // because overwriting gives a slot another command instead of changing the shared one, as b
    // still holding A shows.
    EXPECT_EQ(a.turn_neck().get(), b.turn_neck().get());
    a.overwrite_turn_neck(B);
    EXPECT_DOUBLE_EQ(b.turn_neck()->turn_neck_direction().radian(), A.radian());

    const SCC c = SCC::Dash(10.0) + b;
    // Merging passes the shared pointer on as well, without cloning the command.
    EXPECT_EQ(c.turn_neck().get(), b.turn_neck().get());
}
