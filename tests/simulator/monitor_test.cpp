// The monitors: their commands, what the referee's commands do to the match,
// the recorded monitor session replayed over UDP, several monitors, and
// monitors that flood, send garbage or never read.
#include "core/sim_named_params.h"
#include "fixture_path.h"
#include "net/sim_monitor_channel.h"
#include "sim_scene.h"
#include "sim_udp_support.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <fstream>
#include <set>

namespace {

// A simulator that stays before the kick-off unless told, five times faster
// than real time.
Sim_Config before_kick_off_config() {
    Sim_Config c;
    c.kick_off_wait = -1;
    c.speed = 5;
    return c;
}

TEST(Sim_Monitor_Command, ParsesTheMonitorsCommandsAndNothingElse) {
    using K = Sim_Monitor_Command::Kind;
    struct Case {
        const char* text;
        K kind;
        int version_or_side;
        int unum;
    };
    const Case cases[] = {
        {"(dispinit version 5)", K::Init, 5, 0},
        {"(dispinit version 4)\n", K::Init, 4, 0},
        {"(dispinit)", K::Init, 1, 0},
        {"(dispstart)", K::Start, 0, 0},
        {"(dispbye)", K::Bye, 0, 0},
        {"(dispfoul 0 0 1)", K::Foul, 1, 0},
        {"(dispfoul -10.5 3 -1)", K::Foul, -1, 0},
        {"(dispfoul 0 0 0)", K::Foul, 0, 0},
        {"(dispdiscard 1 1)", K::Discard, 1, 1},
        {"(dispdiscard -1 11)", K::Discard, -1, 11},
        {"(dispdiscard 0 1)", K::Invalid, 0, 0},
        {"(dispdiscard 1 12)", K::Invalid, 0, 0},
        {"(dispdiscard 1)", K::Invalid, 0, 0},
        {"(dispfoul nan 0 1)", K::Invalid, 0, 0},
        {"(dispfoul 1e999 0 1)", K::Invalid, 0, 0},
        {"(dispfoul 0 0 2)", K::Invalid, 0, 0},
        {"(dispfoul 0 0)", K::Invalid, 0, 0},
        {"(dispstart 1)", K::Invalid, 0, 0},
        {"(dispinit version x)", K::Invalid, 0, 0},
        {"(dispinit version 99999999999)", K::Invalid, 0, 0},
        {"(dispinit (version 5))", K::Invalid, 0, 0},
        {"dispstart", K::Invalid, 0, 0},
        {"(dispstart", K::Invalid, 0, 0},
        {"()", K::Invalid, 0, 0},
        {"", K::Invalid, 0, 0},
        {"(init TestTeam (version 7.08))", K::Invalid, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Sim_Monitor_Command m = Sim_Monitor_Command::parse(c.text);
        EXPECT_EQ(m.kind, c.kind);
        if (c.kind == K::Init) {
            EXPECT_EQ(m.version, c.version_or_side);
        }
        if (c.kind == K::Foul || c.kind == K::Discard) {
            EXPECT_EQ(m.side, c.version_or_side);
        }
        if (c.kind == K::Discard) {
            EXPECT_EQ(m.unum, c.unum);
        }
    }
    const Sim_Monitor_Command foul = Sim_Monitor_Command::parse("(dispfoul -10.5 3 -1)");
    EXPECT_EQ(foul.x, -10.5);
    EXPECT_EQ(foul.y, 3);
    EXPECT_EQ(Sim_Monitor_Command::parse(std::string("(dispstart)") + '\0' + "x").kind, K::Start);
}

// The referee's commands in a match without the network.
struct Referee_Commands : ::testing::Test {
    Sim_Scene scene;
    int left = -1, right = -1;
    void SetUp() override {
        scene.config.half_length = 10;
        scene.start();
        left = scene.player(0);
        right = scene.player(1);
        scene.put(left, -5.0, 0.0);
        scene.put(right, 5.0, 0.0);
    }
};

TEST_F(Referee_Commands, KickOffOnlyWhileTheMatchWaitsForIt) {
    scene.cycles(2);
    scene.match->kick_off_now();
    EXPECT_EQ(scene.heard(), std::vector<std::string>{"kick_off_l"});
    scene.match->kick_off_now(); // already kicked off
    scene.cycles(12);            // into the half-time pause
    EXPECT_EQ(scene.heard(), (std::vector<std::string>{"half_time", "before_kick_off"}));
    scene.match->kick_off_now();
    EXPECT_EQ(scene.heard(), std::vector<std::string>{"kick_off_r"});
    EXPECT_EQ(scene.match->play_mode(), "kick_off_r");
}

TEST_F(Referee_Commands, FoulGivesTheOtherSideAFreeKickOnTheField) {
    scene.match->call_foul(0.0, 0.0, 0); // before the kick-off: no foul
    EXPECT_TRUE(scene.heard().empty());
    scene.match->kick_off_now();
    scene.heard();
    scene.match->call_foul(60.0, -40.0, 0); // brought onto the field
    EXPECT_EQ(scene.heard(), (std::vector<std::string>{"foul_r", "free_kick_l"}));
    EXPECT_EQ(scene.ball_pos().x, 52.5);
    EXPECT_EQ(scene.ball_pos().y, -34.0);
    scene.put(right, 50.0, -30.0);
    scene.cycles(1);
    // The other side keeps its distance.
    EXPECT_GE((scene.pos(right) - scene.ball_pos()).length(), 9.15 - 1e-6);
    scene.match->call_foul(0.0, 0.0, 1);
    EXPECT_EQ(scene.heard(), (std::vector<std::string>{"foul_l", "free_kick_r"}));
    for (int side : {-1, 2}) {
        scene.match->call_foul(0.0, 0.0, side);
        EXPECT_TRUE(scene.heard().empty());
    }
    scene.match->call_foul(std::nan(""), 0.0, 0);
    EXPECT_TRUE(scene.heard().empty());
}

TEST_F(Referee_Commands, SentOffForGood) {
    scene.match->kick_off_now();
    scene.cycles(1);
    scene.match->send_off(1, 1);
    scene.match->take_outbox();
    // It gets no sensor messages and its commands do nothing.
    scene.match->receive(right, "(dash 100)");
    scene.match->receive(right, "(sense_body)");
    scene.cycles(2);
    for (const Sim_Outgoing& o : scene.match->take_outbox())
        EXPECT_NE(o.client, right) << o.text;
    EXPECT_EQ(scene.pos(right).x, 3.0);
    EXPECT_EQ(scene.pos(right).y, -37.0);
    // Its place is not taken again, by a reconnect or a new player.
    EXPECT_LT(scene.match->connect(Sim_Command::parse("(reconnect R 1)"), false), 0);
    const int newcomer = join(*scene.match, "R");
    ASSERT_GE(newcomer, 0);
    const std::vector<std::string> answer = drain(*scene.match, newcomer);
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer[0].compare(0, 9, "(init r 2"), 0) << answer[0];
}

// The messages of the recorded monitor session, in order.
std::vector<std::string> recorded_monitor_messages() {
    std::ifstream in(fixture_path("real_server/monitor.log.txt"));
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find("\tRECV\t");
        if (tab != std::string::npos)
            out.push_back(line.substr(tab + 6));
    }
    return out;
}

// The entry of player slot "(l 1)" etc. in a show message.
std::string entry(const std::string& show, const std::string& slot) {
    const std::size_t at = show.find("((" + slot + ")");
    if (at == std::string::npos)
        return std::string();
    return show.substr(at, show.find("))", at) + 2 - at);
}

// Waits for a show that contains `part`; at most `limit` shows.
bool show_with(Test_Peer& monitor, const std::string& part, Arrival& out, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
        if (!monitor.expect("(show ", out))
            return false;
        if (out.text.find(part) != std::string::npos)
            return true;
    }
    return false;
}

TEST(Sim_Monitor_Wire, TheRecordedMonitorSessionReplayed) {
    const std::vector<std::string> recorded = recorded_monitor_messages();
    ASSERT_GT(recorded.size(), 40u);
    Running_Server sim(before_kick_off_config());
    Test_Peer monitor;
    monitor.send(sim.port(), "(dispinit version 5)");
    // The parameters in the named form, from the monitor's own port.
    Sim_Config served = before_kick_off_config();
    served.players_port = sim.port();
    served.coach_port = sim.coach_port();
    served.trainer_port = sim.trainer_port();
    const std::vector<std::string> parameters = sim_named_parameter_messages(served);
    Arrival a;
    ASSERT_TRUE(monitor.expect("(server_param ", a));
    const int port = a.port;
    EXPECT_NE(port, sim.port());
    EXPECT_EQ(a.raw, a.text + '\0');
    EXPECT_EQ(a.text, parameters[0]);
    for (std::size_t i = 1; i < parameters.size(); ++i) {
        ASSERT_TRUE(monitor.expect("(", a));
        EXPECT_EQ(a.text, parameters[i]);
        EXPECT_EQ(a.port, port);
    }
    // Before anybody registers: the recorded show, to the byte.
    ASSERT_TRUE(monitor.expect("(show ", a, port));
    EXPECT_EQ(a.text, recorded[20]);
    Test_Peer player;
    player.send(sim.port(), "(init TestTeam (version 7.08))");
    ASSERT_TRUE(show_with(monitor, "(tm TestTeam", a));
    EXPECT_EQ(a.text, recorded[25]);

    // dispstart kicks off; the players hear it at once.
    monitor.send(port, "(dispstart)");
    Arrival heard;
    ASSERT_TRUE(player.expect("(hear 0 referee kick_off_l)", heard));
    ASSERT_TRUE(show_with(monitor, " (pm 4) ", a));
    EXPECT_EQ(a.text, recorded[30]);

    // A dash from rest: stamina and capacity as recorded three cycles on.
    player.send(heard.port, "(dash 100)");
    ASSERT_TRUE(show_with(monitor, "(s 8000 1 1 130500)", a));

    // dispfoul, here sent to the players' port: a free kick for the left.
    monitor.send(sim.port(), "(dispfoul 0 0 1)");
    ASSERT_TRUE(player.expect("(hear ", heard));
    EXPECT_NE(heard.text.find(" referee foul_r)"), std::string::npos) << heard.text;
    ASSERT_TRUE(player.expect("(hear ", heard));
    EXPECT_NE(heard.text.find(" referee free_kick_l)"), std::string::npos) << heard.text;
    ASSERT_TRUE(show_with(monitor, " (pm 8) ", a));
    const std::string free_kick = " (pm 8) (tm TestTeam null 0 0) ((b) 0 0 0 0) ";
    EXPECT_NE(recorded[50].find(free_kick), std::string::npos);
    EXPECT_NE(a.text.find(free_kick), std::string::npos);

    // dispdiscard: the player leaves the field as recorded; it hears nothing more.
    monitor.send(port, "(dispdiscard 1 1)");
    ASSERT_TRUE(show_with(monitor, "((l 1) 0 0 ", a));
    EXPECT_EQ(entry(a.text, "l 1"), entry(recorded[55], "l 1"));
    EXPECT_NE(entry(a.text, "l 1"), "");
    player.drain();
    EXPECT_TRUE(player.quiet_for(200));

    // dispbye: the shows stop.
    monitor.send(port, "(dispbye)");
    for (int i = 0; i < 20 && !monitor.quiet_for(100); ++i)
        monitor.drain();
    EXPECT_TRUE(monitor.quiet_for(200));
}

TEST(Sim_Monitor_Wire, RefusalsAndSeveralMonitors) {
    Sim_Config config = before_kick_off_config();
    config.max_monitors = 2;
    Running_Server sim(config);
    Test_Peer old_monitor, first, second, third;
    Arrival a;
    old_monitor.send(sim.port(), "(dispinit)"); // the old binary protocol
    ASSERT_TRUE(old_monitor.expect("(error", a));
    EXPECT_EQ(a.text, "(error illegal_command_form)");
    EXPECT_EQ(a.port, sim.port());
    first.send(sim.port(), "(dispinit version 5)");
    ASSERT_TRUE(first.expect("(show 0 ", a));
    second.send(sim.port(), "(dispinit version 5)");
    ASSERT_TRUE(second.expect("(show 0 ", a));
    third.send(sim.port(), "(dispinit version 5)");
    ASSERT_TRUE(third.expect("(error", a));
    EXPECT_EQ(a.text, "(error too_many_monitors)");
    // Both get every show; a monitor that greets again gets the parameters again.
    first.send(sim.port(), "(dispinit version 5)");
    ASSERT_TRUE(first.expect("(server_param ", a));
    ASSERT_TRUE(first.expect("(show ", a));
    ASSERT_TRUE(second.expect("(show ", a));
}

TEST(Sim_Monitor_Wire, FloodingGarbageAndSilentMonitorsCostTheMatchNothing) {
    Running_Server sim(before_kick_off_config());
    Test_Peer good, flood, player;
    Arrival a;
    good.send(sim.port(), "(dispinit version 5)");
    ASSERT_TRUE(good.expect("(show 0 ", a));
    const int good_port = a.port;
    flood.send(sim.port(), "(dispinit version 5)");
    ASSERT_TRUE(flood.expect("(show 0 ", a));
    const int flood_port = a.port;
    // A monitor that never reads, with the smallest receive buffer.
    Udp_Socket silent;
    std::string error;
    ASSERT_TRUE(silent.open("127.0.0.1", 0, error)) << error;
    const int small = 1;
    ::setsockopt(silent.fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to;
    Udp_Socket::resolve("127.0.0.1", sim.port(), to);
    silent.send_raw(to, "(dispinit version 5)");
    player.send(sim.port(), "(init TestTeam (version 7.08))");
    ASSERT_TRUE(show_with(good, "(tm TestTeam", a));
    good.send(good_port, "(dispstart)");
    ASSERT_TRUE(show_with(good, " (pm 4) ", a));

    // Garbage, malformed referee commands and plain floods to both ports.
    std::atomic<bool> stop{false};
    std::thread flooder([&] {
        const std::string junk[] = {
            "(dispfoul 0 0 0)",     "(dispfoul nan 0 1)",         "(dispfoul 0 0 2)",
            "(dispdiscard 1 12)",   "(dispdiscard 0 1)",          "(dispstart 1)",
            "(dispinit version x)", "(dispfoul 1e999 0 1)",       std::string("\x01\x02\xff(", 4),
            std::string(6000, '('), "(init Flood (version 7.08))"};
        for (long n = 0; !stop; ++n) {
            flood.send(n % 3 == 0 ? sim.port() : flood_port, junk[n % 11]);
            if (n % 32 == 31) // tens of thousands a second, and time for the others
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The good monitor sees every cycle, one after the other.
    std::vector<long> times;
    while (times.size() < 30 && good.expect("(show ", a)) {
        const long t = std::stol(a.text.substr(6));
        if (times.empty() || t != times.back())
            times.push_back(t);
    }
    stop = true;
    flooder.join();
    ASSERT_EQ(times.size(), 30u);
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_EQ(times[i], times[i - 1] + 1);
    // Nothing the garbage asked for happened (no foul, nobody sent off, no
    // team "Flood").
    EXPECT_EQ(entry(a.text, "l 1").compare(0, 14, "((l 1) 0 0x1 -"), 0) << entry(a.text, "l 1");
    EXPECT_NE(a.text.find(" (pm 4) (tm TestTeam null 0 0) "), std::string::npos);
    // The player still gets its body sense every cycle.
    player.drain();
    ASSERT_TRUE(player.expect("(sense_body ", a));
    const long before = std::stol(a.text.substr(12));
    ASSERT_TRUE(player.expect("(sense_body ", a));
    EXPECT_EQ(std::stol(a.text.substr(12)), before + 1);
}

} // namespace
