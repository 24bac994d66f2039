// Cost of a whole in-process match: 22 players sending a command every cycle,
// every sensor message built, the ground truth written to a string stream.
#include "core/sim_command.h"
#include "core/sim_config.h"
#include "core/sim_match.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Plays a full match inside the timed loop, so building the match and connecting its 22 clients
// count towards the time as well. After that, each pass of the inner loop sends commands on chosen
// ticks, advances the match by one tick and empties its outbox.
void run_match(benchmark::State& state) {
    const long cycles = state.range(0);
    for (auto _ : state) {
        Sim_Config config;
        // An Arg of 6000 gives halves of 3000 cycles.
        config.half_length = static_cast<int>(cycles / 2);
        Sim_Match match(config);
        std::ostringstream truth;
        match.set_ground_truth(&truth);
        std::vector<int> ids;
        for (int n = 0; n < 11; ++n) {
            ids.push_back(
                match.connect(Sim_Command::parse(n == 0 ? "(init Red (version 7.08) (goalie))"
                                                        : "(init Red (version 7.08))"),
                              false));
            ids.push_back(
                match.connect(Sim_Command::parse(n == 0 ? "(init Blue (version 7.08) (goalie))"
                                                        : "(init Blue (version 7.08))"),
                              false));
        }
        const char* plan[] = {"(dash 80)", "(turn 40)", "(kick 60 10)", "(dash 100)(turn_neck 30)",
                              "(turn -60)(say hi)"};
        std::vector<Sim_Outgoing> out;
        std::size_t bytes = 0;
        long ticks = 0;
        // The tick limit, 120000 for 6000 cycles, ends the loop even if the match never reports
        // that it has finished.
        while (!match.finished() && ticks < cycles * 20) {
            if (ticks % 10 == 5) {
                const long c = match.cycle();
                // Adding k shifts the plan per client: in cycle 7 client 4 sends entry 11 % 5 = 1,
                // the turn.
                for (std::size_t k = 0; k < ids.size(); ++k)
                    match.receive(ids[k], plan[(c + k) % 5]);
                // Red has the even indices and Blue the odd, so of clients 0, 3, ..., 21 the Red
                // ones ask for narrow and the Blue ones for normal.
                if (c % 50 == 0)
                    for (std::size_t k = 0; k < ids.size(); k += 3)
                        match.receive(ids[k], k % 2 == 0 ? "(change_view narrow high)"
                                                         : "(change_view normal high)");
            }
            match.tick();
            ++ticks;
            match.take_outbox(out);
            for (const Sim_Outgoing& o : out)
                bytes += o.text.size();
        }
        benchmark::DoNotOptimize(bytes);
        // The cycle reached, to compare with the requested count used for the item rate.
        state.counters["cycles"] = static_cast<double>(match.cycle());
    }
    state.SetItemsProcessed(state.iterations() * cycles);
}

} // namespace

// Items are cycles: items_per_second of 1000 means 1 s of CPU per 1000 cycles.
BENCHMARK(run_match)->Arg(6000)->Unit(benchmark::kMillisecond);
