// The world model on the public server's recordings: five clients wandering
// over and off the pitch through kick-ins, collisions and view changes,
// replayed against the true state of every cycle.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_path.h"
#include "ground_truth.h"
#include "localisation_replay.h"
#include "transcript.h"

namespace {

class Real_Server_Localisation : public ::testing::TestWithParam<const char*> {};

// The first few steps that break a guarantee, for the failure message.
std::string misses(const std::vector<Replay_Step>& steps) {
    std::string out;
    int shown = 0;
    for (const Replay_Step& s : steps) {
        if ((s.inside && s.body_inside) || shown >= 5) {
            continue;
        }
        ++shown;
        out += "cycle " + std::to_string(s.cycle) + (s.sight ? " (sight)" : "") +
               ": position error " + std::to_string((s.point - s.true_point).r()) +
               (s.inside ? "" : " outside its region") + ", body error " +
               std::to_string(s.body_error) + (s.body_inside ? "" : " outside its interval") + "\n";
    }
    return out;
}

} // namespace

TEST_P(Real_Server_Localisation, HoldsTheTruthInEveryStep) {
    const std::string dir = fixture_path("real_loc/");
    Transcript transcript;
    Ground_Truth truth;
    std::string error;
    ASSERT_TRUE(transcript.load(dir + GetParam() + ".log.txt.gz", &error)) << error;
    ASSERT_TRUE(truth.load(dir + "truth.tsv.gz", &error)) << error;
    std::vector<Replay_Step> steps;
    ASSERT_TRUE(replay_localisation(transcript, truth, &steps, &error)) << error;

    const Replay_Summary r = summarise_replay(steps);
    EXPECT_GE(r.steps, 700);
    EXPECT_LE(r.mean_error, 0.15);
    EXPECT_LE(r.max_error, 3.0);
    EXPECT_EQ(r.inside_share, 1.0) << misses(steps);
    EXPECT_EQ(r.body_inside_share, 1.0) << misses(steps);
    EXPECT_LE(r.body_max_error, 10.0);
}

INSTANTIATE_TEST_SUITE_P(Clients, Real_Server_Localisation,
                         ::testing::Values("WanderA_1", "WanderA_2", "WanderA_3", "WanderB_1",
                                           "WanderB_2"));
