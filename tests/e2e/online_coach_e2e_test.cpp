// The online coach, given body and visual messages by a scripted server,
// reports the player types on the trace stream before kick-off.
#include <gtest/gtest.h>

#include <string>

#include "e2e_helpers.h"
#include "process_runner.h"
#include "scripted_server.h"

namespace {

const std::string agent = SOCCER_AGENT_PATH;

TEST(Online_Coach_E2E, ReportsPlayerTypesBeforeKickOff) {
    Scripted_Server server;
    Child_Process coach;
    ASSERT_TRUE(
        coach.start(agent, {"-h", "127.0.0.1", "-p", std::to_string(server.port), "-c", "-D"}));
    std::string init;
    ASSERT_TRUE(server.receive(&init, std::chrono::seconds(5)));
    server.send("(init l ok)");
    server.send("(hear 0 referee before_kick_off)");
    for (int t = 1; t <= 3; ++t) {
        server.send("(sense_body " + std::to_string(t) +
                    " (view_mode high normal) (stamina 3500 1) (speed 0 0) (head_angle 0)"
                    " (kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0))");
        server.send("(see " + std::to_string(t) + " ((b) 5 10 0 0))");
        server.drain(std::chrono::milliseconds(50));
    }
    // End the game through the referee rather than a signal: the process then
    // leaves its main loop and exits normally, so its trace output is flushed
    // however slowly it ran (a termination signal ends it at once and drops
    // whatever is still buffered).
    server.send("(hear 4 referee time_up)");
    server.send("(sense_body 4 (view_mode high normal) (stamina 3500 1) (speed 0 0) (head_angle 0)"
                " (kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0))");
    server.send("(see 4 ((b) 5 10 0 0))");
    Process_Result r = coach.wait(std::chrono::seconds(15));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 0);
    // Before the player types are announced the table holds one empty type.
    const size_t steps = count_of(r.out, "Act_Vantor_Coach::action()\n");
    EXPECT_GE(steps, 1u) << r.out;
    EXPECT_EQ(count_of(r.out, "Act_Vantor_Coach::action()\nType 0\n speed max = 0\n\n"), steps)
        << r.out;
}

} // namespace
