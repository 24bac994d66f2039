// The sweeper against long shots on the simulator: the trainer places our
// sweeper at his post and an opponent with the ball 20 to 25 m from our
// goal; the opponent shoots.  Each scene prints whether a shot on target
// was stopped or cleared ("FIGURE"); SWEEPER_SCENE_SEEDS ("1-40" or
// "3,5,8") runs many for the share.  CI runs one seed and checks that the
// sweeper stood on his line in front of the goal before the shot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "scenario_harness.h"

namespace {

const double GOAL_LINE_X = -52.5;
const double GOAL_HALF_WIDTH = 7.01;
const double POST_X = -51.5;
const double POST_Y = 1.75;
const double PI = 3.14159265358979323846;
const int CYCLES = 40;
// A kick that sends the ball faster than this (m/cycle) is the shot.
const double SHOT_SPEED = 1.5;

// The shooter's place for a seed: 20 to 25 m from the middle of our goal,
// within 30 degrees of its axis.
void shot_place(unsigned long seed, double* x, double* y) {
    const double distance = 20.0 + static_cast<double>((seed * 7) % 11) * 0.5;
    const double angle = (static_cast<double>((seed * 5) % 13) - 6.0) * 5.0 * PI / 180.0;
    *x = GOAL_LINE_X + distance * std::cos(angle);
    *y = distance * std::sin(angle);
}

Scene sweeper_scene(unsigned long seed) {
    double x = 0.0;
    double y = 0.0;
    shot_place(seed, &x, &y);
    Scene s;
    Scene_Player sweeper;
    sweeper.skill = "sweeper normal";
    s.players.push_back(sweeper);
    Scene_Player shooter;
    shooter.team = "Other";
    shooter.skill = "after 3 shoot";
    s.players.push_back(shooter);
    std::ostringstream ball, self, other;
    ball << "(move (ball) " << x << " " << y << ")";
    // The sweeper starts at the post the ball's side leaves open.
    self << "(move (player Scene 1) " << POST_X << " " << (y < 0.0 ? POST_Y : -POST_Y) << " 90)";
    other << "(move (player Other 1) " << x + 0.5 << " " << y << " 180)";
    s.commands = {{-1, ball.str()}, {-1, self.str()}, {-1, other.str()}};
    s.seed = seed;
    s.noise = true;
    s.speed = 1;
    s.cycles = CYCLES;
    return s;
}

// What happened to the shot: the cycle of the opponent's shot, whether its
// course led between our posts, and whether the ball crossed our goal line
// between them.
struct Shot {
    long kick = -1;
    bool on_target = false;
    bool goal = false;
};

Shot judge(const Scene_Result& r) {
    Shot s;
    for (long c = r.start_cycle + 1; c <= r.start_cycle + r.cycles; ++c) {
        const Truth_Line* before = r.at(c - 1);
        const Truth_Line* now = r.at(c);
        if (!before || !now)
            continue;
        const double ux = now->ball.x - before->ball.x;
        const double uy = now->ball.y - before->ball.y;
        const bool kicked = std::hypot(ux - before->ball.vx, uy - before->ball.vy) >
                            0.02 + 0.08 * std::hypot(ux, uy);
        if (s.kick < 0 && kicked && ux < 0.0 && std::hypot(ux, uy) > SHOT_SPEED) {
            s.kick = c;
            const double dx = GOAL_LINE_X - before->ball.x;
            s.on_target = std::fabs(before->ball.y + uy * dx / ux) <= GOAL_HALF_WIDTH;
        }
        if (now->ball.x < GOAL_LINE_X && std::fabs(now->ball.y) <= GOAL_HALF_WIDTH) {
            s.goal = true;
            break;
        }
    }
    return s;
}

std::vector<unsigned long> seeds() {
    std::vector<unsigned long> list = seeds_from_environment("SWEEPER_SCENE_SEEDS");
    if (list.empty())
        list = {1};
    return list;
}

class Sweeper_Scenario : public ::testing::TestWithParam<unsigned long> {};

#ifdef SOCCER_SIM_PATH

TEST_P(Sweeper_Scenario, LongShot) {
    const unsigned long seed = GetParam();
    const Scene_Result r = run_scene(sweeper_scene(seed), SOCCER_SIM_PATH, SCENARIO_PLAYER_PATH);
    ASSERT_TRUE(r.failure.empty()) << r.diagnostics();
    const Shot s = judge(r);
    double x = 0.0;
    double y = 0.0;
    shot_place(seed, &x, &y);
    std::printf("FIGURE Sweeper %lu %s %.1f m\n", seed,
                s.kick < 0     ? "no-shot"
                : !s.on_target ? "wide"
                : s.goal       ? "goal"
                               : "stopped",
                std::hypot(x - GOAL_LINE_X, y));
    ASSERT_GE(s.kick, 0) << "no shot\n" << r.diagnostics();
    // Before the shot the sweeper stood on his line in front of our goal, at
    // the post away from the ball or, with a ball near the goal's axis that
    // he sees now on one side and now on the other, between the posts.
    const Truth_Object* sweeper = r.player(0, s.kick - 1);
    ASSERT_NE(sweeper, nullptr);
    EXPECT_LT(std::fabs(sweeper->x - POST_X), 1.0) << sweeper->x << " " << sweeper->y;
    EXPECT_LT(std::fabs(sweeper->y), POST_Y + 1.0) << sweeper->x << " " << sweeper->y;
}

#else

TEST_P(Sweeper_Scenario, LongShot) {
    GTEST_SKIP() << "the simulator is not part of this build";
}

#endif

INSTANTIATE_TEST_SUITE_P(Seeds, Sweeper_Scenario, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<unsigned long>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

} // namespace
