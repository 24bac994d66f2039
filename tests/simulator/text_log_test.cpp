// The text log: its lines in the forms of the recorded public server's text
// log, the simulator's own ball events, the times while the clock stands,
// and the log written by the server over UDP.
#include "core/sim_text.h"
#include "core/sim_text_log.h"
#include "fixture_path.h"
#include "sim_scene.h"
#include "sim_udp_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// A simulator that stays before the kick-off unless told, five times faster
// than real time.
Sim_Config before_kick_off_config() {
    Sim_Config c;
    c.kick_off_wait = -1;
    c.speed = 5;
    return c;
}

std::vector<std::string> lines_of(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The forms of the public server's text log lines.
const std::regex RECV("[0-9]+,[0-9]+\tRecv [^ :]+_([0-9]+|Coach): .*");
const std::regex REFEREE("[0-9]+,[0-9]+\t\\(referee [a-z_0-9]+\\)");
// The simulator's ball events.
const std::string NUM = "-?[0-9]+(\\.[0-9]+)?";
const std::string BALL = " \\(ball " + NUM + " " + NUM + " " + NUM + " " + NUM + "\\)\\)";
const std::regex KICK("[0-9]+,[0-9]+\t\\(kick [lr] [0-9]+ \\(power " + NUM + "\\) \\(dir " + NUM +
                      "\\) \\(result (kicked|out_of_reach|not_allowed)\\)" + BALL);
const std::regex CATCH("[0-9]+,[0-9]+\t\\(catch [lr] [0-9]+ \\(dir " + NUM +
                       "\\) \\(result (caught|missed)\\)" + BALL);
const std::regex TOUCH("[0-9]+,[0-9]+\t\\(touch [lr] [0-9]+" + BALL);

TEST(Sim_Text_Log, RecordedLinesHaveTheFormsTheSimulatorWrites) {
    for (const char* name : {"text_log_excerpt.rcl", "referee_standing_team.txt"}) {
        std::ifstream in(fixture_path(std::string("real_server/") + name));
        const std::vector<std::string> lines = lines_of(in);
        ASSERT_GT(lines.size(), 10u) << name;
        for (const std::string& l : lines) {
            // The recording keeps the empty line a trailing line feed of a
            // client's message made; the simulator drops such line feeds.
            if (l.empty() || l[0] == '#')
                continue;
            EXPECT_TRUE(std::regex_match(l, RECV) || std::regex_match(l, REFEREE)) << l;
        }
    }
}

// A noise-free match with a text log: left goalkeeper 1 and player 2, right
// player 1, the left coach.
struct Text_Logged_Match : ::testing::Test {
    Sim_Scene scene;
    std::ostringstream out;
    std::unique_ptr<Sim_Text_Log> log;
    int keeper = -1, mate = -1, other = -1, coach = -1;

    void SetUp() override {
        scene.config.half_length = 30;
        scene.config.back_passes = 0; // the keeper catches its teammate's kick
        scene.start();
        log.reset(new Sim_Text_Log(out));
        scene.match->add_observer(log.get());
        keeper = scene.player(0, true);
        mate = scene.player(0);
        other = scene.player(1);
        coach = join(*scene.match, "L", false, true);
    }
    void TearDown() override { scene.match->remove_observer(log.get()); }
    std::vector<std::string> lines() {
        std::istringstream in(out.str());
        return lines_of(in);
    }
    // The lines that contain `part`.
    std::vector<std::string> with(const std::string& part) {
        std::vector<std::string> found;
        for (const std::string& l : lines())
            if (l.find(part) != std::string::npos)
                found.push_back(l);
        return found;
    }
};

// A number as the log writes it.
std::string fixed4(double v) {
    std::string t;
    sim_append_fixed(t, v, 4);
    return t;
}

TEST_F(Text_Logged_Match, MessagesRefereeAndBallEvents) {
    scene.cycles(3);
    scene.send(mate, "(dash 50)(turn_neck 20)\n");
    scene.send(keeper, std::string("(say x\ny\x01)") + std::string(1, '\0') + "junk");
    scene.send(coach, "(eye on)");
    scene.put(keeper, -48.0, 0.0);
    scene.put(mate, -1.0, 0.0); // the dash brings it near the ball
    scene.put(other, 20.0, 0.0, 180.0);
    scene.cycles(1);
    scene.match->kick_off_now();
    scene.send(other, "(kick 50 0)"); // not this team's kick-off
    scene.cycles(1);
    scene.send(mate, "(kick 40 0)");
    scene.cycles(1);
    double bx, by, bvx, bvy;
    scene.match->ball_state(bx, by, bvx, bvy);
    scene.send(keeper, "(kick 10 0)"); // far from the ball
    scene.cycles(1);
    // The ball rolls into the right player, then lies before the keeper.
    scene.ball(18.0, 0.0, 2.0, 0.0);
    scene.cycles(1);
    scene.ball(-47.2, 0.0, -0.2, 0.0);
    scene.send(keeper, "(catch 0)");
    scene.cycles(1);
    scene.send(keeper, "(catch 0)"); // the free kick that follows is no time to catch
    scene.cycles(1);

    for (const std::string& l : lines())
        EXPECT_TRUE(std::regex_match(l, RECV) || std::regex_match(l, REFEREE) ||
                    std::regex_match(l, KICK) || std::regex_match(l, CATCH) ||
                    std::regex_match(l, TOUCH))
            << l;
    using Lines = std::vector<std::string>;
    // One line per message as it arrived, control characters escaped.
    // Before the kick-off the cycle stands at 0 while the steps count on.
    EXPECT_EQ(with("Recv L_2: (dash"), Lines{"0,3\tRecv L_2: (dash 50)(turn_neck 20)"});
    EXPECT_EQ(with("Recv L_1: (say"), Lines{"0,3\tRecv L_1: (say x\\ny\\x01)"});
    EXPECT_EQ(with("Recv L_Coach:"), Lines{"0,3\tRecv L_Coach: (eye on)"});
    EXPECT_EQ(with("(referee kick_off_l)"), Lines{"0,4\t(referee kick_off_l)"});
    EXPECT_EQ(with("(kick r 1"),
              Lines{"1,0\t(kick r 1 (power 50) (dir 0) (result not_allowed) (ball 0 0 0 0))"});
    // The kick-off kick is judged as it arrives; the kick happens at the next
    // step, with the velocity it gives the ball before the ball moves.
    EXPECT_EQ(with("(referee play_on)"), Lines{"1,0\t(referee play_on)"});
    const Lines kick = with("(kick l 2");
    ASSERT_EQ(kick.size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(kick[0], m,
                                 std::regex("2,0\t\\(kick l 2 \\(power 40\\) \\(dir 0\\) "
                                            "\\(result kicked\\) \\(ball 0 0 ([0-9.]+) 0\\)\\)")))
        << kick[0];
    EXPECT_NEAR(std::stod(m[1]) * scene.config.ball_decay, bvx, 1e-4);
    EXPECT_EQ(with("(kick l 1"),
              Lines{"3,0\t(kick l 1 (power 10) (dir 0) (result out_of_reach) (ball " + fixed4(bx) +
                    " 0 " + fixed4(bvx) + " 0))"});
    // The bounce off the right player: the ball after it.
    EXPECT_EQ(with("(touch "), Lines{"4,0\t(touch r 1 (ball 19.615 0 -0.188 0))"});
    EXPECT_EQ(with("(catch l 1"),
              (Lines{"5,0\t(catch l 1 (dir 0) (result caught) (ball -47.2 0 0 0))",
                     "6,0\t(catch l 1 (dir 0) (result missed) (ball -47.2 0 0 0))"}));
    EXPECT_EQ(with("(referee goalie_catch_ball_l)"), Lines{"5,0\t(referee goalie_catch_ball_l)"});
}

TEST_F(Text_Logged_Match, WhileTheClockStandsTheStepsCount) {
    scene.cycles(2);
    scene.match->kick_off_now();
    for (int i = 0; i < 500 && !scene.match->finished(); ++i)
        scene.cycles(1);
    const std::vector<std::string> half = with("(referee half_time)");
    const std::vector<std::string> second = with("(referee kick_off_r)");
    ASSERT_EQ(half.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(half[0], "30,0\t(referee half_time)");
    // The second half starts after the pause at the same cycle.
    EXPECT_EQ(second[0].compare(0, 3, "30,"), 0) << second[0];
    EXPECT_GT(std::stol(second[0].substr(3)), 0) << second[0];
    EXPECT_EQ(with("(referee time_up)"), std::vector<std::string>{"60,0\t(referee time_up)"});
}

TEST(Sim_Text_Log_Wire, TheServerLogsRegistrationsAndWholeDatagrams) {
    char path[] = "/tmp/sim_text_log_XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    Sim_Config config = before_kick_off_config();
    config.text_log_file = path;
    {
        Running_Server sim(config);
        Test_Peer player;
        player.send(sim.port(), "(init TestTeam (version 7.08) (goalie))");
        Arrival answer;
        ASSERT_TRUE(player.expect("(init ", answer));
        player.send(answer.port, "(turn 30)(turn_neck 10)");
        player.send(answer.port, "(sense_body)");
        Arrival body; // answered at once: both datagrams have been taken
        ASSERT_TRUE(player.expect("(sense_body 0 ", body));
        sim.finish();
    }
    std::ifstream in(path);
    const std::vector<std::string> lines = lines_of(in);
    std::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    const std::regex stamp("0,[0-9]+\t.*");
    for (const std::string& l : lines)
        EXPECT_TRUE(std::regex_match(l, stamp)) << l;
    EXPECT_EQ(lines[0].substr(lines[0].find('\t')),
              "\tRecv TestTeam_1: (init TestTeam (version 7.08) (goalie))");
    EXPECT_EQ(lines[1].substr(lines[1].find('\t')), "\tRecv TestTeam_1: (turn 30)(turn_neck 10)");
    EXPECT_EQ(lines[2].substr(lines[2].find('\t')), "\tRecv TestTeam_1: (sense_body)");
}

} // namespace
