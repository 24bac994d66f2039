// Parsing client messages into commands.
#include "core/sim_command.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using K = Sim_Command_Kind;
using E = Sim_Command_Error;

// Each row is parsed once and checked for kind, error and valid(). A refused text has the kind
// Invalid whichever way it fails; only the error tells an unknown opening word from a known word
// whose arguments do not fit.
TEST(Sim_Command_Parse, KindsAndErrors) {
    struct Case {
        // A std::string rather than a char pointer, because one row holds a zero byte:
        // "(sense_body)" is 12 characters long, and the explicit length 13 keeps the zero after
        // them.
        std::string text;
        K kind;
        E error;
    };
    // The opening word decides which error applies: "(dash 10" lacks its end but counts as a wrong
    // form, because dash was recognised, while "((dash 10))" has no word after its first
    // parenthesis. Numbers must be finite, so nan and 1e999, which overflows a double, are
    // refused.
    const Case cases[] = {
        {"(init TestTeam (version 7.08))", K::Init, E::None},
        {"(init TestTeam (version 7.08) (goalie))\n", K::Init, E::None},
        {"(init TestTeam)", K::Init, E::None},
        {"(reconnect TestTeam 4)", K::Reconnect, E::None},
        {"(bye)", K::Bye, E::None},
        {"(move -10 0)", K::Move, E::None},
        {"(dash 50.000000000000000)\n", K::Dash, E::None},
        {"(turn -0)", K::Turn, E::None},
        {"(turn_neck 20)", K::Turn_Neck, E::None},
        {"(kick 20 0)", K::Kick, E::None},
        {"(catch 0)", K::Catch, E::None},
        {"(say hello)", K::Say, E::None},
        {"(say (freeform \"hello\"))", K::Say, E::None},
        {"(change_view narrow high)", K::Change_View, E::None},
        {"(change_view wide)", K::Change_View, E::None},
        {"(sense_body)", K::Sense_Body, E::None},
        {std::string("(sense_body)\0", 13), K::Sense_Body, E::None},
        {"  (eye on) \r\n", K::Eye, E::None},
        {"(look)", K::Look, E::None},
        {"(team_names)", K::Team_Names, E::None},
        {"(check_ball)", K::Check_Ball, E::None},
        {"(change_player_type 2 1)", K::Change_Player_Type, E::None},
        // Not a command at all.
        {"", K::Invalid, E::Unknown_Command},
        {"garbage", K::Invalid, E::Unknown_Command},
        {"(fly 10)", K::Invalid, E::Unknown_Command},
        {"((dash 10))", K::Invalid, E::Unknown_Command},
        {"\x01\xff\x7f", K::Invalid, E::Unknown_Command},
        // Known word, wrong form.
        {"(dash)", K::Invalid, E::Illegal_Command_Form},
        {"(dash 10 20 30)", K::Invalid, E::Illegal_Command_Form},
        {"(dash fast)", K::Invalid, E::Illegal_Command_Form},
        {"(dash nan)", K::Invalid, E::Illegal_Command_Form},
        {"(dash 1e999)", K::Invalid, E::Illegal_Command_Form},
        {"(dash 10", K::Invalid, E::Illegal_Command_Form},
        {"(dash 10))", K::Invalid, E::Illegal_Command_Form},
        {"(move 1)", K::Invalid, E::Illegal_Command_Form},
        {"(kick 10)", K::Invalid, E::Illegal_Command_Form},
        {"(turn \"10\")", K::Invalid, E::Illegal_Command_Form},
        {"(bye now)", K::Invalid, E::Illegal_Command_Form},
        {"(change_view huge high)", K::Invalid, E::Illegal_Command_Form},
        {"(change_view normal medium)", K::Invalid, E::Illegal_Command_Form},
        {"(eye maybe)", K::Invalid, E::Illegal_Command_Form},
        {"(init)", K::Invalid, E::Illegal_Command_Form},
        {"(init Bad\"Team (version 7))", K::Invalid, E::Illegal_Command_Form},
        {"(init ThisNameIsFarTooLong (version 7))", K::Invalid, E::Illegal_Command_Form},
        {"(init T (version x))", K::Invalid, E::Illegal_Command_Form},
        {"(init T (colour red))", K::Invalid, E::Illegal_Command_Form},
        {"(reconnect T 12)", K::Invalid, E::Illegal_Command_Form},
        {"(reconnect T (goalie))", K::Invalid, E::Illegal_Command_Form},
        {"(say)", K::Invalid, E::Illegal_Command_Form},
        {"(say \"quote\"inside\")", K::Invalid, E::Illegal_Command_Form},
        {"(say (freeform hello))", K::Invalid, E::Illegal_Command_Form},
        {"(change_player_type 0 1)", K::Invalid, E::Illegal_Command_Form},
        {"(dash ((((((((((((((((((((1))))))))))))))))))))", K::Invalid, E::Illegal_Command_Form},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Sim_Command cmd = Sim_Command::parse(c.text);
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.error, c.error);
        EXPECT_EQ(cmd.valid(), c.error == E::None);
    }
}

TEST(Sim_Command_Parse, Arguments) {
    Sim_Command c = Sim_Command::parse("(init TestTeam (version 7.08) (goalie))");
    EXPECT_EQ(c.team, "TestTeam");
    EXPECT_DOUBLE_EQ(c.version, 7.08);
    EXPECT_TRUE(c.goalie);
    // Assigning a new result replaces the whole command, so the goalie flag of the first text must
    // not survive here. Without a version group the version is 3.
    c = Sim_Command::parse("(init Other)");
    EXPECT_EQ(c.version, 3);
    EXPECT_FALSE(c.goalie);
    c = Sim_Command::parse("(reconnect TestTeam 11)");
    EXPECT_EQ(c.team, "TestTeam");
    // 11 is accepted here and 12 is refused in KindsAndErrors, which pins the upper end of unum.
    EXPECT_EQ(c.unum, 11);
    c = Sim_Command::parse("(move -0.4 2.5e1)");
    // The comparison is exact: the parser must reach the same double as the compiler does for
    // -0.4.
    EXPECT_EQ(c.x, -0.4);
    EXPECT_EQ(c.y, 25);
    c = Sim_Command::parse("(kick 20 -45.5)");
    EXPECT_EQ(c.power, 20);
    EXPECT_EQ(c.direction, -45.5);
    // Sign and size come through as written; a negative power is neither refused nor clamped at
    // this stage.
    EXPECT_EQ(Sim_Command::parse("(dash -100)").power, -100);
    // turn and turn_neck share the moment field, as kick and catch share direction, so code
    // reading these fields has to look at the kind first.
    EXPECT_EQ(Sim_Command::parse("(turn 30)").moment, 30);
    EXPECT_EQ(Sim_Command::parse("(turn_neck -20)").moment, -20);
    EXPECT_EQ(Sim_Command::parse("(catch 12)").direction, 12);
    c = Sim_Command::parse("(change_view wide low)");
    EXPECT_EQ(c.view_width, "wide");
    EXPECT_EQ(c.view_quality, "low");
    EXPECT_EQ(Sim_Command::parse("(change_view normal)").view_quality, "");
    EXPECT_TRUE(Sim_Command::parse("(eye on)").eye_on);
    EXPECT_FALSE(Sim_Command::parse("(eye off)").eye_on);
    c = Sim_Command::parse("(change_player_type 2 17)");
    EXPECT_EQ(c.unum, 2);
    EXPECT_EQ(c.player_type, 17);

    struct Say_Case {
        const char* text;
        const char* message;
        bool freeform;
    };
    // The message holds the bare words: outer quotes and the freeform wrapper are removed and
    // blanks at both ends are cut, but the blank between "two" and "words" stays. Only the flag
    // still tells a freeform text from a plain one.
    const Say_Case says[] = {
        {"(say hello)", "hello", false},
        {"(say \"hello there\")", "hello there", false},
        {"(say   two words )", "two words", false},
        {"(say (freeform \"hi\"))", "hi", true},
    };
    for (const Say_Case& s : says) {
        SCOPED_TRACE(s.text);
        c = Sim_Command::parse(s.text);
        ASSERT_EQ(c.kind, K::Say);
        EXPECT_EQ(c.message, s.message);
        EXPECT_EQ(c.freeform, s.freeform);
    }
}

TEST(Sim_Command_Parse, ErrorTexts) {
    EXPECT_EQ(Sim_Command::parse("(fly)").error_text(), "(error unknown_command)");
    EXPECT_EQ(Sim_Command::parse("(dash x)").error_text(), "(error illegal_command_form)");
    EXPECT_EQ(Sim_Command::parse("(dash 1)").error_text(), "");
}

// Splitting only cuts and judges nothing: text that belongs to no command comes back as a piece of
// its own, and refusing it is left to parse.
TEST(Sim_Command_Split, OneMessageManyCommands) {
    struct Case {
        std::string message;
        std::vector<std::string> pieces;
    };
    // A zero byte ends the message: the 15 characters are 9 of command, a newline, the zero and
    // "junk", and only the command comes back. A parenthesis inside quotes does not close a
    // command, so (say "a)b") stays whole.
    const Case cases[] = {
        {"(dash 50)", {"(dash 50)"}},
        {std::string("(dash 50)\n\0junk", 15), {"(dash 50)"}},
        {"(dash 50)(turn_neck 20)", {"(dash 50)", "(turn_neck 20)"}},
        {" (say \"a)b\") (bye) ", {"(say \"a)b\")", "(bye)"}},
        {"junk (bye)", {"junk ", "(bye)"}},
        {"(dash 5", {"(dash 5"}},
        {"(dash 5))", {"(dash 5)", ")"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Sim_Command::split(c.message), c.pieces);
    }
}

TEST(Sim_Command_Parse, MutatedCommandsGiveACommandOrAnError) {
    // Valid commands with characters replaced, inserted or cut off: every
    // result must be either a command or one of the two errors.
    const std::vector<std::string> seeds = {"(init TestTeam (version 7.08) (goalie))",
                                            "(say (freeform \"hello\"))",
                                            "(kick 20 -45.5)",
                                            "(change_view narrow high)",
                                            "(reconnect T 3)",
                                            "(dash 1)(turn 2)"};
    const std::string alphabet = "()\" \n\t\r0123456789.-+eEabcxyz_";
    // The standard fixes the output of mt19937 for a given seed, and the code takes remainders
    // instead of using a library distribution, so a failing text turns up again on every run.
    std::mt19937 random(12345);
    for (int i = 0; i < 3000; ++i) {
        std::string text = seeds[random() % seeds.size()];
        const int edits = 1 + int(random() % 4);
        // An erase or a cut can leave the text empty; without the second condition the next edit
        // would compute a remainder by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 4) {
            case 0:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            case 2:
                text.erase(at, 1);
                break;
            default:
                // Cuts off the character at this position and everything after it, so position 0
                // leaves nothing.
                text.resize(at);
                break;
            }
        }
        // One seed already holds two commands, and an edit can add or remove a parenthesis, so the
        // text is split first and each piece is parsed alone.
        for (const std::string& piece : Sim_Command::split(text)) {
            const Sim_Command c = Sim_Command::parse(piece);
            // An edited text may still be a good command, for instance "(dash 1)" turned into
            // "(dash 9)". So no particular outcome is expected, only that valid(), the error and
            // the kind tell the same story.
            EXPECT_EQ(c.valid(), c.error == E::None) << piece;
            EXPECT_EQ(c.valid(), c.kind != K::Invalid) << piece;
        }
    }
}

} // namespace
