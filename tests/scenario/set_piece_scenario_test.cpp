// Our set pieces on the simulator: the trainer places three field players of
// ours, two standing opponents and the ball, and calls one of our kick-offs,
// kick-ins, free kicks or corner kicks; the ball must be played before the
// referee would drop it, by one of ours, and never straight at the goal from
// an indirect free kick.  CI runs a seed per kind; SET_PIECE_SCENE_SEEDS
// ("1-20" or "3,5,8") runs many, each scene printing a "FIGURE" line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "scenario_harness.h"

namespace {

// The referee drops the ball after a set piece has waited this many cycles.
const long DROP_BALL_TIME = 100;
const double GOAL_LINE_X = 52.5;
const double GOAL_HALF_WIDTH = 7.01;
const double BALL_DECAY = 0.94;

// One kind of set piece: the referee's word and where the ball lies.
struct Set_Piece_Kind {
    const char* name;
    const char* mode;
    double ball_x;
    double ball_y;
    // Whether a goal may come straight from it.
    bool direct;
};

const Set_Piece_Kind KINDS[] = {
    {"KickOff", "kick_off_l", 0.0, 0.0, true},
    {"KickIn", "kick_in_l", 10.0, -34.0, true},
    {"CornerKick", "corner_kick_l", 51.5, 33.0, true},
    {"FreeKick", "free_kick_l", -15.0, 8.0, true},
    {"IndirectFreeKick", "indirect_free_kick_l", 30.0, -4.0, false},
};

std::string move_player(const std::string& team, int n, double x, double y, double body) {
    std::ostringstream out;
    out << "(move (player " << team << " " << n << ") " << x << " " << y << " " << body << ")";
    return out.str();
}

// Our three players: the nearest 3 m from the ball on the field side, the
// others 15 m off; two opponents stand 10 m from the ball.
Scene set_piece_scene(const Set_Piece_Kind& k, unsigned long seed) {
    Scene s;
    const char* const ROLES[] = {"-FW", "MF", "+MF"};
    for (const char* role : ROLES) {
        Scene_Player p;
        p.skill = std::string("after 3 field_player ") + role;
        s.players.push_back(p);
    }
    for (int i = 0; i < 2; ++i) {
        Scene_Player p;
        p.team = "Other";
        p.skill = "stand";
        s.players.push_back(p);
    }
    // Towards the middle of the field from the ball (across it at the
    // centre spot), and back towards our goal.
    const double into_y = k.ball_y > 0.0 ? -1.0 : 1.0;
    const double back_x = k.ball_x > 0.0 ? -1.0 : 1.0;
    s.commands = {
        {-1, "(move (ball) " + std::to_string(k.ball_x) + " " + std::to_string(k.ball_y) + ")"},
        {-1, move_player("Scene", 1, k.ball_x, k.ball_y + 3.0 * into_y, 0)},
        {-1, move_player("Scene", 2, k.ball_x + 15.0 * back_x, k.ball_y + 10.0 * into_y, 0)},
        {-1, move_player("Scene", 3, k.ball_x + 8.0 * back_x, k.ball_y + 15.0 * into_y + 1.0, 0)},
        {-1, move_player("Other", 1, k.ball_x - 10.0 * back_x, k.ball_y + 2.0 * into_y, 180)},
        {-1, move_player("Other", 2, k.ball_x, k.ball_y + 10.0 * into_y + 0.5, 180)},
    };
    s.start_mode = k.mode;
    s.seed = seed;
    s.noise = true;
    s.speed = 2;
    s.cycles = static_cast<int>(DROP_BALL_TIME) + 5;
    return s;
}

// The first cycle whose step moved the ball by more than its velocity and
// noise explain (a kick), or -1.
long first_kick(const Scene_Result& r, double* ux, double* uy) {
    for (long c = r.start_cycle + 1; c <= r.start_cycle + r.cycles; ++c) {
        const Truth_Line* before = r.at(c - 1);
        const Truth_Line* now = r.at(c);
        if (!before || !now)
            continue;
        *ux = now->ball.x - before->ball.x;
        *uy = now->ball.y - before->ball.y;
        if (std::hypot(*ux - before->ball.vx, *uy - before->ball.vy) >
            0.02 + 0.08 * std::hypot(*ux, *uy))
            return c;
    }
    return -1;
}

// Whether a ball moved by (ux, uy) in one step from (x, y) would cross the
// opponents' goal line between the posts.
bool at_the_goal(double x, double y, double ux, double uy) {
    if (ux <= 0.0)
        return false;
    const double dx = GOAL_LINE_X - x;
    if (ux / (1.0 - BALL_DECAY) < dx)
        return false;
    return std::fabs(y + uy * dx / ux) <= GOAL_HALF_WIDTH;
}

struct Set_Piece_Row {
    const Set_Piece_Kind* kind;
    unsigned long seed;
};

std::ostream& operator<<(std::ostream& out, const Set_Piece_Row& row) {
    return out << row.kind->name << " seed " << row.seed;
}

std::vector<Set_Piece_Row> rows() {
    std::vector<unsigned long> seeds = seeds_from_environment("SET_PIECE_SCENE_SEEDS");
    if (seeds.empty())
        seeds = {1};
    std::vector<Set_Piece_Row> list;
    for (const Set_Piece_Kind& k : KINDS) {
#ifdef KICK_SCENES_QUICK_ONLY
        // Under the sanitizers five agents rarely keep up with the clock:
        // one kind is enough to run the code there.
        if (std::string(k.name) != "KickIn")
            continue;
#endif
        for (unsigned long seed : seeds)
            list.push_back({&k, seed});
    }
    return list;
}

class Set_Piece_Scenario : public ::testing::TestWithParam<Set_Piece_Row> {};

#ifdef SOCCER_SIM_PATH

TEST_P(Set_Piece_Scenario, TakenBeforeTheDropBall) {
    const Set_Piece_Row& row = GetParam();
    const Scene_Result r =
        run_scene(set_piece_scene(*row.kind, row.seed), SOCCER_SIM_PATH, SCENARIO_PLAYER_PATH);
    ASSERT_TRUE(r.failure.empty()) << r.diagnostics();
    double ux = 0.0;
    double uy = 0.0;
    const long kick = first_kick(r, &ux, &uy);
    const long waited = kick < 0 ? -1 : kick - r.start_cycle;
    std::string kicker;
    bool shot = false;
    if (kick >= 0) {
        // The kicker: the player nearest the ball before the kick.
        const Truth_Line* before = r.at(kick - 1);
        double nearest = 1e9;
        for (const auto& p : before->players) {
            const double d = std::hypot(p.second.x - before->ball.x, p.second.y - before->ball.y);
            if (d < nearest) {
                nearest = d;
                kicker = p.first;
            }
        }
        shot = at_the_goal(before->ball.x, before->ball.y, ux, uy);
    }
    const bool passed = kick >= 0 && waited < DROP_BALL_TIME && !kicker.empty() &&
                        kicker[0] == 'l' && (row.kind->direct || !shot);
    std::printf("FIGURE %s %lu %s %ld cycles until the kick\n", row.kind->name, row.seed,
                passed ? "pass" : "fail", waited);
    EXPECT_GE(kick, 0) << "the ball was never played\n" << r.diagnostics();
    EXPECT_LT(waited, DROP_BALL_TIME);
    EXPECT_EQ("l", kicker.substr(0, 1)) << kicker;
    if (!row.kind->direct) {
        EXPECT_FALSE(shot) << "a shot straight from an indirect free kick";
    }
}

#else

TEST_P(Set_Piece_Scenario, TakenBeforeTheDropBall) {
    GTEST_SKIP() << "the simulator is not part of this build";
}

#endif

INSTANTIATE_TEST_SUITE_P(Rows, Set_Piece_Scenario, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Set_Piece_Row>& info) {
                             return std::string(info.param.kind->name) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

} // namespace
