// scenario_player: one player that runs one named skill in a scene set up
// by a trainer, through the agent's own environment (main loop, world model,
// connection) with its view pinned.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "act_scenario_driver.h"
#include "act_scene_report.h"
#include "act_watch_ball.h"
#include "skill_registry.h"
#include "soccer_agent_environment.h"
#include "soccer_option_analyser.h"
#include "sserver_param.h"

namespace {

// The skill list at the end comes from the registry, so a newly registered skill appears here by
// itself, while a new option of this program needs its own line in the text. The stream is a
// parameter because main() sends this to standard error after a mistake.
void usage(std::ostream& out, const Skill_Registry& registry) {
    out << "Usage: scenario_player --skill NAME [ARG ...] [--repeat] [--watch-ball]\n"
           "                       [--prelude NAME [ARG ...]] [--view WIDTH QUALITY]\n"
           "                       [--truth FILE] [--min-dash-power P]\n"
           "                       [-- AGENT_OPTION ...]\n"
           "       scenario_player --list\n"
           "  --skill NAME ARG...  the skill to run once play starts, with its arguments\n"
           "  --repeat             run the skill anew whenever it has finished\n"
           "  --prelude NAME ARG... a skill run once before it (tiring, waiting, ...)\n"
           "  --watch-ball         the neck keeps the face on the ball, as the team\n"
           "                       behaviours do around their body skills\n"
           "  --view WIDTH QUALITY pin the view (narrow|normal|wide, high|low; default\n"
           "                       narrow high)\n"
           "  --truth FILE         the simulator's ground truth, read while it grows: the\n"
           "                       step reports tell whether the believed region holds\n"
           "                       the true position\n"
           "  --min-dash-power P   the server executes dashes down to P (old servers:\n"
           "                       -100; default 0)\n"
           "  --list               the skills and their arguments\n"
           "Every decision step writes a report line to standard output (step CYCLE\n"
           "PHASE IN_REGION BALL_ACCURACY GETTABLE_STEP GETTABLE_X GETTABLE_Y).\n"
           "Options after -- are the agent's (-h HOST, -p PORT, -t TEAM, -g, -d, ...).\n"
           "Skills:\n"
        << registry.usage();
}

// Filled by parse() and kept alive by main() for the whole run: the skill makers read the names
// and switches by reference, and the agent's argv points into agent_options.
struct Scenario_Options {
    std::string skill;
    std::vector<std::string> arguments;
    std::string prelude;
    std::vector<std::string> prelude_arguments;
    std::string truth;
    // Tells an explicit "--min-dash-power 0" from the option being absent; main() changes the dash
    // power range only when this is set.
    bool have_min_dash_power = false;
    double min_dash_power = 0;
    bool repeat = false;
    bool watch_ball = false;
    View_Width width = View_Width::Narrow;
    View_Quality quality = View_Quality::High;
    bool list = false;
    std::vector<std::string> agent_options;
};

// The words after argv[i] up to the next option.
std::vector<std::string> words_after(int argc, char** argv, int& i) {
    // Leaves i on the last word taken, so the caller's own ++i moves on to the next option. For
    // "--skill dash 100 --repeat" with i on "dash", this returns {"100"} and leaves i on "100".
    std::vector<std::string> words;
    // Only a double dash ends the list, so a negative number stays an argument: "--skill dash -60"
    // gives {"-60"}. The separator "--" ends it too.
    while (i + 1 < argc && std::string(argv[i + 1]).compare(0, 2, "--") != 0)
        words.push_back(argv[++i]);
    return words;
}

// Returns false with `error` set at the first bad word; the options may then be partly filled. An
// option that lacks its value fails its i + 1 < argc test and ends in the last branch as
// "unexpected".
bool parse(int argc, char** argv, Scenario_Options& o, std::string& error) {
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            // Steps past the separator, so that the loop after this one copies only the agent's
            // own options. Without a separator i reaches argc and nothing is copied.
            ++i;
            break;
        }
        if (a == "--list") {
            o.list = true;
        } else if (a == "--repeat") {
            o.repeat = true;
        } else if (a == "--watch-ball") {
            o.watch_ball = true;
        } else if (a == "--skill" && i + 1 < argc) {
            o.skill = argv[++i];
            o.arguments = words_after(argc, argv, i);
        } else if (a == "--prelude" && i + 1 < argc) {
            o.prelude = argv[++i];
            o.prelude_arguments = words_after(argc, argv, i);
        } else if (a == "--truth" && i + 1 < argc) {
            o.truth = argv[++i];
        } else if (a == "--min-dash-power" && i + 1 < argc) {
            char* end = nullptr;
            const std::string p = argv[++i];
            o.min_dash_power = std::strtod(p.c_str(), &end);
            o.have_min_dash_power = true;
            // An empty string needs its own test because strtod then stops at the terminator, just
            // as it does after a good number. The finite test refuses "inf" and "nan", which
            // strtod accepts. The upper bound comes from a default SServer_Param, as no agent
            // environment exists yet.
            if (p.empty() || *end != '\0' || !std::isfinite(o.min_dash_power) ||
                o.min_dash_power >= SServer_Param().MAX_DASH_POWER()) {
                error = "bad dash power \"" + p + "\"";
                return false;
            }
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
            // Both words are mapped first and checked together, so the message can quote the pair
            // as given; "narrow hgih" yields Narrow with Unknown and is refused.
            if (o.width == View_Width::Unknown || o.quality == View_Quality::Unknown) {
                error = "bad view \"" + w + " " + q + "\"";
                return false;
            }
        } else {
            error = "unexpected \"" + a + "\"";
            return false;
        }
    }
    // The program name goes first because these words are handed on as an argv of their own, where
    // entry 0 is not an option.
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

// Checks the command line and the skill names before it builds the agent environment, then pins
// the view, sets the dash range and installs the action before run(). Exit code 2 means bad usage
// or bad skill arguments, 1 an environment that is not valid, 0 a completed run or --list.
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
    for (const std::string& name : {o.skill, o.prelude}) {
        // An empty name passes because the prelude is optional; parse() has already refused an
        // empty skill.
        if (!name.empty() && !registry.has(name)) {
            std::cerr << argv[0] << ": no skill \"" << name << "\"\n";
            usage(std::cerr, registry);
            return 2;
        }
    }

    Soccer_Option_Analyser opt("Scenario", false, false, "localhost", SServer_Param::DEFAULT_PORT,
                               false, Soccer_Option_Analyser::DEBUG_HOST_SERVER_HOST,
                               Soccer_Option_Analyser::DEBUG_PORT_RELATIVE, 7, 8);
    // These pointers reach into the strings of o.agent_options, so that vector must not be changed
    // while agent_argv is in use.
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
    // Only the lower end is replaced; the upper end is the value the environment's own server
    // parameters hold.
    if (o.have_min_dash_power)
        env.set_dash_power_range(o.min_dash_power,
                                 env.field_recog_interface().sserver_param().MAX_DASH_POWER());
    const Field_Recog_Interface& f = env.field_recog_interface();
    // The makers below capture both argument lists by reference, so they are declared here,
    // outside the try block, and last until run() has returned.
    const Skill_Arguments arguments(o.arguments);
    const Skill_Arguments prelude_arguments(o.prelude_arguments);
    ref_count_ptr<Soccer_Action> driver;
    try {
        // Stays empty when no prelude was named, and is passed to the driver that way.
        Act_Scenario_Driver::Skill_Maker prelude;
        if (!o.prelude.empty())
            prelude = [&registry, &o, &f, &prelude_arguments] {
                return registry.make(o.prelude, f, prelude_arguments);
            };
        // The driver gets functions that build skills instead of finished skills, so every start,
        // such as those under --repeat, can have a fresh action without state from the run before.
        driver = ref_count_ptr<Soccer_Action>(new Act_Scenario_Driver(
            f,
            [&registry, &o, &f, &arguments] {
                ref_count_ptr<Soccer_Action> skill = registry.make(o.skill, f, arguments);
                // The ball-watching wrapper is made anew with each skill and goes round the main
                // skill only; the prelude runs without it.
                return o.watch_ball ? ref_count_ptr<Soccer_Action>(new Act_Watch_Ball(f, skill))
                                    : skill;
            },
            o.repeat, prelude));
    } catch (const Skill_Argument_Error& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
        return 2;
    }
    // The report action encloses the driver, so it is the one the environment runs. o.truth is
    // empty when --truth was not given.
    env.set_action(
        ref_count_ptr<Soccer_Action>(new Act_Scene_Report(f, driver, std::cout, o.truth)));
    env.run();
    return 0;
}
