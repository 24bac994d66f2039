/*
 * Tests a command line analyser through a small subclass that registers options together with
 * pointers to its own members. analyse() takes the arguments in order, writes values through those
 * pointers and collects the other words in rest(); check() can still refuse values that were read
 * correctly. A failure ends the analysis, but values stored before it remain. Some failures are
 * reported on standard error, which parse_errors() captures for comparison.
 */
#include "option_analyser.h"

#include <gtest/gtest.h>

#include <vector>

// A small program's options, registered through each kind of descriptor.
class Test_Options : public Option_Analyser {
public:
    // The members below already hold their defaults when this body runs, and an option that is
    // absent leaves its default in place.
    Test_Options() {
        add_option_flag_on('g', "--goalie", &goalie);
        // This clears the same flag that --goalie sets, so whichever of the two comes later
        // decides.
        add_option_flag_off('f', "--field", &goalie);
        add_option_flag_toggle('D', "--debug", &debug);
        add_option_integer('p', "--port", &port);
        add_option_float('n', "--number", &number);
        add_option_string('t', "--team", &team);
        add_long_option_integer("--server-port", &port);
    }

    bool parse(std::vector<const char*> args) {
        // The analyser expects the program name as the first argument. args is taken by value so
        // that the caller's list stays unchanged.
        args.insert(args.begin(), "prog");
        return analyse(static_cast<int>(args.size()), args.data());
    }

    // Refusing one port number lets a test reach the case where every argument is well formed and
    // the analysis still fails.
    bool check() const override { return port != 13; }

    bool goalie = false;
    bool debug = false;
    int port = 6000;
    double number = 0.5;
    std::string team = "T";
};

// Parses args and returns what was written to the standard error stream.
static std::string parse_errors(Test_Options* opt, const std::vector<const char*>& args, bool* ok) {
    testing::internal::CaptureStderr();
    *ok = opt->parse(args);
    return testing::internal::GetCapturedStderr();
}

TEST(Option_Analyser, ProgramNameOnly) {
    Test_Options opt;
    EXPECT_TRUE(opt.parse({}));
    EXPECT_TRUE(static_cast<bool>(opt));
    EXPECT_EQ(opt.program_name(), "prog");
    EXPECT_TRUE(opt.rest().empty());
    EXPECT_EQ(opt.port, 6000);
    EXPECT_FALSE(opt.goalie);
}

TEST(Option_Analyser, EmptyCommandLineFails) {
    Test_Options opt;
    const char* none[] = {nullptr};
    EXPECT_FALSE(opt.analyse(0, none));
    EXPECT_FALSE(static_cast<bool>(opt));
}

TEST(Option_Analyser, ShortLongAndJoinedOptions) {
    Test_Options opt;
    // Joined letters take their arguments from the following words in the order of the letters: t
    // gets NAME and p gets 7000. The words a, b and c belong to no option and go to rest().
    ASSERT_TRUE(opt.parse({"a", "-tp", "NAME", "7000", "b", "--goalie", "-n", "2.25", "c"}));
    EXPECT_EQ(opt.team, "NAME");
    EXPECT_EQ(opt.port, 7000);
    EXPECT_TRUE(opt.goalie);
    EXPECT_DOUBLE_EQ(opt.number, 2.25);
    EXPECT_EQ(opt.rest(), (std::vector<std::string>{"a", "b", "c"}));

    Test_Options joined_flags;
    // p needs an argument but is not the last letter: it takes the next word, 1, and f is still
    // handled after it. The -5 shows that a value may begin with a dash.
    ASSERT_TRUE(joined_flags.parse({"-gDpf", "1", "--server-port", "-5"}));
    EXPECT_FALSE(joined_flags.goalie); // -f after -g in the same argument
    EXPECT_TRUE(joined_flags.debug);
    EXPECT_EQ(joined_flags.port, -5);
}

TEST(Option_Analyser, LastOccurrenceWinsAndToggleFlips) {
    Test_Options opt;
    // The debug flag starts as false and is flipped three times, by both names, so it ends as
    // true.
    ASSERT_TRUE(opt.parse({"--team", "h1", "-t", "h2", "-g", "-f", "-D", "--debug", "-D"}));
    EXPECT_EQ(opt.team, "h2");
    EXPECT_FALSE(opt.goalie);
    EXPECT_TRUE(opt.debug);
}

TEST(Option_Analyser, StringTakesAnArgumentThatLooksLikeAnOption) {
    Test_Options opt;
    // The word after -t is taken as it is, without checking whether it names an option, so goalie
    // stays unset.
    ASSERT_TRUE(opt.parse({"-t", "-g"}));
    EXPECT_EQ(opt.team, "-g");
    EXPECT_FALSE(opt.goalie);
}

struct Integer_Case {
    const char* arg;
    bool ok;
    int value;
};

TEST(Option_Analyser, IntegerRangeAndSyntax) {
    // Values from -2147483647 to 2147483646 are accepted, so the two extreme int values are
    // refused just like larger ones. Leading blanks and a sign are allowed, while anything after
    // the digits is an error. An empty argument counts as 0, but a lone blank fails.
    const Integer_Case cases[] = {
        {"7000", true, 7000},
        {"-12", true, -12},
        {"+3", true, 3},
        {" 42", true, 42},
        {"", true, 0},
        {"2147483646", true, 2147483646},
        {"-2147483647", true, -2147483647},
        {"2147483647", false, 0},
        {"-2147483648", false, 0},
        {"12345678901", false, 0},
        {"99999999999999999999999", false, 0},
        {"12abc", false, 0},
        {"42 ", false, 0},
        {" ", false, 0},
        {"0x10", false, 0},
    };
    for (const Integer_Case& c : cases) {
        SCOPED_TRACE(c.arg);
        Test_Options opt;
        bool ok = false;
        const std::string err = parse_errors(&opt, {"-p", c.arg}, &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(static_cast<bool>(opt), c.ok);
        if (c.ok) {
            EXPECT_EQ(opt.port, c.value);
            EXPECT_EQ(err, "");
        } else {
            // A refused number must not touch its target, so the default is still there.
            EXPECT_EQ(opt.port, 6000);
            EXPECT_EQ(err, "integer number option error [" + std::string(c.arg) + "]\n");
        }
    }
}

TEST(Option_Analyser, FloatSyntax) {
    Test_Options opt;
    bool ok = false;
    EXPECT_EQ(parse_errors(&opt, {"--number", "-1e3"}, &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(opt.number, -1000.0);
    EXPECT_EQ(parse_errors(&opt, {"-n", "1.5x"}, &ok), "float point number option error [1.5x]\n");
    EXPECT_FALSE(ok);
}

struct Failure_Case {
    std::vector<const char*> args;
    const char* message;
};

TEST(Option_Analyser, FailuresAndTheirMessages) {
    // An unregistered long option is reported as "-", not by its full word, and "--team=x" is not
    // split at the equals sign. A lacking argument fails without a message: in the "-tp" row t
    // takes NAME and nothing is left for p.
    const Failure_Case cases[] = {
        {{"-"}, "Unknown option \"-\"\n"},
        {{"--foo"}, "Unknown option \"-\"\n"},
        {{"--"}, "Unknown option \"-\"\n"},
        {{"--team=x"}, "Unknown option \"-\"\n"},
        {{"-x"}, "Unknown option \"x\"\n"},
        {{"-p"}, ""},
        {{"-g", "--team"}, ""},
        {{"-tp", "NAME"}, ""},
        {{"-p", "13"}, ""}, // refused by check()
    };
    for (const Failure_Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Test_Options opt;
        bool ok = true;
        EXPECT_EQ(parse_errors(&opt, c.args, &ok), c.message);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(static_cast<bool>(opt));
    }
}

TEST(Option_Analyser, AnalysisStopsAtFirstFailureKeepingEarlierValues) {
    Test_Options opt;
    bool ok = true;
    // In "-gx" the g has taken effect before x is found to be unknown. The "-p 1" after it is
    // never reached, so port keeps 6000.
    EXPECT_EQ(parse_errors(&opt, {"-t", "A", "-gx", "-p", "1"}, &ok), "Unknown option \"x\"\n");
    EXPECT_FALSE(ok);
    EXPECT_EQ(opt.team, "A");
    EXPECT_TRUE(opt.goalie);
    EXPECT_EQ(opt.port, 6000);
}

TEST(Option_Analyser, RegistrationReplacesAndIgnoresInvalidKeys) {
    Test_Options opt;
    int other = 0;
    // Only the short key is registered again, so -p now writes to other while --port still writes
    // to opt.port.
    opt.add_short_option_integer('p', &other);
    // The key -1 and the empty long name must be ignored without disturbing the options already
    // registered.
    opt.add_short_option_flag_on(-1, &opt.goalie);
    opt.add_long_option_flag_on("", &opt.goalie);
    ASSERT_TRUE(opt.parse({"-p", "5", "--port", "6"}));
    EXPECT_EQ(other, 5);
    EXPECT_EQ(opt.port, 6);
    EXPECT_FALSE(opt.goalie);
}

TEST(Option_Analyser, NullTargetsConsumeTheirArgument) {
    Test_Options opt;
    opt.add_option_integer('i', "--ignored-int", nullptr);
    opt.add_option_string('s', "--ignored-string", nullptr);
    opt.add_option_float('F', "--ignored-float", nullptr);
    opt.add_option_flag_toggle('q', "--quiet", nullptr);
    // Each option with a value still takes one word: i gets x, s gets y and F gets z. Without a
    // target the words are not checked as numbers either, since x and z would fail. Only tail is
    // left over.
    ASSERT_TRUE(opt.parse({"-isFq", "x", "y", "z", "--ignored-int", "w", "tail"}));
    EXPECT_EQ(opt.rest(), (std::vector<std::string>{"tail"}));
}
