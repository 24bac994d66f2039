// Scenes on the simulator: each row names the skills, the scene the trainer
// sets up, the seed, the noise, the speed and the cycles, and checks the
// outcome against the simulator's ground truth and the players' beliefs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "scenario_harness.h"
#include "scene_checks.h"

namespace {

// The default physics of the public server, which the rows compute with.
const double PLAYER_DECAY = 0.4;
const double DASH_POWER_RATE = 0.006;
const double STAMINA_INC_MAX = 45;
const double STAMINA_MAX = 8000;
const double MAX_NECK_ANGLE = 90;
// The ground truth writes four decimals.
const double TRUTH_EPS = 2e-3;

// One scene and what must come of it.
struct Scenario_Row {
    const char* name;
    Scene scene;
    std::function<void(const Scene_Result&)> expect;
};

std::ostream& operator<<(std::ostream& out, const Scenario_Row& row) {
    return out << row.name;
}

Scene_Player player(const std::string& skill, bool repeat, const std::string& team = "Scene") {
    Scene_Player p;
    p.team = team;
    p.skill = skill;
    p.repeat = repeat;
    return p;
}

Scene scene(std::vector<Scene_Player> players, std::vector<Scene_Command> commands,
            unsigned long seed, bool noise, double speed, int cycles) {
    Scene s;
    s.players = std::move(players);
    s.commands = std::move(commands);
    s.seed = seed;
    s.noise = noise;
    s.speed = speed;
    s.cycles = cycles;
    return s;
}

// Player 0 dashes with `power` along its body direction 0 from rest: every
// cycle follows the motion model exactly (no noise) with either that dash
// or none, stamina pays for each dash, and the player dashes nearly every
// cycle (a decision step may miss a cycle on a loaded machine).
std::function<void(const Scene_Result&)> dashes_follow_the_physics(double power) {
    return [power](const Scene_Result& r) {
        const std::vector<long> cycles = play_cycles(r);
        ASSERT_GE(cycles.size(), 10u);
        int dashes = 0;
        for (long c : cycles) {
            const Truth_Object* before = r.player(0, c - 1);
            const Truth_Object* now = r.player(0, c);
            ASSERT_TRUE(before && now) << c;
            SCOPED_TRACE("cycle " + std::to_string(c));
            // u = v + a moved the player; the velocity is u decayed.
            const double ux = now->x - before->x;
            const double uy = now->y - before->y;
            EXPECT_NEAR(now->vx, PLAYER_DECAY * ux, TRUTH_EPS);
            EXPECT_NEAR(now->vy, PLAYER_DECAY * uy, TRUTH_EPS);
            const double ax = ux - before->vx;
            const double ay = uy - before->vy;
            EXPECT_NEAR(ay, 0, TRUTH_EPS);
            const bool dashed = std::fabs(ax) > TRUTH_EPS;
            if (dashed) {
                ++dashes;
                EXPECT_NEAR(ax, DASH_POWER_RATE * power, TRUTH_EPS);
            }
            const double stamina =
                std::min(STAMINA_MAX, before->stamina - (dashed ? power : 0) + STAMINA_INC_MAX);
            EXPECT_NEAR(now->stamina, stamina, 0.011);
            EXPECT_NEAR(now->body, 0, TRUTH_EPS);
        }
        // The player may hear that play started a cycle late, and a decision
        // step may miss a cycle on a loaded machine.
        EXPECT_GE(dashes, static_cast<int>(cycles.size()) - 4);
    };
}

// Player 0 turned once, by `moment` (exactly without noise, within
// player_rand otherwise), and stayed so.
std::function<void(const Scene_Result&)> turned_once(double moment, double tolerance) {
    return [moment, tolerance](const Scene_Result& r) {
        const std::vector<long> cycles = play_cycles(r);
        ASSERT_GE(cycles.size(), 5u);
        const Truth_Object* start = r.player(0, r.start_cycle);
        const Truth_Object* end = r.player(0, cycles.back());
        ASSERT_TRUE(start && end);
        int turns = 0;
        for (long c : cycles) {
            const Truth_Object* before = r.player(0, c - 1);
            const Truth_Object* now = r.player(0, c);
            ASSERT_TRUE(before && now) << c;
            if (std::fabs(angle_difference(now->body, before->body)) > 0.01)
                ++turns;
        }
        EXPECT_EQ(turns, 1);
        EXPECT_NEAR(angle_difference(end->body, start->body), moment, tolerance);
    };
}

// Player 0's body points within `tolerance` of `direction` from `by`
// cycles after play started to the end of the scene.
void faces_within(double direction, double tolerance, long by, const Scene_Result& r) {
    const std::vector<long> cycles = play_cycles(r);
    ASSERT_GE(cycles.size(), static_cast<std::size_t>(by + 2));
    for (long c : cycles) {
        const Truth_Object* now = r.player(0, c);
        ASSERT_TRUE(now) << c;
        if (c >= r.start_cycle + by) {
            EXPECT_NEAR(angle_difference(now->body, direction), 0, tolerance) << c;
        }
    }
}

// Player 0 turned its neck by `moment` each cycle until the neck's limit,
// where it stays.
void neck_turns_to_its_limit(double moment, const Scene_Result& r) {
    const std::vector<long> cycles = play_cycles(r);
    ASSERT_GE(cycles.size(), 5u);
    for (long c : cycles) {
        const Truth_Object* before = r.player(0, c - 1);
        const Truth_Object* now = r.player(0, c);
        ASSERT_TRUE(before && now) << c;
        const double step = now->neck - before->neck;
        EXPECT_GE(step, -TRUTH_EPS) << c;
        EXPECT_LE(step, moment + TRUTH_EPS) << c;
    }
    EXPECT_NEAR(r.player(0, cycles.back())->neck, MAX_NECK_ANGLE, TRUTH_EPS);
}

// Each player's belief is within `tolerance` metres of the truth from
// `settle` cycles after it was teleported to `to` (and at least once within
// those cycles), and was so before the teleport too.
void localised_after_teleport(const std::vector<std::pair<double, double>>& to, long settle,
                              double tolerance, const Scene_Result& r) {
    for (std::size_t i = 0; i < to.size(); ++i) {
        SCOPED_TRACE("player " + r.keys[i]);
        long teleported = -1;
        for (long c : play_cycles(r)) {
            const Truth_Object* p = r.player(i, c);
            if (teleported < 0 && p && std::hypot(p->x - to[i].first, p->y - to[i].second) < 0.5)
                teleported = c;
        }
        ASSERT_GT(teleported, r.start_cycle + 3);
        bool relocalised = false;
        int before = 0, after = 0;
        for (const Belief& b : r.beliefs[i]) {
            const Truth_Object* truth = r.player(i, b.time);
            if (truth == nullptr || b.time <= r.start_cycle)
                continue;
            const double error = std::hypot(b.x - truth->x, b.y - truth->y);
            // The move arrives between two steps: visual messages of the
            // cycle before the first line that shows it may show it too.
            if (b.time < teleported - 1) {
                ++before;
                EXPECT_LT(error, tolerance) << "before the teleport, time " << b.time;
            } else if (b.time <= teleported + settle) {
                relocalised = relocalised || error < tolerance;
            } else {
                ++after;
                EXPECT_LT(error, tolerance) << "time " << b.time;
            }
        }
        EXPECT_TRUE(relocalised) << "within " << settle << " cycles of cycle " << teleported;
        EXPECT_GT(before, 0);
        EXPECT_GT(after, 0);
    }
}

// The rows run in real time: they count a player's decisions, which a
// loaded machine (or the sanitizer build) slows past a faster step.
const double REAL_TIME = 1;

const Scenario_Row ROWS[] = {
    {"DashSequenceFollowsThePhysics",
     scene({player("dash 100", true)},
           {{-1, "(move (player Scene 1) -30 0 0)"}, {-1, "(move (ball) 0 30)"}}, 1, false,
           REAL_TIME, 16),
     dashes_follow_the_physics(100)},
    {"HalfDashesFollowThePhysics",
     scene({player("dash 50", true)},
           {{-1, "(move (player Scene 1) -30 -10 0)"}, {-1, "(move (ball) 0 30)"}}, 2, false,
           REAL_TIME, 12),
     dashes_follow_the_physics(50)},
    {"TurnOnceWithoutNoise",
     scene({player("turn 90", false)}, {{-1, "(move (player Scene 1) -10 0 0)"}}, 1, false,
           REAL_TIME, 8),
     turned_once(90, 0.01)},
    {"TurnOnceWithNoiseSeed3",
     scene({player("turn 90", false)}, {{-1, "(move (player Scene 1) -10 0 0)"}}, 3, true,
           REAL_TIME, 8),
     turned_once(90, 9.01)},
    {"NeckTurnsToItsLimit",
     scene({player("turn_neck 40", true)}, {{-1, "(move (player Scene 1) -10 0 0)"}}, 1, false,
           REAL_TIME, 8),
     [](const Scene_Result& r) { neck_turns_to_its_limit(40, r); }},
    // A basic skill through the registry: facing a point 90 degrees off.
    {"FaceAPointNinetyDegreesOff",
     scene({player("face_to -10 20", false)}, {{-1, "(move (player Scene 1) -10 0 0)"}}, 1, false,
           REAL_TIME, 8),
     [](const Scene_Result& r) { faces_within(90, 2, 3, r); }},
    {"LocalisedAgainAfterATeleport",
     scene({player("stand", false, "Left"), player("stand", false, "Right")},
           {{-1, "(move (player Left 1) -20 10 0)"},
            {-1, "(move (player Right 1) 20 -10 180)"},
            {8, "(move (player Left 1) 15 -12 90)"},
            {8, "(move (player Right 1) -25 20 -45)"}},
           1, false, REAL_TIME, 22),
     [](const Scene_Result& r) {
         localised_after_teleport({{15, -12}, {-25, 20}}, 5, 1.0, r);
     }},
    {"LocalisedAgainAfterATeleportWithNoiseSeed2",
     scene({player("stand", false, "Left")},
           {{-1, "(move (player Left 1) 10 20 -90)"}, {8, "(move (player Left 1) -35 -5 30)"}}, 2,
           true, REAL_TIME, 22),
     [](const Scene_Result& r) {
         localised_after_teleport({{-35, -5}}, 5, 1.0, r);
     }},
};

class Scenario : public ::testing::TestWithParam<Scenario_Row> {};

#ifdef SOCCER_SIM_PATH

TEST_P(Scenario, Runs) {
    const Scenario_Row& row = GetParam();
    const Scene_Result result = run_scene(row.scene, SOCCER_SIM_PATH, SCENARIO_PLAYER_PATH);
    ASSERT_TRUE(result.failure.empty()) << result.diagnostics();
    row.expect(result);
    if (HasFailure())
        ADD_FAILURE() << result.diagnostics();
}

#else

TEST_P(Scenario, Runs) {
    GTEST_SKIP() << "the simulator is not part of this build";
}

#endif

INSTANTIATE_TEST_SUITE_P(Rows, Scenario, ::testing::ValuesIn(ROWS),
                         [](const ::testing::TestParamInfo<Scenario_Row>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
