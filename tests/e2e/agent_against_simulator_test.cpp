// The agent plays a short match against the project's own simulator, in real
// time (the agent's step timing follows the wall clock); what it believed,
// from its debug pictures, is held against the simulator's ground truth.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "belief_check.h"
#include "e2e_helpers.h"
#include "process_runner.h"

namespace {

#if !defined(SOCCER_SIM_PATH) || !defined(SOCCER_DEBUG_RECEIVER_PATH)

TEST(Agent_Against_Simulator, PlaysAShortMatchToTheEnd) {
    GTEST_SKIP() << "the simulator or the debug receiver is not part of this build";
}

#else

// Pictures written one per line by the debug receiver.
std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    return lines;
}

TEST(Agent_Against_Simulator, PlaysAShortMatchToTheEnd) {
    char pictures_path[] = "/tmp/agent_sim_pictures_XXXXXX";
    char truth_path[] = "/tmp/agent_sim_truth_XXXXXX";
    for (char* path : {pictures_path, truth_path}) {
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    Child_Process debug_server;
    ASSERT_TRUE(debug_server.start(SOCCER_DEBUG_RECEIVER_PATH, {"0", pictures_path}));
    const int debug_port = debug_receiver_port(debug_server);
    ASSERT_NE(debug_port, 0) << debug_server.errors_so_far();

    const int port = free_udp_port();
    const int coach_port = free_udp_port();
    Child_Process sim;
    // Two halves of 150 cycles: 30 s of simulated time at real speed.
    ASSERT_TRUE(
        sim.start(SOCCER_SIM_PATH,
                  {"--port", std::to_string(port), "--coach-port", std::to_string(coach_port),
                   "--half-length", "150", "--kick-off-wait", "10", "--ground-truth", truth_path}));
    // Give the simulator a moment to bind its ports.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    Child_Process agent;
    ASSERT_TRUE(agent.start(SOCCER_AGENT_PATH,
                            {"-h", "127.0.0.1", "-p", std::to_string(port), "-t", "Sim_E2E", "-g",
                             "-D", "-d", "-P", std::to_string(debug_port)}));
    const Process_Result a = agent.wait(std::chrono::seconds(90));
    const Process_Result s = sim.wait(std::chrono::seconds(30));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    debug_server.send_signal(SIGTERM);
    debug_server.wait(std::chrono::seconds(2));
    const std::vector<std::string> pictures = lines_of(pictures_path);
    std::remove(pictures_path);

    EXPECT_FALSE(a.timed_out);
    EXPECT_EQ(0, a.exit_status) << a.err;
    EXPECT_EQ(1u, count_of(a.out, "Game is Over"));
    EXPECT_EQ(0u, count_of(a.out, "No Server Response"));
    EXPECT_EQ(0, s.exit_status) << s.err;
    EXPECT_NE(std::string::npos, s.out.find("Final score: Sim_E2E 0 - 0")) << s.out;

    // The agent took a decision step in nearly every cycle (a few missed on
    // a loaded machine do not matter, a loss of most of them does), and it
    // knew where it stood and which way it faced.
    Belief_Check check;
    std::string error;
    ASSERT_TRUE(check_beliefs(pictures, truth_path, &check, &error)) << error;
    std::remove(truth_path);
    EXPECT_GE(check.cycles_pictured, check.cycles * 6 / 10)
        << check.cycles_pictured << " of " << check.cycles << " cycles pictured";
    EXPECT_LT(check.position_mean, 0.3);
    EXPECT_LT(check.position_max, 2.0) << check.worst;
    EXPECT_LT(check.body_max, 10.0);
    EXPECT_EQ(check.ball_seen_off, 0) << "largest seen ball error " << check.ball_seen_max;
}

#endif

} // namespace
