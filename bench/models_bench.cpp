// Cost of the prediction models and look-ups that skills call many times per
// cycle: dash cycles to a distance, the kick rule, distance intervals and
// landmark look-ups.
#include "fixed_sobject_location.h"
#include "quantize.h"
#include "sserver_param.h"

#include <benchmark/benchmark.h>

static void BM_n_step_to_reach_table(benchmark::State& state) {
    const SServer_Param p;
    double d = 0.05;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.n_step_to_reach(d));
        // The distance moves on by 0.37 with each call, from 0.05 to 120.30, and then starts
        // again, so the figure averages 326 different distances instead of repeating a single one.
        d = d < 120.0 ? d + 0.37 : 0.05;
    }
}
BENCHMARK(BM_n_step_to_reach_table);

static void BM_n_step_to_reach_simulated(benchmark::State& state) {
    const SServer_Param p;
    for (auto _ : state) {
        // Every call asks for the same distance, over eight times the longest one in the sweep
        // above, so this times one very long query.
        benchmark::DoNotOptimize(p.n_step_to_reach(1000.0));
    }
}
BENCHMARK(BM_n_step_to_reach_simulated);

static void BM_kick_accel_to_power(benchmark::State& state) {
    const SServer_Param p;
    const Angle dir(Angle::Degree, 135.0);
    bool fits = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.kick_accel_to_power(1.2, 0.9, dir, &fits));
    }
}
BENCHMARK(BM_kick_accel_to_power);

static void BM_far_object_unquantized_distance(benchmark::State& state) {
    const SServer_Param p;
    double low = 0.0;
    double high = 0.0;
    double reported = 0.1;
    for (auto _ : state) {
        far_object_unquantized_distance(p, reported, false, &low, &high);
        // The results come back through pointers, so both bounds are handed to DoNotOptimize to
        // keep the compiler from discarding them.
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
        reported = reported < 100.0 ? reported + 0.1 : 0.1;
    }
}
BENCHMARK(BM_far_object_unquantized_distance);

static void BM_landmark_array_lookup(benchmark::State& state) {
    const Fixed_SObject_Location_Translator tr;
    char f[] = "f";
    char t[] = "t";
    char l[] = "l";
    char n[] = "30";
    // The symbols are writable arrays because string literals do not convert to char*. They spell
    // the same landmark as the string look-up below, so the two timings can be compared.
    char* symbols[] = {f, t, l, n};
    D2_Vector v;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tr.get_location(&v, 4, symbols, S_Side_LR::Right_Side));
    }
}
BENCHMARK(BM_landmark_array_lookup);

static void BM_landmark_string_lookup(benchmark::State& state) {
    const Fixed_SObject_Location_Translator tr;
    // Built before the loop so that constructing the string is not timed.
    const std::string ident = "(f t l 30)";
    D2_Vector v;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tr.get_location(&v, ident, S_Side_LR::Right_Side));
    }
}
BENCHMARK(BM_landmark_string_lookup);
