// Parses the recorded transcripts of the public server, one message a line.
#include "sserver_message_translator.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "fixture_path.h"

namespace {

// The messages of one transcript, with "\n" turned back into a line feed.
std::vector<std::string> transcript(const std::string& client) {
    // A file that cannot be opened is recorded as a failure without stopping the test; the loop
    // below then reads nothing and the caller gets an empty list.
    std::ifstream in(fixture_path("real_server/" + client + ".recv.txt"));
    EXPECT_TRUE(in.good()) << client;
    std::vector<std::string> messages;
    std::string line;
    while (std::getline(in, line)) {
        // Only the first tab separates the prefix from the message, so later tabs stay in the
        // text. A line "12\t(see 0)" gives "(see 0)", and a line without a tab is taken whole.
        size_t tab = line.find('\t');
        std::string text = tab == std::string::npos ? line : line.substr(tab + 1);
        std::string decoded;
        for (size_t i = 0; i < text.size(); ++i) {
            // The two characters backslash and n are consumed as a pair, hence the extra step of
            // i. The bound check lets a lone backslash at the end of the text be copied as it
            // stands, as is a backslash before any other character.
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                decoded += '\n';
                ++i;
            } else {
                decoded += text[i];
            }
        }
        messages.push_back(decoded);
    }
    return messages;
}

// One recorded client: name selects its transcript file, and number is both the own number handed
// to the parser and the one its registration answer must yield.
struct Client {
    const char* name;
    int number;
};

// The coach has number 0, which RegistrationAnswers uses to choose the play mode it expects.
const Client CLIENTS[] = {{"player", 1}, {"goalie", 2}, {"mate", 3}, {"coach", 0}};

// Starts from a new record on each call, so no message can influence the next. Side and team are
// fixed to the left and "TestTeam"; the expectations about own players and the opponent's goal
// line depend on that. The flag fast chooses which of the two scanners reads a visual message.
Server_Raw_Info parse(const std::string& text, int self, bool fast) {
    Server_Raw_Info info;
    SServer_Message_Translator::parse_message(
        &info, ref_count_ptr<const std::string>(new std::string(text)), S_Side_LR::Left_Side,
        "TestTeam", self, fast);
    return info;
}

// Searching backwards from position 0 can match only at the very start, so the rest of a long
// message is not scanned.
bool starts_with(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The kind every message should become; Type_Unknown for the ones the
// agent does not read.
Server_Raw_Info::Info_Type expected_type(const std::string& text) {
    // The blank at the end of each prefix belongs to the test: "(see " does not match "(see_global
    // 0", so these checks may stand in any order.
    if (starts_with(text, "(see ")) {
        return Server_Raw_Info::Type_Sight;
    }
    if (starts_with(text, "(sense_body ")) {
        return Server_Raw_Info::Type_Body;
    }
    if (starts_with(text, "(hear ")) {
        // The word must have a blank on both sides, anywhere in the message. "(hear 0 referee
        // play_on)" is a whistle, while "(hear 0 self hello)" is audio.
        if (text.find(" referee ") != std::string::npos) {
            return Server_Raw_Info::Type_Whistle;
        }
        return Server_Raw_Info::Type_Audio;
    }
    if (starts_with(text, "(server_param ")) {
        return Server_Raw_Info::Type_Server_Param;
    }
    if (starts_with(text, "(player_param ")) {
        return Server_Raw_Info::Type_Player_Param;
    }
    if (starts_with(text, "(player_type ")) {
        return Server_Raw_Info::Type_Player_Type;
    }
    if (starts_with(text, "(error ")) {
        return Server_Raw_Info::Type_Error;
    }
    if (starts_with(text, "(change_player_type ")) {
        return Server_Raw_Info::Type_Change_Player_Type;
    }
    if (starts_with(text, "(see_global ")) {
        return Server_Raw_Info::Type_Global_Sight;
    }
    if (starts_with(text, "(ok ")) {
        return Server_Raw_Info::Type_OK;
    }
    return Server_Raw_Info::Type_Unknown;
}

// Each message is parsed four times: by both scanner settings, with and without a NUL at its end.
// The expected kind comes from the prefix alone, independently of the translator.
TEST(Real_Server_Transcript, EveryMessageBecomesItsRecordWithOrWithoutItsNul) {
    for (const Client& c : CLIENTS) {
        std::vector<std::string> messages = transcript(c.name);
        ASSERT_FALSE(messages.empty()) << c.name;
        for (size_t i = 1; i < messages.size(); ++i) { // the first is the init answer
            const std::string& text = messages[i];
            for (bool fast : {false, true}) {
                Server_Raw_Info::Info_Type want = expected_type(text);
                Server_Raw_Info info = parse(text, c.number, fast);
                EXPECT_EQ(want, info.type()) << c.name << ": " << text;
                // The count and character form is needed to get a string holding one NUL;
                // appending the literal "\0" would add nothing, because it is read as an empty C
                // string.
                Server_Raw_Info with_nul = parse(text + std::string(1, '\0'), c.number, fast);
                EXPECT_EQ(want, with_nul.type()) << c.name << " (NUL kept): " << text;
                EXPECT_EQ(info.time(), with_nul.time()) << text;
                // String comparison includes the length, so this holds only if the stored message
                // has lost its final NUL.
                EXPECT_EQ(text, *with_nul.raw_message());
            }
        }
    }
}

// Every message of these transcripts is read as some kind.
TEST(Real_Server_Transcript, NoMessageEndsAsUnknown) {
    std::map<std::string, int> unknown;
    for (const Client& c : CLIENTS) {
        std::vector<std::string> messages = transcript(c.name);
        for (size_t i = 1; i < messages.size(); ++i) {
            Server_Raw_Info info = parse(messages[i], c.number, true);
            if (info.illegal()) {
                // Counts by the text before the first blank, so "(foo 3 x)" is filed under "(foo".
                // A message without a blank is counted under its whole text.
                ++unknown[messages[i].substr(0, messages[i].find(' '))];
            }
        }
    }
    // Comparing whole maps instead of a total makes a failure print which kinds were not read and
    // how often.
    EXPECT_EQ((std::map<std::string, int>{}), unknown);
}

TEST(Real_Server_Transcript, RegistrationAnswers) {
    for (const Client& c : CLIENTS) {
        Game_Info g;
        ::testing::internal::CaptureStderr();
        // Index 0 is the answer to the registration, which has its own parser and fills a
        // Game_Info instead of a raw record; that is why the other tests skip it or pick later
        // indices.
        SServer_Message_Translator::parse_init_message(
            &g, ref_count_ptr<const std::string>(new std::string(transcript(c.name)[0])));
        // Anything the parser writes to the standard error stream counts as a failure, even when
        // the fields below come out right.
        EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
        EXPECT_EQ(S_Side_LR::Left_Side, g.our_side) << c.name;
        EXPECT_EQ(c.number, g.self_player_number) << c.name;
        EXPECT_EQ(c.number == 0 ? Play_Mode::Unknown : Play_Mode::Before_Kick_Off, g.play_mode);
    }
}

// The indices used here are positions in the player's recording, so replacing that transcript
// means checking them and the numbers below again.
TEST(Real_Server_Transcript, ParameterMessagesInOrder) {
    std::vector<std::string> messages = transcript("player");
    Server_Raw_Info s = parse(messages[1], 1, true);
    // The kind is asserted, not just expected, because the next lines dereference the part of the
    // record that belongs to it.
    ASSERT_EQ(Server_Raw_Info::Type_Server_Param, s.type());
    EXPECT_EQ(0, s.time());
    const Server_Raw_Server_Param_Info& p = *s.get_server_param_info();
    EXPECT_DOUBLE_EQ(14.02, p.goal_width);
    EXPECT_DOUBLE_EQ(8000, p.stamina_max);
    EXPECT_DOUBLE_EQ(45, p.stamina_inc_max);
    EXPECT_DOUBLE_EQ(3, p.ball_speed_max);
    EXPECT_DOUBLE_EQ(0.027, p.kick_power_rate);
    EXPECT_DOUBLE_EQ(1.2, p.catch_area_l);
    EXPECT_EQ(2, p.goalie_max_moves);
    EXPECT_EQ(3000, p.half_time);
    EXPECT_EQ(100, p.simulator_step);
    EXPECT_EQ(5, p.catch_ban_cycle);
    EXPECT_DOUBLE_EQ(9.15, p.offside_kick_margin);
    EXPECT_DOUBLE_EQ(50, p.audio_cut_dist);
    EXPECT_DOUBLE_EQ(-1, p.dir_quantize_step_right);
    EXPECT_EQ(0, p.coach_mode);
    EXPECT_EQ(100, p.online_coach_look_step);

    Server_Raw_Info pp = parse(messages[2], 1, true);
    ASSERT_EQ(Server_Raw_Info::Type_Player_Param, pp.type());
    EXPECT_EQ(18, pp.get_player_param_info()->player_types);
    EXPECT_DOUBLE_EQ(-0.004, pp.get_player_param_info()->effort_min_delta_factor);

    // The message at index 4 must be the type with id 1, not the one with id 0.
    Server_Raw_Info t = parse(messages[4], 1, true);
    ASSERT_EQ(Server_Raw_Info::Type_Player_Type, t.type());
    const Server_Raw_Player_Type_Info& ty = *t.get_player_type_info();
    EXPECT_EQ(1, ty.id);
    EXPECT_DOUBLE_EQ(46.5903, ty.stamina_inc_max);
    EXPECT_DOUBLE_EQ(0.53106, ty.effort_min);
}

TEST(Real_Server_Transcript, SightRecordsOfTheMate) {
    // The mate stands near the player, so numbered teammates, unnumbered
    // ones and players sensed behind it all appear.
    int numbered = 0, unnumbered = 0, behind = 0, balls = 0, lines = 0, unknown_flags = 0;
    for (const std::string& text : transcript("mate")) {
        if (!starts_with(text, "(see ")) {
            continue;
        }
        for (bool fast : {false, true}) {
            Server_Raw_Info info = parse(text, 3, fast);
            ASSERT_EQ(Server_Raw_Info::Type_Sight, info.type()) << text;
            const Server_Raw_Sight_Info& s = *info.get_sight_info();
            // Both scanners have to accept the message, but only the fast one's record is counted,
            // so each object enters the totals once.
            if (!fast) {
                continue;
            }
            for (const Raw_Player_Info& p : s.player) {
                // A player that is sensed but not seen has no known side. A seen player with a
                // number must be a teammate and must have a face direction; a seen one without a
                // number is only counted.
                if (!p.relative.in_sight) {
                    ++behind;
                    EXPECT_EQ(S_Side::Unknown, p.entity.side);
                } else if (p.entity.player_number > 0) {
                    ++numbered;
                    EXPECT_EQ(S_Side::Our_Side, p.entity.side);
                    EXPECT_TRUE(p.relative.have_face_direction) << text;
                } else {
                    ++unnumbered;
                }
            }
            balls += static_cast<int>(s.ball.size());
            lines += static_cast<int>(s.line.size());
            for (const Raw_Field_Marker_Info& m : s.field_marker) {
                // Picks flags that are in view but whose place on the field was not found from
                // their name. The total must stay 0, so each flag name seen in this recording has
                // to be known.
                if (m.entity.marker_flag && m.relative.in_sight && !m.entity.location_known) {
                    ++unknown_flags;
                }
            }
        }
    }
    // These lower bounds show that the recording really contains each sort of object; without them
    // the checks inside the loop could pass by never running.
    EXPECT_GT(numbered, 0);
    EXPECT_GT(unnumbered, 0);
    EXPECT_GT(behind, 0);
    EXPECT_GT(balls, 0);
    EXPECT_GT(lines, 0);
    EXPECT_EQ(0, unknown_flags);
}

TEST(Real_Server_Transcript, OneSightInDetail) {
    const std::string text =
        "(see 0 ((f c) 10 0 0 0) ((f r t) 70.8 -29) ((b) 10 0 0 0) ((l r) 62.8 90))";
    for (bool fast : {false, true}) {
        Server_Raw_Info info = parse(text, 1, fast);
        ASSERT_EQ(Server_Raw_Info::Type_Sight, info.type());
        const Server_Raw_Sight_Info& s = *info.get_sight_info();
        // The two flags keep the order of the message, so index 1 is "(f r t)", the top right
        // corner. For a left side team it lies at x 52.5 and y -34, with negative y towards the
        // top.
        ASSERT_EQ(2u, s.field_marker.size());
        EXPECT_DOUBLE_EQ(52.5, s.field_marker[1].entity.location.x());
        EXPECT_DOUBLE_EQ(-34, s.field_marker[1].entity.location.y());
        // "(f c)" carries four numbers, and those after distance and direction are the changes;
        // "(f r t)" has just two.
        EXPECT_TRUE(s.field_marker[0].relative.have_d_distance);
        ASSERT_EQ(1u, s.ball.size());
        EXPECT_DOUBLE_EQ(10, s.ball[0].relative.distance);
        ASSERT_EQ(1u, s.line.size());
        // The name "(l r)" means the right line, which is the opponent's goal line only because
        // parse plays on the left.
        EXPECT_EQ(SObject_Line_Identifier::Opponent_Goal_Line, s.line[0].entity.which_line);
        EXPECT_NEAR(90, s.line[0].relative.direction.degree(), 1e-9);
    }
}

} // namespace
