// Cost of one decision of each basic skill on a busy field: 22 players
// known, the ball either rolling through midfield or at the player's feet.
// Each iteration moves the clock on, so that every per-cycle cache is cold
// as in the first query of a decision step, builds the skill and asks it
// for its first command.
#include "act_deprecated_handle_ball.h"
#include "act_face_to.h"
#include "act_face_to_ball.h"
#include "act_find_ball.h"
#include "act_find_teammate.h"
#include "act_get_ball_fragment.h"
#include "act_get_info.h"
#include "act_guarantee_self_position.h"
#include "act_keep_ball.h"
#include "act_move_to_fragment.h"
#include "act_option_turn_neck_face_to.h"
#include "act_option_turn_neck_face_to_ball.h"
#include "act_option_turn_neck_face_to_ball_and_around.h"
#include "act_option_turn_neck_to_relative_angle.h"
#include "act_recover_stamina.h"
#include "act_scan_field.h"
#include "act_stop.h"
#include "act_stop_ball.h"
#include "act_turn_actual.h"
#include "act_turn_relative.h"
#include "hand_built_world.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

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

} // namespace
