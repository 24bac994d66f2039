// Cost of one decision of each basic skill, kick and clearance on a busy
// field: 22 players known, the ball either rolling through midfield or at
// the player's feet.  Each iteration moves the clock on, so that every
// per-cycle cache is cold as in the first query of a decision step, builds
// the skill and asks it for its first command.  Then the ball holder's pass
// course table on fields taken from a recorded match, and on the field that
// makes its search longest.
#include "act_clear_ball.h"
#include "act_defensive_kick.h"
#include "act_deprecated_handle_ball.h"
#include "act_face_to.h"
#include "act_face_to_ball.h"
#include "act_find_ball.h"
#include "act_find_teammate.h"
#include "act_get_ball_fragment.h"
#include "act_get_info.h"
#include "act_guarantee_self_position.h"
#include "act_hard_kick_to.h"
#include "act_keep_ball.h"
#include "act_move_to_fragment.h"
#include "act_option_turn_neck_face_to.h"
#include "act_option_turn_neck_face_to_ball.h"
#include "act_option_turn_neck_face_to_ball_and_around.h"
#include "act_option_turn_neck_to_relative_angle.h"
#include "act_recover_stamina.h"
#include "act_scan_field.h"
#include "act_shoot.h"
#include "act_single_hard_kick_to.h"
#include "act_single_kick_to.h"
#include "act_single_put_to.h"
#include "act_stop.h"
#include "act_stop_ball.h"
#include "act_turn_actual.h"
#include "act_turn_relative.h"
#include "fixture_path.h"
#include "hand_built_world.h"
#include "pass_cource_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

Angle deg(double d) {
    return Angle(Angle::Degree, d);
}

// Two teams in a 4-4-2 shape; the agent is number 7 of the left team,
// running forward; the ball rolls at 1.8 m per cycle across the centre, or
// lies 0.5 m in front of the agent.
struct Busy_Field {
    Hand_Built_World w{7, 1};
    Field_Recog_Interface f{&w};

    explicit Busy_Field(bool ball_at_feet) {
        const double xs[11] = {-50, -35, -35, -35, -35, -15, -15, -15, -15, 5, 5};
        const double ys[11] = {0, -20, -7, 7, 20, -20, -7, 7, 20, -8, 8};
        for (int i = 0; i < 11; ++i) {
            Hand_Built_World::place(&w.teammate(i + 1), D2_Vector(xs[i] + 3.0, ys[i] + 1.0), -1,
                                    D2_Vector(0.1, 0.0));
            Hand_Built_World::face(&w.teammate(i + 1), 0.0);
            Hand_Built_World::place(&w.opponent(i + 1), D2_Vector(-xs[i] - 2.0, ys[i] - 1.5), -1,
                                    D2_Vector(-0.1, 0.0));
            Hand_Built_World::face(&w.opponent(i + 1), 180.0);
        }
        // Teammate 11 has not been seen: the teammate search looks for it.
        w.teammate(11).coordinate.reset();
        const D2_Vector self(-12.0, -6.0);
        w.self(self, 20.0, D2_Vector(0.3, 0.1))
            .stamina(3000.0)
            .neck(10.0)
            .view_width(View_Width::Normal);
        if (ball_at_feet) {
            w.ball(self + D2_Vector(D2_Vector::Pole, 0.5, deg(20.0)), D2_Vector(0.2, 0.05));
            Hand_Built_World::place(&w.opponent(7), self + D2_Vector(1.0, 2.0));
        } else {
            w.ball(D2_Vector(-3.0, 4.0), D2_Vector(1.5, -1.0));
        }
        f.update();
    }
    // A new cycle: every per-cycle cache is cold again.
    void next_cycle() { w.snap->game_state.current_time = SServer_Time(w.time() + 1); }
};

using Factory = std::function<Soccer_Action*(const Field_Recog_Interface&)>;

// Builds the skill and asks it for its first command, once per cycle.
void run_skill(benchmark::State& state, bool ball_at_feet, const Factory& make) {
    Busy_Field b(ball_at_feet);
    for (auto _ : state) {
        b.next_cycle();
        std::unique_ptr<Soccer_Action> skill(make(b.f));
        benchmark::DoNotOptimize(skill->get_command());
    }
}

const Soccer_Composite_Command DASH = Soccer_Composite_Command::Dash(80.0);

struct Skill_Row {
    const char* name;
    bool ball_at_feet;
    Factory make;
};

const Skill_Row SKILLS[] = {
    {"Act_Turn_Actual", false,
     [](const Field_Recog_Interface& f) { return new Act_Turn_Actual(f, deg(60.0)); }},
    {"Act_Turn_Relative", false,
     [](const Field_Recog_Interface& f) { return new Act_Turn_Relative(f, deg(60.0), deg(1.5)); }},
    {"Act_Face_To", false,
     [](const Field_Recog_Interface& f) {
         return new Act_Face_To(f, D2_Vector(30.0, 10.0), Act_Face_To::DEFAULT_MAX_ERROR);
     }},
    {"Act_Face_To_Ball", false,
     [](const Field_Recog_Interface& f) {
         return new Act_Face_To_Ball(f, Act_Face_To_Ball::DEFAULT_MAX_ERROR, deg(0.0));
     }},
    {"Act_Guarantee_Self_Position", false,
     [](const Field_Recog_Interface& f) { return new Act_Guarantee_Self_Position(f); }},
    {"Act_Find_Ball", false,
     [](const Field_Recog_Interface& f) { return new Act_Find_Ball(f, 1); }},
    {"Act_Move_To_Fragment", false,
     [](const Field_Recog_Interface& f) {
         return new Act_Move_To_Fragment(f, D2_Vector(10.0, 0.0), 1.0, true, -1.0, false);
     }},
    {"Act_Stop", false, [](const Field_Recog_Interface& f) { return new Act_Stop(f, 0.01); }},
    {"Act_Scan_Field", false,
     [](const Field_Recog_Interface& f) {
         return new Act_Scan_Field(f, Act_Scan_Field::Plus_Turn, 8);
     }},
    {"Act_Recover_Stamina", false,
     [](const Field_Recog_Interface& f) { return new Act_Recover_Stamina(f, -1.0); }},
    {"Act_Option_Turn_Neck_Face_To", false,
     [](const Field_Recog_Interface& f) {
         return new Act_Option_Turn_Neck_Face_To(f, DASH, D2_Vector(0.0, 30.0));
     }},
    {"Act_Option_Turn_Neck_Face_To_Ball", false,
     [](const Field_Recog_Interface& f) { return new Act_Option_Turn_Neck_Face_To_Ball(f, DASH); }},
    {"Act_Option_Turn_Neck_Face_To_Ball_And_Around", false,
     [](const Field_Recog_Interface& f) {
         return new Act_Option_Turn_Neck_Face_To_Ball_And_Around(f, DASH);
     }},
    {"Act_Option_Turn_Neck_To_Relative_Angle", false,
     [](const Field_Recog_Interface& f) {
         return new Act_Option_Turn_Neck_To_Relative_Angle(f, deg(-30.0));
     }},
    {"Act_Find_Teammate", false,
     [](const Field_Recog_Interface& f) { return new Act_Find_Teammate(f, 11); }},
    {"Act_Get_Info", false, [](const Field_Recog_Interface& f) { return new Act_Get_Info(f); }},
    {"Act_Get_Ball_Fragment", false,
     [](const Field_Recog_Interface& f) {
         return new Act_Get_Ball_Fragment(f, Act_Get_Ball_Fragment::Default_Max_Error(), false);
     }},
    {"Act_Stop_Ball", true,
     [](const Field_Recog_Interface& f) { return new Act_Stop_Ball(f, 0.01); }},
    {"Act_Keep_Ball", true, [](const Field_Recog_Interface& f) { return new Act_Keep_Ball(f); }},
    {"Act_Deprecated_Handle_Ball", true,
     [](const Field_Recog_Interface& f) {
         return new Act_Deprecated_Handle_Ball(f, D2_Vector(0.0, -0.9), 0.02);
     }},
    {"Act_Single_Kick_To", true,
     [](const Field_Recog_Interface& f) {
         return new Act_Single_Kick_To(f, D2_Vector(10.0, 20.0), 60.0);
     }},
    {"Act_Single_Put_To", true,
     [](const Field_Recog_Interface& f) {
         return new Act_Single_Put_To(f, D2_Vector(3.0, -10.0));
     }},
    {"Act_Single_Hard_Kick_To", true,
     [](const Field_Recog_Interface& f) { return new Act_Single_Hard_Kick_To(f, deg(30.0)); }},
    {"Act_Hard_Kick_To", true,
     [](const Field_Recog_Interface& f) {
         return new Act_Hard_Kick_To(f, D2_Vector(10.0, -20.0));
     }},
    {"Act_Shoot", true, [](const Field_Recog_Interface& f) { return new Act_Shoot(f); }},
    {"Act_Clear_Ball", true, [](const Field_Recog_Interface& f) { return new Act_Clear_Ball(f); }},
    {"Act_Defensive_Kick", true,
     [](const Field_Recog_Interface& f) { return new Act_Defensive_Kick(f); }},
};

struct Registration {
    Registration() {
        for (const Skill_Row& row : SKILLS) {
            benchmark::RegisterBenchmark(
                (std::string("BM_first_action/") + row.name).c_str(),
                [row](benchmark::State& state) { run_skill(state, row.ball_at_feet, row.make); })
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
} registration;

// The interception as the team behaviours ask it: the first question of a
// cycle computes, later ones in the same cycle read the cache.
void BM_gettable_step_first(benchmark::State& state) {
    Busy_Field b(false);
    for (auto _ : state) {
        b.next_cycle();
        benchmark::DoNotOptimize(Act_Get_Ball_Fragment::gettable_step(b.f, -1.0, false));
    }
}
BENCHMARK(BM_gettable_step_first)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_gettable_step_cached(benchmark::State& state) {
    Busy_Field b(false);
    b.next_cycle();
    Act_Get_Ball_Fragment::gettable_step(b.f, -1.0, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Act_Get_Ball_Fragment::gettable_step(b.f, -1.0, false));
    }
}
BENCHMARK(BM_gettable_step_cached)->Repetitions(5)->ReportAggregatesOnly(true);

// The worst case of the search: a ball out of reach runs to the limit.
void BM_gettable_step_out_of_reach(benchmark::State& state) {
    Busy_Field b(false);
    b.w.ball(D2_Vector(1.0e4, 0.0), D2_Vector(0.0, 0.0));
    b.f.update();
    for (auto _ : state) {
        b.next_cycle();
        benchmark::DoNotOptimize(Act_Get_Ball_Fragment::gettable_step(b.f, -1.0, false));
    }
}
BENCHMARK(BM_gettable_step_out_of_reach)->Repetitions(5)->ReportAggregatesOnly(true);

// The clearance direction when every direction is blocked: the whole scan.
void BM_clear_cource_all_blocked(benchmark::State& state) {
    Busy_Field b(true);
    const D2_Vector ball = b.w.snap->ball.coordinate.point();
    for (int i = 1; i <= 4; ++i) {
        Hand_Built_World::place(&b.w.opponent(i),
                                ball + D2_Vector(D2_Vector::Pole, 1.0, deg(90.0 * i)));
    }
    b.f.update();
    for (auto _ : state) {
        b.next_cycle();
        benchmark::DoNotOptimize(Act_Clear_Ball::clear_cource(b.f));
    }
}
BENCHMARK(BM_clear_cource_all_blocked)->Repetitions(5)->ReportAggregatesOnly(true);

//
// The pass course table
//

// The players of one team in the public server's game log: (show T ((b) X Y
// ...) ((l 1) TYPE STATE X Y ...) ... ((r 11) ...)), absolute frame.
struct Show_Line {
    D2_Vector ball;
    D2_Vector left[11];
    D2_Vector right[11];
};

bool read_show(const std::string& path, long time, Show_Line* show) {
    std::ifstream in(path);
    std::string line;
    const std::string head = "(show " + std::to_string(time) + " ";
    while (std::getline(in, line)) {
        if (line.compare(0, head.size(), head) != 0) {
            continue;
        }
        std::istringstream ball(line.substr(line.find("((b)") + 4));
        double x = 0.0, y = 0.0;
        ball >> x >> y;
        show->ball = D2_Vector(x, y);
        for (char side : {'l', 'r'}) {
            for (int n = 1; n <= 11; ++n) {
                const std::string key = std::string("((") + side + " " + std::to_string(n) + ") ";
                const size_t at = line.find(key);
                if (at == std::string::npos) {
                    return false;
                }
                std::istringstream p(line.substr(at + key.size()));
                std::string type, state;
                p >> type >> state >> x >> y;
                (side == 'l' ? show->left : show->right)[n - 1] = D2_Vector(x, y);
            }
        }
        return true;
    }
    return false;
}

// A field from the recorded match, everyone seen this cycle: our team is
// the right team of cycle 597 attacking the left goal (in our frame, turned
// by half a circle, towards +x), the opponents the right team's own
// kick-off formation of cycle 4 mirrored to defend that goal.  The ball lies
// at the feet of our player `holder`.
struct Recorded_Field {
    Hand_Built_World w;
    Field_Recog_Interface f{&w};
    bool ok = false;

    explicit Recorded_Field(int holder) : w(holder, 1) {
        Show_Line attack, formation;
        const std::string log = fixture_path("real_server/game_log_excerpt.rcg");
        ok = read_show(log, 597, &attack) && read_show(log, 4, &formation);
        if (!ok) {
            return;
        }
        std::vector<double> their_x;
        for (int i = 0; i < 11; ++i) {
            const D2_Vector mate = attack.right[i] * -1.0;
            Hand_Built_World::place(&w.teammate(i + 1), mate, 0, D2_Vector(0.2, 0.0));
            Hand_Built_World::face(&w.teammate(i + 1), 0.0);
            const D2_Vector opp = formation.right[i];
            Hand_Built_World::place(&w.opponent(i + 1), opp, 0, D2_Vector(-0.1, 0.0));
            Hand_Built_World::face(&w.opponent(i + 1), 180.0);
            their_x.push_back(opp.x());
        }
        w.snap->our_team_goalie_number = 1;
        w.snap->opponent_team_goalie_number = 1;
        std::sort(their_x.begin(), their_x.end());
        const D2_Vector self = w.teammate(holder).coordinate.point();
        w.snap->offence_line = std::max(their_x[9], self.x());
        w.self(self, 0.0).stamina(3000.0).neck(0.0).view_width(View_Width::Normal);
        w.ball(self + D2_Vector(0.5, 0.0), D2_Vector(0.0, 0.0));
        f.update();
    }
    void next_cycle() { w.snap->game_state.current_time = SServer_Time(w.time() + 1); }
};

// One decision of the ball holder: the table prepared and searched.
void run_table(benchmark::State& state, Recorded_Field& b) {
    if (!b.ok) {
        state.SkipWithError("the recorded match is not in the fixtures");
        return;
    }
    for (auto _ : state) {
        b.next_cycle();
        const Pass_Cource_Table table;
        benchmark::DoNotOptimize(table.get_first_selection(b.f));
    }
}

void BM_pass_cource_table_recorded(benchmark::State& state) {
    Recorded_Field b(static_cast<int>(state.range(0)));
    run_table(state, b);
}
BENCHMARK(BM_pass_cource_table_recorded)
    ->DenseRange(1, 11)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The longest search: the same team with every opponent far out of the
// way and the offside line far ahead, so that nobody shoots or pushes and
// every pass within 45 m is open: the chains of five passes branch ten ways
// at every step.
void BM_pass_cource_table_fully_connected(benchmark::State& state) {
    Recorded_Field b(7);
    if (b.ok) {
        for (int i = 1; i <= 11; ++i) {
            Hand_Built_World::place(&b.w.opponent(i), D2_Vector(52.0, -30.0 + i), 0);
        }
        b.w.snap->offence_line = 50.0;
        b.f.update();
    }
    run_table(state, b);
}
BENCHMARK(BM_pass_cource_table_fully_connected)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
