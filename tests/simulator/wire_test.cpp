// The simulator over UDP: registration, port adoption, refusals, bad input,
// and a short match with scripted clients.
#include "core/sim_config.h"
#include "net/scripted_client.h"
#include "net/sim_server.h"
#include "net/udp_socket.h"
#include "sim_udp_support.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

Sim_Config waiting_config() {
    Sim_Config c;
    c.kick_off_wait = -1; // stays before kick-off: registrations only
    c.speed = 5;
    return c;
}

TEST(Sim_Wire, RegistrationIsAnsweredFromADedicatedPortWithTheParameters) {
    Running_Server sim(waiting_config());
    Test_Peer player;
    player.send(sim.port(), "(init TestTeam (version 7.08))\n");
    Arrival answer;
    ASSERT_TRUE(player.expect("(init ", answer));
    EXPECT_EQ(answer.text, "(init l 1 before_kick_off)");
    EXPECT_NE(answer.port, sim.port());
    EXPECT_EQ(answer.raw, answer.text + '\0'); // one message, one NUL at its end

    // The parameter messages follow from the same port, in order.
    const std::vector<std::string> expected = Sim_Config().parameter_messages();
    for (const std::string& message : expected) {
        Arrival a;
        ASSERT_TRUE(player.expect("(", a));
        EXPECT_EQ(a.text, message);
        EXPECT_EQ(a.port, answer.port);
    }
    // Later commands go to the dedicated port: a body sensor request is answered.
    player.send(answer.port, "(sense_body)");
    Arrival body;
    ASSERT_TRUE(player.expect("(sense_body 0 ", body));
    EXPECT_EQ(body.port, answer.port);

    // The goalkeeper gets the next number; the coach registers on its own port.
    Test_Peer goalie;
    goalie.send(sim.port(), "(init TestTeam (version 7.08) (goalie))");
    ASSERT_TRUE(goalie.expect("(init ", answer));
    EXPECT_EQ(answer.text, "(init l 2 before_kick_off)");
    Test_Peer coach;
    coach.send(sim.coach_port(), "(init TestTeam (version 7.08))");
    ASSERT_TRUE(coach.expect("(init ", answer));
    EXPECT_EQ(answer.text, "(init l ok)");
    EXPECT_NE(answer.port, sim.coach_port());
    Test_Peer opponent;
    opponent.send(sim.port(), "(init Other (version 7.08))");
    ASSERT_TRUE(opponent.expect("(init ", answer));
    EXPECT_EQ(answer.text, "(init r 1 before_kick_off)");
}

TEST(Sim_Wire, ReconnectTakesThePlayerOverFromANewPort) {
    Running_Server sim(waiting_config());
    Test_Peer first, second;
    Arrival answer;
    first.send(sim.port(), std::string("(init TestTeam (version 7.08))\0", 31));
    ASSERT_TRUE(first.expect("(init l 1 ", answer));
    const int first_port = answer.port;
    second.send(sim.port(), "(reconnect TestTeam 1)");
    ASSERT_TRUE(second.expect("(reconnect ", answer));
    EXPECT_EQ(answer.text, "(reconnect l before_kick_off)");
    EXPECT_NE(answer.port, sim.port());
    EXPECT_NE(answer.port, first_port);
    const int second_port = answer.port;
    ASSERT_TRUE(second.expect("(server_param ", answer, second_port));
    second.send(second_port, std::string("(sense_body)\n\0", 14));
    ASSERT_TRUE(second.expect("(sense_body 0 ", answer, second_port));
    // No such player on the other side: refused.
    second.send(sim.port(), "(reconnect Nobody 1)");
    ASSERT_TRUE(second.expect("(error ", answer, sim.port()));
    EXPECT_EQ(answer.text, "(error no_more_team_or_player_or_goalie)");
}

TEST(Sim_Wire, RefusalsComeFromTheRegistrationPort) {
    Running_Server sim(waiting_config());
    Test_Peer a, b, keeper;
    Arrival answer;
    a.send(sim.port(), "(init A (version 7.08) (goalie))");
    ASSERT_TRUE(a.expect("(init l 1", answer));
    b.send(sim.port(), "(init B (version 7.08))");
    ASSERT_TRUE(b.expect("(init r 1", answer));
    struct Case {
        const char* text;
        const char* reply;
    };
    const Case cases[] = {
        {"(init C (version 7.08))", "(error no_more_team_or_player_or_goalie)"},
        {"(init A (version 7.08) (goalie))", "(error no_more_team_or_player_or_goalie)"},
        {"(dash 100)", "(error unknown_command)"},
        {"(init)", "(error illegal_command_form)"},
        {"hello", "(error unknown_command)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Test_Peer stranger;
        stranger.send(sim.port(), c.text);
        ASSERT_TRUE(stranger.expect("(error", answer));
        EXPECT_EQ(answer.text, c.reply);
        EXPECT_EQ(answer.port, sim.port());
    }
    // Eleven players per team at most.
    std::vector<Test_Peer> team(11);
    for (std::size_t i = 0; i < team.size(); ++i)
        team[i].send(sim.port(), "(init B (version 7.08))");
    for (std::size_t i = 0; i < 10; ++i)
        ASSERT_TRUE(team[i].expect("(init r ", answer)) << i;
    ASSERT_TRUE(team[10].expect("(error", answer));
    EXPECT_EQ(answer.text, "(error no_more_team_or_player_or_goalie)");
}

TEST(Sim_Wire, BadInputLeavesTheServerRunning) {
    Running_Server sim(waiting_config());
    Test_Peer player;
    Arrival answer;
    player.send(sim.port(), "(init TestTeam (version 7.08))");
    ASSERT_TRUE(player.expect("(init l 1", answer));
    const int dedicated = answer.port;

    const std::string oversized(20000, '(');
    const std::vector<std::string> junk = {
        "",
        "\n",
        std::string(1, '\0'),
        "(dash 5",
        "(((((((",
        ")))",
        "\xff\xfe\x01",
        "(init",
        "(move 1 2 3)",
        "(turn nan)",
        "(say \"unterminated)",
        oversized,
        std::string(Udp_Socket::MAX_MESSAGE + 1, 'x'),
    };
    for (const std::string& j : junk) {
        player.send(sim.port(), j);
        player.send(sim.coach_port(), j);
        player.send(dedicated, j);
    }
    // A half message on the dedicated port is answered as an error, not taken.
    player.send(dedicated, "(dash 5");
    ASSERT_TRUE(player.expect("(error illegal_command_form)", answer, dedicated));

    // A stranger on the dedicated port does not speak for the client.
    Test_Peer stranger;
    stranger.send(dedicated, "(bye)");
    // The client vanishes without a word from another one.
    Test_Peer vanishing;
    vanishing.send(sim.port(), "(init TestTeam (version 7.08))");
    ASSERT_TRUE(vanishing.expect("(init l 2", answer));
    vanishing.close();

    // Still alive, still serving the client on its port.
    player.send(dedicated, "(sense_body)");
    ASSERT_TRUE(player.expect("(sense_body ", answer, dedicated));
    Test_Peer late;
    late.send(sim.port(), "(init TestTeam (version 7.08))");
    ASSERT_TRUE(late.expect("(init l 3", answer));
    EXPECT_GE(sim.server().oversized_count(), 2);
}

TEST(Sim_Wire, ByeEndsTheClient) {
    Running_Server sim(waiting_config());
    Test_Peer player;
    Arrival answer;
    player.send(sim.port(), "(init TestTeam (version 7.08))");
    ASSERT_TRUE(player.expect("(init l 1", answer));
    ASSERT_TRUE(player.expect("(sense_body ", answer));
    player.send(answer.port, "(bye)");
    // The number is free again for the next player.
    Test_Peer next;
    next.send(sim.port(), "(init TestTeam (version 7.08))");
    ASSERT_TRUE(next.expect("(init l ", answer));
}

std::vector<std::string> read_lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

TEST(Sim_Wire, ShortMatchWithScriptedClientsEndsOnTimeUp) {
    char dir_template[] = "/tmp/sim_wire_XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string dir = dir_template;
    Sim_Config config;
    config.half_length = 50;
    config.speed = 10;
    config.kick_off_wait = 5;
    config.seed = 7;
    config.record_side = 'r';
    config.record_unum = 1;
    config.record_file = dir + "/right1.recv.txt";
    config.ground_truth_file = dir + "/truth.txt";
    config.command_counts_file = dir + "/commands.txt";
    Running_Server sim(config);

    struct Member {
        const char* team;
        bool goalie;
    };
    const Member members[] = {{"Left", true}, {"Right", false}, {"Left", false}, {"Right", true}};
    std::vector<std::unique_ptr<Scripted_Client>> clients;
    for (const Member& m : members) {
        Scripted_Client_Options o;
        o.port = sim.port();
        o.team = m.team;
        o.goalie = m.goalie;
        o.cycles = 1000000; // until time_up
        clients.emplace_back(new Scripted_Client(o));
        std::string error;
        ASSERT_TRUE(clients.back()->register_player(error)) << error;
    }
    std::vector<std::thread> threads;
    for (auto& c : clients)
        threads.emplace_back([&c] { c->run(); });
    sim.join();
    for (auto& c : clients)
        c->stop();
    for (auto& t : threads)
        t.join();

    EXPECT_EQ(sim.status(), 0);
    Sim_Match& match = sim.server().match();
    EXPECT_TRUE(match.finished());
    EXPECT_EQ(match.cycle(), 100);
    char line[128];
    std::snprintf(line, sizeof line, "Final score: Left %d - %d Right\n", match.score(0),
                  match.score(1));
    EXPECT_EQ(sim.output(), line);
    for (auto& c : clients) {
        EXPECT_TRUE(c->heard_time_up());
        EXPECT_GT(c->body_commands(), 50);
        EXPECT_EQ(c->errors(), 0);
    }

    // The transcript of the right team's first player starts like the recorded ones.
    const std::vector<std::string> recv = read_lines(config.record_file);
    ASSERT_GT(recv.size(), 21u);
    EXPECT_NE(recv[0].find("\t(init r 1 before_kick_off)"), std::string::npos) << recv[0];
    EXPECT_NE(recv[1].find("\t(server_param "), std::string::npos);
    // The last words are the public server's: time_up, then time_over.
    EXPECT_NE(recv[recv.size() - 2].find("\t(hear 100 referee time_up)"), std::string::npos)
        << recv[recv.size() - 2];
    EXPECT_NE(recv.back().find("\t(hear 100 referee time_over)"), std::string::npos) << recv.back();
    const std::vector<std::string> log = read_lines(dir + "/right1.log.txt");
    ASSERT_GT(log.size(), 2u);
    // The scripted player sends no more body commands than body sensor messages
    // it received (replies may reach the server a cycle late under load, so
    // the count is over the whole match).
    long sense_bodies = 0;
    long body_commands = 0;
    for (const std::string& entry : log) {
        if (entry.find("\tRECV\t(sense_body ") != std::string::npos)
            ++sense_bodies;
        for (const char* word : {"\tSEND\t(dash ", "\tSEND\t(turn ", "\tSEND\t(kick ",
                                 "\tSEND\t(move ", "\tSEND\t(catch "})
            body_commands += entry.find(word) != std::string::npos;
    }
    EXPECT_GT(body_commands, 50);
    EXPECT_LE(body_commands, sense_bodies);
    // One ground-truth line per cycle at least.
    const size_t steps = read_lines(config.ground_truth_file).size();
    EXPECT_GE(steps, 100u);
    // Every player's executed body commands, at most one a step (also while
    // the cycle stands before the kick-off).
    const std::vector<std::string> counts = read_lines(config.command_counts_file);
    ASSERT_EQ(counts.size(), 4u);
    for (const std::string& line : counts) {
        char side = 0;
        int unum = 0, count = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%c%d %d", &side, &unum, &count), 3) << line;
        EXPECT_GT(count, 50) << line;
        EXPECT_LE(size_t(count), steps) << line;
    }
    for (const char* f : {"/right1.recv.txt", "/right1.log.txt", "/truth.txt", "/commands.txt"})
        std::remove((dir + f).c_str());
    rmdir(dir.c_str());
}

TEST(Sim_Wire, NetworkFaultsSpareTheRegistrationAnswerAndHarmWhatFollows) {
    {
        // Everything after the answer is lost, both ways.
        Sim_Config config = waiting_config();
        config.network_faults.loss = 1.0;
        Running_Server sim(config);
        Test_Peer player;
        player.send(sim.port(), "(init TestTeam (version 7.08))");
        Arrival answer;
        ASSERT_TRUE(player.expect("(init l 1 ", answer));
        player.send(answer.port, "(sense_body)");
        sim.finish();
        // The parameter messages never came (the server has stopped, so
        // nothing can still be on its way).
        EXPECT_TRUE(player.quiet_for(200));
        EXPECT_GE(sim.server().network_faults().counts().lost, 3);
    }
    {
        // A delay of 400 simulated ms is 80 ms of wall time at speed 5: the
        // parameter messages come no earlier than that after the answer.
        Sim_Config config = waiting_config();
        config.network_faults.delay_ms = 400;
        Running_Server sim(config);
        Test_Peer player;
        player.send(sim.port(), "(init TestTeam (version 7.08))");
        Arrival answer, param;
        ASSERT_TRUE(player.expect("(init l 1 ", answer));
        const auto answered = std::chrono::steady_clock::now();
        ASSERT_TRUE(player.expect("(server_param ", param, answer.port));
        EXPECT_GE(std::chrono::steady_clock::now() - answered, std::chrono::milliseconds(75));
    }
}

} // namespace
