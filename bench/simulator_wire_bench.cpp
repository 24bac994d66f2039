// Speed of the simulator's network side: command parsing and whole cycles of
// the UDP server with real sockets on the loopback interface, unpaced.
#include "core/sim_command.h"
#include "core/sim_config.h"
#include "net/sim_server.h"
#include "net/udp_socket.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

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
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(BM_Command_Parse);

// A registered UDP client: its socket and the server's dedicated port.
struct Bench_Client {
    Udp_Socket socket;
    sockaddr_in server{};
};

// Takes every waiting datagram; returns how many there were.
long drain(Bench_Client& c) {
    std::string text;
    sockaddr_in from{};
    long n = 0;
    while (c.socket.receive(text, from) == Udp_Socket::Receive_Status::Message) {
        c.server = from;
        ++n;
    }
    return n;
}

// One simulated cycle (ten clock steps) of the server with `range(0)` clients,
// each sending one dash per cycle and reading everything sent to it.
void BM_Server_Cycle(benchmark::State& state) {
    Sim_Config config;
    config.players_port = 0;
    config.coach_port = 0;
    config.half_length = 1000000;
    config.kick_off_wait = 0;
    Sim_Server server(config);
    std::string error;
    if (!server.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<Bench_Client> clients(static_cast<std::size_t>(state.range(0)));
    sockaddr_in registration;
    Udp_Socket::resolve("127.0.0.1", server.players_port(), registration);
    for (std::size_t i = 0; i < clients.size(); ++i) {
        if (!clients[i].socket.open("127.0.0.1", 0, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const std::string team = i % 2 == 0 ? "Left" : "Right";
        clients[i].socket.send_raw(registration, "(init " + team + " (version 7.08))");
        server.poll_network();
        drain(clients[i]);
    }
    long messages = 0;
    for (auto _ : state) {
        for (Bench_Client& c : clients)
            c.socket.send_raw(c.server, "(dash 50)");
        for (int tick = 0; tick < 10; ++tick)
            server.step();
        for (Bench_Client& c : clients)
            messages += drain(c);
    }
    state.counters["messages_per_cycle"] =
        benchmark::Counter(double(messages) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Server_Cycle)->Arg(2)->Arg(22)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
