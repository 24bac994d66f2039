// scenario_player: one player that runs one named skill in a scene set up
// by a trainer, through the agent's own environment (main loop, world model,
// connection) with its view pinned.
#include <iostream>
#include <string>
#include <vector>

#include "act_scenario_driver.h"
#include "skill_registry.h"
#include "soccer_agent_environment.h"
#include "soccer_option_analyser.h"
#include "sserver_param.h"

namespace {

void usage(std::ostream& out, const Skill_Registry& registry) {
    out << "Usage: scenario_player --skill NAME [ARG ...] [--repeat] [--view WIDTH QUALITY]\n"
           "                       [-- AGENT_OPTION ...]\n"
           "       scenario_player --list\n"
           "  --skill NAME ARG...  the skill to run once play starts, with its arguments\n"
           "  --repeat             run the skill anew whenever it has finished\n"
           "  --view WIDTH QUALITY pin the view (narrow|normal|wide, high|low; default\n"
           "                       narrow high)\n"
           "  --list               the skills and their arguments\n"
           "Options after -- are the agent's (-h HOST, -p PORT, -t TEAM, -g, -d, ...).\n"
           "Skills:\n"
        << registry.usage();
}

struct Scenario_Options {
    std::string skill;
    std::vector<std::string> arguments;
    bool repeat = false;
    View_Width width = View_Width::Narrow;
    View_Quality quality = View_Quality::High;
    bool list = false;
    std::vector<std::string> agent_options;
};

bool parse(int argc, char** argv, Scenario_Options& o, std::string& error) {
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--list") {
            o.list = true;
        } else if (a == "--repeat") {
            o.repeat = true;
        } else if (a == "--skill" && i + 1 < argc) {
            o.skill = argv[++i];
            while (i + 1 < argc && std::string(argv[i + 1]).compare(0, 2, "--") != 0)
                o.arguments.push_back(argv[++i]);
        } else if (a == "--view" && i + 2 < argc) {
            const std::string w = argv[++i];
            const std::string q = argv[++i];
            o.width = w == "narrow"   ? View_Width::Narrow
                      : w == "normal" ? View_Width::Normal
                      : w == "wide"   ? View_Width::Wide
                                      : View_Width::Unknown;
            o.quality = q == "high"  ? View_Quality::High
                        : q == "low" ? View_Quality::Low
                                     : View_Quality::Unknown;
            if (o.width == View_Width::Unknown || o.quality == View_Quality::Unknown) {
                error = "bad view \"" + w + " " + q + "\"";
                return false;
            }
        } else {
            error = "unexpected \"" + a + "\"";
            return false;
        }
    }
    o.agent_options.push_back(argv[0]);
    for (; i < argc; ++i)
        o.agent_options.push_back(argv[i]);
    if (!o.list && o.skill.empty()) {
        error = "no --skill given";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Skill_Registry registry;
    register_scenario_skills(registry);
    Scenario_Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::cerr << argv[0] << ": " << error << "\n";
        usage(std::cerr, registry);
        return 2;
    }
    if (o.list) {
        std::cout << registry.usage();
        return 0;
    }
    if (!registry.has(o.skill)) {
        std::cerr << argv[0] << ": no skill \"" << o.skill << "\"\n";
        usage(std::cerr, registry);
        return 2;
    }

    Soccer_Option_Analyser opt("Scenario", false, false, "localhost", SServer_Param::DEFAULT_PORT,
                               false, Soccer_Option_Analyser::DEBUG_HOST_SERVER_HOST,
                               Soccer_Option_Analyser::DEBUG_PORT_RELATIVE, 7, 8);
    std::vector<char*> agent_argv;
    for (std::string& s : o.agent_options)
        agent_argv.push_back(&s[0]);
    if (!opt.analyse(static_cast<int>(agent_argv.size()), agent_argv.data()) || opt.help()) {
        opt.usage(std::cerr);
        return 2;
    }

    Soccer_Agent_Environment env(opt);
    if (!env.valid())
        return 1;
    env.pin_view(o.width, o.quality);
    const Field_Recog_Interface& f = env.field_recog_interface();
    const Skill_Arguments arguments(o.arguments);
    ref_count_ptr<Soccer_Action> driver;
    try {
        driver = ref_count_ptr<Soccer_Action>(new Act_Scenario_Driver(
            f, [&registry, &o, &f, &arguments] { return registry.make(o.skill, f, arguments); },
            o.repeat));
    } catch (const Skill_Argument_Error& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
        return 2;
    }
    env.set_action(driver);
    env.run();
    return 0;
}
