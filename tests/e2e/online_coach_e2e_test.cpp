// The online coach, given body and visual messages by a scripted server,
// reports the player types on the trace stream before kick-off: without
// announced types, and with the types the public server announced.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e_helpers.h"
#include "fixture_path.h"
#include "process_runner.h"
#include "scripted_server.h"

namespace {

// Registers the coach with the scripted server, sends `announced` after the
// answer, plays three cycles before the kick-off and ends the game through
// the referee (the process then leaves its main loop and exits normally, so
// its trace output is flushed however slowly it ran; a termination signal
// would end it at once and drop whatever is still buffered).
Process_Result coach_session(const std::vector<std::string>& announced) {
    Scripted_Server server;
    Child_Process coach;
    if (!server.start_agent(&coach, {"-c", "-D"})) {
        return Process_Result();
    }
    std::string init;
    if (!server.accept(&init, "(init l ok)")) {
        return coach.wait(std::chrono::seconds(15));
    }
    for (const std::string& m : announced) {
        server.say(m);
    }
    server.say("(hear 0 referee before_kick_off)");
    for (int t = 1; t <= 3; ++t) {
        server.say("(sense_body " + std::to_string(t) +
                   " (view_mode high normal) (stamina 3500 1) (speed 0 0) (head_angle 0)"
                   " (kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0))");
        server.say("(see " + std::to_string(t) + " ((b) 5 10 0 0))");
        server.heard(50000);
    }
    server.say("(hear 4 referee time_up)");
    server.say("(sense_body 4 (view_mode high normal) (stamina 3500 1) (speed 0 0) (head_angle 0)"
               " (kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0))");
    server.say("(see 4 ((b) 5 10 0 0))");
    return coach.wait(std::chrono::seconds(15));
}

TEST(Online_Coach_E2E, ReportsPlayerTypesBeforeKickOff) {
    const Process_Result r = coach_session({});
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

    const Process_Result r = coach_session(announced);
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

} // namespace
