/*
 * Maps uniform numbers to role names and picks the action object that a process runs. For a
 * player's role, role_for lets a given name win, then the goalkeeper flag, then the number's table
 * entry. Such a role can then go to make_action, which returns one newly made action. The tables
 * are constant and no state is kept between calls.
 */
#include "team_roles.h"

#include "act_vantor_coach.h"
#include "act_vantor_sweeper.h"
#include "act_wexa_df.h"
#include "act_wexa_goalie.h"

const char* const Team_Roles::GOALIE_ROLE = "Goalie";
const char* const Team_Roles::SWEEPER_ROLE = "Sweeper";
// Number 10's entry in the table below repeats this literal, so change both together.
const char* const Team_Roles::KICK_OFF_TAKER_ROLE = "-FW";

namespace {

// The shape: the goalkeeper, the sweeper on our goal line, a back four whose
// wide backs drop onto the goal posts when the ball comes near, three in
// midfield and two forwards.
const char* const ROLE_OF_NUMBER[] = {
    Team_Roles::GOALIE_ROLE, // 1
    Team_Roles::SWEEPER_ROLE,
    "-SB-Sweeper",
    "-CB",
    "+CB",
    "+SB-Sweeper",
    "-MF",
    "MF",
    "+MF",
    "-FW",
    "+SFW", // 11
};
const int N_NUMBERS = sizeof(ROLE_OF_NUMBER) / sizeof(ROLE_OF_NUMBER[0]);

// Names are compared whole. Of the default shape only numbers 3 and 6 are listed; 4 and 5, "-CB"
// and "+CB", are not.
const char* const DEFENDER_ROLES[] = {"-DF", "+DF", "-SB", "+SB", "-SB-Sweeper", "+SB-Sweeper"};

} // namespace

std::string Team_Roles::default_role(int uniform_number) {
    if (uniform_number < 1 || uniform_number > N_NUMBERS) {
        return std::string();
    }
    return ROLE_OF_NUMBER[uniform_number - 1];
}

std::string Team_Roles::role_for(const std::string& given, bool goalie, int uniform_number) {
    if (!given.empty()) {
        return given;
    }
    // The flag beats the number: a goalkeeper with number 7 gets "Goalie", not "-MF".
    if (goalie) {
        return GOALIE_ROLE;
    }
    return default_role(uniform_number);
}

bool Team_Roles::defender(const std::string& role) {
    for (const char* r : DEFENDER_ROLES) {
        if (role == r) {
            return true;
        }
    }
    return false;
}

ref_count_ptr<Soccer_Action> Team_Roles::make_action(const Field_Recog_Interface& f, bool coach,
                                                     bool goalie, const std::string& role) {
    if (coach) {
        return ref_count_ptr<Soccer_Action>(new Act_Vantor_Coach(f));
    }
    if (goalie) {
        return ref_count_ptr<Soccer_Action>(new Act_Wexa_Goalie(f));
    }
    // The match is exact, so "-SB-Sweeper" goes on to the field player below.
    if (role == SWEEPER_ROLE) {
        return ref_count_ptr<Soccer_Action>(new Act_Vantor_Sweeper(f, Act_Vantor_Sweeper::Normal));
    }
    return ref_count_ptr<Soccer_Action>(new Act_Wexa_Df(f, role));
}
