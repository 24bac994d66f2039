// scene_sweep: runs a family of the basic skills' scenes over a range of
// seeds and prints each seed's outcome and the family's figures: the share
// of seeds that showed what they must, each figure's median and range, and
// for the interception how its predicted cycle converges as the ball comes
// nearer.  With --trace, each faulty scene is printed cycle by cycle; with
// --trace-all, every scene.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "scene_checks.h"
#include "skill_scenes.h"

namespace {

void usage() {
    std::fprintf(stderr, "Usage: scene_sweep FAMILY FIRST_SEED LAST_SEED [--trace | --trace-all]\n"
                         "       scene_sweep --list\n"
                         "--trace: the scene cycle by cycle for every seed that shows a fault\n"
                         "--trace-all: the scene cycle by cycle for every seed\n"
                         "Families:\n");
    for (const Scene_Family& f : scene_families())
        std::fprintf(stderr, "  %s\n", f.name.c_str());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? NAN : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The convergence table: by the true distance to the ball, the mean and
// largest error of the predicted cycle of the first kickable one.
void print_convergence(const std::vector<std::pair<double, double>>& samples) {
    const double edges[] = {0, 3, 6, 10, 15, 20, 30};
    std::printf("gettable_step prediction (predicted - true cycle of first kickable):\n");
    std::printf("  %-12s %8s %10s %10s %12s\n", "distance m", "samples", "mean", "mean |e|",
                "largest |e|");
    for (std::size_t i = 0; i + 1 < sizeof(edges) / sizeof(edges[0]); ++i) {
        double sum = 0, abs_sum = 0, largest = 0;
        int n = 0;
        for (const auto& s : samples)
            if (s.first >= edges[i] && s.first < edges[i + 1]) {
                ++n;
                sum += s.second;
                abs_sum += std::fabs(s.second);
                largest = std::max(largest, std::fabs(s.second));
            }
        if (n > 0)
            std::printf("  %4.0f - %-5.0f %8d %10.2f %10.2f %12.0f\n", edges[i], edges[i + 1], n,
                        sum / n, abs_sum / n, largest);
    }
}

} // namespace

int main(int argc, char** argv) {
#ifndef SOCCER_SIM_PATH
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "scene_sweep: the simulator is not part of this build\n");
    return 1;
#else
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const Scene_Family& f : scene_families())
            std::printf("%s\n", f.name.c_str());
        return 0;
    }
    const bool trace_all = argc == 5 && std::string(argv[4]) == "--trace-all";
    const bool trace = trace_all || (argc == 5 && std::string(argv[4]) == "--trace");
    if (argc != 4 && !trace) {
        usage();
        return 2;
    }
    const Scene_Family* family = scene_family(argv[1]);
    const long first = std::atol(argv[2]);
    const long last = std::atol(argv[3]);
    if (family == nullptr || first < 0 || last < first) {
        usage();
        return 2;
    }

    int good = 0, runs = 0;
    std::map<std::string, std::vector<double>> figures;
    std::vector<std::pair<double, double>> convergence;
    std::string bound;
    for (long seed = first; seed <= last; ++seed) {
        const Skill_Scene_Row row = family->make(static_cast<unsigned long>(seed));
        bound = row.bound;
        const Scene_Result result = run_scene(row.scene, SOCCER_SIM_PATH, SCENARIO_PLAYER_PATH);
        ++runs;
        if (!result.failure.empty()) {
            std::printf("seed %ld: the scene failed: %s\n", seed, result.failure.c_str());
            continue;
        }
        const Scene_Outcome o = row.judge(result);
        good += o.faults.empty() ? 1 : 0;
        std::printf("seed %ld: %s", seed, o.faults.empty() ? "ok" : "FAULT");
        for (const auto& f : o.figures) {
            std::printf("  %s=%g", f.first.c_str(), f.second);
            figures[f.first].push_back(f.second);
        }
        for (const std::string& fault : o.faults)
            std::printf("\n    %s", fault.c_str());
        std::printf("\n");
        if (trace_all || (trace && !o.faults.empty()))
            std::printf("%s", scene_trace(result).c_str());
        std::fflush(stdout);
        convergence.insert(convergence.end(), o.convergence.begin(), o.convergence.end());
    }
    std::printf("%s, seeds %ld-%ld (%s): %d of %d ok (%.0f%%)\n", family->name.c_str(), first, last,
                bound.c_str(), good, runs, 100.0 * good / runs);
    for (const auto& f : figures) {
        const auto range = std::minmax_element(f.second.begin(), f.second.end());
        std::printf("  %-28s median %g, range %g .. %g\n", f.first.c_str(), median(f.second),
                    *range.first, *range.second);
    }
    if (!convergence.empty())
        print_convergence(convergence);
    return 0;
#endif
}
