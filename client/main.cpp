// Entry point of the soccer agent: reads the command line and plays one team member.
#include <iostream>

#include "act_vantor_coach.h"
#include "act_wexa_goalie.h"
#include "soccer_agent_environment.h"
#include "soccer_option_analyser.h"
#include "sserver_param.h"

int main(int argc, char** argv) {
    Soccer_Option_Analyser opt("Wexa01", false, false, "localhost", SServer_Param::DEFAULT_PORT,
                               false, Soccer_Option_Analyser::DEBUG_HOST_SERVER_HOST,
                               Soccer_Option_Analyser::DEBUG_PORT_RELATIVE, 7, 8);
    if (!opt.analyse(argc, argv)) {
        opt.usage(std::cerr);
        return 1;
    }
    if (opt.help()) {
        opt.usage(std::cerr);
        return 0;
    }

    Soccer_Agent_Environment env(opt);
    if (!env.valid()) {
        // The environment has already said why.
        return 1;
    }
    // The online coach runs its own behaviour whatever the role, the
    // goalkeeper its own.  Field players have no top-level behaviour yet:
    // every decision step still happens, keeping the world model up to
    // date, but no command is sent.
    if (opt.coach()) {
        ref_count_ptr<Soccer_Action> action(new Act_Vantor_Coach(env.field_recog_interface()));
        env.set_action(action);
    } else if (opt.goalie()) {
        ref_count_ptr<Soccer_Action> action(new Act_Wexa_Goalie(env.field_recog_interface()));
        env.set_action(action);
    }
    env.run();
    return 0;
}
