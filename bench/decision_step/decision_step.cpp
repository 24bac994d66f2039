// Replays the recorded messages of every player of a match through the
// agent's whole decision step — parsing, world model, query interface, the
// player's top-level behaviour as the entry point chooses it, the composite
// command sent — without sockets or pauses, and reports the CPU time of the
// steps by role, ending with one line for all steps together.
//
// usage: bench_decision_step [--repeat N] [--best-of N] [--phases] [TRANSCRIPT...]
//   TRANSCRIPT  a player's "<ms>\tRECV|SEND|INFO\t<text>" log, plain or
//               gzip-compressed (default: every file in data/, recorded by
//               record.sh)
//   --repeat N  replay each transcript N times with a fresh agent (default 3)
//   --best-of N replay each transcript N times and count each step once,
//               with its least time: steadier figures on a busy machine, for
//               comparing two builds
//   --phases    also time parsing, world model, interface and behaviour
//               (the readings add about a microsecond each to the totals)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <string>
#include <vector>

#include "step_replay.h"
#include "team_roles.h"
#include "thread_cpu_clock.h"
#include "transcript.h"

namespace {

const int DEFAULT_REPEAT = 3;
const unsigned long long DIGEST_MULTIPLIER = 1000003ULL;

struct Options {
    int repeat = DEFAULT_REPEAT;
    bool best_of = false;
    bool phases = false;
    std::vector<std::string> files;
};

void usage() {
    std::fprintf(stderr, "usage: bench_decision_step [--repeat N] [--best-of N] [--phases] "
                         "[TRANSCRIPT...]\n");
}

bool parse_options(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--repeat" || a == "--best-of") && i + 1 < argc) {
            o->best_of = a == "--best-of";
            o->repeat = std::atoi(argv[++i]);
            if (o->repeat < 1) {
                return false;
            }
        } else if (a == "--phases") {
            o->phases = true;
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else {
            o->files.push_back(a);
        }
    }
    return true;
}

// The recorded transcripts: every "*.log.txt" or "*.log.txt.gz" in the data
// directory, in name order.
std::vector<std::string> recorded_files() {
    std::vector<std::string> files;
    const std::string dir = DECISION_STEP_DATA_DIR;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.find(".log.txt") != std::string::npos) {
                files.push_back(dir + "/" + name);
            }
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The player's role, as the entry point gives it to a player started
// without one, and the top-level behaviour it runs.
std::string role_of(const Transcript& t) {
    return Team_Roles::role_for("", t.goalie(), t.unum());
}

// The roles reported together: the goalkeeper, the sweeper, field players.
std::string role_class(const Transcript& t) {
    if (t.goalie()) {
        return "goalkeeper";
    }
    return role_of(t) == Team_Roles::SWEEPER_ROLE ? "sweeper" : "field player";
}

ref_count_ptr<Soccer_Action> behaviour_of(const Field_Recog_Interface& f, const Transcript& t) {
    return Team_Roles::make_action(f, false, t.goalie(), role_of(t));
}

// Each step of `run` replaces the same step of `best` when it took less
// time.  A replay makes the same steps every time; should one differ, the
// steps are compared as far as both go.
void keep_least(const std::vector<Step_Cost>& run, std::vector<Step_Cost>* best) {
    const size_t n = std::min(run.size(), best->size());
    for (size_t i = 0; i < n; ++i) {
        if (run[i].total_ns < (*best)[i].total_ns) {
            (*best)[i] = run[i];
        }
    }
}

// Figures over a set of steps, in milliseconds.
struct Figures {
    long steps = 0;
    double median = 0.0;
    double p99 = 0.0;
    double max = 0.0;
    double mean = 0.0;
};

// The smallest value with at least the share p of the values at or below it.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0.0;
    }
    size_t rank = static_cast<size_t>(p * static_cast<double>(sorted.size()) + 0.999999);
    rank = std::max<size_t>(rank, 1);
    return sorted[std::min(sorted.size(), rank) - 1];
}

Figures figures(std::vector<double> ms) {
    Figures f;
    std::sort(ms.begin(), ms.end());
    f.steps = static_cast<long>(ms.size());
    if (ms.empty()) {
        return f;
    }
    f.median = percentile(ms, 0.5);
    f.p99 = percentile(ms, 0.99);
    f.max = ms.back();
    double sum = 0.0;
    for (double x : ms) {
        sum += x;
    }
    f.mean = sum / static_cast<double>(ms.size());
    return f;
}

// Mean CPU time of each phase over a set of steps, in milliseconds.
struct Phase_Means {
    double parse = 0.0, model = 0.0, interface = 0.0, behaviour = 0.0;
};

Phase_Means phase_means(const std::vector<Step_Cost>& costs) {
    Phase_Means m;
    if (costs.empty()) {
        return m;
    }
    for (const Step_Cost& c : costs) {
        m.parse += static_cast<double>(c.parse_ns);
        m.model += static_cast<double>(c.model_ns);
        m.interface += static_cast<double>(c.interface_ns);
        m.behaviour += static_cast<double>(c.behaviour_ns);
    }
    const double n = 1e6 * static_cast<double>(costs.size());
    m.parse /= n;
    m.model /= n;
    m.interface /= n;
    m.behaviour /= n;
    return m;
}

std::vector<double> totals_ms(const std::vector<Step_Cost>& costs) {
    std::vector<double> ms;
    ms.reserve(costs.size());
    for (const Step_Cost& c : costs) {
        ms.push_back(static_cast<double>(c.total_ns) / 1e6);
    }
    return ms;
}

void print_header(bool phases) {
    std::printf("%-14s %-12s %6s %8s %8s %8s %8s %6s", "player", "role", "steps", "mean", "median",
                "p99", "max", "body%");
    if (phases) {
        std::printf(" %8s %8s %8s %8s", "parse", "model", "iface", "behave");
    }
    std::printf("   (ms of CPU per step)\n");
}

void print_row(const std::string& name, const std::string& role,
               const std::vector<Step_Cost>& costs, bool phases) {
    const Figures f = figures(totals_ms(costs));
    long body = 0;
    for (const Step_Cost& c : costs) {
        body += c.body_command ? 1 : 0;
    }
    const double body_share =
        costs.empty() ? 0.0 : 100.0 * static_cast<double>(body) / static_cast<double>(costs.size());
    std::printf("%-14s %-12s %6ld %8.3f %8.3f %8.3f %8.3f %5.1f%%", name.c_str(), role.c_str(),
                f.steps, f.mean, f.median, f.p99, f.max, body_share);
    if (phases) {
        const Phase_Means m = phase_means(costs);
        std::printf(" %8.3f %8.3f %8.3f %8.3f", m.parse, m.model, m.interface, m.behaviour);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse_options(argc, argv, &o)) {
        usage();
        return 2;
    }
    if (o.files.empty()) {
        o.files = recorded_files();
    }
    if (o.files.empty()) {
        std::fprintf(stderr, "no transcripts in %s\n", DECISION_STEP_DATA_DIR);
        return 1;
    }
    const long long reading_cost = Thread_Cpu_Clock::reading_cost_ns();

    std::map<std::string, std::vector<Step_Cost>> by_role;
    unsigned long long digest = 0;
    std::vector<Step_Cost> all;
    print_header(o.phases);
    for (const std::string& file : o.files) {
        Transcript t;
        std::string error;
        if (!t.load(file, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const std::string role = role_class(t);
        Step_Replay replay(t, behaviour_of);
        replay.time_phases(o.phases);
        std::vector<Step_Cost> costs;
        for (int r = 0; r < o.repeat; ++r) {
            std::vector<Step_Cost> run;
            replay.run(&run, reading_cost);
            if (!run.empty()) {
                digest = digest * DIGEST_MULTIPLIER + run.back().sent_digest;
            }
            if (o.best_of && r > 0) {
                keep_least(run, &costs);
            } else {
                costs.insert(costs.end(), run.begin(), run.end());
            }
        }
        const std::string name = t.team() + " " + t.side() + std::to_string(t.unum());
        print_row(name, role_of(t), costs, o.phases);
        std::vector<Step_Cost>& role_costs = by_role[role];
        role_costs.insert(role_costs.end(), costs.begin(), costs.end());
        all.insert(all.end(), costs.begin(), costs.end());
    }
    std::printf("\n");
    for (const auto& entry : by_role) {
        print_row("all", entry.first, entry.second, o.phases);
    }
    print_row("all", "", all, o.phases);
    // Changes that keep the decisions keep this digest.
    std::printf("commands sent: digest %016llx\n", digest);
    const Figures f = figures(totals_ms(all));
    std::printf("decision step: median %.3f ms, p99 %.3f ms, max %.3f ms over %ld steps\n",
                f.median, f.p99, f.max, f.steps);
    return 0;
}
