// The scenario player's skill registry (names and arguments in, actions
// out, with the errors a scene's author sees), the scene's top-level
// behaviour on a hand-built world, and the reading of the ground truth.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "act_scenario_driver.h"
#include "hand_built_world.h"
#include "skill_registry.h"
#include "truth_follower.h"

namespace {

// Lets a test write the words as a braced list; args({}) stands for a skill given no arguments.
Skill_Arguments args(std::vector<std::string> words) {
    return Skill_Arguments(std::move(words));
}

// Builds each row's skill through the real registrations and compares the whole error text, so a
// changed usage string or message shows up here. Texts after the colon that carry no argument
// number come from the skills' own factories; the registry only adds the name and usage in front.
TEST(Skill_Registry, BuildsTheNamedSkillOrSaysWhatIsWrong) {
    Skill_Registry registry;
    register_scenario_skills(registry);
    Hand_Built_World world;
    Field_Recog_Interface f(&world);
    f.update();
    struct Case {
        const char* name;
        std::vector<std::string> words;
        const char* error; // empty: the skill is built
    };
    const Case cases[] = {
        {"stand", {}, ""},
        {"dash", {"100"}, ""},
        {"dash", {"-50.5", "3"}, ""},
        {"turn", {"90"}, ""},
        {"turn_neck", {"-30", "2"}, ""},
        {"dash", {}, "dash POWER [CYCLES]: argument 1 is missing"},
        {"dash", {"fast"}, "dash POWER [CYCLES]: argument 1 \"fast\" is not a number"},
        {"dash", {"nan"}, "dash POWER [CYCLES]: argument 1 \"nan\" is not a number"},
        {"dash", {"100", "0"}, "dash POWER [CYCLES]: CYCLES must be at least 1"},
        {"dash", {"100", "1.5"}, "dash POWER [CYCLES]: argument 2 \"1.5\" is not a whole number"},
        {"turn", {"90", "1", "2"}, "turn MOMENT [CYCLES]: too many arguments"},
        {"stand", {"1"}, "stand : takes no arguments"},
        {"fly", {}, "no skill \"fly\""},
        {"face_to", {"-10", "20"}, ""},
        {"face_to", {"-10"}, "face_to X Y [MAX_ERROR_DEG=2]: argument 2 is missing"},
        {"move_to", {"10", "0", "0.5", "80"}, ""},
        {"scan_field", {"minus", "4"}, ""},
        {"scan_field",
         {"sideways"},
         "scan_field [plus|minus [TURNS=8]]: the direction is plus or minus"},
        {"keep_ball", {"1"}, "keep_ball : too many arguments"},
        {"wait", {"3"}, ""},
        {"tire", {"2600"}, ""},
        {"find_ball", {}, ""},
        {"find_teammate", {"11"}, ""},
        {"find_teammate", {"12"}, "find_teammate NUMBER: NUMBER is 1 to 11"},
        {"back_dash_to", {"-5", "0"}, ""},
        {"neck_ball_and_around", {}, ""},
        {"get_ball", {"0.9"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stays empty when nothing is thrown, so the one comparison below catches both an
        // unexpected error and a missing one.
        std::string error;
        try {
            EXPECT_TRUE(registry.make(c.name, f, args(c.words)));
        } catch (const Skill_Argument_Error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
    }
    // The newline in each pattern pins the end of the usage line: "stand\n" is found only if a
    // skill without arguments gets no trailing space.
    for (const char* line : {"dash POWER [CYCLES]\n", "stand\n", "turn MOMENT [CYCLES]\n",
                             "turn_neck MOMENT [CYCLES]\n", "face_to X Y [MAX_ERROR_DEG=2]\n"})
        EXPECT_NE(registry.usage().find(line), std::string::npos) << line;
    // The null factory is never called, because the name is already taken and add() throws.
    EXPECT_THROW(registry.add("stand", "", nullptr), std::logic_error);
}

// Steps the actions directly, without a driver: a dash of two cycles must end exactly after its
// second command, while stand must not end by itself.
TEST(Skill_Registry, TestActionsSendTheirCommandForTheirCycles) {
    Skill_Registry registry;
    register_scenario_skills(registry);
    Hand_Built_World world;
    const Field_Recog_Interface no_world(&world);
    ref_count_ptr<Soccer_Action> dash = registry.make("dash", no_world, args({"80", "2"}));
    for (int i = 0; i < 2; ++i) {
        // Asked before each command, so a dash that ended after one cycle fails here rather than
        // at the check after the loop.
        ASSERT_FALSE(dash->finished());
        const Soccer_Composite_Command c = dash->get_command();
        EXPECT_EQ(c.base_type(), Soccer_Command::Dash_Command);
    }
    EXPECT_TRUE(dash->finished());
    ref_count_ptr<Soccer_Action> stand = registry.make("stand", no_world, args({}));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(stand->get_command().base_type(), Soccer_Command::No_Command_Command);
    EXPECT_FALSE(stand->finished());
}

// Runs the same two-cycle dash once and then repeated. The factory counts its calls, which shows
// when the driver builds a new action.
TEST(Act_Scenario_Driver, StandsBeforePlayThenRunsTheSkillOnceOrAgain) {
    Hand_Built_World world;
    Field_Recog_Interface f(&world);
    Skill_Registry registry;
    register_scenario_skills(registry);
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeat" : "once");
        // Both passes share the world, and the first leaves it in Play_On; without this reset the
        // second driver would start in play.
        world.snap->game_state.game_info.play_mode = Play_Mode::Before_Kick_Off;
        f.update();
        int made = 0;
        Act_Scenario_Driver driver(
            f,
            [&] {
                ++made;
                return registry.make("dash", f, args({"100", "2"}));
            },
            repeat);
        EXPECT_EQ(made, 1); // at once, so that bad arguments show before play
        // Steps taken before play must neither use up the dash nor count as skill steps: the
        // totals checked below leave these three out.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(driver.get_command().base_type(), Soccer_Command::No_Command_Command);
        EXPECT_FALSE(driver.finished());

        world.snap->game_state.game_info.play_mode = Play_Mode::Play_On;
        f.update();
        // Without repeat the loop ends after the dash's two cycles. With repeat it makes all six
        // calls, which is three dashes of two cycles: the one built by the constructor and two
        // more.
        for (int i = 0; i < 6 && !driver.finished(); ++i)
            EXPECT_EQ(driver.get_command().base_type(), Soccer_Command::Dash_Command);
        EXPECT_EQ(driver.finished(), !repeat);
        EXPECT_EQ(driver.skill_steps(), repeat ? 6 : 2);
        EXPECT_EQ(made, repeat ? 3 : 1);
    }
}

// A prelude runs once, before the skill, and the driver says which ran.
TEST(Act_Scenario_Driver, RunsThePreludeFirst) {
    Hand_Built_World world;
    Field_Recog_Interface f(&world);
    Skill_Registry registry;
    register_scenario_skills(registry);
    world.snap->game_state.game_info.play_mode = Play_Mode::Play_On;
    f.update();
    // The last argument is the prelude, which runs first although it is passed after the skill.
    // The false before it means the skill is not repeated.
    Act_Scenario_Driver driver(
        f, [&] { return registry.make("turn", f, args({"30"})); }, false,
        [&] {
            return registry.make("dash", f, args({"100", "2"}));
        });
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(driver.get_command().base_type(), Soccer_Command::Dash_Command);
        // Read after get_command(), the phase tells which action gave that command. It is still
        // Prelude after the dash's last cycle and changes only with the next command.
        EXPECT_EQ(driver.phase(), Act_Scenario_Driver::Phase::Prelude);
    }
    EXPECT_EQ(driver.get_command().base_type(), Soccer_Command::Turn_Command);
    EXPECT_EQ(driver.phase(), Act_Scenario_Driver::Phase::Skill);
    // The turn was given no CYCLES and is over after one command, so the driver is finished after
    // three in all.
    EXPECT_TRUE(driver.finished());
}

// The ground truth is read while the simulator writes it: a line is taken
// only once it is complete.
TEST(Truth_Follower, ReadsLinesAsTheyAreWritten) {
    // A writable array, because mkstemp replaces the X characters in place with the name it chose.
    char path[] = "/tmp/truth_follower_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Only the name is needed from here on; the file stays and is opened again below for writing.
    close(fd);
    std::ofstream out(path);
    Truth_Follower truth(path, "l2");
    double x = 0, y = 0;
    // The file is still empty, so there is no position to give; the follower must cope with this
    // and find the line later.
    EXPECT_FALSE(truth.position(3, &x, &y));
    // The first line is complete. The second stops inside l2's x value, at "-7.", which would
    // parse as -7 if the follower took it too early.
    out << "3 5 play_on 0 0 b 0 0 0 0 l1 1 2 0 0 0 0 8000 l2 -7.5 4.25 0 0 90 0 8000\n"
        << "4 6 play_on 0 0 b 0 0 0 0 l1 1 2 0 0 0 0 8000 l2 -7.";
    // Without the flush the text could stay in the stream's buffer, where a reader of the file
    // cannot see it.
    out.flush();
    EXPECT_TRUE(truth.position(3, &x, &y));
    EXPECT_DOUBLE_EQ(x, -7.5);
    EXPECT_DOUBLE_EQ(y, 4.25);
    EXPECT_FALSE(truth.position(4, &x, &y));
    // Continues the cut number, so "-7." and "25" become -7.25. The follower must join both pieces
    // and not drop or misread the half it may already have met.
    out << "25 4 0 0 90 0 8000\n";
    out.flush();
    EXPECT_TRUE(truth.position(4, &x, &y));
    EXPECT_DOUBLE_EQ(x, -7.25);
    std::remove(path);
}

} // namespace
