// Cost of one decision step's world queries on a busy field: 22 players
// seen, the ball rolling through midfield.
#include "d2_region.h"
#include "field_recog_abstract.h"
#include "field_recog_interface.h"
#include "sserver_param.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using Snapshot = Field_Recog_Abstract::Field_Recog_Snapshot;

const SServer_Param& param() {
    static SServer_Param p;
    return p;
}

void place(Field_Recog_Abstract::Player_Info* p, const D2_Vector& pos, double body) {
    p->coordinate.set(D2_Region(pos), pos);
    p->velocity.set(D2_Region(D2_Vector(0.1, 0.0)), D2_Vector(0.1, 0.0));
    p->body_angle.set(Angle_Range(Degree(body), Degree(body)), Degree(body));
    p->coordinate_accuracy = -1;
    p->velocity_accuracy = -1;
}

// Two teams in a 4-4-2 shape spread over the field, the ball moving at
// 1.8 m per cycle across the centre.
ref_count_ptr<Snapshot> busy_field() {
    ref_count_ptr<Snapshot> s(new Snapshot(&param()));
    s->game_state.current_time = SServer_Time(1);
    s->game_state.game_info.our_side = S_Side_LR::Left_Side;
    s->game_state.game_info.self_player_number = 7;
    s->game_state.game_info.play_mode = Play_Mode::Play_On;
    const double xs[11] = {-50, -35, -35, -35, -35, -15, -15, -15, -15, 5, 5};
    const double ys[11] = {0, -20, -7, 7, 20, -20, -7, 7, 20, -8, 8};
    for (int i = 0; i < 11; ++i) {
        place(&s->teammate[i], D2_Vector(xs[i] + 3.0, ys[i] + 1.0), 0.0);
        place(&s->opponent[i], D2_Vector(-xs[i] - 2.0, ys[i] - 1.5), 180.0);
    }
    s->teammate[6].coordinate_accuracy = 0;
    s->ball.coordinate.set(D2_Region(D2_Vector(-3.0, 4.0)), D2_Vector(-3.0, 4.0));
    s->ball.velocity.set(D2_Region(D2_Vector(1.5, -1.0)), D2_Vector(1.5, -1.0));
    s->ball.coordinate_accuracy = 0;
    s->ball.velocity_accuracy = 0;
    return s;
}

// The predictions cache their answers per simulation time; every
// iteration moves the clock on so that each one is computed afresh, as in
// the first query of a decision step.
struct Busy {
    ref_count_ptr<Snapshot> snap = busy_field();
    Field_Recog_Interface f{ref_count_ptr<const Snapshot>(snap)};
    int t = 1;
    void next_step() {
        snap->game_state.current_time = SServer_Time(++t);
        f.update();
    }
};

void BM_interface_update(benchmark::State& state) {
    Busy b;
    for (auto _ : state) {
        b.next_step();
        benchmark::DoNotOptimize(b.f.ball().coordinate());
    }
}
BENCHMARK(BM_interface_update);

void BM_ball_predict_point_50_cycles(benchmark::State& state) {
    Busy b;
    for (auto _ : state) {
        b.next_step();
        for (long t = 0; t < 50; ++t) {
            benchmark::DoNotOptimize(b.f.ball_predict_point(t));
        }
    }
}
BENCHMARK(BM_ball_predict_point_50_cycles);

void BM_ball_access_step_all(benchmark::State& state) {
    Busy b;
    for (auto _ : state) {
        b.next_step();
        long s = 0, tm = 0, op = 0, un = 0;
        b.f.ball_access_step(&s, &tm, &op, &un, -1, -5);
        benchmark::DoNotOptimize(s + tm + op + un);
    }
}
BENCHMARK(BM_ball_access_step_all);

void BM_ball_access_step_cached(benchmark::State& state) {
    Busy b;
    b.next_step();
    for (auto _ : state) {
        long s = 0, tm = 0, op = 0, un = 0;
        b.f.ball_access_step(&s, &tm, &op, &un, -1, -5);
        benchmark::DoNotOptimize(s + tm + op + un);
    }
}
BENCHMARK(BM_ball_access_step_cached);

void BM_strict_ball_lose_step(benchmark::State& state) {
    Busy b;
    for (auto _ : state) {
        b.next_step();
        benchmark::DoNotOptimize(b.f.strict_ball_lose_step(50, -5));
    }
}
BENCHMARK(BM_strict_ball_lose_step);

// What one decision step typically asks: the update, then all three
// predictions.
void BM_decision_step(benchmark::State& state) {
    Busy b;
    for (auto _ : state) {
        b.next_step();
        long s = 0, tm = 0, op = 0, un = 0;
        b.f.ball_access_step(&s, &tm, &op, &un, -1, -5);
        benchmark::DoNotOptimize(b.f.strict_ball_lose_step(50, -5));
        benchmark::DoNotOptimize(b.f.ball_predict_point(s < 0 ? 0 : s));
    }
}
BENCHMARK(BM_decision_step);

} // namespace
