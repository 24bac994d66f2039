/*
 * Feeds single server messages to the translator and compares the typed record that comes back,
 * then checks number and play mode conversions and the command texts that go the other way. The
 * parse helper wraps the text, fills a fresh Server_Raw_Info and returns it; the tests look at
 * type() before they follow the getter for that type. Visual cases go through the Sight fixture,
 * whose parameter picks one of two scanners that must agree on them. The side passed to the helper
 * decides what counts as own and what as opponent.
 */
#include "sserver_message_translator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Short names that keep the case tables readable. NO_SIDE stands for an agent that has not yet
// learnt its side.
const S_Side_LR LEFT = S_Side_LR::Left_Side;
const S_Side_LR RIGHT = S_Side_LR::Right_Side;
const S_Side_LR NO_SIDE = S_Side_LR::Unknown;

// Each call starts from a new Server_Raw_Info, so nothing carries over between messages. The
// defaults are an agent with number 1 on the left side and the fast scanner; the team name is
// fixed, so "TestTeam" in a message means the own team.
Server_Raw_Info parse(const std::string& text, S_Side_LR side = LEFT, bool fast = true,
                      int self = 1) {
    Server_Raw_Info info;
    SServer_Message_Translator::parse_message(
        &info, ref_count_ptr<const std::string>(new std::string(text)), side, "TestTeam", self,
        fast);
    return info;
}

// Angles are compared in degrees, the unit of the messages. Callers use a tolerance of 1e-9,
// because a conversion inside Angle may cost the last digits.
double deg(const Angle& a) {
    return a.degree();
}

// Every visual case runs with both scanners.
class Sight : public ::testing::TestWithParam<bool> {
protected:
    // Hides the parameter of the same name in the helper above: a Sight test that called parse
    // directly would run the fast scanner twice and leave the strict one untested.
    Server_Raw_Info see(const std::string& text, S_Side_LR side = LEFT) {
        return parse(text, side, GetParam());
    }
};

// The values are the last argument of parse_message: false selects the strict scanner and true the
// fast one. The lambda puts that word into the test name, so a failure tells which scanner it came
// from.
INSTANTIATE_TEST_SUITE_P(Scanner, Sight, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Fast" : "Strict";
                         });

// A cycle with no objects is a valid sight with four empty lists, not an unknown message.
TEST_P(Sight, EmptySightIsAccepted) {
    Server_Raw_Info info = see("(see 120)");
    ASSERT_EQ(Server_Raw_Info::Type_Sight, info.type());
    EXPECT_EQ(120, info.time());
    const Server_Raw_Sight_Info& s = *info.get_sight_info();
    EXPECT_TRUE(s.ball.empty() && s.player.empty() && s.field_marker.empty() && s.line.empty());
}

// The six numbers are distance, direction, change of distance, change of direction, body direction
// and face direction, in that order. The ball has only the first two, so its other four flags must
// stay false.
TEST_P(Sight, BallAndOwnGoalieWithAllSixFields) {
    Server_Raw_Info info =
        see("(see 120 ((b) 10.5 -20) ((p \"TestTeam\" 7 goalie) 5 10 0.5 -1 30 -40))");
    ASSERT_EQ(Server_Raw_Info::Type_Sight, info.type());
    EXPECT_EQ(120, info.time());
    const Server_Raw_Sight_Info& s = *info.get_sight_info();
    ASSERT_EQ(1u, s.ball.size());
    const Raw_SObject_Locational_Info& b = s.ball[0].relative;
    EXPECT_TRUE(b.have_distance && b.have_direction && b.in_sight);
    EXPECT_FALSE(b.have_d_distance || b.have_d_direction || b.have_body_direction ||
                 b.have_face_direction);
    EXPECT_DOUBLE_EQ(10.5, b.distance);
    EXPECT_NEAR(-20, deg(b.direction), 1e-9);

    ASSERT_EQ(1u, s.player.size());
    const Raw_Player_Info& p = s.player[0];
    EXPECT_EQ(S_Side::Our_Side, p.entity.side);
    EXPECT_EQ(7, p.entity.player_number);
    EXPECT_TRUE(p.have_goalie_info);
    EXPECT_TRUE(p.goalie);
    const Raw_SObject_Locational_Info& r = p.relative;
    EXPECT_TRUE(r.have_distance && r.have_direction && r.have_d_distance && r.have_d_direction &&
                r.have_body_direction && r.have_face_direction);
    EXPECT_DOUBLE_EQ(5, r.distance);
    EXPECT_NEAR(10, deg(r.direction), 1e-9);
    EXPECT_DOUBLE_EQ(0.5, r.d_distance);
    EXPECT_NEAR(-1, deg(r.d_direction), 1e-9);
    EXPECT_NEAR(30, deg(r.body_direction), 1e-9);
    EXPECT_NEAR(-40, deg(r.face_direction), 1e-9);
}

// The name may stand with or without quotes, and both p and player introduce a player. A missing
// name leaves the side Unknown and a missing number gives -1. Capital P still counts as a player,
// but with in_sight false.
TEST_P(Sight, PlayerTeamsAndNumbers) {
    Server_Raw_Info info = see("(see 3 ((p TestTeam) 20 1) ((p \"Other\" 3) 20 1) ((p) 40 2) "
                               "((P) 2 170) ((player \"TestTeam\" 11) 5 1))");
    ASSERT_EQ(Server_Raw_Info::Type_Sight, info.type());
    const auto& p = info.get_sight_info()->player;
    ASSERT_EQ(5u, p.size());
    EXPECT_EQ(S_Side::Our_Side, p[0].entity.side);
    EXPECT_EQ(-1, p[0].entity.player_number);
    // Without a number nothing is known about the goalie. With a number, as in p[1], the missing
    // word goalie is itself information: the player is not one.
    EXPECT_FALSE(p[0].have_goalie_info);
    EXPECT_EQ(S_Side::Opponent_Side, p[1].entity.side);
    EXPECT_EQ(3, p[1].entity.player_number);
    EXPECT_TRUE(p[1].have_goalie_info);
    EXPECT_FALSE(p[1].goalie);
    EXPECT_EQ(S_Side::Unknown, p[2].entity.side);
    EXPECT_TRUE(p[2].relative.in_sight);
    EXPECT_EQ(S_Side::Unknown, p[3].entity.side);
    EXPECT_FALSE(p[3].relative.in_sight);
    EXPECT_EQ(11, p[4].entity.player_number);
}

// Locations are given in the agent's own frame, so the same text is read once for each side. For a
// right-side agent the field is turned by half a circle: the flag at (0, -34) moves to (0, 34),
// and the goal at x 52.5 moves to -52.5.
TEST_P(Sight, FlagsGoalsAndLinesInTheAgentsFrame) {
    const std::string text = "(see 5 ((F) 40) ((f c t) 30 -10) ((G) 2 170) ((g r) 50 0) "
                             "((flag p l b) 20 3) ((l r) 20 -80))";
    Server_Raw_Info left = see(text, LEFT);
    ASSERT_EQ(Server_Raw_Info::Type_Sight, left.type());
    const auto& m = left.get_sight_info()->field_marker;
    ASSERT_EQ(5u, m.size());
    EXPECT_TRUE(m[0].entity.marker_flag);
    EXPECT_FALSE(m[0].entity.location_known);
    // Capital F marks a flag that is noticed but not identified, so it has no location and is not
    // in sight. Its single number is a direction: 40 is an angle here, not a distance.
    EXPECT_FALSE(m[0].relative.in_sight);
    EXPECT_FALSE(m[0].relative.have_distance);
    EXPECT_NEAR(40, deg(m[0].relative.direction), 1e-9);
    EXPECT_TRUE(m[1].entity.location_known);
    EXPECT_DOUBLE_EQ(0, m[1].entity.location.x());
    EXPECT_DOUBLE_EQ(-34, m[1].entity.location.y());
    EXPECT_FALSE(m[2].entity.marker_flag);
    EXPECT_FALSE(m[2].entity.location_known);
    EXPECT_FALSE(m[3].entity.marker_flag);
    EXPECT_TRUE(m[3].entity.location_known);
    EXPECT_DOUBLE_EQ(52.5, m[3].entity.location.x());
    // The list keeps the order of the message, so index 4 is (flag p l b), the fifth marker; the
    // line that follows it goes to a list of its own.
    EXPECT_DOUBLE_EQ(-36, m[4].entity.location.x());
    EXPECT_DOUBLE_EQ(20.16, m[4].entity.location.y());
    ASSERT_EQ(1u, left.get_sight_info()->line.size());
    EXPECT_EQ(SObject_Line_Identifier::Opponent_Goal_Line,
              left.get_sight_info()->line[0].entity.which_line);

    Server_Raw_Info right = see(text, RIGHT);
    ASSERT_EQ(Server_Raw_Info::Type_Sight, right.type());
    EXPECT_DOUBLE_EQ(34, right.get_sight_info()->field_marker[1].entity.location.y());
    EXPECT_DOUBLE_EQ(-52.5, right.get_sight_info()->field_marker[3].entity.location.x());
    EXPECT_EQ(SObject_Line_Identifier::Our_Goal_Line,
              right.get_sight_info()->line[0].entity.which_line);
}

// A line is stored only as own or opponent's, which cannot be told without a side, so the whole
// message is refused.
TEST_P(Sight, LinesNeedAKnownSide) {
    EXPECT_EQ(Server_Raw_Info::Type_Unknown, see("(see 5 ((l r) 20 -80))", NO_SIDE).type());
    // Without a side flags are still read, only their location is unknown.
    Server_Raw_Info info = see("(see 5 ((f c) 20 -80))", NO_SIDE);
    ASSERT_EQ(Server_Raw_Info::Type_Sight, info.type());
    EXPECT_FALSE(info.get_sight_info()->field_marker[0].entity.location_known);
}

// The count of numbers decides their meaning. One number is a direction alone, while two are
// distance and direction. A third number is accepted but sets no flag, because the two changes are
// reported only as a pair, from four numbers on. The fifth adds the body and the sixth the face.
TEST_P(Sight, RelativeDataByNumberCount) {
    struct Case {
        const char* text;
        bool distance, d_distance, body, face;
    } cases[] = {
        {"(see 1 ((b) 10))", false, false, false, false},
        {"(see 1 ((b) 10 20))", true, false, false, false},
        {"(see 1 ((b) 10 20 30))", true, false, false, false},
        {"(see 1 ((b) 10 20 30 40))", true, true, false, false},
        {"(see 1 ((p \"x\" 2) 10 20 30 40 50))", true, true, true, false},
        {"(see 1 ((p \"x\" 2) 10 20 30 40 50 60))", true, true, true, true},
    };
    for (const Case& c : cases) {
        Server_Raw_Info info = see(c.text);
        ASSERT_EQ(Server_Raw_Info::Type_Sight, info.type()) << c.text;
        const Server_Raw_Sight_Info& s = *info.get_sight_info();
        // Each row holds exactly one object, a ball or a player, so an empty ball list means that
        // the player list has the entry.
        const Raw_SObject_Locational_Info& r =
            s.ball.empty() ? s.player[0].relative : s.ball[0].relative;
        EXPECT_TRUE(r.have_direction) << c.text;
        EXPECT_EQ(c.distance, r.have_distance) << c.text;
        EXPECT_EQ(c.d_distance, r.have_d_distance) << c.text;
        EXPECT_EQ(c.d_distance, r.have_d_direction) << c.text;
        EXPECT_EQ(c.body, r.have_body_direction) << c.text;
        EXPECT_EQ(c.face, r.have_face_direction) << c.text;
    }
}

// One bad object costs the whole message. In the first row the ball is fine, yet the player's
// number 12 makes the result Unknown, so a caller never gets half a sight. The rows also cover the
// frame around the objects: a missing or extra bracket, text after the end, and a cycle that is no
// number or too large for a long.
TEST_P(Sight, MalformedObjectsRejectTheWholeMessage) {
    const char* cases[] = {
        "(see 1 ((b) 1 2) ((p \"x\" 12) 1 2))", // uniform number out of range
        "(see 1 ((p \"x\" 0) 1 2))",
        "(see 1 ((p \"x\" 3x) 1 2))",
        "(see 1 ((q) 1 2))",           // no such object kind
        "(see 1 ((b) 1 2 3 4 5 6 7))", // seven numbers
        "(see 1 ((b)))",               // no number
        "(see 1 ((b) 1 x))",           // not a number
        "(see 1 ((b) inf 2))",         // not finite
        "(see 1 ((b) 1 nan))",
        "(see 1 ((b c) 1 2))", // ball takes no further token
        "(see 1 ((f) 1 2))",   // lower-case flag needs a name
        "(see 1 ((g c) 1 2))", // goals are l or r
        "(see 1 ((G l) 1 2))",
        "(see 1 ((P \"x\") 1 2))",
        "(see 1 ((p \"x\" 3 keeper) 1 2))",
        "(see 1 ((l x) 1 2))",
        "(see 1 ((f a b c d) 1 2))", // five tokens
        "(see 1 ((b) 1 2)",          // not closed
        "(see 1 ((b) 1 2)) trailing",
        "(see 1 ((b) 1 2))\n\n",
        "(see 1 (b) 1 2))",
        "(see x)",
        "(see 1 x)",
        "(see 99999999999999999999999 ((b) 1 2))",
    };
    for (const char* text : cases) {
        Server_Raw_Info info = see(text);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the printed
        // text tells which row it was.
        EXPECT_EQ(Server_Raw_Info::Type_Unknown, info.type()) << text;
    }
}

// The counterpart of the row with two line feeds among the malformed messages: exactly one may
// follow the closing bracket.
TEST_P(Sight, OneTrailingLineFeedIsAllowed) {
    EXPECT_EQ(Server_Raw_Info::Type_Sight, see("(see 1 ((b) 1 2))\n").type());
}

// A datagram may bring its terminating NUL along. It is cut off, and raw_message() returns the
// text without it.
TEST_P(Sight, TextEndsAtTheFirstNul) {
    std::string text = "(see 7 ((b) 1 2))";
    text.push_back('\0');
    Server_Raw_Info info = see(text);
    ASSERT_EQ(Server_Raw_Info::Type_Sight, info.type());
    EXPECT_EQ("(see 7 ((b) 1 2))", *info.raw_message());
    // The NUL is still inside the string, so the added bytes come after it and must be ignored;
    // without the cut they would be trailing text, which is refused.
    text += "garbage";
    EXPECT_EQ(Server_Raw_Info::Type_Sight, see(text).type());
}

// Overlong words must end in a refusal wherever they stand: as the object kind, as a bare team
// name or as a quoted one.
TEST_P(Sight, OverlongNamesCannotOverrunTheTokenBuffers) {
    const std::string long_name(5000, 'x');
    EXPECT_EQ(Server_Raw_Info::Type_Unknown, see("(see 1 ((" + long_name + ") 1 2))").type());
    EXPECT_EQ(Server_Raw_Info::Type_Unknown, see("(see 1 ((p " + long_name + " 3) 1 2))").type());
    // A long team name is split into several tokens, which then misfit.
    EXPECT_EQ(Server_Raw_Info::Type_Unknown,
              see("(see 1 ((p \"" + std::string(300, 'T') + "\") 1 2))").type());
}

// Here the scanners differ, so this is a plain test that names the scanner instead of using the
// fixture. The text has two spaces between the objects and two before the 3; the strict scanner
// skips them, the fast one refuses the message.
TEST(Sight_Scanners, OnlyTheStrictScannerToleratesExtraSpace) {
    const char* text = "(see 1 ((b) 1 2)  ((f c)  3 4))";
    EXPECT_EQ(Server_Raw_Info::Type_Sight, parse(text, LEFT, false).type());
    EXPECT_EQ(Server_Raw_Info::Type_Unknown, parse(text, LEFT, true).type());
}

// One referee call and the expected whistle fields. The side is the agent's own, and whose is the
// team the call is about, seen from the agent. A number of -1 means that no player was named, and
// score stays 0 unless the call is a goal.
struct Whistle_Case {
    const char* text;
    S_Side_LR side;
    Judgement_Type::Type type;
    Play_Mode::Mode mode;
    S_Side::Side whose;
    int number;
    int score;
};

// The suffixes l and r are turned into own and opponent with the agent's side: goal_l_2 heard on
// the right is the opponent's goal with score 2. For a plain play mode the team is part of the
// mode, as in Our_Kick_In, and the separate side stays Unknown.
TEST(Aural, RefereeDecisions) {
    const Whistle_Case cases[] = {
        {"(hear 300 referee goal_l_2)", RIGHT, Judgement_Type::Goal, Play_Mode::Unknown,
         S_Side::Opponent_Side, -1, 2},
        {"(hear 300 referee kick_in_r)", RIGHT, Judgement_Type::One_of_Play_Modes,
         Play_Mode::Our_Kick_In, S_Side::Unknown, -1, 0},
        {"(hear 0 referee kick_off_l)", LEFT, Judgement_Type::One_of_Play_Modes,
         Play_Mode::Our_Kick_Off, S_Side::Unknown, -1, 0},
        {"(hear 1 referee play_on)\n", LEFT, Judgement_Type::One_of_Play_Modes, Play_Mode::Play_On,
         S_Side::Unknown, -1, 0},
        {"(hear 9 referee goalie_catch_ball_r)", LEFT, Judgement_Type::Goalie_Catch_Ball,
         Play_Mode::Unknown, S_Side::Opponent_Side, -1, 0},
        // A fault names its offender; the other team's free kick follows.
        {"(hear 9 referee foul_l)", LEFT, Judgement_Type::Foul, Play_Mode::Opponent_Free_Kick,
         S_Side::Our_Side, -1, 0},
        {"(hear 9 referee foul_r_5)", LEFT, Judgement_Type::Foul, Play_Mode::Our_Free_Kick,
         S_Side::Opponent_Side, 5, 0},
        {"(hear 9 referee offside_l)", LEFT, Judgement_Type::Offside, Play_Mode::Opponent_Free_Kick,
         S_Side::Our_Side, -1, 0},
        {"(hear 9 referee drop_ball)", LEFT, Judgement_Type::Drop_Ball, Play_Mode::Unknown,
         S_Side::Unknown, -1, 0},
        {"(hear 3000 referee half_time)", LEFT, Judgement_Type::Half_Time, Play_Mode::Unknown,
         S_Side::Unknown, -1, 0},
        {"(hear 6000 referee time_up)", LEFT, Judgement_Type::Time_Up, Play_Mode::Unknown,
         S_Side::Unknown, -1, 0},
        {"(hear 6000 referee time_up_without_a_team)", LEFT, Judgement_Type::Time_Up_Without_A_Team,
         Play_Mode::Unknown, S_Side::Unknown, -1, 0},
        {"(hear 6000 referee time_extended)", LEFT, Judgement_Type::Time_Extended,
         Play_Mode::Unknown, S_Side::Unknown, -1, 0},
    };
    for (const Whistle_Case& c : cases) {
        Server_Raw_Info info = parse(c.text, c.side);
        // A message of another type has no whistle data to follow, so the test must stop here
        // before the getter's result is dereferenced.
        ASSERT_EQ(Server_Raw_Info::Type_Whistle, info.type()) << c.text;
        const Server_Raw_Whistle_Info& w = *info.get_whistle_info();
        EXPECT_EQ(c.type, w.type) << c.text;
        EXPECT_EQ(c.mode, w.play_mode) << c.text;
        EXPECT_EQ(c.whose, w.side) << c.text;
        EXPECT_EQ(c.number, w.player_number) << c.text;
        EXPECT_EQ(c.score, w.score) << c.text;
    }
}

// One heard message and its expected sender. The direction is in degrees and is 0 where the
// message gives none; message is the text that must be left after the sender.
struct Audio_Case {
    const char* text;
    S_Side_LR side;
    Server_Raw_Audio_Info::Sender_Type sender;
    double direction;
    const char* message;
};

// A number as sender is the direction of a player, and a bracketed player is a player without
// direction. A coach is own or opponent by comparison with the agent's side; with no side known,
// online_coach_left counts as ST_Self.
TEST(Aural, SpeechAndItsSender) {
    const Audio_Case cases[] = {
        {"(hear 300 -45 pass)", LEFT, Server_Raw_Audio_Info::ST_Player, -45, "pass"},
        {"(hear 300 self pass)", LEFT, Server_Raw_Audio_Info::ST_Self, 0, "pass"},
        {"(hear 300 online_coach_left go)", NO_SIDE, Server_Raw_Audio_Info::ST_Self, 0, "go"},
        {"(hear 300 online_coach_left go)", LEFT, Server_Raw_Audio_Info::ST_Our_Online_Coach, 0,
         "go"},
        {"(hear 300 online_coach_right go)", LEFT, Server_Raw_Audio_Info::ST_Opponent_Online_Coach,
         0, "go"},
        {"(hear 0 online_coach_left (unsupported_clang))", LEFT,
         Server_Raw_Audio_Info::ST_Our_Online_Coach, 0, "(unsupported_clang)"},
        {"(hear 0 180 \"hello\")", LEFT, Server_Raw_Audio_Info::ST_Player, 180, "\"hello\""},
        {"(hear 8 (p \"TestTeam\" 1) \"hello\")", LEFT, Server_Raw_Audio_Info::ST_Player, 0,
         "\"hello\""},
        {"(hear 11 (p \"TestTeam\" 2 goalie) \"hello\")", LEFT, Server_Raw_Audio_Info::ST_Player,
         0, "\"hello\""},
        {"(hear 8 self two words )\n", LEFT, Server_Raw_Audio_Info::ST_Self, 0, "two words "},
    };
    for (const Audio_Case& c : cases) {
        Server_Raw_Info info = parse(c.text, c.side);
        ASSERT_EQ(Server_Raw_Info::Type_Audio, info.type()) << c.text;
        const Server_Raw_Audio_Info& a = *info.get_audio_info();
        EXPECT_EQ(c.sender, a.sender) << c.text;
        EXPECT_NEAR(c.direction, deg(a.direction), 1e-9) << c.text;
        // The text runs from the space after the sender to the last closing bracket and is not
        // trimmed or unquoted: quotes, inner brackets and the space at the end of "two words " all
        // stay.
        EXPECT_EQ(c.message, a.message) << c.text;
    }
}

// A known beginning is not enough: foul_l is a call, but foul_l_ promises a number and foul_lx is
// no call at all. In a bracketed sender only the exact word goalie may follow the number, so
// goalies is refused too.
TEST(Aural, RejectedForms) {
    const char* cases[] = {
        "(hear 300 referee goal_l_x)", // unreadable score
        "(hear 300 referee foul_l_)",  // unreadable number
        "(hear 300 referee foul_lx)",
        "(hear 300 referee nonsense)",
        "(hear 300 north pass)", // direction is not a number
        "(hear 300 inf pass)",
        "(hear 300 self pass", // not closed
        "(hear 300 self)",     // nothing after the sender
        "(hear x self pass)",
        "(hear 11 (p \"TestTeam\" 2 keeper) \"hello\")", // no other word after the number
        "(hear 11 (p \"TestTeam\" 2 goalie \"hello\")",
        "(hear 11 (p \"TestTeam\" 2 goalies) \"hello\")",
    };
    for (const char* text : cases) {
        Server_Raw_Info info = parse(text);
        EXPECT_EQ(Server_Raw_Info::Type_Unknown, info.type()) << text;
    }
}

// The sender consists of digits, so it looks like a direction up to its last character; 10000 of
// them must be refused and not cut down to a number that fits.
TEST(Aural, OverlongSenderCannotOverrunTheWordBuffer) {
    const std::string sender(10000, '7');
    Server_Raw_Info info = parse("(hear 1 " + sender + " hi)");
    EXPECT_EQ(Server_Raw_Info::Type_Unknown, info.type());
}

// From the longest message to the shortest, the rows drop first the catch, move and change_view
// counters, then the angle of the speed, then head_angle and turn_neck. What a format lacks must
// read as 0, and have_speed_angle tells whether speed had its second number.
TEST(Body, FourFormats) {
    struct Case {
        const char* text;
        bool speed_angle;
        double neck;
        int turn_neck, catches, moves, change_views;
    } cases[] = {
        {"(sense_body 5 (view_mode high normal) (stamina 8000 1) (speed 0.5 -30) "
         "(head_angle 20) (kick 1) (dash 2) (turn 3) (say 4) (turn_neck 5) (catch 6) (move 7) "
         "(change_view 8))",
         true, 20, 5, 6, 7, 8},
        {"(sense_body 5 (view_mode high normal) (stamina 8000 1) (speed 0.5 -30) "
         "(head_angle 20) (kick 1) (dash 2) (turn 3) (say 4) (turn_neck 5))",
         true, 20, 5, 0, 0, 0},
        {"(sense_body 5 (view_mode high normal) (stamina 8000 1) (speed 0.5) (head_angle 20) "
         "(kick 1) (dash 2) (turn 3) (say 4) (turn_neck 5))",
         false, 20, 5, 0, 0, 0},
        {"(sense_body 5 (view_mode high normal) (stamina 8000 1) (speed 0.5) (kick 1) "
         "(dash 2) (turn 3) (say 4))",
         false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Server_Raw_Info info = parse(c.text);
        ASSERT_EQ(Server_Raw_Info::Type_Body, info.type()) << c.text;
        EXPECT_EQ(5, info.time());
        const Server_Raw_Body_Info& b = *info.get_body_info();
        EXPECT_EQ(View_Quality::High, b.v_quality);
        EXPECT_EQ(View_Width::Normal, b.v_width);
        EXPECT_DOUBLE_EQ(8000, b.stamina);
        EXPECT_DOUBLE_EQ(1, b.effort);
        EXPECT_DOUBLE_EQ(0.5, b.speed);
        EXPECT_EQ(c.speed_angle, b.have_speed_angle) << c.text;
        // Without the flag the value of speed_angle carries no meaning, so it is compared only
        // where the message gave it.
        if (c.speed_angle) {
            EXPECT_NEAR(-30, deg(b.speed_angle), 1e-9);
        }
        // The neck angle has no such flag: in the shortest format it must simply be 0.
        EXPECT_NEAR(c.neck, deg(b.neck_angle), 1e-9) << c.text;
        EXPECT_EQ(1, b.n_kick);
        EXPECT_EQ(2, b.n_dash);
        EXPECT_EQ(3, b.n_turn);
        EXPECT_EQ(4, b.n_say);
        EXPECT_EQ(c.turn_neck, b.n_turn_neck) << c.text;
        EXPECT_EQ(c.catches, b.n_catch) << c.text;
        EXPECT_EQ(c.moves, b.n_move) << c.text;
        EXPECT_EQ(c.change_views, b.n_change_view) << c.text;
    }
}

// Both view words must be known ones. A single unknown word, medium or huge, refuses the whole
// message, although the rest of it is well formed.
TEST(Body, ViewWordsAndShape) {
    // The tail starts with a space and closes the message, so each view part can be placed
    // directly in front of it. It has the shortest of the four formats.
    const std::string tail = " (stamina 10 1) (speed 0) (kick 1) (dash 2) (turn 3) (say 4))";
    struct Case {
        const char* view;
        bool ok;
        View_Quality::Quality q;
        View_Width::Width w;
    } cases[] = {
        {"(view_mode low narrow)", true, View_Quality::Low, View_Width::Narrow},
        {"(view_mode high wide)", true, View_Quality::High, View_Width::Wide},
        {"(view_mode medium wide)", false, View_Quality::Unknown, View_Width::Unknown},
        {"(view_mode high huge)", false, View_Quality::Unknown, View_Width::Unknown},
    };
    for (const Case& c : cases) {
        std::string text = std::string("(sense_body 2 ") + c.view + tail;
        Server_Raw_Info info = parse(text);
        if (!c.ok) {
            EXPECT_EQ(Server_Raw_Info::Type_Unknown, info.type()) << text;
            // A refused message has no body data, so the checks below must be skipped.
            continue;
        }
        ASSERT_EQ(Server_Raw_Info::Type_Body, info.type()) << text;
        EXPECT_EQ(c.q, info.get_body_info()->v_quality);
        EXPECT_EQ(c.w, info.get_body_info()->v_width);
    }
    // The message is closed properly but breaks off after the stamina, so it matches none of the
    // formats.
    EXPECT_EQ(Server_Raw_Info::Type_Unknown,
              parse("(sense_body 2 (view_mode high normal) (stamina 10 1))").type());
    // The rest of this message is valid, so the refusal comes from the view word of 1000 letters
    // alone.
    EXPECT_EQ(
        Server_Raw_Info::Type_Unknown,
        parse("(sense_body 2 (view_mode " + std::string(1000, 'h') + " normal)" + tail).type());
}

// Two numbers report a change in the own team, a player and its new type. One number reports a
// change by the opponent, whose new type is not told and becomes -1. Players run from 1 to 11, so
// 0 and 12 are refused; a negative type is refused as well.
TEST(Other_Messages, PlayerTypeChanges) {
    struct Case {
        const char* text;
        S_Side::Side side; // Unknown: the message is not read
        int number;
        int type;
    } const cases[] = {
        {"(change_player_type 2 1)", S_Side::Our_Side, 2, 1},
        {"(change_player_type 11 17)\n", S_Side::Our_Side, 11, 17},
        {"(change_player_type 3)", S_Side::Opponent_Side, 3, -1},
        {"(change_player_type 0 1)", S_Side::Unknown, 0, 0},
        {"(change_player_type 12)", S_Side::Unknown, 0, 0},
        {"(change_player_type 2 -1)", S_Side::Unknown, 0, 0},
        {"(change_player_type 2 1 5)", S_Side::Unknown, 0, 0},
        {"(change_player_type 2 1) junk", S_Side::Unknown, 0, 0},
        {"(change_player_type x)", S_Side::Unknown, 0, 0},
        {"(change_player_type 2", S_Side::Unknown, 0, 0},
    };
    for (const Case& c : cases) {
        Server_Raw_Info info = parse(c.text);
        // Side Unknown marks the rows that must be refused; their number and type are fillers that
        // are not compared.
        if (c.side == S_Side::Unknown) {
            EXPECT_EQ(Server_Raw_Info::Type_Unknown, info.type()) << c.text;
            continue;
        }
        ASSERT_EQ(Server_Raw_Info::Type_Change_Player_Type, info.type()) << c.text;
        const Server_Raw_Change_Player_Type_Info& t = *info.get_change_player_type_info();
        EXPECT_EQ(c.side, t.side) << c.text;
        EXPECT_EQ(c.number, t.player_number) << c.text;
        EXPECT_EQ(c.type, t.player_type) << c.text;
    }
}

// Separates three outcomes: messages with a type, messages that are Unknown but keep their text,
// and input with no content at all, which is No_Info.
TEST(Other_Messages, ErrorsUnknownsAndNothing) {
    Server_Raw_Info e = parse("(error unknown_command)");
    ASSERT_EQ(Server_Raw_Info::Type_Error, e.type());
    EXPECT_EQ("unknown_command", e.get_error_info()->error_message);
    // An error message names no cycle, so the time is -1 and cannot be mistaken for cycle 0.
    EXPECT_EQ(-1, e.time());

    // Near misses of known messages. An error holds exactly one plain word, and see_global needs a
    // cycle that is not negative, after a single space. In (oklook) the word ok does not end where
    // it should.
    const char* unknown[] = {"(error a b)",  "(error (x))",        "(score 10 0 1)",
                             "(error",       "error x",            ")(",
                             "(see_global)", "(see_global -1 ())", "(see_global 5x ())",
                             "(see_global 7", "(see_global  7 ())", "(oklook)"};
    for (const char* text : unknown) {
        Server_Raw_Info info = parse(text);
        EXPECT_EQ(Server_Raw_Info::Type_Unknown, info.type()) << text;
        EXPECT_EQ(-1, info.time()) << text;
        // A message that is not understood still hands back its full text, so a caller can report
        // it.
        EXPECT_EQ(text, *info.raw_message());
    }

    // Replies and the coach's global view are known and not reported; of
    // the global view only its cycle is read.
    const struct {
        const char* text;
        Server_Raw_Info::Info_Type type;
        long time;
    } known[] = {
        {"(ok look 10)", Server_Raw_Info::Type_OK, -1},
        {"(ok team_names (team l TestTeam))\n", Server_Raw_Info::Type_OK, -1},
        {"(see_global 0 ((b) 0 0 0 0))", Server_Raw_Info::Type_Global_Sight, 0},
        {"(see_global 5982 ((g r) 52.5 0) ((b) 1 2 0 0))", Server_Raw_Info::Type_Global_Sight,
         5982},
        {"(see_global 3)", Server_Raw_Info::Type_Global_Sight, 3},
    };
    for (const auto& k : known) {
        Server_Raw_Info info = parse(k.text);
        EXPECT_EQ(k.type, info.type()) << k.text;
        EXPECT_EQ(k.time, info.time()) << k.text;
    }

    // Empty text and a lone NUL come to the same, since the text ends at the NUL. Both mean that
    // nothing arrived, which is not the same as an Unknown message.
    EXPECT_EQ(Server_Raw_Info::Type_No_Info, parse("").type());
    EXPECT_EQ(Server_Raw_Info::Type_No_Info, parse(std::string(1, '\0')).type());
    // A null message pointer is accepted and also counts as nothing received.
    Server_Raw_Info none;
    SServer_Message_Translator::parse_message(&none, ref_count_ptr<const std::string>(), LEFT,
                                              "TestTeam", 1, true);
    EXPECT_TRUE(none.no_info());
}

// Longer than any datagram, and nested too deeply for the tokenizer.
TEST(Other_Messages, OverlongNestingIsUnknownWithoutTokenizing) {
    Server_Raw_Info info = parse(std::string(1000000, '('));
    EXPECT_TRUE(info.illegal());
    // An error text of 5000 characters has only one pair of brackets, so here it is the length of
    // the word and not the nesting that must be refused.
    Server_Raw_Info error = parse("(error " + std::string(5000, 'x') + ")");
    EXPECT_TRUE(error.illegal());
}

// A player entry is named by side and number and goes to index number - 1: for a left-side agent
// l_1 is teammate[0] and r_4 is opponent[3]. Its numbers start with position, velocity, body,
// neck, stamina and effort.
TEST(Full_State, TrueStateInTheAgentsFrame) {
    const std::string text = "(fullstate 12 (pmode play_on) (vmode high normal) (score 0 0) "
                             "(ball 1 2 0.5 -0.5) (l_1 -3 -37 0.1 0.2 30 -20 8000 1 1) "
                             "(r_4 10 5 0 0 -170 0 7000 0.9 1))";
    Server_Raw_Info left = parse(text, LEFT, true, 1);
    ASSERT_EQ(Server_Raw_Info::Type_Debug, left.type());
    EXPECT_EQ(12, left.time());
    const Server_Raw_Debug_Info& d = *left.get_debug_info();
    EXPECT_DOUBLE_EQ(1, d.ball_true_coordinate.x());
    EXPECT_DOUBLE_EQ(-0.5, d.ball_true_velocity.y());
    ASSERT_TRUE(d.teammate[0].have_info);
    EXPECT_DOUBLE_EQ(-37, d.teammate[0].true_coordinate.y());
    EXPECT_NEAR(30, deg(d.teammate[0].true_body_angle), 1e-9);
    EXPECT_NEAR(-20, deg(d.teammate[0].true_neck_angle), 1e-9);
    EXPECT_DOUBLE_EQ(8000, d.teammate[0].true_stamina);
    // The agent's own entry is found by side and number, here l_1, and is given in self as well as
    // in the teammate list.
    EXPECT_TRUE(d.self.have_info);
    EXPECT_DOUBLE_EQ(-3, d.self.true_coordinate.x());
    ASSERT_TRUE(d.opponent[3].have_info);
    EXPECT_DOUBLE_EQ(0.9, d.opponent[3].true_effort);

    // On the right side positions are turned by half a circle and so is
    // the body direction; the neck stays relative to the body.
    Server_Raw_Info right = parse(text, RIGHT, true, 4);
    ASSERT_EQ(Server_Raw_Info::Type_Debug, right.type());
    const Server_Raw_Debug_Info& r = *right.get_debug_info();
    // The ball at (1, 2) becomes (-1, -2).
    EXPECT_DOUBLE_EQ(-1, r.ball_true_coordinate.x());
    EXPECT_DOUBLE_EQ(-2, r.ball_true_coordinate.y());
    ASSERT_TRUE(r.teammate[3].have_info);
    EXPECT_DOUBLE_EQ(-10, r.teammate[3].true_coordinate.x());
    // The teams have changed places: r_4 is now a teammate and, with number 4 passed in, also
    // self. Its body direction -170 turned by 180 gives 10.
    EXPECT_NEAR(10, deg(r.teammate[3].true_body_angle), 1e-9);
    EXPECT_TRUE(r.self.have_info);
    ASSERT_TRUE(r.opponent[0].have_info);
    // The body direction 30 turned by half a circle is 210, which is reported as -150. The neck
    // angle -20 is the same as for the left side.
    EXPECT_NEAR(-150, deg(r.opponent[0].true_body_angle), 1e-9);
    EXPECT_NEAR(-20, deg(r.opponent[0].true_neck_angle), 1e-9);
}

// An entry needs side l or r, a number up to 11 and finite values. One bad entry refuses the whole
// message, as with the visual messages.
TEST(Full_State, RejectedForms) {
    const char* cases[] = {
        "(fullstate 1 (x_1 0 0 0 0 0 0 0 0 0))",
        "(fullstate 1 (l_12 0 0 0 0 0 0 0 0 0))",
        "(fullstate 1 (l_1 0 0 0 0 inf 0 0 0 0))",
        "(fullstate 1 (pmode play_on)",
        "(fullstate x)",
    };
    for (const char* text : cases) {
        EXPECT_EQ(Server_Raw_Info::Type_Unknown, parse(text).type()) << text;
    }
    EXPECT_EQ(Server_Raw_Info::Type_Unknown,
              parse("(fullstate 1 (l_1 0 0 0 0 0 0 0 0 0)", NO_SIDE).type());
}

// The whole text must be one number. Leading space, which strtod and strtol would skip, is
// refused, and so is anything after the last digit. For real values inf, nan and an overflow such
// as 1e999 are refused too.
TEST(Conversions, NumbersFromText) {
    double d = 7;
    EXPECT_TRUE(SServer_Message_Translator::str_to_real(&d, "-1.5e1"));
    EXPECT_DOUBLE_EQ(-15, d);
    for (const char* bad : {"", " 1", "1 ", "1x", "inf", "-inf", "nan", "1e999", "\t2"}) {
        EXPECT_FALSE(SServer_Message_Translator::str_to_real(&d, bad)) << bad;
    }
    int i = 0;
    EXPECT_TRUE(SServer_Message_Translator::str_to_int(&i, "-12"));
    EXPECT_EQ(-12, i);
    // No value is rounded or cut: 1.0 and 1e3 are whole numbers in value but not in form, and
    // 99999999999 does not fit a 32-bit int.
    for (const char* bad : {"", "1.0", "1e3", "12 ", "99999999999", "x"}) {
        EXPECT_FALSE(SServer_Message_Translator::str_to_int(&i, bad)) << bad;
    }
    long l = 0;
    // This value needs a long of 64 bits, so the test cannot pass on a platform where long has 32.
    EXPECT_TRUE(SServer_Message_Translator::str_to_long(&l, "99999999999"));
    EXPECT_EQ(99999999999L, l);
    // The largest and smallest 64-bit values are refused although a long can hold them. They are
    // also what strtol returns on overflow, so a reader of this function cannot expect the full
    // range.
    EXPECT_FALSE(SServer_Message_Translator::str_to_long(&l, "9223372036854775807"));
    EXPECT_FALSE(SServer_Message_Translator::str_to_long(&l, "-9223372036854775808"));
}

// Names without a team, such as play_on, need no side. A name ending in _l or _r is Unknown until
// the side is known, then becomes own or opponent's. goalie_catch_ball_l is a referee call and not
// a play mode, and a suffix without a name before it is Unknown.
TEST(Conversions, PlayModeNames) {
    struct Case {
        const char* name;
        S_Side_LR side;
        Play_Mode::Mode mode;
    } cases[] = {
        {"before_kick_off", NO_SIDE, Play_Mode::Before_Kick_Off},
        {"play_on", NO_SIDE, Play_Mode::Play_On},
        {"time_over", RIGHT, Play_Mode::Time_Over},
        {"kick_off_l", NO_SIDE, Play_Mode::Unknown},
        {"kick_off_l", LEFT, Play_Mode::Our_Kick_Off},
        {"kick_off_l", RIGHT, Play_Mode::Opponent_Kick_Off},
        {"kick_in_r", RIGHT, Play_Mode::Our_Kick_In},
        {"free_kick_r", LEFT, Play_Mode::Opponent_Free_Kick},
        {"corner_kick_l", LEFT, Play_Mode::Our_Corner_Kick},
        {"goal_kick_r", LEFT, Play_Mode::Opponent_Goal_Kick},
        {"goal_l", LEFT, Play_Mode::Our_Goal},
        {"goalie_catch_ball_l", LEFT, Play_Mode::Unknown},
        {"kick_off_x", LEFT, Play_Mode::Unknown},
        {"l", LEFT, Play_Mode::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mode, SServer_Message_Translator::string_to_play_mode(c.name, c.side))
            << c.name;
    }
}

// Pins the commands character by character. Real numbers get 15 decimals and the minor version two
// digits, so 7 and 8 give 7.08; major version -1 leaves the version out. An Unknown view width
// becomes an empty word, which leaves two spaces. sense_body is the one command in the table that
// does not end in a line feed.
TEST(Command_Text, ExactTexts) {
    typedef SServer_Message_Translator T;
    struct Case {
        std::string got;
        const char* want;
    } cases[] = {
        {T::dash_command(35.5), "(dash 35.500000000000000)\n"},
        {T::turn_command(Angle(Angle::Degree, -90)), "(turn -90.000000000000000)\n"},
        {T::move_command(-10, 5.25), "(move -10.000000000000000 5.250000000000000)\n"},
        {T::kick_command(100, Angle(Angle::Degree, 45)),
         "(kick 100.000000000000000 45.000000000000000)\n"},
        {T::catch_command(Angle(Angle::Degree, 0)), "(catch 0.000000000000000)\n"},
        {T::turn_neck_command(Angle(Angle::Degree, -90)), "(turn_neck -90.000000000000000)\n"},
        {T::change_view_command(View_Width::Narrow, View_Quality::High),
         "(change_view narrow high)\n"},
        {T::change_view_command(View_Width::Wide, View_Quality::Low), "(change_view wide low)\n"},
        {T::change_view_command(View_Width::Unknown, View_Quality::Low), "(change_view  low)\n"},
        {T::sense_body_command(), "(sense_body)"},
        {T::bye_command(), "(bye)\n"},
        {T::say_command("hello"), "(say hello)\n"},
        {T::change_player_type_command(2, 5), "(change_player_type 2 5)\n"},
        {T::init_command("Wexa01", false, 7, 8), "(init Wexa01 (version 7.08))\n"},
        {T::init_command("Wexa01", true, 7, 8), "(init Wexa01 (version 7.08) (goalie))\n"},
        {T::init_command("Wexa01", false, -1, 0), "(init Wexa01)\n"},
        {T::reconnect_command("Wexa01", 5), "(reconnect Wexa01 5)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, c.got);
    }
}

// A refused command is an empty string with the reason on stderr, so a caller must check for empty
// text before sending.
TEST(Command_Text, ReconnectRefusesBadArguments) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ("", SServer_Message_Translator::reconnect_command("Wexa01", 12));
    EXPECT_EQ("bad player number: 12\n", ::testing::internal::GetCapturedStderr());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ("", SServer_Message_Translator::reconnect_command(std::string(5000, 'a'), 3));
    // Position 0 means that the output starts with this text; the rest, with the very long name,
    // is left unchecked.
    EXPECT_EQ(0u, ::testing::internal::GetCapturedStderr().find("teamname too long: \""));
}

} // namespace
