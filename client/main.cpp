// Entry point of the soccer agent: reads the command line and plays one team member.
#include <iostream>
#include <string>

#include "soccer_agent_environment.h"
#include "soccer_option_analyser.h"
#include "sserver_param.h"
#include "team_roles.h"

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
    // The server has given the uniform number by now: a player started
    // without a role plays the one of its number.
    const Field_Recog_Interface& f = env.field_recog_interface();
    const std::string role =
        opt.coach() ? opt.role()
                    : Team_Roles::role_for(opt.role(), opt.goalie(), f.self().player_number());
    ref_count_ptr<Soccer_Action> action =
        Team_Roles::make_action(f, opt.coach(), opt.goalie(), role);
    if (!action) {
        std::cerr << "Can't allocate action!!" << std::endl;
        return 1;
    }
    env.set_action(action);
    env.run();
    return 0;
}
