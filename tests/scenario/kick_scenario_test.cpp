// Kicking, shooting, clearing and passing on the simulator: each kind of
// scene is set up by the trainer for a seed, played, and judged from the
// simulator's ground truth.  CI runs a few seeds per kind; the sweep
// (scripts/kick_scenes.sh) sets KICK_SCENE_SEEDS to run many and collects
// the "FIGURE" line each scene prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "hand_built_world.h"
#include "scenario_harness.h"
#include "skill_registry.h"

namespace {

// The public server's defaults, which the scenes are judged with.
const double BALL_DECAY = 0.94;
const double BALL_RAND = 0.05;
const double KICK_RAND = 0.1;
const double KICK_POWER_RATE = 0.027;
const double KICKABLE_DISTANCE = 0.7 + 0.3 + 0.085; // margin + player and ball radii
const double PLAYER_SIZE = 0.3;
const double BALL_SIZE = 0.085;
const double KICKABLE_MARGIN = 0.7;
const double GOAL_HALF_WIDTH = 7.01;
const double GOAL_LINE_X = 52.5;
const double PI = 3.14159265358979323846;

// Where the put scenes put the ball, 15 m from where it lies.
const double PUT_FROM_X = -20.0;
const double PUT_TO_X = -5.0;
const double PUT_DISTANCE = PUT_TO_X - PUT_FROM_X;
// The ball lies this far ahead of the kicker.
const double BALL_AHEAD = 0.5;

// The median distance from the target at which a ball put 15 m away stops,
// by the noise model: the kick needs a speed of 15 (1 - decay); the kick
// noise (each component uniform within kick_rand * power / 100 * (1.5 - the
// kick factor)) and the ball's noise in every cycle (each component uniform
// within ball_rand * speed) each shift the resting point by the noise over
// (1 - decay).  The components add up to a normal error of standard
// deviation sigma in x and in y, whose distance has the median
// sigma * sqrt(2 ln 2); the 99th percentile is sigma * sqrt(2 ln 100).
struct Put_Noise_Model {
    double sigma;
    double median() const { return sigma * std::sqrt(2.0 * std::log(2.0)); }
    double percentile_99() const { return sigma * std::sqrt(2.0 * std::log(100.0)); }
    // The median of n scenes is this far above the model's median at most
    // in 97.7% of sweeps (two standard errors of a sample median).
    double sweep_bound(int n) const {
        const double m = median();
        const double density = m / (sigma * sigma) * std::exp(-m * m / (2.0 * sigma * sigma));
        return m + 2.0 / (2.0 * density * std::sqrt(static_cast<double>(n)));
    }
};

Put_Noise_Model put_noise_model() {
    const double speed = PUT_DISTANCE * (1.0 - BALL_DECAY);
    const double factor = 1.0 - 0.25 * (BALL_AHEAD - PLAYER_SIZE - BALL_SIZE) / KICKABLE_MARGIN;
    const double power = speed / (KICK_POWER_RATE * factor);
    const double kick_r = KICK_RAND * power / 100.0 * (1.5 - factor);
    // A uniform within +-r has the variance r^2 / 3.
    const double gain = 1.0 / (1.0 - BALL_DECAY);
    double variance = kick_r * kick_r / 3.0 * gain * gain;
    for (double s = speed; s > 1e-6; s *= BALL_DECAY) {
        const double r = BALL_RAND * s;
        variance += r * r / 3.0 * gain * gain;
    }
    return {std::sqrt(variance)};
}

double dist(double x1, double y1, double x2, double y2) {
    return std::hypot(x1 - x2, y1 - y2);
}

// A kick seen in the ground truth: the cycle whose step moved the ball by
// more than its velocity and noise explain, and the ball's move in it.
struct Kick {
    long cycle;
    double ux, uy;
    double speed() const { return std::hypot(ux, uy); }
    double direction() const { return std::atan2(uy, ux) * 180.0 / PI; }
};

std::vector<Kick> kicks(const Scene_Result& r, long from, long to) {
    std::vector<Kick> found;
    for (long c = from + 1; c <= to; ++c) {
        const Truth_Line* before = r.at(c - 1);
        const Truth_Line* now = r.at(c);
        if (!before || !now)
            continue;
        const double ux = now->ball.x - before->ball.x;
        const double uy = now->ball.y - before->ball.y;
        const double ax = ux - before->ball.vx;
        const double ay = uy - before->ball.vy;
        // The ball's noise moves it by at most ball_rand * sqrt(2) of its speed.
        if (std::hypot(ax, ay) > 0.02 + 0.08 * std::hypot(ux, uy))
            found.push_back({c, ux, uy});
    }
    return found;
}

// What one scene showed: whether it passed, and its figure for the sweep.
struct Outcome {
    bool passed = false;
    double figure = 0.0;
    std::string detail;
};

// One kind of scene: its set-up for a seed, and how it is judged.
struct Scene_Kind {
    const char* name;
    const char* figure; // what the figure measures
    std::function<Scene(unsigned long seed)> scene;
    std::function<Outcome(const Scene_Result&)> judge;
    std::vector<unsigned long> ci_seeds;
    // Run in the sanitizer build too: one kicker, short, timing-proof.
    bool quick;
};

Scene_Player player(const std::string& skill, bool repeat, const std::string& team = "Scene",
                    bool goalie = false) {
    Scene_Player p;
    p.team = team;
    p.skill = skill;
    p.repeat = repeat;
    p.goalie = goalie;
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

std::string move_player(const std::string& team, int n, double x, double y, double body) {
    std::ostringstream out;
    out << "(move (player " << team << " " << n << ") " << x << " " << y << " " << body << ")";
    return out.str();
}

std::string move_ball(double x, double y) {
    std::ostringstream out;
    out << "(move (ball) " << x << " " << y << ")";
    return out.str();
}

// The players first stand this many cycles, to see where the trainer put
// them and the ball.
const char* SETTLE = "after 3 ";

//
// Putting the ball 15 m away: it stops at the target.
//
Scene put_scene(unsigned long seed, bool noise) {
    std::ostringstream skill;
    skill << SETTLE << "put_to " << PUT_TO_X << " 0";
    return scene({player(skill.str(), false)},
                 {{-1, move_player("Scene", 1, PUT_FROM_X - BALL_AHEAD, 0, 0)},
                  {-1, move_ball(PUT_FROM_X, 0)}},
                 seed, noise, 4, 110);
}

Outcome put_outcome(const Scene_Result& r, double tolerance) {
    Outcome o;
    const Truth_Line* end = r.at(r.start_cycle + r.cycles);
    if (!end) {
        o.detail = "no ground truth at the end";
        return o;
    }
    const std::vector<Kick> k = kicks(r, r.start_cycle, r.start_cycle + r.cycles);
    o.figure = dist(end->ball.x, end->ball.y, PUT_TO_X, 0.0);
    o.passed = k.size() == 1 && o.figure <= tolerance;
    o.detail = std::to_string(k.size()) + " kicks, the ball stopped " + std::to_string(o.figure) +
               " m from the target";
    return o;
}

//
// The prepared full-power kick from a ball at rest beside the player.
//
const double HARD_FROM_X = -20.0;
const double HARD_BESIDE_Y = 0.6;

Scene hard_kick_scene(unsigned long seed, bool noise) {
    return scene({player(std::string(SETTLE) + "hard_kick_toward 0", false)},
                 {{-1, move_player("Scene", 1, HARD_FROM_X, 0, 0)},
                  {-1, move_ball(HARD_FROM_X, HARD_BESIDE_Y)}},
                 seed, noise, 2, 12);
}

Outcome hard_kick_outcome(const Scene_Result& r, bool check_keep) {
    Outcome o;
    const std::vector<Kick> k = kicks(r, r.start_cycle, r.start_cycle + r.cycles);
    if (k.empty()) {
        o.detail = "no kick";
        return o;
    }
    const Kick& last = k.back();
    o.figure = last.speed();
    std::ostringstream d;
    d << k.size() << " kicks; the ball left at " << last.speed() << " m/cycle, " << last.direction()
      << " degrees";
    o.passed = k.size() <= 2 && last.speed() >= 2.4 && std::fabs(last.direction()) <= 5.0;
    if (check_keep && k.size() == 2) {
        // The placing kick's ball: 0.75 m ahead of where the player then is.
        const Truth_Line* placed = r.at(k[0].cycle);
        const Truth_Object* p = r.player(0, k[0].cycle);
        if (!placed || !p) {
            o.passed = false;
        } else {
            const double error = dist(placed->ball.x, placed->ball.y, p->x + 0.75, p->y);
            d << "; placed " << error << " m from the keep point";
            o.passed = o.passed && error <= 0.1;
        }
    }
    o.detail = d.str();
    return o;
}

//
// A shot from 16 m at a goalkeeper who stands still on the goal line.
//
Scene shoot_scene(unsigned long seed, bool noise) {
    return scene(
        {player(std::string(SETTLE) + "shoot", false), player("stand", false, "Keeper", true)},
        {{-1, move_player("Scene", 1, GOAL_LINE_X - 16.5, 0, 0)},
         {-1, move_ball(GOAL_LINE_X - 16.0, 0)},
         {-1, move_player("Keeper", 1, GOAL_LINE_X - 0.5, 0, 180)}},
        seed, noise, 2, 25);
}

Outcome goal_outcome(const Scene_Result& r) {
    Outcome o;
    for (long c = r.start_cycle + 1; c <= r.start_cycle + r.cycles; ++c) {
        const Truth_Line* before = r.at(c - 1);
        const Truth_Line* now = r.at(c);
        if (!before || !now || before->ball.x >= GOAL_LINE_X || now->ball.x < GOAL_LINE_X)
            continue;
        const double t = (GOAL_LINE_X - before->ball.x) / (now->ball.x - before->ball.x);
        o.figure = before->ball.y + t * (now->ball.y - before->ball.y);
        o.passed = std::fabs(o.figure) < GOAL_HALF_WIDTH;
        std::ostringstream d;
        d << "crossed the goal line at y = " << o.figure << " in cycle " << c - r.start_cycle
          << "; kicks:";
        for (const Kick& k : kicks(r, r.start_cycle, c))
            d << " cycle " << k.cycle - r.start_cycle << " " << k.speed() << " m/cycle at "
              << k.direction() << " degrees;";
        o.detail = d.str();
        return o;
    }
    o.detail = "the ball never crossed the goal line";
    return o;
}

//
// A clearance from (-40, +-5) with an opponent 5 m ahead going for the ball.
//
Scene clear_scene(unsigned long seed, double side) {
    return scene({player(std::string(SETTLE) + "clear_ball", false),
                  player(std::string(SETTLE) + "repeat get_ball", false, "Opponent")},
                 {{-1, move_player("Scene", 1, -40.5, 5 * side, 0)},
                  {-1, move_ball(-40, 5 * side)},
                  {-1, move_player("Opponent", 1, -35, 5 * side, 180)}},
                 seed, true, 2, 40);
}

// Passed: the ball reaches x = -20 or |y| = 20 before the opponent has it
// within kicking distance; and it is never on its way into our goal mouth.
Outcome clear_outcome(const Scene_Result& r) {
    Outcome o;
    double closest = 1e9;
    for (long c = r.start_cycle; c <= r.start_cycle + r.cycles; ++c) {
        const Truth_Line* now = r.at(c);
        const Truth_Object* opponent = r.player(1, c);
        if (!now || !opponent)
            continue;
        closest = std::min(closest, dist(now->ball.x, now->ball.y, opponent->x, opponent->y));
        const double vx = now->ball.vx, vy = now->ball.vy;
        if (vx < 0.0) {
            const double y_at_goal = now->ball.y + (-GOAL_LINE_X - now->ball.x) / vx * vy;
            if (std::fabs(y_at_goal) <= GOAL_HALF_WIDTH) {
                o.passed = false;
                o.figure = -1.0;
                o.detail = "towards our goal mouth at cycle " + std::to_string(c);
                return o;
            }
        }
        if (dist(now->ball.x, now->ball.y, opponent->x, opponent->y) <= KICKABLE_DISTANCE) {
            o.detail = "the opponent had the ball at cycle " + std::to_string(c);
            o.figure = 0.0;
            return o;
        }
        if (now->ball.x >= -20.0 || std::fabs(now->ball.y) >= 20.0) {
            o.passed = true;
            o.figure = static_cast<double>(c - r.start_cycle);
            std::ostringstream d;
            d << "cleared by cycle " << c - r.start_cycle << "; the opponent came within "
              << closest << " m of the ball; kicks:";
            for (const Kick& k : kicks(r, r.start_cycle, c))
                d << " cycle " << k.cycle - r.start_cycle << " " << k.speed() << " m/cycle at "
                  << k.direction() << " degrees;";
            o.detail = d.str();
            return o;
        }
    }
    o.detail = "the ball was not cleared";
    return o;
}

//
// A pass from a holder whose lane is blocked to a free teammate 20 m away.
//
const double HOLDER_X = -20.0;
// 20 m away, 18 degrees off the holder's body: in its narrow view.
const double RECEIVER_X = HOLDER_X + 20.0 * std::cos(18.0 * PI / 180.0);
const double RECEIVER_Y = -20.0 * std::sin(18.0 * PI / 180.0);

Scene pass_scene(unsigned long seed) {
    return scene({player(std::string(SETTLE) + "ball_holder", false),
                  player(std::string(SETTLE) + "repeat get_ball", false),
                  player("stand", false, "Opponent")},
                 {{-1, move_player("Scene", 1, HOLDER_X, 0, 0)},
                  {-1, move_ball(HOLDER_X + BALL_AHEAD, 0)},
                  {-1, move_player("Scene", 2, RECEIVER_X, RECEIVER_Y, 180)},
                  {-1, move_player("Opponent", 1, HOLDER_X + 5, 1.5, 180)}},
                 seed, true, 2, 30);
}

// Passed: the receiver has the ball within kicking distance within 25
// cycles of the start.
Outcome pass_outcome(const Scene_Result& r) {
    Outcome o;
    for (long c = r.start_cycle; c <= r.start_cycle + 25; ++c) {
        const Truth_Line* now = r.at(c);
        const Truth_Object* receiver = r.player(1, c);
        if (now && receiver &&
            dist(now->ball.x, now->ball.y, receiver->x, receiver->y) <= KICKABLE_DISTANCE) {
            o.passed = true;
            o.figure = static_cast<double>(c - r.start_cycle);
            o.detail = "received at cycle " + std::to_string(c - r.start_cycle);
            return o;
        }
    }
    o.detail = "not received within 25 cycles";
    return o;
}

// clang-format off
const Scene_Kind KINDS[] = {
    {"PutFifteenMetresNoNoise", "metres from the target",
     [](unsigned long seed) { return put_scene(seed, false); },
     [](const Scene_Result& r) { return put_outcome(r, 0.15); }, {1}, true},
    {"PutFifteenMetresWithNoise", "metres from the target",
     [](unsigned long seed) { return put_scene(seed, true); },
     [](const Scene_Result& r) { return put_outcome(r, put_noise_model().percentile_99()); }, {2},
     false},
    {"HardKickFromBesideNoNoise", "m/cycle",
     [](unsigned long seed) { return hard_kick_scene(seed, false); },
     [](const Scene_Result& r) { return hard_kick_outcome(r, true); }, {1}, true},
    {"HardKickFromBesideWithNoise", "m/cycle",
     [](unsigned long seed) { return hard_kick_scene(seed, true); },
     [](const Scene_Result& r) { return hard_kick_outcome(r, false); }, {3}, true},
    // With noise about one shot in ten goes wide (the course lies near a
    // post), so a single seed cannot be held in every run: the noisy shot is
    // a figure of the sweep, the noiseless one a check of the aim.
    {"ShootAtAStillKeeperNoNoise", "y where the ball crossed the goal line",
     [](unsigned long seed) { return shoot_scene(seed, false); }, goal_outcome, {1}, false},
    {"ShootAtAStillKeeperWithNoise", "y where the ball crossed the goal line",
     [](unsigned long seed) { return shoot_scene(seed, true); }, goal_outcome, {}, false},
    {"ClearFromPlusFive", "cycles until cleared",
     [](unsigned long seed) { return clear_scene(seed, 1.0); }, clear_outcome, {1}, false},
    {"ClearFromMinusFive", "cycles until cleared",
     [](unsigned long seed) { return clear_scene(seed, -1.0); }, clear_outcome, {2}, false},
    {"PassToAFreeTeammate", "cycles until received", pass_scene, pass_outcome, {1}, false},
};
// clang-format on

// One scene of one kind for one seed.
struct Kick_Row {
    const Scene_Kind* kind;
    unsigned long seed;
};

std::ostream& operator<<(std::ostream& out, const Kick_Row& row) {
    return out << row.kind->name << " seed " << row.seed;
}

// The CI seeds, or every seed of KICK_SCENE_SEEDS ("1-10" or "3,5,8").  The
// sanitizer build, whose agents run several times slower, runs only the
// quick kinds: the scenes with more players depend on every agent keeping
// up with the simulator, and the unit suites cover their code there.
std::vector<Kick_Row> rows() {
    const std::vector<unsigned long> sweep = seeds_from_environment("KICK_SCENE_SEEDS");
    std::vector<Kick_Row> list;
    for (const Scene_Kind& kind : KINDS) {
#ifdef KICK_SCENES_QUICK_ONLY
        if (!kind.quick)
            continue;
#endif
        for (unsigned long seed : sweep.empty() ? kind.ci_seeds : sweep)
            list.push_back({&kind, seed});
    }
    return list;
}

class Kick_Scenario : public ::testing::TestWithParam<Kick_Row> {};

#ifdef SOCCER_SIM_PATH

TEST_P(Kick_Scenario, Runs) {
    const Kick_Row& row = GetParam();
    const Scene_Result result =
        run_scene(row.kind->scene(row.seed), SOCCER_SIM_PATH, SCENARIO_PLAYER_PATH);
    ASSERT_TRUE(result.failure.empty()) << result.diagnostics();
    const Outcome o = row.kind->judge(result);
    // One line per scene for the sweep script.
    std::printf("FIGURE %s %lu %s %g %s\n", row.kind->name, row.seed, o.passed ? "pass" : "fail",
                o.figure, row.kind->figure);
    std::printf("DETAIL %s %lu %s\n", row.kind->name, row.seed, o.detail.c_str());
    EXPECT_TRUE(o.passed) << o.detail << "\n" << result.diagnostics();
}

#else

TEST_P(Kick_Scenario, Runs) {
    GTEST_SKIP() << "the simulator is not part of this build";
}

#endif

INSTANTIATE_TEST_SUITE_P(Rows, Kick_Scenario, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Kick_Row>& info) {
                             return std::string(info.param.kind->name) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

// The kicking skills by name, and the wrapper that starts a skill once the
// player has seen the scene: it stands for its cycles, then runs the skill
// once, or anew whenever it finished.
TEST(Kick_Scenario_Skills, BuiltByNameAndStartedLater) {
    Skill_Registry registry;
    register_scenario_skills(registry);
    Hand_Built_World world;
    Field_Recog_Interface f(&world);
    f.update();
    const struct {
        const char* name;
        std::vector<std::string> words;
        const char* error; // empty: the skill is built
    } cases[] = {
        {"put_to", {"-5", "0"}, ""},
        {"kick_to", {"10", "0", "50"}, ""},
        {"hard_kick_toward", {"30"}, ""},
        {"after", {"3", "shoot"}, ""},
        {"after", {"3", "repeat", "get_ball"}, ""},
        {"put_to", {"-5"}, "put_to X Y: argument 2 is missing"},
        {"after", {"3"}, "after CYCLES [repeat] SKILL [ARG ...]: argument 2 is missing"},
        {"after",
         {"-1", "shoot"},
         "after CYCLES [repeat] SKILL [ARG ...]: CYCLES must not be negative"},
        {"after",
         {"3", "put_to", "1"},
         "after CYCLES [repeat] SKILL [ARG ...]: put_to X Y: argument 2 is missing"},
    };
    for (const auto& c : cases) {
        std::string error;
        try {
            EXPECT_TRUE(registry.make(c.name, f, Skill_Arguments(c.words))) << c.name;
        } catch (const Skill_Argument_Error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.name;
    }

    for (bool repeat : {false, true}) {
        std::vector<std::string> words = {"2", "dash", "100", "1"};
        if (repeat)
            words.insert(words.begin() + 1, "repeat");
        ref_count_ptr<Soccer_Action> later = registry.make("after", f, Skill_Arguments(words));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(later->get_command().base_type(), Soccer_Command::No_Command_Command);
        for (int i = 0; i < 3; ++i) {
            ASSERT_FALSE(later->finished()) << repeat << i;
            EXPECT_EQ(later->get_command().base_type(), Soccer_Command::Dash_Command);
            if (!repeat)
                break;
        }
        EXPECT_EQ(later->finished(), !repeat);
    }
}

// The noise model's figures, which the put scenes and the sweep are judged
// with: at the public server's defaults about 1.5 m.
TEST(Kick_Scenario_Noise_Model, PutFifteenMetres) {
    const Put_Noise_Model m = put_noise_model();
    std::printf("FIGURE put noise model: sigma %.3f m, median %.3f m, 99%% %.3f m, "
                "median of 10 scenes at most %.3f m\n",
                m.sigma, m.median(), m.percentile_99(), m.sweep_bound(10));
    EXPECT_NEAR(m.median(), 1.5, 0.1);
}

} // namespace
