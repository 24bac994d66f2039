// Replays recorded player transcripts through the world model and compares
// every step's own-position, body-direction and ball estimate with the
// ground truth of the same run.
//
// usage: localisation                      replays the recorded runs
//        localisation TRANSCRIPT TRUTH     replays one run
//
// The recorded runs are the public server's five clients (fixtures
// real_loc/) and the project simulator's two runs (data/).  TRANSCRIPT is a
// "<ms>\tRECV|SEND|INFO\t<text>" log of one player, TRUTH the ground truth
// of its run (the simulator's file or the public server's table; either
// may be gzip-compressed).

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ground_truth.h"
#include "localisation_replay.h"
#include "transcript.h"

namespace {

// Replays are repeated until they have taken this long, for the speed.
const double MIN_TIMED_SECONDS = 1.0;

struct Run {
    std::string name;
    std::string transcript;
    std::string truth;
};

std::vector<Run> recorded_runs() {
    std::vector<Run> runs;
    const std::string real = std::string(SOCCER_PROJECT_ROOT) + "/../shared/fixtures/real_loc/";
    for (const char* client : {"WanderA_1", "WanderA_2", "WanderA_3", "WanderB_1", "WanderB_2"}) {
        runs.push_back({client, real + client + ".log.txt.gz", real + "truth.tsv.gz"});
    }
    const std::string sim = std::string(LOCALISATION_DATA_DIR) + "/";
    for (const char* side : {"left", "right"}) {
        runs.push_back(
            {std::string("simulator ") + side, sim + side + ".log.txt", sim + side + ".truth.txt"});
    }
    return runs;
}

void print_header() {
    std::printf("%-16s %5s %6s %6s %6s %8s %8s %6s %6s | %5s %6s %6s | %5s %6s %6s | %5s %6s %6s "
                "%8s\n",
                "run", "steps", "mean", "p95", "max", "inside", "body_in", "b_mean", "b_max",
                "ball", "mean", "max", "pred", "mean", "max", "rec", "mean", "max", "steps/s");
}

void print_line(const std::string& name, const Replay_Summary& r, double seconds) {
    std::printf("%-16s %5ld %6.2f %6.2f %6.2f %7.2f%% %7.2f%% %6.2f %6.2f | %5ld %6.2f %6.2f | "
                "%5ld %6.2f %6.2f | %5ld %6.2f %6.2f %8.0f\n",
                name.c_str(), r.steps, r.mean_error, r.p95_error, r.max_error,
                100.0 * r.inside_share, 100.0 * r.body_inside_share, r.body_mean_error,
                r.body_max_error, r.ball_seen, r.ball_seen_mean_error, r.ball_seen_max_error,
                r.ball_predicted, r.ball_predicted_mean_error, r.ball_predicted_max_error,
                r.ball_recent, r.ball_recent_mean_error, r.ball_recent_max_error,
                seconds > 0.0 ? static_cast<double>(r.steps) / seconds : 0.0);
}

// Replays one run, repeated for a steady figure of the speed; false with a
// message on the standard error stream when it cannot be replayed.
bool replay_run(const Run& run, std::vector<Replay_Step>* steps, double* seconds) {
    Transcript t;
    Ground_Truth truth;
    std::string error;
    if (!t.load(run.transcript, &error) || !truth.load(run.truth, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    long replays = 0;
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0.0;
    do {
        std::vector<Replay_Step> again;
        if (!replay_localisation(t, truth, &again, &error)) {
            std::fprintf(stderr, "%s: %s\n", run.name.c_str(), error.c_str());
            return false;
        }
        if (replays == 0) {
            *steps = again;
        }
        ++replays;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < MIN_TIMED_SECONDS);
    *seconds = elapsed / static_cast<double>(replays);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Run> runs;
    if (argc == 3) {
        runs.push_back({argv[1], argv[1], argv[2]});
    } else if (argc == 1) {
        runs = recorded_runs();
    } else {
        std::fprintf(stderr, "usage: %s [TRANSCRIPT TRUTH]\n", argv[0]);
        return 1;
    }

    std::printf("position error in m, body error in degrees; ball: seen this step, pred: "
                "predicted, rec: predicted and seen at most %d cycles before\n",
                RECENT_BALL_CYCLES);
    print_header();
    std::vector<Replay_Step> all;
    double all_seconds = 0.0;
    for (const Run& run : runs) {
        std::vector<Replay_Step> steps;
        double seconds = 0.0;
        if (!replay_run(run, &steps, &seconds)) {
            return 1;
        }
        print_line(run.name, summarise_replay(steps), seconds);
        all.insert(all.end(), steps.begin(), steps.end());
        all_seconds += seconds;
    }
    print_line("all", summarise_replay(all), all_seconds);
    return 0;
}
