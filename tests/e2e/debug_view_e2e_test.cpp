// An agent run with "-d" reports its world model to the debug receiver once
// per decision step: against a scripted server, and against the project's
// simulator when it is part of the build.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "belief_check.h"
#include "e2e_helpers.h"
#include "process_runner.h"
#include "scripted_server.h"

namespace {

const std::string agent = SOCCER_AGENT_PATH;
const std::string receiver = SOCCER_DEBUG_RECEIVER_PATH;

// A body sense and a sight of one cycle for a left-side player standing
// near the centre, facing the opponent goal, seeing the ball, teammate 3
// and an opponent wearing the agent's own number.
std::string sense_body(int t) {
    return "(sense_body " + std::to_string(t) +
           " (view_mode high normal) (stamina 3500 1) (speed 0 0) (head_angle 0) (kick 0)"
           " (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0))";
}

std::string see(int t) {
    return "(see " + std::to_string(t) +
           " ((f c) 10 0) ((f c t) 35.5 -73) ((f c b) 35.5 73) ((f p r c) 32.5 0)"
           " ((g r) 42.5 0) ((b) 5 10 0 0) ((p \"Wexa01\" 3) 12.2 20)"
           " ((p \"Other\" 7) 15 -30 0 0 0 0))";
}

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    return lines;
}

bool balanced(const std::string& s) {
    int depth = 0;
    bool quoted = false;
    for (char c : s) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            ++depth;
        } else if (!quoted && c == ')') {
            if (--depth < 0) {
                return false;
            }
        }
    }
    return depth == 0 && !quoted;
}

TEST(Debug_View_E2E, OneWellFormedPicturePerStep) {
    const int cycles = 20;
    char path[] = "/tmp/debug_view_e2e_XXXXXX";
    int tmp = mkstemp(path);
    ASSERT_GE(tmp, 0);
    close(tmp);

    Child_Process debug_server;
    ASSERT_TRUE(debug_server.start(receiver, {"0", path}));
    const int debug_port = debug_receiver_port(debug_server);
    ASSERT_NE(debug_port, 0) << debug_server.errors_so_far();

    Scripted_Server server;
    Child_Process player;
    ASSERT_TRUE(server.start_agent(&player, {"-d", "-P", std::to_string(debug_port)}));

    std::string init;
    ASSERT_TRUE(server.accept(&init, "(init l 7 before_kick_off)"));
    EXPECT_EQ(init.rfind("(init E2E", 0), 0u) << init;
    server.heard(100000);

    for (int t = 1; t <= cycles; ++t) {
        server.say(sense_body(t));
        server.say(see(t));
        // The picture of step t goes out as the agent starts waiting for the
        // next step: wait for it before the next cycle, so that no two cycles
        // merge into one step.  On a loaded machine (a sanitizer build, say)
        // the visual message may be stamped 15 ms or more after the body
        // sense; the agent then probes the narrow low view, in which a visual
        // message does not count for a step.  Another visual message of the
        // same cycle lets the step happen, as the next one from a real
        // server would.
        const auto start = std::chrono::steady_clock::now();
        auto resend = start + std::chrono::milliseconds(500);
        while (lines_of(path).size() < static_cast<size_t>(t) &&
               std::chrono::steady_clock::now() < start + std::chrono::seconds(20)) {
            server.heard(5000);
            if (std::chrono::steady_clock::now() >= resend) {
                server.say(see(t));
                resend += std::chrono::milliseconds(500);
            }
        }
        ASSERT_EQ(lines_of(path).size(), static_cast<size_t>(t)) << "picture of cycle " << t;
    }
    player.send_signal(SIGINT);
    Process_Result r = player.wait(std::chrono::seconds(5));
    EXPECT_FALSE(r.timed_out);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    debug_server.send_signal(SIGTERM);
    debug_server.wait(std::chrono::seconds(2));

    std::vector<std::string> pictures = lines_of(path);
    std::remove(path);

    // Each step's picture goes out as the agent starts waiting for the next
    // step; the wait before the first step sends nothing.
    EXPECT_EQ(pictures.size(), static_cast<size_t>(cycles)) << r.err;
    const std::regex head(R"(^\(\(debug \(format-version 1\)\) \(time (\d+)\) )"
                          R"(\(self \(side left\) \(uniform-number 7\) )");
    long previous = -1;
    for (const std::string& p : pictures) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(p, m, head)) << p;
        EXPECT_TRUE(balanced(p)) << p;
        long time = std::stol(m[1]);
        if (previous != -1) {
            EXPECT_EQ(time, previous + 1) << "one picture per step";
        }
        previous = time;
        EXPECT_GE(time, 1);
        EXPECT_LE(time, cycles);
        EXPECT_EQ(p.find("(teammate (uniform-number 7)"), std::string::npos) << p;
    }
    EXPECT_EQ(previous, cycles) << "the last step's picture";
}

#ifdef SOCCER_SIM_PATH

// A short real-time match against the project's simulator: one picture per
// decision step, each well-formed, never naming the agent as a teammate, and
// what the pictures show (own position, body direction, the seen ball) close
// to the simulator's ground truth in a healthy share of the cycles.
TEST(Debug_View_E2E, AgainstTheSimulator) {
    char path[] = "/tmp/debug_view_sim_XXXXXX";
    int tmp = mkstemp(path);
    ASSERT_GE(tmp, 0);
    close(tmp);
    char truth_path[] = "/tmp/debug_view_truth_XXXXXX";
    tmp = mkstemp(truth_path);
    ASSERT_GE(tmp, 0);
    close(tmp);
    Child_Process debug_server;
    ASSERT_TRUE(debug_server.start(receiver, {"0", path}));
    const int debug_port = debug_receiver_port(debug_server);
    ASSERT_NE(debug_port, 0) << debug_server.errors_so_far();

    const int port = free_udp_port();
    Child_Process sim;
    ASSERT_TRUE(
        sim.start(SOCCER_SIM_PATH,
                  {"--port", std::to_string(port), "--coach-port", std::to_string(free_udp_port()),
                   "--half-length", "50", "--kick-off-wait", "10", "--ground-truth", truth_path}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Child_Process player;
    ASSERT_TRUE(player.start(agent, {"-h", "127.0.0.1", "-p", std::to_string(port), "-t", "Dbg_E2E",
                                     "-d", "-P", std::to_string(debug_port), "-D"}));
    const Process_Result a = player.wait(std::chrono::seconds(60));
    sim.wait(std::chrono::seconds(30));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    debug_server.send_signal(SIGTERM);
    debug_server.wait(std::chrono::seconds(2));
    std::vector<std::string> pictures = lines_of(path);
    std::remove(path);

    EXPECT_EQ(0, a.exit_status) << a.err;
    // The last step's picture is not sent when the game ends with that step.
    const size_t steps = count_of(a.out, "thinking time = ");
    EXPECT_TRUE(pictures.size() == steps || pictures.size() + 1 == steps)
        << pictures.size() << " pictures, " << steps << " steps";
    const std::regex head(R"(^\(\(debug \(format-version 1\)\) \(time (\d+)\) )"
                          R"(\(self \(side (left|right)\) \(uniform-number (\d+)\) )");
    long previous = -1;
    for (const std::string& p : pictures) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(p, m, head)) << p;
        EXPECT_TRUE(balanced(p)) << p;
        const long time = std::stol(m[1]);
        EXPECT_GE(time, previous) << p;
        previous = time;
        EXPECT_EQ(p.find("(teammate (uniform-number " + std::string(m[3]) + ")"), std::string::npos)
            << p;
    }

    Belief_Check check;
    std::string error;
    ASSERT_TRUE(check_beliefs(pictures, truth_path, &check, &error)) << error;
    std::remove(truth_path);
    // A healthy run takes a step in nearly every cycle; a loss of most of
    // them fails, a few missed on a loaded machine do not.
    EXPECT_GE(check.cycles_pictured, check.cycles * 6 / 10)
        << check.cycles_pictured << " of " << check.cycles << " cycles pictured";
    EXPECT_LT(check.position_mean, 0.3);
    EXPECT_LT(check.position_max, 2.0) << check.worst;
    EXPECT_LT(check.body_max, 10.0);
    EXPECT_GT(check.ball_seen, 0);
    EXPECT_EQ(check.ball_seen_off, 0) << "largest seen ball error " << check.ball_seen_max;
}

#endif

} // namespace
