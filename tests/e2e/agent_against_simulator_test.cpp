// The agent plays a short match against the project's own simulator, in real
// time (the agent's step timing follows the wall clock).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e_helpers.h"
#include "process_runner.h"

namespace {

#ifndef SOCCER_SIM_PATH

TEST(Agent_Against_Simulator, PlaysAShortMatchToTheEnd) {
    GTEST_SKIP() << "the simulator is not part of this build";
}

#else

TEST(Agent_Against_Simulator, PlaysAShortMatchToTheEnd) {
    const int port = free_udp_port();
    const int coach_port = free_udp_port();
    Child_Process sim;
    // Two halves of 150 cycles: 30 s of simulated time at real speed.
    ASSERT_TRUE(sim.start(SOCCER_SIM_PATH, {"--port", std::to_string(port), "--coach-port",
                                            std::to_string(coach_port), "--half-length", "150",
                                            "--kick-off-wait", "10"}));
    // Give the simulator a moment to bind its ports.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    Child_Process agent;
    ASSERT_TRUE(agent.start(SOCCER_AGENT_PATH, {"-h", "127.0.0.1", "-p", std::to_string(port), "-t",
                                                "Sim_E2E", "-g", "-D"}));
    const Process_Result a = agent.wait(std::chrono::seconds(90));
    const Process_Result s = sim.wait(std::chrono::seconds(30));

    EXPECT_FALSE(a.timed_out);
    EXPECT_EQ(0, a.exit_status) << a.err;
    EXPECT_EQ(1u, count_of(a.out, "Game is Over"));
    // The traces ("-D") show the decision steps: most cycles start one.
    EXPECT_LT(50u, count_of(a.out, "thinking time = "));
    EXPECT_EQ(0u, count_of(a.out, "No Server Response"));
    EXPECT_EQ(0, s.exit_status) << s.err;
    EXPECT_NE(std::string::npos, s.out.find("Final score: Sim_E2E 0 - 0")) << s.out;
}

#endif

} // namespace
