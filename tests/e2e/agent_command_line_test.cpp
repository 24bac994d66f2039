/*
 * Runs the agent program as a child process and compares its exit status, standard output and
 * standard error with exact expected text. A table of command lines covers help requests and
 * rejected options, each of which ends the process by itself. A separate test gives valid options,
 * reads the resulting registration request from a loopback UDP socket, and then has to stop the
 * agent with a signal.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "process_runner.h"
#include "udp_test_peer.h"

static const std::string agent = SOCCER_AGENT_PATH;

// The text starts with the same path that the tests launch, so the expected usage follows the
// build's agent location.
static std::string usage_text() {
    return "Usage: " + agent +
           " [option ...]\n"
           "Possible options are:\n"
           "      --help\n"
           "  -h, --host, --server-host HOST\n"
           "  -p, --port, --server-port PORT\n"
           "  -H, --debug-host HOST\n"
           "  -P, --debug-port PORT\n"
           "  -d, --with-debug-server\n"
           "      --without-debug-server\n"
           "  -t, --teamname TEAMNAME\n"
           "  -r, --reconnect PLAYER_NUMBER\n"
           "  -g, --goalie\n"
           "  -f, --field-player\n"
           "  -c, --online-coach\n"
           "  -v, --server-version MAJOR[.MINOR]\n"
           "  -R, --role ROLE\n"
           "  -T, --true-view\n"
           "  -D, --debug\n";
}

struct Command_Line_Case {
    std::vector<std::string> args;
    int status;
    std::string message; // before the usage text
    bool usage;
};

TEST(Agent_Command_Line, ExitStatusAndMessages) {
    // Parsing runs on past "--help", so a later bad option still turns status 0 into 1. In "-gx"
    // the letter g is accepted and only x is reported. A "-p" without a value yields the usage
    // text alone, while 2147483647 is refused although it fits a 32-bit int.
    const Command_Line_Case cases[] = {
        {{"--help"}, 0, "", true},
        {{"-g", "--help", "-t", "X"}, 0, "", true},
        {{"--help", "--foo"}, 1, "Unknown option \"-\"\n", true},
        {{"-"}, 1, "Unknown option \"-\"\n", true},
        {{"-gx"}, 1, "Unknown option \"x\"\n", true},
        {{"-p"}, 1, "", true},
        {{"-p", "12abc"}, 1, "integer number option error [12abc]\n", true},
        {{"-p", "2147483647"}, 1, "integer number option error [2147483647]\n", true},
        {{"-v", "8."}, 1, "version number option error [8.]\n", true},
        {{"-v", "x"}, 1, "version number option error [x]\n", true},
    };
    for (const Command_Line_Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const Process_Result r = run_process(agent, c.args);
        // A failed start leaves the whole test here, skipping the remaining rows.
        ASSERT_TRUE(r.started);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_status, c.status);
        EXPECT_EQ(r.err, c.message + (c.usage ? usage_text() : ""));
        EXPECT_EQ(r.out, "");
    }
}

TEST(Agent_Command_Line, ValidOptionsReachTheRegistration) {
    // A server that never answers: the agent's registration request shows
    // the joined options at work, then an interrupt ends the agent quietly.
    Udp_Test_Peer server;
    // The peer is already bound, so its port can go on the command line and an early request waits
    // in the socket's queue.
    Child_Process child;
    // The joined letters in "-tp" take their values in order: NAME for t, then the port for p.
    ASSERT_TRUE(child.start(
        agent, {"-tp", "NAME", std::to_string(server.port()), "-D", "-D", "-v", "7.08"}));
    std::string init;
    ASSERT_TRUE(server.receive(&init, 5000000));
    EXPECT_EQ(init, "(init NAME (version 7.08))\n");
    ASSERT_TRUE(child.send_signal(SIGINT));
    const Process_Result r = child.wait(std::chrono::seconds(5));
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.err, "");
    // "-D" twice leaves the traces off.
    EXPECT_EQ(r.out, "");
}
