// The team's shape: which role each uniform number plays, and which
// top-level behaviour a process runs.
#pragma once

#include "field_recog_interface.h"
#include "ref_count_ptr.h"
#include "soccer_action.h"

#include <string>

// The roles of the team's shape by uniform number, and the choice of the
// top-level behaviour from the command line's coach and goalie flags and
// the role.  A player started without a role takes the one of the number
// the server gave it, so the order in which players register does not
// matter.
class Team_Roles {
public:
    // The goalkeeper's role, and the role whose whole behaviour is the
    // sweeper in front of our goal.
    static const char* const GOALIE_ROLE;
    static const char* const SWEEPER_ROLE;
    // The role that takes our kick-offs: it stands at the ball.
    static const char* const KICK_OFF_TAKER_ROLE;

    Team_Roles() = delete;

    // The role of uniform number 1 ... 11; the empty role (the formation
    // of the uniform-number table) for any other number.
    static std::string default_role(int uniform_number);
    // The role to play: the given one, or with none the goalkeeper's for a
    // goalkeeper and the uniform number's otherwise.
    static std::string role_for(const std::string& given, bool goalie, int uniform_number);
    // Whether a role is one of the back line's that yields the ball to an
    // equally fast teammate and guards the goal when the ball comes near.
    static bool defender(const std::string& role);

    // The top-level behaviour: the online coach for a coach whatever the
    // role; for a goalkeeper the goalkeeper's behaviour; the sweeper for
    // the role "Sweeper" exactly; otherwise the field player with the role.
    static ref_count_ptr<Soccer_Action> make_action(const Field_Recog_Interface& f, bool coach,
                                                    bool goalie, const std::string& role);
};
