// The referee's whole sequence of calls through a match, with the cycle and
// the stoppage of each, against the public server's: a recorded match in
// which one team never kicks, and the same shape with other timings.
#include "fixture_path.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "CYCLE,STOPPAGE WORD", as the text log of the public server writes a call.
std::string call_text(long cycle, long stoppage, const std::string& word) {
    return std::to_string(cycle) + "," + std::to_string(stoppage) + " " + word;
}

// The calls of a recorded text log: "TIME,STOPPAGE<TAB>(referee WORD)" lines.
std::vector<std::string> recorded_calls(const std::string& file) {
    std::ifstream in(fixture_path(file));
    std::vector<std::string> calls;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find("\t(referee ");
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        calls.push_back(line.substr(0, tab) + " " + line.substr(tab + 10, line.size() - tab - 11));
    }
    return calls;
}

// A match of the recorded shape: eleven players on the left that never
// kick; on the right a team whose moves are scripted where the recording
// shows them (when its last player arrives, its goals, its kick-off kick).
struct Shape {
    const char* what;
    int half_length;
    int drop_ball_time;
    int goal_pause;
    int half_time_wait;
    int players;             // per team
    long complete_after;     // steps before the right team's last player arrives
    std::vector<long> goals; // cycles at which the right team scores
    long kick_at;            // cycle after which the right team takes its kick-off (0: never)
    const char* recording;   // the expected calls from this file, or:
    std::vector<std::string> expected;
};

std::vector<std::string> play(const Shape& shape) {
    Sim_Config config;
    config.half_length = shape.half_length;
    config.drop_ball_time = shape.drop_ball_time;
    config.goal_pause = shape.goal_pause;
    config.half_time_wait = shape.half_time_wait;
    config.kick_off_wait = shape.players == 11 ? -1 : 0;
    Sim_Match match(config);
    match.set_noise_free(true);
    for (int n = 0; n < shape.players; ++n)
        join(match, "Standing");
    for (int n = 1; n < shape.players; ++n)
        join(match, "Scripted");
    run_cycles(match, static_cast<int>(shape.complete_after));
    const int taker = join(match, "Scripted");
    for (int steps = 0; !match.finished() && steps < 10000; ++steps) {
        run_cycles(match, 1);
        match.take_outbox();
        if (match.stoppage() != 0)
            continue;
        for (long goal : shape.goals)
            if (match.cycle() == goal - 1) // the ball crosses the left goal line next step
                match.place_ball(-52.4, 0, -1, 0);
        if (match.cycle() == shape.kick_at) {
            Sim_Player_Placement at_ball;
            at_ball.x = 0.5;
            at_ball.body = 180;
            match.place_player(taker, at_ball);
            match.receive(taker, "(kick 50 0)");
        }
    }
    EXPECT_TRUE(match.finished());
    std::vector<std::string> calls;
    for (const Sim_Referee_Call& c : match.referee_calls())
        calls.push_back(call_text(c.cycle, c.stoppage, c.word));
    return calls;
}

TEST(Sim_Referee_Sequence, MatchesOfTheRecordedShape) {
    const Shape shapes[] = {
        // The recorded match: 2 x 300 cycles, the second half's kick-off 30
        // steps after half time, the teams complete for the kick-off at
        // stoppage 86, goals at 158 and 460, the right team's kick at 395.
        {"the recorded match",
         300,
         100,
         50,
         30,
         11,
         85,
         {158, 460},
         395,
         "real_server/referee_standing_team.txt",
         {}},
        // The same shape with other timings and two players.
        {"short timings",
         40,
         10,
         5,
         4,
         1,
         0,
         {15},
         0,
         nullptr,
         {"0,1 kick_off_l", "10,0 drop_ball", "10,0 play_on", "15,0 goal_r_1", "15,6 kick_off_l",
          "26,0 drop_ball", "26,0 play_on", "40,0 half_time", "40,0 before_kick_off",
          "40,3 kick_off_r", "51,0 drop_ball", "51,0 play_on", "80,0 time_up", "80,0 time_over"}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const std::vector<std::string> expected =
            shape.recording != nullptr ? recorded_calls(shape.recording) : shape.expected;
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(play(shape), expected);
    }
}

} // namespace
