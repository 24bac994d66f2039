// The goalkeeper on the simulator, with the referee judging: shots at our
// goal, a teammate's pass back to the keeper, a catch and the restart that
// follows it, and our goal kick.  Each kind of scene is set up by the
// trainer for a seed and judged from the text log's referee calls and ball
// events.  CI runs a seed or two per kind; the sweep
// (scripts/keeper_scenes.sh) sets KEEPER_SCENE_SEEDS to run many, collects
// the "FIGURE" line each scene prints and holds the share of shots stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "act_wexa_goalie.h"
#include "hand_built_world.h"
#include "scenario_harness.h"

namespace {

// Our goal line: the keeper's team registers first and plays on the left.
const double GOAL_LINE_X = -52.5;
// The referee's wait before it drops the ball at a restart nobody takes
// (the simulator's default, the public server's).
const long DROP_BALL_TIME = 100;
const char* KEEPER_TEAM = "Home";

std::string move_player(int n, double x, double y, double body) {
    std::ostringstream out;
    out << "(move (player " << KEEPER_TEAM << " " << n << ") " << x << " " << y << " " << body
        << ")";
    return out.str();
}

std::string move_ball(const D2_Vector& at, const D2_Vector& velocity = D2_Vector(0.0, 0.0)) {
    std::ostringstream out;
    out << "(move (ball) " << at.x() << " " << at.y();
    if (velocity.r() > 0.0)
        out << " 0 " << velocity.x() << " " << velocity.y();
    out << ")";
    return out.str();
}

double degrees_towards(const D2_Vector& from, const D2_Vector& to) {
    return (to - from).theta().degree();
}

// Where the keeper stands against a ball at `ball` once it has settled
// there: its guarding point, computed as the keeper does (with no teammate
// on the field our defence line is the ball's x), from where it stands.
D2_Vector guarding_point(const D2_Vector& ball) {
    Hand_Built_World w(1);
    w.snap->our_team_goalie_number = 1;
    w.snap->defence_line = std::min(0.0, ball.x());
    w.ball(ball, D2_Vector(0.0, 0.0));
    D2_Vector at(GOAL_LINE_X + 2.0, 0.0);
    for (int i = 0; i < 10; ++i) {
        w.self(at, 0.0).stamina(w.param().STAMINA_MAX());
        Field_Recog_Interface f(&w);
        f.update();
        at = Act_Wexa_Goalie::guard_point(f);
    }
    return at;
}

Scene_Player keeper() {
    Scene_Player p;
    p.team = KEEPER_TEAM;
    p.skill = "goalie";
    p.goalie = true;
    return p;
}

Scene referee_scene(std::vector<Scene_Player> players, std::vector<Scene_Command> commands,
                    unsigned long seed, int cycles) {
    Scene s;
    s.players = std::move(players);
    s.commands = std::move(commands);
    s.seed = seed;
    s.noise = true;
    s.speed = 2;
    s.cycles = cycles;
    s.referee = true;
    return s;
}

// The text log's events from the start of play on.
std::vector<Text_Log_Event> events_of(const Scene_Result& r) {
    std::vector<Text_Log_Event> list;
    for (const Text_Log_Event& e : r.events)
        if (e.cycle >= r.start_cycle)
            list.push_back(e);
    return list;
}

bool is_call(const Text_Log_Event& e, const std::string& prefix) {
    return e.kind == "referee" && e.word.compare(0, prefix.size(), prefix) == 0;
}

// The keeper ("l1") touched the ball: caught it, kicked it or had it
// bounce off.
bool keeper_touch(const Text_Log_Event& e) {
    return e.player == "l1" && (e.kind == "touch" || (e.kind == "kick" && e.result == "kicked") ||
                                (e.kind == "catch" && e.result == "caught"));
}

std::string describe(const std::vector<Text_Log_Event>& events) {
    std::ostringstream out;
    for (const Text_Log_Event& e : events) {
        out << " " << e.cycle << ":" << e.kind;
        if (e.kind == "referee")
            out << " " << e.word;
        else
            out << " " << e.player << (e.result.empty() ? "" : " " + e.result);
        out << ";";
    }
    return out.str();
}

// The true ball and keeper, cycle by cycle from the start of play, for the
// detail of a failed scene.
std::string track(const Scene_Result& r, int cycles) {
    std::ostringstream out;
    out.precision(3);
    for (long c = r.start_cycle; c <= r.start_cycle + cycles; ++c) {
        const Truth_Line* t = r.at(c);
        if (t == nullptr || !t->players.count("l1"))
            continue;
        const Truth_Object& k = t->players.at("l1");
        out << " " << c << ": ball " << t->ball.x << " " << t->ball.y << " keeper " << k.x << " "
            << k.y << ";";
    }
    return out.str();
}

// What one scene showed: whether it passed, and its figure for the sweep.
struct Outcome {
    bool passed = false;
    double figure = 0.0;
    std::string detail;
};

// After the keeper's catch the ball is back in play with one kick of the
// keeper's before the referee's drop ball: play_on follows the catch
// within DROP_BALL_TIME cycles, with no free-kick fault and no back pass.
// Returns an empty string when so, else what went wrong; *cycles gets the
// cycles from the catch to play_on.
std::string restart_after_catch(const std::vector<Text_Log_Event>& events, long* cycles) {
    auto catch_at = std::find_if(events.begin(), events.end(), [](const Text_Log_Event& e) {
        return e.kind == "catch" && e.player == "l1" && e.result == "caught";
    });
    if (catch_at == events.end())
        return "no catch";
    for (auto e = catch_at; e != events.end(); ++e) {
        if (is_call(*e, "drop_ball"))
            return "the referee dropped the ball";
        if (is_call(*e, "free_kick_fault") || is_call(*e, "back_pass"))
            return "the referee called " + e->word;
        if (is_call(*e, "play_on")) {
            *cycles = e->cycle - catch_at->cycle;
            if (*cycles >= DROP_BALL_TIME)
                return "play_on only after " + std::to_string(*cycles) + " cycles";
            return std::string();
        }
    }
    return "the ball was not back in play by the end of the scene";
}

//
// A shot at our goal from 16 to 25 m, struck by the trainer: the keeper
// stands at its guarding point against the ball's spot.
//
struct Shot {
    double distance; // from our goal line
    double start_y;
    double aim_y; // where it would cross the goal line
    double speed;
};

// The cycle after the start of play at which the trainer strikes the ball.
const int SHOT_CYCLE = 2;

Shot shot_of(unsigned long seed) {
    std::mt19937 g(static_cast<std::mt19937::result_type>(seed * 7919 + 17));
    auto in = [&g](double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(g()) / static_cast<double>(g.max()));
    };
    Shot s;
    s.distance = in(16.0, 25.0);
    s.start_y = in(-10.0, 10.0);
    s.aim_y = in(-6.0, 6.0);
    s.speed = in(2.3, 2.7);
    return s;
}

Scene shot_scene(unsigned long seed) {
    const Shot s = shot_of(seed);
    const D2_Vector spot(GOAL_LINE_X + s.distance, s.start_y);
    const D2_Vector velocity = (D2_Vector(GOAL_LINE_X, s.aim_y) - spot).normalize() * s.speed;
    const D2_Vector at = guarding_point(spot);
    // The ball lies on its spot before play, so that the keeper has seen
    // it there, as it would see a striker on the ball; the trainer strikes
    // it SHOT_CYCLE cycles after play started.
    return referee_scene({keeper()},
                         {{-1, move_player(1, at.x(), at.y(), degrees_towards(at, spot))},
                          {-1, move_ball(spot)},
                          {SHOT_CYCLE, move_ball(spot, velocity)}},
                         seed, 60);
}

// Stopped: no goal, and the keeper touched the ball (figure 1); a goal
// fails (figure 0); a shot that missed the goal untouched passes with
// figure -1 and does not count in the sweep's share.  A catch must be
// followed by the keeper's restart in time.
Outcome shot_outcome(const Scene_Result& r, unsigned long seed) {
    Outcome o;
    const std::vector<Text_Log_Event> events = events_of(r);
    const bool goal = std::any_of(events.begin(), events.end(), [](const Text_Log_Event& e) {
        // "goal_r_1", not "goal_kick_l".
        return is_call(e, "goal_l_") || is_call(e, "goal_r_");
    });
    const bool touched = std::any_of(events.begin(), events.end(), keeper_touch);
    std::ostringstream d;
    const Shot s = shot_of(seed);
    d << "from " << s.distance << " m, y " << s.start_y << " at y " << s.aim_y << ", " << s.speed
      << " m/cycle: ";
    if (goal) {
        o.figure = 0.0;
        d << "goal;";
    } else if (touched) {
        o.figure = 1.0;
        o.passed = true;
        d << "stopped;";
    } else {
        o.figure = -1.0;
        o.passed = true;
        d << "missed the goal untouched;";
    }
    const bool caught = std::any_of(events.begin(), events.end(), [](const Text_Log_Event& e) {
        return e.kind == "catch" && e.player == "l1" && e.result == "caught";
    });
    if (caught) {
        long cycles = -1;
        const std::string fault = restart_after_catch(events, &cycles);
        if (!fault.empty()) {
            o.passed = false;
            d << " after the catch: " << fault << ";";
        } else {
            d << " back in play " << cycles << " cycles after the catch;";
        }
    }
    d << " events:" << describe(events);
    if (!o.passed)
        d << " track:" << track(r, 15);
    o.detail = d.str();
    return o;
}

//
// A teammate passes the ball back to the keeper: the keeper never tries to
// catch it (the referee would call a back pass).
//
Scene back_pass_scene(unsigned long seed) {
    std::mt19937 g(static_cast<std::mt19937::result_type>(seed * 104729 + 3));
    auto in = [&g](double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(g()) / static_cast<double>(g.max()));
    };
    const D2_Vector ball(GOAL_LINE_X + in(22.0, 30.0), in(-10.0, 10.0));
    const D2_Vector at = guarding_point(ball);
    const D2_Vector mate = ball + (ball - at).normalize() * 0.5;
    const double power = in(35.0, 60.0);
    std::ostringstream skill;
    skill << "after 3 kick_to " << at.x() << " " << at.y() << " " << power;
    Scene_Player passer;
    passer.team = KEEPER_TEAM;
    passer.skill = skill.str();
    return referee_scene({keeper(), passer},
                         {{-1, move_player(1, at.x(), at.y(), degrees_towards(at, ball))},
                          {-1, move_player(2, mate.x(), mate.y(), degrees_towards(mate, at))},
                          {-1, move_ball(ball)}},
                         seed, 50);
}

// Passed: the teammate kicked, and the keeper sent no catch while that kick
// was the ball's last kick (once the keeper has kicked the ball itself it
// may catch it), and the referee called no back pass.  The figure: the
// keeper's touches of the ball after the pass (a kick clears it).
Outcome back_pass_outcome(const Scene_Result& r, unsigned long) {
    Outcome o;
    const std::vector<Text_Log_Event> events = events_of(r);
    auto pass = std::find_if(events.begin(), events.end(), [](const Text_Log_Event& e) {
        return e.kind == "kick" && e.player == "l2" && e.result == "kicked";
    });
    std::ostringstream d;
    if (pass == events.end()) {
        d << "the teammate never kicked;";
    } else {
        int catches = 0, touches = 0;
        bool called = false, kicked = false;
        for (auto e = pass; e != events.end(); ++e) {
            catches += e->kind == "catch" && e->player == "l1" && !kicked;
            kicked = kicked || (e->kind == "kick" && e->player == "l1" && e->result == "kicked");
            touches += keeper_touch(*e);
            called = called || is_call(*e, "back_pass");
        }
        o.passed = catches == 0 && !called;
        o.figure = touches;
        d << catches << " catches by the keeper of the pass; " << (called ? "" : "no ")
          << "back pass called; " << touches << " touches by the keeper;";
    }
    d << " events:" << describe(events);
    o.detail = d.str();
    return o;
}

//
// A ball rolled at the keeper from 12 to 15 m out, the keeper 5 m before
// the middle of the goal, so that they meet well inside the penalty area
// (with no teammate on the field the keeper's guarding point lies level
// with the ball): caught, and back in play with one kick.
//
Scene catch_scene(unsigned long seed) {
    std::mt19937 g(static_cast<std::mt19937::result_type>(seed * 31337 + 5));
    auto in = [&g](double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(g()) / static_cast<double>(g.max()));
    };
    const D2_Vector spot(GOAL_LINE_X + in(12.0, 15.0), in(-10.0, 10.0));
    const D2_Vector at(GOAL_LINE_X + 5.0, 0.0);
    const D2_Vector velocity = (at - spot).normalize() * in(0.8, 1.4);
    return referee_scene({keeper()},
                         {{-1, move_player(1, at.x(), at.y(), degrees_towards(at, spot))},
                          {-1, move_ball(D2_Vector(0.0, 30.0))},
                          {0, move_ball(spot, velocity)}},
                         seed, 70);
}

Outcome catch_outcome(const Scene_Result& r, unsigned long) {
    Outcome o;
    const std::vector<Text_Log_Event> events = events_of(r);
    long cycles = -1;
    const std::string fault = restart_after_catch(events, &cycles);
    o.passed = fault.empty();
    o.figure = static_cast<double>(cycles);
    o.detail = (fault.empty() ? "back in play " + std::to_string(cycles) + " cycles after the catch"
                              : fault) +
               "; events:" + describe(events) + (o.passed ? "" : " track:" + track(r, 10));
    return o;
}

//
// Our goal kick: the keeper takes it with one kick before the drop ball.
//
Scene goal_kick_scene(unsigned long seed) {
    const double side = seed % 2 ? 1.0 : -1.0;
    const D2_Vector ball(GOAL_LINE_X + 5.5, side * 9.16);
    const D2_Vector at(GOAL_LINE_X + 8.0, 0.0);
    Scene s = referee_scene(
        {keeper()},
        {{-1, move_player(1, at.x(), at.y(), degrees_towards(at, ball))}, {-1, move_ball(ball)}},
        seed, 60);
    s.start_mode = "goal_kick_l";
    return s;
}

// Passed: play_on comes before the drop ball and within DROP_BALL_TIME,
// after a kick of the keeper's, and the referee calls no free-kick fault.
// The figure: the cycles until play_on.
Outcome goal_kick_outcome(const Scene_Result& r, unsigned long) {
    Outcome o;
    const std::vector<Text_Log_Event> events = events_of(r);
    std::ostringstream d;
    bool kicked = false;
    for (const Text_Log_Event& e : events) {
        if (is_call(e, "drop_ball")) {
            d << "the referee dropped the ball;";
            break;
        }
        if (is_call(e, "free_kick_fault")) {
            d << "free-kick fault;";
            break;
        }
        kicked = kicked || (e.kind == "kick" && e.player == "l1" && e.result == "kicked");
        if (is_call(e, "play_on")) {
            o.figure = static_cast<double>(e.cycle - r.start_cycle);
            o.passed = o.figure < DROP_BALL_TIME;
            d << "play_on after " << o.figure << " cycles;";
            break;
        }
    }
    // The kick is logged when the step executes it, after the play_on its
    // arrival called.
    kicked = kicked || std::any_of(events.begin(), events.end(), [](const Text_Log_Event& e) {
                 return e.kind == "kick" && e.player == "l1" && e.result == "kicked";
             });
    const bool fault = std::any_of(events.begin(), events.end(), [](const Text_Log_Event& e) {
        return is_call(e, "free_kick_fault");
    });
    o.passed = o.passed && kicked && !fault;
    d << " events:" << describe(events);
    o.detail = d.str();
    return o;
}

// One kind of scene: its set-up for a seed, and how it is judged.
struct Scene_Kind {
    const char* name;
    const char* figure; // what the figure measures
    std::function<Scene(unsigned long seed)> scene;
    std::function<Outcome(const Scene_Result&, unsigned long seed)> judge;
    std::vector<unsigned long> ci_seeds;
    // Run in the sanitizer build too: the keeper alone.
    bool quick;
};

// clang-format off
const Scene_Kind KINDS[] = {
    {"ShotAtOurGoal", "1 stopped, 0 goal, -1 missed the goal", shot_scene, shot_outcome, {1},
     true},
    {"BackPassToTheKeeper", "keeper's touches after the pass", back_pass_scene,
     back_pass_outcome, {1}, false},
    {"CatchAndRestart", "cycles from the catch to play_on", catch_scene, catch_outcome, {1},
     true},
    {"OurGoalKick", "cycles until play_on", goal_kick_scene, goal_kick_outcome, {1}, true},
};
// clang-format on

struct Keeper_Row {
    const Scene_Kind* kind;
    unsigned long seed;
};

std::ostream& operator<<(std::ostream& out, const Keeper_Row& row) {
    return out << row.kind->name << " seed " << row.seed;
}

// The CI seeds, or every seed of KEEPER_SCENE_SEEDS ("1-10" or "3,5,8").
// The sanitizer build runs only the scenes with the keeper alone.
std::vector<Keeper_Row> rows() {
    const std::vector<unsigned long> sweep = seeds_from_environment("KEEPER_SCENE_SEEDS");
    std::vector<Keeper_Row> list;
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

class Keeper_Scenario : public ::testing::TestWithParam<Keeper_Row> {};

#ifdef SOCCER_SIM_PATH

TEST_P(Keeper_Scenario, Runs) {
    const Keeper_Row& row = GetParam();
    const Scene_Result result =
        run_scene(row.kind->scene(row.seed), SOCCER_SIM_PATH, SCENARIO_PLAYER_PATH);
    ASSERT_TRUE(result.failure.empty()) << result.diagnostics();
    const Outcome o = row.kind->judge(result, row.seed);
    // One line per scene for the sweep script.
    std::printf("FIGURE %s %lu %s %g %s\n", row.kind->name, row.seed, o.passed ? "pass" : "fail",
                o.figure, row.kind->figure);
    std::printf("DETAIL %s %lu %s\n", row.kind->name, row.seed, o.detail.c_str());
    EXPECT_TRUE(o.passed) << o.detail << "\n" << result.diagnostics();
}

#else

TEST_P(Keeper_Scenario, Runs) {
    GTEST_SKIP() << "the simulator is not part of this build";
}

#endif

INSTANTIATE_TEST_SUITE_P(Rows, Keeper_Scenario, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Keeper_Row>& info) {
                             return std::string(info.param.kind->name) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

// The text log's referee calls and ball events, as the scenes read them;
// the messages received are not events.
TEST(Keeper_Scenario_Text_Log, ReadsRefereeCallsAndBallEvents) {
    const std::vector<Text_Log_Event> events = parse_text_log_events(
        "0,14\tRecv Home_1: (init Home (version 7.08) (goalie))\n"
        "3,0\t(referee play_on)\n"
        "5,0\t(kick l 9 (power 100) (dir -30) (result kicked) (ball 10.2 3.1 1.9 -1.1))\n"
        "5,0\t(touch r 4 (ball 10.6 3.3 -0.18 0.1))\n"
        "7,0\t(catch r 1 (dir 0) (result caught) (ball 50.1 2 0 0))\n"
        "7,0\tRecv Home_2: (say \"(referee goal_l_1)\")\n");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, "referee");
    EXPECT_EQ(events[0].word, "play_on");
    EXPECT_EQ(events[0].cycle, 3);
    EXPECT_EQ(events[1].kind, "kick");
    EXPECT_EQ(events[1].player, "l9");
    EXPECT_EQ(events[1].result, "kicked");
    EXPECT_EQ(events[2].kind, "touch");
    EXPECT_EQ(events[2].player, "r4");
    EXPECT_EQ(events[2].result, "");
    EXPECT_EQ(events[3].kind, "catch");
    EXPECT_EQ(events[3].player, "r1");
    EXPECT_EQ(events[3].result, "caught");
}

} // namespace
