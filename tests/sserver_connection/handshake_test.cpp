// Registration answers and the three parameter messages.
#include "sserver_message_translator.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

ref_count_ptr<const std::string> text(const std::string& s) {
    return ref_count_ptr<const std::string>(new std::string(s));
}

// One server answer with the fields it must leave in Game_Info; complaint tells whether the answer
// must also be echoed to stderr.
struct Answer_Case {
    const char* answer;
    S_Side_LR::Side side;
    int number;
    Play_Mode::Mode mode;
    bool complaint;
};

// The mode word is judged from the side in the same answer: kick_off_l after side r is the
// opponent's kick-off. An answer that cannot be read leaves side and mode Unknown and the number
// -1, while the short form with ok is accepted with number 0.
TEST(Handshake, InitAnswers) {
    const Answer_Case cases[] = {
        {"(init l 7 before_kick_off)", S_Side_LR::Left_Side, 7, Play_Mode::Before_Kick_Off, false},
        {"(init r 3 kick_off_l)", S_Side_LR::Right_Side, 3, Play_Mode::Opponent_Kick_Off, false},
        {"(init l ok)", S_Side_LR::Left_Side, 0, Play_Mode::Unknown, false},
        {"(init x 3 play_on)", S_Side_LR::Unknown, -1, Play_Mode::Unknown, true},
        {"(error no_more_team_or_player_or_goalie)", S_Side_LR::Unknown, -1, Play_Mode::Unknown,
         true},
        {"(init l 3 play_on", S_Side_LR::Unknown, -1, Play_Mode::Unknown, true},
    };
    for (const Answer_Case& c : cases) {
        Game_Info g;
        // A score set beforehand must come through each row unchanged, since the answer concerns
        // only side, number and mode.
        g.our_score = 4;
        ::testing::internal::CaptureStderr();
        SServer_Message_Translator::parse_init_message(&g, text(c.answer));
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.side, g.our_side) << c.answer;
        EXPECT_EQ(c.number, g.self_player_number) << c.answer;
        EXPECT_EQ(c.mode, g.play_mode) << c.answer;
        EXPECT_EQ(4, g.our_score);
        if (c.complaint) {
            EXPECT_EQ("\"" + std::string(c.answer) +
                          "\" : Unexpected initial message from server.\n",
                      err);
        } else {
            EXPECT_EQ("", err);
        }
    }
}

TEST(Handshake, InitAnswerWithItsNul) {
    Game_Info g;
    // The text has 18 characters; the explicit length 19 keeps the NUL, at which a plain const
    // char* conversion would stop.
    SServer_Message_Translator::parse_init_message(&g,
                                                   text(std::string("(init r 9 play_on)\0", 19)));
    EXPECT_EQ(S_Side_LR::Right_Side, g.our_side);
    EXPECT_EQ(9, g.self_player_number);
    EXPECT_EQ(Play_Mode::Play_On, g.play_mode);
}

TEST(Handshake, OverlongModeWordCannotOverrunTheBuffer) {
    Game_Info g;
    ::testing::internal::CaptureStderr();
    SServer_Message_Translator::parse_init_message(
        &g, text("(init l 2 " + std::string(20000, 'a') + ")"));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(-1, g.self_player_number);
    ::testing::internal::CaptureStderr();
    // The same g is reused, so the 4 checked below shows that reconnect takes the number from its
    // argument, replacing the -1, even when the mode word is unreadable.
    SServer_Message_Translator::parse_reconnect_message(
        &g, text("(reconnect l " + std::string(20000, 'a') + ")"), 4);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(4, g.self_player_number);
    EXPECT_EQ(Play_Mode::Unknown, g.play_mode);
}

// A reconnect answer holds no uniform number, so the caller supplies it. The refused answer goes
// into the same g and must wipe the side and number that the accepted one stored.
TEST(Handshake, ReconnectAnswers) {
    Game_Info g;
    SServer_Message_Translator::parse_reconnect_message(&g, text("(reconnect r play_on)"), 5);
    EXPECT_EQ(S_Side_LR::Right_Side, g.our_side);
    EXPECT_EQ(5, g.self_player_number);
    EXPECT_EQ(Play_Mode::Play_On, g.play_mode);

    ::testing::internal::CaptureStderr();
    SServer_Message_Translator::parse_reconnect_message(&g, text("(error reconnect)"), 5);
    EXPECT_EQ("\"(error reconnect)\" : Unexpected reconnect message from server.\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(S_Side_LR::Unknown, g.our_side);
    EXPECT_EQ(-1, g.self_player_number);
}

// Gives " 1 2 3" for 3, so each value equals its position and a misplaced field shows up as a
// wrong number; 0 gives an empty string.
std::string server_param_values(int n) {
    std::ostringstream out;
    for (int i = 0; i < n; ++i) {
        out << " " << (i + 1);
    }
    return out.str();
}

Server_Raw_Info parse(const std::string& s) {
    Server_Raw_Info info;
    SServer_Message_Translator::parse_message(&info, text(s), S_Side_LR::Left_Side, "T", 1, true);
    return info;
}

// Too few values reject the message: 97 fail and 108 pass for server_param, 3 fail and 19 pass for
// player_param. The form with names in brackets is not read either.
TEST(Parameter_Messages, CountsAndForms) {
    EXPECT_EQ(Server_Raw_Info::Type_Unknown,
              parse("(server_param" + server_param_values(97) + ")").type());
    Server_Raw_Info ok = parse("(server_param" + server_param_values(108) + ")");
    ASSERT_EQ(Server_Raw_Info::Type_Server_Param, ok.type());
    EXPECT_EQ(0, ok.time());
    // Values land in message order.
    EXPECT_DOUBLE_EQ(1, ok.get_server_param_info()->goal_width);
    EXPECT_DOUBLE_EQ(34, ok.get_server_param_info()->kick_power_rate);
    EXPECT_EQ(56, ok.get_server_param_info()->goalie_max_moves);
    EXPECT_EQ(98, ok.get_server_param_info()->online_coach_look_step);

    EXPECT_EQ(Server_Raw_Info::Type_Unknown,
              parse("(server_param (goal_width 14.02) (inertia_moment 5))").type());
    EXPECT_EQ(Server_Raw_Info::Type_Unknown, parse("(player_param 18 3 1)").type());
    EXPECT_EQ(Server_Raw_Info::Type_Player_Param,
              parse("(player_param" + server_param_values(19) + ")").type());
    EXPECT_EQ(Server_Raw_Info::Type_Unknown,
              parse("(player_type 2 1 2 3 4 5 6 7 8 9 x 11)").type());

    // The first number is the id. Of the eleven that follow, each but the first equals its
    // position, so player_size is the sixth; 1.5 shows that a fraction survives.
    Server_Raw_Info t = parse("(player_type 2 1.5 2 3 4 5 6 7 8 9 10 11)");
    ASSERT_EQ(Server_Raw_Info::Type_Player_Type, t.type());
    const Server_Raw_Player_Type_Info& p = *t.get_player_type_info();
    EXPECT_EQ(2, p.id);
    EXPECT_DOUBLE_EQ(1.5, p.player_speed_max);
    EXPECT_DOUBLE_EQ(2, p.stamina_inc_max);
    EXPECT_DOUBLE_EQ(6, p.player_size);
    EXPECT_DOUBLE_EQ(11, p.effort_min);
}

} // namespace
