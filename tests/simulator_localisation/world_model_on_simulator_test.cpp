// The agent's world model fed the project simulator's messages: a player
// put off the pitch (y = -39, where the public server's referee puts players
// at set pieces) walks, turns and looks around while the ball rolls by; its
// beliefs are held against the simulator's ground truth in every step.

#include <cmath>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/sim_command.h"
#include "core/sim_config.h"
#include "core/sim_match.h"
#include "ground_truth.h"
#include "localisation_replay.h"
#include "transcript.h"

namespace {

struct Scene_Case {
    unsigned long seed;
    char side;   // the agent's team: 'l' or 'r'
    double x;    // where the agent is put, absolute frame, on y = -39
    double body; // its body direction there, absolute degrees
};

void PrintTo(const Scene_Case& c, std::ostream* os) {
    *os << "seed " << c.seed << ", side " << c.side << ", put at (" << c.x << ", -39) facing "
        << c.body;
}

// The agent's commands in one cycle, drawn from the scene's generator: runs,
// turns, neck turns and now and then another view.
std::vector<std::string> plan(std::mt19937& rng, long cycle) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::string> out;
    const double r = unit(rng);
    if (r < 0.45) {
        out.push_back("(dash " + std::to_string(30.0 + 70.0 * unit(rng)) + ")");
    } else if (r < 0.75) {
        out.push_back("(turn " + std::to_string(-120.0 + 240.0 * unit(rng)) + ")");
    }
    if (unit(rng) < 0.3) {
        out.push_back("(turn_neck " + std::to_string(-60.0 + 120.0 * unit(rng)) + ")");
    }
    if (cycle % 12 == 0) {
        static const char* const views[] = {"narrow", "normal", "wide"};
        out.push_back(std::string("(change_view ") + views[(cycle / 12) % 3] + " high)");
    }
    return out;
}

// Plays one scene in-process and writes what the agent exchanged with the
// simulator as a transcript, and the simulator's ground truth.
void play_scene(const Scene_Case& c, int cycles, std::vector<std::string>* transcript,
                std::vector<std::string>* truth) {
    Sim_Config config;
    config.seed = c.seed;
    config.kick_off_wait = -1;
    Sim_Match match(config);
    std::ostringstream ground_truth;
    match.set_ground_truth(&ground_truth);
    if (c.side == 'r') {
        match.connect(Sim_Command::parse("(init Other (version 7.08))"), false);
    }
    const std::string init = "(init Wexa (version 7.08))";
    const int agent = match.connect(Sim_Command::parse(init), false);
    ASSERT_GE(agent, 0);
    transcript->push_back("0\tSEND\t" + init);
    match.set_play_mode("play_on");
    Sim_Player_Placement place;
    place.x = c.x;
    place.y = -39.0;
    place.body = c.body;
    match.place_player(agent, place);
    match.place_ball(c.x + 6.0, -30.0, -0.6, 0.4);

    std::mt19937 rng(c.seed);
    while (match.cycle() < cycles && !match.finished()) {
        match.tick();
        const std::string ms = std::to_string(match.time_ms()) + "\t";
        for (const Sim_Outgoing& o : match.take_outbox()) {
            if (o.client != agent) {
                continue;
            }
            transcript->push_back(ms + "RECV\t" + o.text);
            if (o.text.compare(0, 11, "(sense_body") != 0) {
                continue;
            }
            for (const std::string& command : plan(rng, match.cycle())) {
                match.receive(agent, command);
                transcript->push_back(ms + "SEND\t" + command);
            }
        }
    }
    std::istringstream lines(ground_truth.str());
    for (std::string line; std::getline(lines, line);) {
        truth->push_back(line);
    }
}

class World_Model_On_Simulator : public ::testing::TestWithParam<Scene_Case> {};

} // namespace

TEST_P(World_Model_On_Simulator, HoldsTheTruthOffAndOnThePitch) {
    const Scene_Case& c = GetParam();
    std::vector<std::string> transcript_lines;
    std::vector<std::string> truth_lines;
    play_scene(c, 80, &transcript_lines, &truth_lines);

    Transcript transcript;
    Ground_Truth truth;
    std::string error;
    ASSERT_TRUE(transcript.read(transcript_lines, &error)) << error;
    ASSERT_TRUE(truth.read(truth_lines, &error)) << error;
    std::vector<Replay_Step> steps;
    ASSERT_TRUE(replay_localisation(transcript, truth, &steps, &error)) << error;
    ASSERT_GE(steps.size(), 70u);

    int off_pitch = 0;
    for (const Replay_Step& s : steps) {
        SCOPED_TRACE("cycle " + std::to_string(s.cycle));
        off_pitch += std::fabs(s.true_point.y()) > 34.0 ? 1 : 0;
        EXPECT_TRUE(s.inside) << "true " << s.true_point << " believed " << s.point;
        EXPECT_LT((s.point - s.true_point).r(), 1.0);
        EXPECT_TRUE(s.body_inside) << "body error " << s.body_error;
        if (s.ball_seen) {
            // A moving object's distance comes in steps of a tenth of its
            // logarithm; the agent places it from its own estimate.
            EXPECT_LT(s.ball_error, 0.05 * s.ball_distance + 0.5);
        }
    }
    EXPECT_GT(off_pitch, 0) << "the scene starts off the pitch";
}

// Put beyond the top touch line facing into the pitch, across it, or along
// the line, on either team.
INSTANTIATE_TEST_SUITE_P(Scenes, World_Model_On_Simulator,
                         ::testing::Values(Scene_Case{1, 'l', -20.0, 90.0},
                                           Scene_Case{2, 'l', 7.9, 60.0},
                                           Scene_Case{3, 'r', 7.9, 120.0},
                                           Scene_Case{4, 'r', -40.0, 30.0},
                                           Scene_Case{5, 'l', 45.0, 150.0}));
