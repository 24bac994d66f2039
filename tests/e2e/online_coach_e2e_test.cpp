// The online coach against a scripted server: he asks for the global view,
// steps on it, reports the player types on the trace stream before kick-off
// (without announced types, and with the types the public server
// announced), and stays for a whole game that goes quiet but for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_helpers.h"
#include "fixture_path.h"
#include "process_runner.h"
#include "scripted_server.h"

namespace {

// Registers the coach with the scripted server, which serves him as the
// public server serves an online coach: the answer, `announced`, and then,
// once he asked for it with "(eye on)", a global view every cycle. Three
// cycles before the kick-off; with `quiet_cycles`, the kick-off and that many
// cycles in which only the global view arrives; then the end of the game
// through the referee (the process then leaves its main loop and exits
// normally, so its trace output is flushed however slowly it ran).
struct Coach_Session {
    Process_Result result;
    std::vector<std::string> sent; // by the coach after his registration
};

Coach_Session coach_session(const std::vector<std::string>& announced, int quiet_cycles = 0) {
    Coach_Session session;
    Scripted_Server server;
    Child_Process coach;
    if (!server.start_agent(&coach, {"-c", "-D"})) {
        return session;
    }
    std::string init;
    if (!server.accept(&init, "(init l ok)")) {
        session.result = coach.wait(std::chrono::seconds(15));
        return session;
    }
    for (const std::string& m : announced) {
        server.say(m);
    }
    session.sent = server.heard(500000);
    const bool eye_on =
        std::find(session.sent.begin(), session.sent.end(), "(eye on)\n") != session.sent.end();
    if (eye_on) {
        server.say("(ok eye on)");
    }
    const auto global_view = [&](long t) {
        if (eye_on) {
            server.say("(see_global " + std::to_string(t) +
                       " ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)"
                       " ((p \"TestTeam\" 1) -10 0 0 0 0 0))");
        }
    };
    server.say("(hear 0 referee before_kick_off)");
    for (int t = 1; t <= 3; ++t) {
        global_view(0);
        server.heard(50000);
    }
    if (quiet_cycles > 0) {
        server.say("(hear 0 referee kick_off_l)");
    }
    for (int t = 1; t <= quiet_cycles; ++t) {
        global_view(t);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    server.say("(hear " + std::to_string(quiet_cycles) + " referee time_up)");
    global_view(quiet_cycles);
    session.result = coach.wait(std::chrono::seconds(15));
    return session;
}

TEST(Online_Coach_E2E, ReportsPlayerTypesBeforeKickOff) {
    const Coach_Session session = coach_session({});
    const Process_Result& r = session.result;
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 0);
    // Before the player types are announced the table holds one empty type.
    const size_t steps = count_of(r.out, "Act_Vantor_Coach::action()\n");
    EXPECT_GE(steps, 1u) << r.out;
    EXPECT_EQ(count_of(r.out, "Act_Vantor_Coach::action()\nType 0\n speed max = 0\n\n"), steps)
        << r.out;
}

// The parameter messages and a type change as the public server sent them
// to a recorded online coach.
TEST(Online_Coach_E2E, ReportsTheRecordedPlayerTypes) {
    std::vector<std::string> announced;
    std::ifstream in(fixture_path("real_server/coach.recv.txt"));
    std::string line;
    while (std::getline(in, line)) {
        const std::string message = line.substr(line.find('\t') + 1);
        if (message.compare(0, 14, "(server_param ") == 0 ||
            message.compare(0, 14, "(player_param ") == 0 ||
            message.compare(0, 13, "(player_type ") == 0 ||
            message.compare(0, 20, "(change_player_type ") == 0) {
            announced.push_back(message);
        }
    }
    ASSERT_EQ(announced.size(), 22u); // 20 parameter messages, 2 type changes

    const Coach_Session session = coach_session(announced);
    const Process_Result& r = session.result;
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 0);
    // Each step reports all eighteen recorded types.
    std::string report = "Act_Vantor_Coach::action()\n";
    for (int id = 0; id < 18; ++id) {
        report += "Type " + std::to_string(id) + "\n speed max = 1.05\n\n";
    }
    const size_t steps = count_of(r.out, "Act_Vantor_Coach::action()\n");
    EXPECT_GE(steps, 1u) << r.out;
    EXPECT_EQ(count_of(r.out, report), steps) << r.out;
    // Type changes are read, not reported as unknown messages.
    EXPECT_EQ(r.err.find("change_player_type"), std::string::npos) << r.err;
}

// The public server sends an online coach nothing during play unless he
// asked for the global view; with it he stays through a stretch in which
// nobody talks, longer than the five seconds of silence after which he
// would take the server for gone, and ends with the game.
TEST(Online_Coach_E2E, AsksForTheGlobalViewAndStaysForTheWholeGame) {
    const Coach_Session session = coach_session({}, 60);
    const Process_Result& r = session.result;
    EXPECT_EQ(std::vector<std::string>{"(eye on)\n"}, session.sent);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(1u, count_of(r.out, "Game is Over")) << r.err.substr(0, 2000);
    EXPECT_EQ(0u, count_of(r.out, "No Server Response"));
    // A step in every cycle: three before the kick-off, sixty after it.
    EXPECT_GE(count_of(r.out, "Act_Vantor_Coach::action()\n"), 60u);
    // The replies and the global views are read, not reported as unknown.
    EXPECT_EQ(r.err.find("Unknown format"), std::string::npos) << r.err.substr(0, 2000);
}

// A request the network lost is repeated a second later, and no more once
// the server answered.
TEST(Online_Coach_E2E, AsksAgainForTheGlobalViewUntilAnswered) {
    Scripted_Server server;
    Child_Process coach;
    ASSERT_TRUE(server.start_agent(&coach, {"-c"}));
    std::string init;
    ASSERT_TRUE(server.accept(&init, "(init l ok)"));
    const std::vector<std::string> once = {"(eye on)\n"};
    EXPECT_EQ(once, server.heard(300000)); // lost on the way
    EXPECT_EQ(once, server.heard(900000)); // the second request, unanswered
    EXPECT_EQ(once, server.heard(900000));
    server.say("(ok eye on)");
    EXPECT_TRUE(server.heard(1500000).empty());
    server.say("(hear 0 referee time_up)");
    server.say("(see_global 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0))");
    const Process_Result r = coach.wait(std::chrono::seconds(15));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.exit_status);
    EXPECT_EQ(1u, count_of(r.out, "Game is Over")) << r.out << r.err;
}

} // namespace
