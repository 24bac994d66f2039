#include "act_vantor_coach.h"
#include "act_vantor_sweeper.h"
#include "act_wexa_df.h"
#include "act_wexa_goalie.h"
#include "hand_built_world.h"
#include "team_roles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every uniform number has its place in the shape: goalkeeper, sweeper, a
// back four, three in midfield, two forwards.
TEST(Team_Roles, RoleOfEachNumber) {
    const char* const expected[] = {"",    "Goalie",      "Sweeper", "-SB-Sweeper", "-CB",
                                    "+CB", "+SB-Sweeper", "-MF",     "MF",          "+MF",
                                    "-FW", "+SFW",        ""};
    for (int n = 0; n <= 12; ++n) {
        EXPECT_EQ(Team_Roles::default_role(n), expected[n]) << "number " << n;
    }
}

// A role given on the command line wins; without one the goalkeeper plays
// the goalkeeper's role whatever its number, everybody else his number's.
TEST(Team_Roles, RoleFor) {
    const struct {
        const char* given;
        bool goalie;
        int number;
        const char* expected;
    } cases[] = {
        {"", false, 4, "-CB"},   {"", false, 1, "Goalie"}, {"", true, 1, "Goalie"},
        {"", true, 5, "Goalie"}, {"+FW", false, 4, "+FW"}, {"Sweeper", true, 1, "Sweeper"},
        {"", false, 12, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Team_Roles::role_for(c.given, c.goalie, c.number), c.expected)
            << "given \"" << c.given << "\" goalie " << c.goalie << " number " << c.number;
    }
}

// The behaviour each process runs: the coach whatever the role, the
// goalkeeper's for a goalkeeper, the sweeper for "Sweeper" exactly,
// otherwise the field player with the role.
TEST(Team_Roles, MakeAction) {
    Hand_Built_World w(4);
    const Field_Recog_Interface f(&w);
    enum Kind { Coach, Goalie, Sweeper, Field };
    const struct {
        bool coach;
        bool goalie;
        const char* role;
        Kind expected;
    } cases[] = {
        {true, false, "Sweeper", Coach},  {false, false, "Sweeper", Sweeper},
        {false, false, "sweeper", Field}, {false, false, "Sweeper2", Field},
        {false, false, "", Field},        {false, false, "-CB", Field},
        {false, true, "Goalie", Goalie},  {false, true, "Sweeper", Goalie},
    };
    for (const auto& c : cases) {
        const ref_count_ptr<Soccer_Action> a =
            Team_Roles::make_action(f, c.coach, c.goalie, c.role);
        ASSERT_TRUE(static_cast<bool>(a)) << c.role;
        Soccer_Action* p = &*a;
        switch (c.expected) {
        case Coach:
            EXPECT_NE(dynamic_cast<Act_Vantor_Coach*>(p), nullptr) << c.role;
            break;
        case Goalie:
            EXPECT_NE(dynamic_cast<Act_Wexa_Goalie*>(p), nullptr) << c.role;
            break;
        case Sweeper:
            EXPECT_NE(dynamic_cast<Act_Vantor_Sweeper*>(p), nullptr) << c.role;
            break;
        case Field: {
            const Act_Wexa_Df* df = dynamic_cast<Act_Wexa_Df*>(p);
            ASSERT_NE(df, nullptr) << c.role;
            EXPECT_EQ(df->role_name(), c.role);
            break;
        }
        }
    }
}

TEST(Team_Roles, Defenders) {
    for (const char* r : {"-DF", "+DF", "-SB", "+SB", "-SB-Sweeper", "+SB-Sweeper"}) {
        EXPECT_TRUE(Team_Roles::defender(r)) << r;
    }
    for (const char* r : {"DF", "-CB", "+CB", "MF", "-FW", "Sweeper", "Goalie", ""}) {
        EXPECT_FALSE(Team_Roles::defender(r)) << r;
    }
}

} // namespace
