/*
 * Checks how a command line becomes the agent's settings: defaults, option aliases, the derived
 * debug address, and rejected input. Tests start from the option set of agent_options(), pass
 * arguments through parse() to analyse(), and read the outcome back through the accessors. An
 * option object keeps its state from one analysis to the next, so the table-driven tests build a
 * fresh one for each row. Where error output matters, stderr is captured around the call.
 */
#include "soccer_option_analyser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

// The option set as the agent's entry point builds it.
static Soccer_Option_Analyser agent_options() {
    // The trailing 7 and 8 are the default server version, which the rejected rows of
    // ServerVersionForms expect to find unchanged.
    return Soccer_Option_Analyser("Wexa01", false, false, "localhost", 6000, false,
                                  Soccer_Option_Analyser::DEBUG_HOST_SERVER_HOST,
                                  Soccer_Option_Analyser::DEBUG_PORT_RELATIVE, 7, 8);
}

// Takes the vector by value so that the program name can be put in front as argv[0]; callers list
// just the options. The pointer array dies on return, while the strings belong to the caller.
static bool parse(Soccer_Option_Analyser* opt, std::vector<const char*> args) {
    args.insert(args.begin(), "soccer_agent");
    return opt->analyse(static_cast<int>(args.size()), args.data());
}

TEST(Soccer_Option_Analyser, DefaultsWithoutOptions) {
    Soccer_Option_Analyser opt = agent_options();
    ASSERT_TRUE(parse(&opt, {}));
    EXPECT_FALSE(opt.help());
    EXPECT_EQ(opt.hostname(), "localhost");
    EXPECT_EQ(opt.port_number(), 6000);
    EXPECT_EQ(opt.debug_hostname(), "localhost");
    // No debug port was given, so it is derived from the server port: 6000 + 32.
    EXPECT_EQ(opt.debug_port_number(), 6032);
    EXPECT_FALSE(opt.with_debug_server());
    EXPECT_EQ(opt.teamname(), "Wexa01");
    EXPECT_FALSE(opt.goalie());
    EXPECT_FALSE(opt.coach());
    EXPECT_FALSE(opt.reconnect());
    // -1 stands for no player number, because 0 can be given to -r, as the next test does.
    EXPECT_EQ(opt.reconnect_player_number(), -1);
    EXPECT_EQ(opt.server_major_version(), 7);
    EXPECT_EQ(opt.server_minor_version(), 8);
    EXPECT_EQ(opt.role(), "");
    EXPECT_FALSE(opt.true_view());
    EXPECT_TRUE(opt.debug().inhibit);
}

TEST(Soccer_Option_Analyser, EveryOptionSetsItsField) {
    Soccer_Option_Analyser opt = agent_options();
    // "-gc" bundles two flags in one argument. "-v 9" has no minor part, which resets the minor
    // version to 0 instead of keeping the default 8.
    ASSERT_TRUE(parse(&opt, {"--server-host", "sim", "--server-port", "6100", "-d", "-t", "Blue",
                             "-r", "0", "-gc", "-v", "9", "-R", "Sweeper2", "-T", "-D"}));
    EXPECT_EQ(opt.hostname(), "sim");
    EXPECT_EQ(opt.port_number(), 6100);
    EXPECT_TRUE(opt.with_debug_server());
    EXPECT_EQ(opt.teamname(), "Blue");
    EXPECT_TRUE(opt.reconnect());
    EXPECT_EQ(opt.reconnect_player_number(), 0);
    EXPECT_TRUE(opt.goalie());
    EXPECT_TRUE(opt.coach());
    EXPECT_EQ(opt.server_major_version(), 9);
    EXPECT_EQ(opt.server_minor_version(), 0);
    EXPECT_EQ(opt.role(), "Sweeper2");
    EXPECT_TRUE(opt.true_view());
    EXPECT_FALSE(opt.debug().inhibit);

    // Analyses a second time on the same object, so the long aliases and opposite flags must
    // override values set above.
    ASSERT_TRUE(parse(&opt, {"--host", "h", "--port", "1", "--without-debug-server", "-f", "-D",
                             "--role", "Sweeper", "--online-coach"}));
    EXPECT_EQ(opt.hostname(), "h");
    EXPECT_EQ(opt.port_number(), 1);
    EXPECT_FALSE(opt.with_debug_server());
    EXPECT_FALSE(opt.goalie());
    EXPECT_TRUE(opt.debug().inhibit); // a second -D switches debug output off again
    EXPECT_EQ(opt.role(), "Sweeper");
    EXPECT_TRUE(opt.coach());
}

struct Debug_Address_Case {
    std::vector<const char*> args;
    const char* host;
    int port;
};

TEST(Soccer_Option_Analyser, DebugAddressFollowsServerUnlessGiven) {
    // An explicit debug host or port wins whether it comes before or after the server option. In
    // "-tp" the bundled options take their values in order: NAME for t, 6000 for p. A debug port
    // of 0 still counts as relative, so 5 gives 37, and 2147483646 + 32 is capped at the largest
    // int.
    const Debug_Address_Case cases[] = {
        {{"-p", "7000"}, "localhost", 7032},
        {{"-P", "6100", "-p", "7000"}, "localhost", 6100},
        {{"-p", "7000", "--debug-port", "6100"}, "localhost", 6100},
        {{"-h", "far"}, "far", 6032},
        {{"-H", "dbg", "-h", "far"}, "dbg", 6032},
        {{"-tp", "NAME", "6000", "--debug-host", "dbg"}, "dbg", 6032},
        {{"-P", "0", "-p", "5"}, "localhost", 37},
        {{"-p", "2147483646"}, "localhost", 2147483647},
    };
    for (const Debug_Address_Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Soccer_Option_Analyser opt = agent_options();
        ASSERT_TRUE(parse(&opt, c.args));
        EXPECT_EQ(opt.debug_hostname(), c.host);
        EXPECT_EQ(opt.debug_port_number(), c.port);
    }
}

// For a rejected argument, major and minor hold the defaults that must survive.
struct Version_Case {
    const char* arg;
    bool ok;
    int major;
    int minor;
};

TEST(Soccer_Option_Analyser, ServerVersionForms) {
    // The minor part is a whole number, not a decimal fraction: "7.08" gives 8 and "10.20" gives
    // 20. Leading space is accepted, trailing space is not. "8." shows that nothing is stored
    // until the whole text is valid, since the major version stays 7.
    const Version_Case cases[] = {
        {"9", true, 9, 0},           {"8.1", true, 8, 1},
        {"7.08", true, 7, 8},        {"10.20", true, 10, 20},
        {" 7.8", true, 7, 8},        {"8.", false, 7, 8},
        {"x", false, 7, 8},          {"7.x", false, 7, 8},
        {"7.8.1", false, 7, 8},      {"7.8 ", false, 7, 8},
        {"", false, 7, 8},           {".8", false, 7, 8},
        {"7,8", false, 7, 8},        {"99999999999999999999", false, 7, 8},
        {"3000000000", false, 7, 8},
    };
    for (const Version_Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Soccer_Option_Analyser opt = agent_options();
        // Capture has to begin before parsing and end before the comparison, or the message would
        // be missed.
        testing::internal::CaptureStderr();
        EXPECT_EQ(parse(&opt, {"-v", c.arg}), c.ok);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.ok ? "" : "version number option error [" + std::string(c.arg) + "]\n");
        EXPECT_EQ(opt.server_major_version(), c.major);
        EXPECT_EQ(opt.server_minor_version(), c.minor);
    }

    // A missing value also fails the analysis, but without the message that a malformed one
    // prints.
    Soccer_Option_Analyser at_end = agent_options();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(parse(&at_end, {"--server-version"}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Soccer_Option_Analyser, HelpIsOnlyReadAfterSuccessfulAnalysis) {
    Soccer_Option_Analyser opt = agent_options();
    testing::internal::CaptureStderr();
    // A valid --help does not rescue the analysis when a later option is unknown.
    EXPECT_FALSE(parse(&opt, {"--help", "--foo"}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown option \"-\"\n");
    EXPECT_FALSE(static_cast<bool>(opt));

    Soccer_Option_Analyser help = agent_options();
    ASSERT_TRUE(parse(&help, {"--help"}));
    EXPECT_TRUE(help.help());
}

TEST(Soccer_Option_Analyser, UsageText) {
    Soccer_Option_Analyser opt = agent_options();
    ASSERT_TRUE(parse(&opt, {}));
    std::ostringstream out;
    opt.usage(out);
    // The text is compared exactly, so a new or reordered option must be entered here too.
    EXPECT_EQ(out.str(), "Usage: soccer_agent [option ...]\n"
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
                         "  -D, --debug\n");
}
