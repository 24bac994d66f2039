/*
 * Checks the small value types for sides, play modes, judgements and view widths, and the command
 * object that an agent fills in. A command is one object with a kind and a set of stored fields
 * that the kinds share; factories build it, setters change it in place, and typed getters read the
 * fields for the matching kind. Command_Fields opens the stored fields, so that the tests can see
 * what a command holds whatever its kind is.
 */
#include "s_basic.h"
#include "soccer_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Exposes the stored fields of a command, which the typed getters only give
// for the matching kind.
struct Command_Fields : Soccer_Command {
    // Copies the command into the base part. The using declarations then make the inherited fields
    // public here, and the values read are those the command held at the time of the copy.
    explicit Command_Fields(const Soccer_Command& c) : Soccer_Command(c) {}
    using Soccer_Command::angle;
    using Soccer_Command::arg1;
    using Soccer_Command::arg2;
    using Soccer_Command::mes;
    using Soccer_Command::player_number;
    using Soccer_Command::player_type;
    using Soccer_Command::view_quality;
    using Soccer_Command::view_width;
};

TEST(S_Basic, SidesReverseAndPrint) {
    EXPECT_EQ(S_Side(S_Side::Our_Side).reverse(), S_Side::Opponent_Side);
    EXPECT_EQ(S_Side(S_Side::Opponent_Side).reverse(), S_Side::Our_Side);
    // An unknown side has no opposite and stays unknown, so callers can reverse without checking
    // first.
    EXPECT_EQ(S_Side().reverse(), S_Side::Unknown);
    EXPECT_EQ(S_Side_LR(S_Side_LR::Left_Side).reverse(), S_Side_LR::Right_Side);
    EXPECT_EQ(S_Side_LR(S_Side_LR::Right_Side).reverse(), S_Side_LR::Left_Side);
    EXPECT_EQ(std::string(S_Side(S_Side::Opponent_Side)), "Opponent_Side");
    EXPECT_EQ(std::string(S_Side_LR(S_Side_LR::Right_Side)), "Right_Side");
    EXPECT_EQ(std::string(S_Side_LR()), "Unknown");
}

// The array is indexed by the numeric value of the mode, 0 for Unknown up to 17 for the opponent's
// catch. Inserting or reordering a mode in the enumeration therefore means changing this list in
// the same place.
TEST(S_Basic, EveryPlayModeHasItsPrintName) {
    const char* const names[] = {"Unknown",
                                 "Before Kick Off",
                                 "Play On",
                                 "Time Over",
                                 "Our Kick Off",
                                 "Our Kick In",
                                 "Our Free Kick",
                                 "Our Corner Kick",
                                 "Our Goal Kick",
                                 "Our Goal",
                                 "Our Catch",
                                 "Opponent Kick Off",
                                 "Opponent Kick In",
                                 "Opponent Free Kick",
                                 "Opponent Corner Kick",
                                 "Opponent Goal Kick",
                                 "Opponent Goal",
                                 "Opponent Catch"};
    for (int m = 0; m <= 17; ++m) {
        EXPECT_EQ(std::string(Play_Mode(static_cast<Play_Mode::Mode>(m))), names[m]) << m;
    }
    // 42 lies beyond the last mode; the conversion answers "Unknown" instead of reading past its
    // names.
    EXPECT_EQ(std::string(Play_Mode(static_cast<Play_Mode::Mode>(42))), "Unknown");
    EXPECT_TRUE(Play_Mode(Play_Mode::Play_On) == Play_Mode::Play_On);
    EXPECT_TRUE(Play_Mode(Play_Mode::Play_On) != Play_Mode::Our_Goal);
}

TEST(S_Basic, JudgementPrintNames) {
    EXPECT_EQ(std::string(Judgement_Type(Judgement_Type::Goalie_Catch_Ball)), "Goalie_Catch_Ball");
    EXPECT_EQ(std::string(Judgement_Type(Judgement_Type::One_of_Play_Modes)), "One_of_Play_Modes");
    EXPECT_EQ(std::string(Judgement_Type()), "Unknown");
}

// The angle is the full opening of the view cone and half_angle the part to one side of the axis,
// so Normal gives 90 and 45 degrees. An unknown width has no opening and gives 0 for both.
TEST(S_Basic, ViewWidthAngles) {
    struct Case {
        View_Width::Width width;
        double degrees;
    } const cases[] = {{View_Width::Narrow, 45.0},
                       {View_Width::Normal, 90.0},
                       {View_Width::Wide, 180.0},
                       {View_Width::Unknown, 0.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(View_Width(c.width).angle().degree(), c.degrees, 1e-9) << c.width;
        EXPECT_NEAR(View_Width(c.width).half_angle().degree(), c.degrees / 2.0, 1e-9) << c.width;
    }
}

TEST(Soccer_Command, DefaultCommand) {
    const Soccer_Command c;
    EXPECT_EQ(c.type(), Soccer_Command::No_Command_Command);
    // The typed getters belong to particular kinds, and a default command is of none of them, so
    // its stored defaults are read through Command_Fields. The numbers -1 stand for a player and a
    // type not yet chosen.
    const Command_Fields f(c);
    EXPECT_EQ(f.view_width, View_Width::Normal);
    EXPECT_EQ(f.view_quality, View_Quality::High);
    EXPECT_EQ(f.player_number, -1);
    EXPECT_EQ(f.player_type, -1);
    EXPECT_EQ(f.arg1, 0.0);
    EXPECT_EQ(f.arg2, 0.0);
    EXPECT_TRUE(f.mes.empty());
}

// Builds commands through the factories and reads them back through the getters of the same kind.
// Parameters are chosen so that mixing them up would show.
TEST(Soccer_Command, FactoriesSetKindAndParameters) {
    const Angle a(Angle::Degree, 30.0);

    const Soccer_Command move = Soccer_Command::Move(D2_Vector(-10.0, 5.0));
    EXPECT_EQ(move.type(), Soccer_Command::Move_Command);
    EXPECT_DOUBLE_EQ(move.move_x(), -10.0);
    EXPECT_DOUBLE_EQ(move.move_y(), 5.0);

    EXPECT_DOUBLE_EQ(Soccer_Command::Dash(-40.0).dash_power(), -40.0);

    const Soccer_Command kick = Soccer_Command::Kick(80.0, a);
    // The command converts to its kind, which must agree with what type() gives for other
    // commands.
    EXPECT_EQ(Soccer_Command::Command_Type(kick), Soccer_Command::Kick_Command);
    EXPECT_DOUBLE_EQ(kick.kick_power(), 80.0);
    EXPECT_DOUBLE_EQ(kick.kick_direction().radian(), a.radian());

    EXPECT_DOUBLE_EQ(Soccer_Command::Turn(a).turn_moment().radian(), a.radian());
    EXPECT_DOUBLE_EQ(Soccer_Command::Catch_Ball(a).catch_direction().radian(), a.radian());
    EXPECT_DOUBLE_EQ(Soccer_Command::Turn_Neck(a).turn_neck_direction().radian(), a.radian());

    // Two integers in a row are easily swapped; 7 and 3 differ, so the order player number, then
    // player type is pinned.
    const Soccer_Command cpt = Soccer_Command::Change_Player_Type(7, 3);
    EXPECT_EQ(cpt.change_player_type_player_number(), 7);
    EXPECT_EQ(cpt.change_player_type_player_type(), 3);

    const Soccer_Command view = Soccer_Command::Change_View(View_Width::Wide, View_Quality::Low);
    EXPECT_EQ(view.change_view_view_width(), View_Width::Wide);
    EXPECT_EQ(view.change_view_view_quality(), View_Quality::Low);

    EXPECT_EQ(Soccer_Command::Say("hello").say_message(), "hello");

    // These kinds carry no parameters, so the kind is what there is to compare.
    struct Kind {
        Soccer_Command command;
        Soccer_Command::Command_Type type;
    } const kinds[] = {{Soccer_Command::Sense_Body(), Soccer_Command::Sense_Body_Command},
                       {Soccer_Command::Wait(), Soccer_Command::Wait_Command},
                       {Soccer_Command::No_Command(), Soccer_Command::No_Command_Command},
                       {Soccer_Command::Bye(), Soccer_Command::Bye_Command},
                       {Soccer_Command::Illegal(), Soccer_Command::Illegal_Command}};
    for (const Kind& k : kinds) {
        EXPECT_EQ(k.command.type(), k.type);
    }
}

// A setter writes the kind and its own parameters and leaves the rest. The kick stores its angle
// of 10 degrees, dash(20) puts 20 into arg1, and illegal() changes just the kind, so 20 and 10 are
// both still there at the end.
TEST(Soccer_Command, SettersKeepFieldsOtherKindsUse) {
    Soccer_Command c = Soccer_Command::Kick(60.0, Angle(Angle::Degree, 10.0));
    c.dash(20.0);
    c.illegal();
    const Command_Fields f(c);
    EXPECT_EQ(c.type(), Soccer_Command::Illegal_Command);
    EXPECT_DOUBLE_EQ(f.arg1, 20.0);
    EXPECT_NEAR(f.angle.degree(), 10.0, 1e-9);
}

// Reading a parameter through the getter of another kind ends the process instead of returning a
// field with a different meaning. The death test runs the call in a child process and looks for
// the failed condition in its error output.
TEST(Soccer_CommandDeathTest, TypedGetterOfOtherKindStops) {
    const Soccer_Command dash = Soccer_Command::Dash(50.0);
    EXPECT_DEATH(dash.kick_power(), "command == Kick_Command");
    EXPECT_DEATH(dash.say_message(), "command == Say_Command");
}
