// Speed of the simulator's command parsing.  Whole cycles of the UDP server
// are measured in simulator_cycle_bench.cpp.
#include "core/sim_command.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Parses a fixed mix of eight client messages per iteration, with the strings built before the
// loop so that their construction is not timed.
void BM_Command_Parse(benchmark::State& state) {
    const std::vector<std::string> texts = {"(dash 50.000000000000000)\n",
                                            "(turn -32.500000000000000)\n",
                                            "(kick 100 -45)",
                                            "(turn_neck 20)",
                                            "(change_view narrow high)",
                                            "(say hello)",
                                            "(sense_body)",
                                            "(init TestTeam (version 7.08) (goalie))"};
    for (auto _ : state)
        for (const std::string& t : texts)
            benchmark::DoNotOptimize(Sim_Command::parse(t));
    // Items are single commands, eight per iteration, so the rate is an average over short and
    // long messages alike.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(BM_Command_Parse);

} // namespace

// Defines main for the whole executable, so no other source linked with this one may define it.
BENCHMARK_MAIN();
