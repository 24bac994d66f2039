// Cost of one simulator cycle, piece by piece and whole: the physics of 22
// players and the ball, the visual and full-state messages of 22 players,
// the show message of the game log and the monitors, one in-process cycle
// with 22 players on the scripted client's plan (with and without the game
// log and the text log), and one cycle of the UDP server with 2 or 22
// scripted clients on the loopback interface (unpaced).  Items are cycles,
// so items_per_second is cycles per second.
#include "core/sim_command.h"
#include "core/sim_config.h"
#include "core/sim_full_state.h"
#include "core/sim_game_log.h"
#include "core/sim_match.h"
#include "core/sim_physics.h"
#include "core/sim_random.h"
#include "core/sim_rules.h"
#include "core/sim_show.h"
#include "core/sim_text_log.h"
#include "core/sim_vision.h"
#include "core/sim_world.h"
#include "net/scripted_client.h"
#include "net/sim_server.h"
#include "net/udp_socket.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// 22 players spread over the field, every one running, the ball rolling.
Sim_World busy_world(const Sim_Rules& rules) {
    Sim_World world;
    for (int side = 0; side < 2; ++side)
        for (int unum = 1; unum <= 11; ++unum) {
            Sim_Player& p = world.players[Sim_World::slot(side, unum)];
            p.active = true;
            p.side = side;
            p.unum = unum;
            p.goalie = unum == 1;
            p.type = rules.type(0);
            const double sign = side == 0 ? -1.0 : 1.0;
            p.pos = Sim_Vec(sign * (5.0 + 4.0 * unum), -30.0 + 5.5 * unum);
            p.body = side == 0 ? 10.0 * unum : 180.0 - 10.0 * unum;
            p.neck = (unum % 3 - 1) * 30.0;
        }
    world.ball.pos = Sim_Vec(1.0, 2.0);
    world.ball.vel = Sim_Vec(1.2, -0.4);
    return world;
}

void BM_Physics_Cycle(benchmark::State& state) {
    const Sim_Config config;
    const Sim_Rules rules(config);
    Sim_Random random(7);
    const Sim_Physics physics(rules, random);
    Sim_World world = busy_world(rules);
    long n = 0;
    for (auto _ : state) {
        for (Sim_Player& p : world.players) {
            if (n % 4 == 0)
                physics.turn(p, 30.0);
            else
                physics.dash(p, 80.0);
        }
        physics.move_objects(world);
        for (Sim_Player& p : world.players)
            physics.update_stamina(p);
        if (++n % 50 == 0)
            world = busy_world(rules); // keep everybody on the field
        benchmark::DoNotOptimize(world.ball.pos);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Physics_Cycle);

void BM_Vision_22_Players(benchmark::State& state) {
    const Sim_Config config;
    const Sim_Rules rules(config);
    Sim_Random random(7);
    Sim_Vision vision(rules, random);
    const Sim_World world = busy_world(rules);
    const std::string names[2] = {"Home", "Away"};
    std::string out;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int slot = 0; slot < 22; ++slot) {
            vision.build(world, slot, 1234, names, out);
            bytes += out.size();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Vision_22_Players);

void BM_Full_State_22_Players(benchmark::State& state) {
    const Sim_Config config;
    const Sim_Rules rules(config);
    const Sim_World world = busy_world(rules);
    const int score[2] = {1, 2};
    std::string out;
    for (auto _ : state) {
        for (const Sim_Player& p : world.players) {
            out.clear();
            sim_append_full_state(out, 1234, "play_on", score, world, p);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Full_State_22_Players);

// The show message of a cycle: the ball and 22 player entries.
void BM_Show_22_Players(benchmark::State& state) {
    const Sim_Config config;
    const Sim_Rules rules(config);
    Sim_World world = busy_world(rules);
    for (Sim_Player& p : world.players)
        p.used = true;
    const std::string names[2] = {"Home", "Away"};
    const int score[2] = {1, 2};
    const Sim_Snapshot snapshot{{1234, 0}, "play_on", names, score, world, rules};
    std::string out;
    out.reserve(4096);
    for (auto _ : state) {
        out.clear();
        sim_append_show_entries(out, snapshot);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = benchmark::Counter(double(out.size()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Show_22_Players);

// One whole cycle (ten clock steps) in-process: 22 players sending the
// scripted client's commands, every message built; range(0) = 1 adds the
// full state for both teams and a coach with its global view; range(1) = 1
// writes the game log and the text log (to /dev/null: formatting and the
// stream, not the disk).
void BM_Match_Cycle(benchmark::State& state) {
    Sim_Config config;
    config.half_length = 1000000;
    config.kick_off_wait = 0;
    config.full_state[0] = config.full_state[1] = state.range(0) != 0;
    Sim_Match match(config);
    std::vector<int> ids;
    for (int unum = 1; unum <= 11; ++unum)
        for (const char* team : {"Home", "Away"})
            ids.push_back(
                match.connect(Sim_Command::parse(std::string("(init ") + team + " (version 7.08)" +
                                                 (unum == 1 ? " (goalie))" : ")")),
                              false));
    if (state.range(0) != 0) {
        const int coach = match.connect(Sim_Command::parse("(init Home (version 7.08))"), true);
        match.receive(coach, "(eye on)");
    }
    std::ofstream game_log_file, text_log_file;
    std::unique_ptr<Sim_Game_Log> game_log;
    std::unique_ptr<Sim_Text_Log> text_log;
    if (state.range(1) != 0) {
        game_log_file.open("/dev/null");
        text_log_file.open("/dev/null");
        game_log.reset(new Sim_Game_Log(game_log_file, config, "202612140850"));
        text_log.reset(new Sim_Text_Log(text_log_file));
        match.add_observer(game_log.get());
        match.add_observer(text_log.get());
    }
    std::vector<Sim_Outgoing> out;
    long k = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        ++k;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int unum = static_cast<int>(i / 2) + 1;
            const std::string body = Scripted_Client::body_command(k, unum);
            if (!body.empty())
                match.receive(ids[i], body);
            const std::string extra = Scripted_Client::extra_command(k, unum);
            if (!extra.empty())
                match.receive(ids[i], extra);
        }
        for (int tick = 0; tick < 10; ++tick) {
            match.tick();
            match.take_outbox(out);
            for (const Sim_Outgoing& o : out)
                bytes += o.text.size();
        }
    }
    match.remove_observer(game_log.get());
    match.remove_observer(text_log.get());
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Match_Cycle)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

// A UDP client that plays the scripted plan without blocking.
struct Udp_Player {
    Udp_Socket socket;
    sockaddr_in server{};
    int unum = 0;
};

long receive_all(Udp_Player& c) {
    std::string text;
    sockaddr_in from{};
    long n = 0;
    while (c.socket.receive(text, from) == Udp_Socket::Receive_Status::Message) {
        c.server = from;
        ++n;
    }
    return n;
}

// One cycle of the UDP server with `range(0)` scripted clients, half on each
// team: each sends its planned commands, the server runs ten clock steps, each client reads all
// it was sent.
void BM_Server_Cycle_Scripted(benchmark::State& state) {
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
    sockaddr_in registration;
    Udp_Socket::resolve("127.0.0.1", server.players_port(), registration);
    std::vector<Udp_Player> clients(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < clients.size(); ++i) {
        if (!clients[i].socket.open("127.0.0.1", 0, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        clients[i].unum = static_cast<int>(i / 2) + 1;
        const std::string team = i % 2 == 0 ? "Home" : "Away";
        clients[i].socket.send_raw(registration, "(init " + team + " (version 7.08)" +
                                                     (clients[i].unum == 1 ? " (goalie))" : ")"));
        server.poll_network();
        receive_all(clients[i]);
    }
    long k = 0, messages = 0;
    for (auto _ : state) {
        ++k;
        for (Udp_Player& c : clients) {
            const std::string body = Scripted_Client::body_command(k, c.unum);
            if (!body.empty())
                c.socket.send_raw(c.server, body);
            const std::string extra = Scripted_Client::extra_command(k, c.unum);
            if (!extra.empty())
                c.socket.send_raw(c.server, extra);
        }
        for (int tick = 0; tick < 10; ++tick)
            server.step();
        for (Udp_Player& c : clients)
            messages += receive_all(c);
    }
    state.counters["messages_per_cycle"] =
        benchmark::Counter(double(messages) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Server_Cycle_Scripted)->Arg(2)->Arg(22)->Unit(benchmark::kMicrosecond);

} // namespace
