// The whole agent against a scripted server on loopback: registration, the
// decision steps, the end of the game, server silence and termination signals.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "e2e_helpers.h"
#include "process_runner.h"
#include "scripted_server.h"
#include "udp_test_peer.h"

namespace {

const long SECOND = 1000000;

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Every datagram that arrives until `quiet_usec` pass without one.
std::vector<std::string> drain(const Udp_Test_Peer& peer, long quiet_usec) {
    std::vector<std::string> out;
    std::string text;
    while (peer.receive(&text, quiet_usec)) {
        out.push_back(text);
    }
    return out;
}

bool contains(const std::vector<std::string>& texts, const std::string& what) {
    for (const std::string& t : texts) {
        if (t == what) {
            return true;
        }
    }
    return false;
}

// A normal game, without and with a debug server: the debug connection opens
// but carries nothing yet.
class Normal_Game : public ::testing::TestWithParam<bool> {};

TEST_P(Normal_Game, EndsWithTimeUp) {
    const bool with_debug_server = GetParam();
    Scripted_Server server;
    Udp_Test_Peer debug_server;
    std::vector<std::string> options = {"-g"};
    if (with_debug_server) {
        options.insert(options.end(), {"-d", "-P", std::to_string(debug_server.port())});
    }
    Child_Process agent;
    ASSERT_TRUE(server.start_agent(&agent, options));
    std::string init;
    ASSERT_TRUE(server.accept(&init));
    EXPECT_EQ("(init E2E (version 7.08) (goalie))\n", init);

    std::vector<std::string> sent;
    for (long t = 1; t <= 5; ++t) {
        server.cycle(t);
        for (const std::string& s : server.heard(20000)) {
            sent.push_back(s);
        }
    }
    server.say("(hear 6 referee time_up)");
    server.cycle(6);
    Process_Result r = agent.wait(std::chrono::seconds(10));
    for (const std::string& s : server.heard(200000)) {
        sent.push_back(s);
    }

    EXPECT_EQ(0, r.exit_status) << r.err;
    EXPECT_EQ(1u, count_of(r.out, "Game is Over")) << r.out;
    EXPECT_EQ(0u, count_of(r.out, "No Server Response"));
    EXPECT_TRUE(contains(sent, "(change_view narrow high)\n"));
    EXPECT_TRUE(contains(sent, "(bye)\n"));
    // Nothing goes to the registration port after the answer.
    EXPECT_TRUE(drain(server.registration, 10000).empty());
    // With a debug server each step's picture of the world goes there.
    const std::vector<std::string> pictures = drain(debug_server, 10000);
    EXPECT_EQ(with_debug_server, !pictures.empty());
    for (const std::string& p : pictures) {
        EXPECT_EQ(0u, p.rfind("((debug (format-version 1)) (time ", 0)) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Agent_Main_Loop, Normal_Game, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "WithDebugServer" : "Plain");
                         });

// The online coach asks for the global view instead of a view of his own.
TEST(Agent_Main_Loop, OnlineCoachAsksForNoView) {
    Scripted_Server server;
    Child_Process agent;
    ASSERT_TRUE(server.start_agent(&agent, {"-c"}));
    std::string init;
    ASSERT_TRUE(server.accept(&init, "(init l ok)"));
    EXPECT_EQ("(init E2E (version 7.08))\n", init);
    // Longer than the default wait before the initial view of a player.
    const std::vector<std::string> before = server.heard(300000);
    server.say("(ok eye on)");
    server.heard(100000);
    ASSERT_TRUE(agent.send_signal(SIGINT));
    Process_Result r = agent.wait(std::chrono::seconds(3));
    const std::vector<std::string> after = server.heard(100000);

    EXPECT_EQ(std::vector<std::string>{"(eye on)\n"}, before);
    EXPECT_EQ(0, r.exit_status);
    EXPECT_EQ(std::vector<std::string>{"(bye)\n"}, after);
}

TEST(Agent_Main_Loop, ReconnectTakesOverARunningPlayer) {
    Scripted_Server server;
    Child_Process agent;
    ASSERT_TRUE(server.start_agent(&agent, {"-r", "5"}));
    std::string request;
    ASSERT_TRUE(server.accept(&request, "(reconnect r play_on)"));
    EXPECT_EQ("(reconnect E2E 5)\n", request);
    server.cycle(100);
    server.heard(300000);
    ASSERT_TRUE(agent.send_signal(SIGINT));
    Process_Result r = agent.wait(std::chrono::seconds(3));
    EXPECT_EQ(0, r.exit_status);
}

TEST(Agent_Main_Loop, ServerThatNeverAnswersFailsAfterTwoAttempts) {
    Scripted_Server server;
    Child_Process agent;
    ASSERT_TRUE(server.start_agent(&agent));

    std::vector<std::string> attempts;
    std::string text;
    auto take = [&](long usec) {
        while (server.registration.receive(&text, usec)) {
            // The agent says goodbye when it gives up; only the requests count.
            if (starts_with(text, "(init ")) {
                attempts.push_back(text);
                return;
            }
        }
    };
    take(8 * SECOND);
    take(8 * SECOND);
    Process_Result r = agent.wait(std::chrono::seconds(20));
    take(100000);

    ASSERT_EQ(2u, attempts.size());
    EXPECT_EQ(attempts[0], attempts[1]);
    EXPECT_EQ(1, r.exit_status);
    EXPECT_EQ(1u, count_of(r.err, "not registered. (Retrying)")) << r.err;
    EXPECT_NE(std::string::npos, r.err.find("not registered.\n"));
    EXPECT_NE(std::string::npos, r.err.find("init failed.")) << r.err;
}

TEST(Agent_Main_Loop, ServerThatFallsSilentEndsTheGame) {
    Scripted_Server server;
    Child_Process agent;
    ASSERT_TRUE(server.start_agent(&agent));
    std::string init;
    ASSERT_TRUE(server.accept(&init));
    for (long t = 1; t <= 3; ++t) {
        server.cycle(t);
        server.heard(20000);
    }

    Process_Result r = agent.wait(std::chrono::seconds(15));
    const std::vector<std::string> sent = server.heard(100000);

    EXPECT_EQ(0, r.exit_status) << r.err;
    EXPECT_EQ(1u, count_of(r.out, "No Server Response")) << r.out;
    EXPECT_EQ(0u, count_of(r.out, "Game is Over"));
    EXPECT_TRUE(contains(sent, "(bye)\n"));
}

// Each termination signal, while the agent waits for the next cycle.
class Termination_Signal : public ::testing::TestWithParam<int> {};

TEST_P(Termination_Signal, DuringABlockingReceiveSaysGoodbyeAndExits) {
    Scripted_Server server;
    Child_Process agent;
    ASSERT_TRUE(server.start_agent(&agent));
    std::string init;
    ASSERT_TRUE(server.accept(&init));
    for (long t = 1; t <= 3; ++t) {
        server.cycle(t);
    }
    // Let the agent settle into waiting for the next cycle.
    server.heard(300000);
    ASSERT_TRUE(agent.send_signal(GetParam()));

    std::string bye;
    const bool got_bye = server.player.receive(&bye, 3 * SECOND);
    // Well within the 5 s after which a silent server ends the game.
    Process_Result r = agent.wait(std::chrono::seconds(3));

    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_status);
    EXPECT_TRUE(got_bye);
    EXPECT_EQ("(bye)\n", bye);
    EXPECT_EQ(0u, count_of(r.out, "No Server Response"));
}

INSTANTIATE_TEST_SUITE_P(
    Agent_Main_Loop, Termination_Signal, ::testing::Values(SIGINT, SIGHUP, SIGQUIT),
    [](const ::testing::TestParamInfo<int>& i) {
        return std::string(i.param == SIGINT ? "Interrupt" : i.param == SIGHUP ? "Hangup" : "Quit");
    });

} // namespace
