// The simulator's configuration: parameter messages and the command line.
#include "core/sim_config.h"

#include "fixture_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The parameter messages a real client received after registering, in order.
std::vector<std::string> recorded_parameter_messages(const std::string& file) {
    // If the file cannot be opened the loop does not run and the result is empty, which the size
    // check in the calling test then reports.
    std::ifstream in(fixture_path(file));
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        // Drops the column before the first tab. In a line without a tab, find returns npos and
        // adding 1 wraps round to 0, so the whole line is kept.
        const std::string text = line.substr(line.find('\t') + 1);
        // rfind with position 0 can match only at the very start, which makes it a prefix test;
        // other recorded messages are skipped.
        if (text.rfind("(server_param ", 0) == 0 || text.rfind("(player_param ", 0) == 0 ||
            text.rfind("(player_type ", 0) == 0)
            out.push_back(text);
    }
    return out;
}

// Splits at white space. The opening word lands at index 0, so index n is the n-th value of a
// message, which is what the position column in OverridesLandInTheirPositions relies on.
std::vector<std::string> words(const std::string& message) {
    std::istringstream in(message);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

TEST(Sim_Config_Messages, DefaultsEqualTheRecordedServerTextForEveryClient) {
    const Sim_Config config;
    const std::vector<std::string> ours = config.parameter_messages();
    // One server_param, one player_param and 18 player_type messages, for the types 0 to 17.
    ASSERT_EQ(ours.size(), 20u);
    for (const char* file : {"real_server/player.recv.txt", "real_server/goalie.recv.txt",
                             "real_server/mate.recv.txt", "real_server/coach.recv.txt"}) {
        SCOPED_TRACE(file);
        const std::vector<std::string> recorded = recorded_parameter_messages(file);
        // Must stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(recorded.size(), ours.size());
        for (std::size_t i = 0; i < ours.size(); ++i)
            EXPECT_EQ(ours[i], recorded[i]);
    }
}

TEST(Sim_Config_Messages, ValueCounts) {
    const Sim_Config config;
    // Opening word plus the values (the last carries the closing parenthesis).
    EXPECT_EQ(words(config.server_param_message()).size(), 1u + 103u);
    EXPECT_EQ(words(config.player_param_message()).size(), 1u + 19u);
    // The type's id is the first of the 12 values.
    for (int id = 0; id < config.type_count(); ++id)
        EXPECT_EQ(words(config.player_type_message(id)).size(), 1u + 12u);
    // Beyond the messages: extra_stamina, min_dash_power, max_dash_power,
    // drop_ball_time, goal_pause, free_kick_distance, half_time_wait,
    // free_kick_faults, back_passes, stamina_capacity, max_monitors.
    EXPECT_EQ(Sim_Config::parameter_names().size(), 103u + 19u + 11u);
}

TEST(Sim_Config_Messages, OverridesLandInTheirPositions) {
    struct Case {
        const char* name;
        const char* value;
        std::size_t position; // 1-based value position in the server_param message
        const char* text;
    };
    // half_time and half_length are two names for position 70. No row uses the last position, 103,
    // whose word would carry the closing parenthesis.
    const Case cases[] = {
        {"goal_width", "20", 1, "20"},
        {"stamina_max", "4000", 9, "4000"},
        {"kick_power_rate", "0.0315", 34, "0.0315"},
        {"half_time", "50", 70, "50"},
        {"half_length", "60", 70, "60"},
        {"audio_cut_dist", "42.5", 85, "42.5"},
        {"online_coach_look_step", "7", 98, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh configuration for each row keeps an earlier override from hiding one that had no
        // effect.
        Sim_Config config;
        ASSERT_TRUE(config.set_parameter(c.name, c.value));
        EXPECT_EQ(words(config.server_param_message()).at(c.position), c.text);
    }
    // The default type follows the overridden defaults.
    Sim_Config config;
    ASSERT_TRUE(config.set_parameter("player_decay", "0.5"));
    // Type 0 takes its decay, the fourth value counting the id, from the overridden parameter,
    // while type 17 reports its own 0.470267 and not 0.5.
    EXPECT_EQ(config.player_type_message(0),
              "(player_type 0 1.05 45 0.5 5 0.006 0.3 0.7 0.1 50 1 0.6)");
    EXPECT_EQ(config.player_type(0).player_decay, 0.5);
    EXPECT_EQ(config.player_type(17).player_decay, 0.470267);
}

TEST(Sim_Config_Messages, SetParameterRefusesUnknownNamesAndBadValues) {
    Sim_Config config;
    EXPECT_FALSE(config.set_parameter("no_such_param", "1"));
    EXPECT_FALSE(config.set_parameter("ball_decay", "fast"));
    EXPECT_FALSE(config.set_parameter("ball_decay", "0.9x"));
    EXPECT_FALSE(config.set_parameter("ball_decay", "nan"));
    EXPECT_FALSE(config.set_parameter("ball_decay", ""));
    // Cutting 2.5 down to 2 would go unnoticed in the value check below, since 2 is expected there
    // anyway; only the return value shows that the text was refused.
    EXPECT_FALSE(config.set_parameter("goalie_max_moves", "2.5"));
    EXPECT_FALSE(config.set_parameter("goalie_max_moves", "99999999999999"));
    // A refused value must leave nothing behind: "0.9x" starts with a readable 0.9, yet the decay
    // is still 0.94.
    EXPECT_EQ(config.ball_decay, 0.94);
    EXPECT_EQ(config.goalie_max_moves, 2);
}

// Puts a program name in front, where a real command line has it. The arguments are taken by
// value, so the insertion does not change the caller's table.
Sim_Config::Parse_Result parse(Sim_Config& config, std::vector<const char*> args,
                               std::string& error) {
    args.insert(args.begin(), "soccer_sim");
    // No null pointer follows the last argument, so the parser has to stop by the count.
    return config.parse_command_line(int(args.size()), args.data(), error);
}

// Values come as the next argument or after an equals sign, and --record takes three. A value may
// start with a minus, as in "--kick-off-wait -1", without being read as an option. --progress and
// --default-types take no value.
TEST(Sim_Config_Command_Line, ReadsRunSettingsAndParameters) {
    Sim_Config config;
    std::string error;
    ASSERT_EQ(parse(config,
                    {"--seed",
                     "42",
                     "--half-length",
                     "50",
                     "--kick-off-wait",
                     "-1",
                     "--port",
                     "0",
                     "--coach-port=0",
                     "--address",
                     "0.0.0.0",
                     "--speed",
                     "20",
                     "--record",
                     "r",
                     "3",
                     "/tmp/x.txt",
                     "--record",
                     "l",
                     "3",
                     "/tmp/y.txt",
                     "--ground-truth",
                     "/tmp/gt.txt",
                     "--game-log",
                     "/tmp/m.rcg",
                     "--text-log=/tmp/m.rcl",
                     "--max_monitors",
                     "2",
                     "--progress",
                     "--ball_decay",
                     "0.9",
                     "--player_types=5",
                     "--min_dash_power",
                     "-100",
                     "--default-types"},
                    error),
              Sim_Config::Parse_Result::Run)
        << error;
    EXPECT_EQ(config.seed, 42u);
    EXPECT_EQ(config.half_length, 50);
    EXPECT_EQ(config.kick_off_wait, -1);
    // Both ports may be 0 together, whereas 6000 for both is refused in HelpAndErrors.
    EXPECT_EQ(config.players_port, 0);
    EXPECT_EQ(config.coach_port, 0);
    EXPECT_EQ(config.address, "0.0.0.0");
    EXPECT_EQ(config.speed, 20);
    // Number 3 may be recorded twice because the sides differ; the same side and number twice is
    // an error in HelpAndErrors. The check stops the test before the list is indexed.
    ASSERT_EQ(config.recordings.size(), 2u);
    EXPECT_EQ(config.recordings[0].side, 'r');
    EXPECT_EQ(config.recordings[0].unum, 3);
    EXPECT_EQ(config.recordings[0].file, "/tmp/x.txt");
    EXPECT_EQ(config.recordings[1].side, 'l');
    EXPECT_EQ(config.recordings[1].unum, 3);
    EXPECT_EQ(config.recordings[1].file, "/tmp/y.txt");
    EXPECT_EQ(config.ground_truth_file, "/tmp/gt.txt");
    EXPECT_EQ(config.game_log_file, "/tmp/m.rcg");
    EXPECT_EQ(config.text_log_file, "/tmp/m.rcl");
    EXPECT_EQ(config.max_monitors, 2);
    EXPECT_TRUE(config.progress);
    EXPECT_EQ(config.ball_decay, 0.9);
    EXPECT_EQ(config.type_count(), 5);
    // The two parameter messages plus one for each of the five types.
    EXPECT_EQ(config.parameter_messages().size(), 2u + 5u);
    EXPECT_EQ(config.min_dash_power, -100);
    EXPECT_FALSE(config.assign_types);
    // The dash power range is not part of the protocol-7 messages.
    Sim_Config plain;
    Sim_Config old_server;
    old_server.min_dash_power = -100;
    EXPECT_EQ(old_server.parameter_messages(), plain.parameter_messages());
}

TEST(Sim_Config_Command_Line, HelpAndErrors) {
    struct Case {
        std::vector<const char*> args;
        Sim_Config::Parse_Result result;
    };
    using R = Sim_Config::Parse_Result;
    // Several rows sit just past a limit: 19 player types where 18 exist, number 12 in a team of
    // 11, and 65 or -1 monitors. Port 70000 lies above 65535, the largest port number.
    const Case cases[] = {
        {{"--help"}, R::Help},
        {{"--seed", "1", "-h"}, R::Help},
        {{"--seed"}, R::Error},
        {{"--seed", "-3"}, R::Error},
        {{"--port", "70000"}, R::Error},
        {{"--port", "6000", "--coach-port", "6000"}, R::Error},
        {{"--speed", "0"}, R::Error},
        {{"--half-length", "0"}, R::Error},
        {{"--record", "x", "1", "f"}, R::Error},
        {{"--record", "l", "12", "f"}, R::Error},
        {{"--record", "l", "1"}, R::Error},
        {{"--record", "l", "1", "f", "--record", "l", "1", "g"}, R::Error},
        {{"--bogus", "1"}, R::Error},
        {{"stray"}, R::Error},
        {{"--ball_decay", "abc"}, R::Error},
        {{"--player_types", "19"}, R::Error},
        {{"--simulator_step", "105"}, R::Error},
        {{"--min_dash_power", "100"}, R::Error},
        {{"--game-log"}, R::Error},
        {{"--max_monitors", "-1"}, R::Error},
        {{"--max_monitors", "65"}, R::Error},
    };
    for (const Case& c : cases) {
        // Parsing writes into the configuration, so each row needs its own; recordings or ports
        // left by one row could otherwise make the next one fail.
        Sim_Config config;
        std::string error;
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(parse(config, c.args, error), c.result);
        // Each refusal has to come with a message for the user; for the help rows the text is not
        // checked.
        if (c.result == R::Error) {
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_NE(Sim_Config::usage("soccer_sim").find("--record SIDE UNUM FILE"), std::string::npos);
}

} // namespace
