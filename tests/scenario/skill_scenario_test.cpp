// The basic skills on the simulator: each row names a family of scenes
// (skill_scenes.cpp, where every bound is worked out) and a seed.  The
// interception is held as a share over several seeds.  Sweeps over many
// seeds: scripts/scene_sweep.sh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene_checks.h"
#include "skill_scenes.h"

namespace {

struct Row {
    const char* family;
    unsigned long seed;
    // Short enough for the sanitizer build, whose slower players would
    // miss decision steps in the long scenes.
    bool quick;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.family << " " << row.seed;
}

const Row ALL_ROWS[] = {
    {"face", 1, true},
    {"teleport", 1, false},
    {"teleport", 2, false},
    {"find_ball_where_last_seen", 1, true},
    {"find_ball_behind_narrow", 1, false},
    {"find_ball_behind_normal", 1, false},
    {"find_teammate_where_last_seen", 1, true},
    {"find_teammate_behind", 1, false},
    {"run", 1, false},
    {"run", 2, false},
    {"run_tired", 1, false},
    {"scan_field", 1, false},
    {"stop_today", 1, false},
    {"stop_old", 1, true},
    {"back_dash_today", 1, false},
    {"back_dash_old", 1, false},
    {"neck_contested", 1, false},
    {"neck_free", 1, false},
    {"neck_far", 1, false},
    {"neck_behind", 1, false},
    {"neck_near_rolling_away", 1, false},
    {"stop_ball", 1, false},
    {"keep_ball", 1, true},
};

// The rows this build runs: all of them, or the quick ones in the sanitizer
// build.
std::vector<Row> rows() {
    std::vector<Row> chosen;
    for (const Row& row : ALL_ROWS) {
#ifdef SCENES_QUICK_ONLY
        if (!row.quick)
            continue;
#endif
        chosen.push_back(row);
    }
    return chosen;
}

#ifdef SOCCER_SIM_PATH

// Runs the family's scene for the seed; the outcome, with every fault
// reported as a test failure.
Scene_Outcome run_row(const std::string& family, unsigned long seed) {
    const Scene_Family* f = scene_family(family);
    EXPECT_NE(f, nullptr) << family;
    if (f == nullptr)
        return Scene_Outcome();
    const Skill_Scene_Row row = f->make(seed);
    SCOPED_TRACE(row.name + ": " + row.bound);
    const Scene_Result result = run_scene(row.scene, SOCCER_SIM_PATH, SCENARIO_PLAYER_PATH);
    if (!result.failure.empty()) {
        ADD_FAILURE() << result.diagnostics();
        Scene_Outcome o;
        o.fault(result.failure);
        return o;
    }
    const Scene_Outcome outcome = row.judge(result);
    for (const std::string& fault : outcome.faults)
        ADD_FAILURE() << fault;
    if (!outcome.faults.empty())
        ADD_FAILURE() << result.diagnostics() << scene_trace(result);
    return outcome;
}

class Skill_Scenario : public ::testing::TestWithParam<Row> {};

TEST_P(Skill_Scenario, Runs) {
    run_row(GetParam().family, GetParam().seed);
}

// A ball rolling across the player's front at 1.5 to 2.5 m/cycle from 15 to
// 25 m away (noise on; distance, speed, bearing and miss drawn from the
// seed): sweeps over 30 seeds found it kickable before it passed in 29 or
// all 30 (97-100%; seed 11, a fast ball crossing 5 m ahead, is the one
// that can be missed: one cycle after the plan to meet it, the run no
// longer reaches it and the player chases it from behind).  Of these five
// seeds at least four must show it.
TEST(Skill_Scenario_Share, CrossingBallsAreIntercepted) {
#ifdef SCENES_QUICK_ONLY
    GTEST_SKIP() << "a share over several scenes: not in the sanitizer build";
#endif
    const unsigned long seeds[] = {1, 2, 3, 4, 5};
    int kickable = 0;
    for (unsigned long seed : seeds) {
        const Scene_Family* f = scene_family("interception");
        ASSERT_NE(f, nullptr);
        const Skill_Scene_Row row = f->make(seed);
        const Scene_Result result = run_scene(row.scene, SOCCER_SIM_PATH, SCENARIO_PLAYER_PATH);
        ASSERT_TRUE(result.failure.empty()) << result.diagnostics();
        const Scene_Outcome outcome = row.judge(result);
        kickable += outcome.value("kickable") == 1 ? 1 : 0;
        if (outcome.value("kickable") != 1)
            std::cout << row.name << ": " << result.diagnostics() << "\n";
    }
    EXPECT_GE(kickable, 4);
}

#else

TEST_P(Skill_Scenario, Runs) {
    GTEST_SKIP() << "the simulator is not part of this build";
}

#endif

INSTANTIATE_TEST_SUITE_P(Rows, Skill_Scenario, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.family) + "_" +
                                    std::to_string(info.param.seed);
                         });

} // namespace
