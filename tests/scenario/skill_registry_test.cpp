// The scenario player's skill registry: names and arguments in, actions out,
// with the errors a scene's author sees.
#include <gtest/gtest.h>

#include "skill_registry.h"

namespace {

Skill_Arguments args(std::vector<std::string> words) {
    return Skill_Arguments(std::move(words));
}

TEST(Skill_Registry, BuildsTheNamedSkillOrSaysWhatIsWrong) {
    Skill_Registry registry;
    register_scenario_skills(registry);
    const Field_Recog_Interface no_world;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        try {
            EXPECT_TRUE(registry.make(c.name, no_world, args(c.words)));
        } catch (const Skill_Argument_Error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(registry.usage(),
              "dash POWER [CYCLES]\nstand\nturn MOMENT [CYCLES]\nturn_neck MOMENT [CYCLES]\n");
    EXPECT_THROW(registry.add("stand", "", nullptr), std::logic_error);
}

TEST(Skill_Registry, TestActionsSendTheirCommandForTheirCycles) {
    Skill_Registry registry;
    register_scenario_skills(registry);
    const Field_Recog_Interface no_world;
    ref_count_ptr<Soccer_Action> dash = registry.make("dash", no_world, args({"80", "2"}));
    for (int i = 0; i < 2; ++i) {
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

} // namespace
