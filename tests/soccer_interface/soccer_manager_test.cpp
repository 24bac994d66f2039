// The cycle manager against a scripted peer on loopback: the order in which a
// composite command goes out, what the world models are told, and one
// decision step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field_recog_abstract.h"
#include "soccer_manager.h"
#include "sserver_player_connection.h"
#include "udp_test_peer.h"

namespace {

// The local port of a socket of this process.
int local_port(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof(a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// Every datagram that arrives until 50 ms pass without one.
std::vector<std::string> drain(const Udp_Test_Peer& peer) {
    std::vector<std::string> out;
    std::string text;
    while (peer.receive(&text, 50000)) {
        out.push_back(text);
    }
    return out;
}

// A world model that writes down every call the manager makes on it.
class Recording_Recog : public Field_Recog_Abstract {
public:
    std::vector<std::string> calls;

    void register_info(const Server_Raw_Info& info, const Time_Stamp&) override {
        calls.push_back("info " + std::to_string(static_cast<int>(info.type())));
    }
    void turn_neck_sent(const Angle&, const Time_Stamp&) override { calls.push_back("neck"); }
    void base_command_sent(const Soccer_Command& c, const Time_Stamp&) override {
        calls.push_back("base " + std::to_string(static_cast<int>(c.type())));
    }
    void update() override { calls.push_back("update"); }
};

std::string base(Soccer_Command::Command_Type t) {
    return "base " + std::to_string(int(t));
}
std::string info(Server_Raw_Info::Info_Type t) {
    return "info " + std::to_string(int(t));
}

class Manager_Test : public ::testing::Test {
protected:
    Manager_Test()
        : param(new SServer_Param()), connection(*param, "127.0.0.1", peer.port(), 5000000, -1,
                                                 SServer_Player_Connection::Fast_Parse),
          manager(param, &connection, false) {
        manager.register_field_recog(&world, true);
    }

    // Registers as the goalkeeper; the peer's answer is queued before the
    // request goes out, and the request is taken off the peer.
    void register_with_peer() {
        peer.send_to(local_port(connection.fd()), "(init l 1 before_kick_off)");
        Game_Info gi;
        ASSERT_NE(-1, manager.init_connection("T", true, &gi, 7, 8, 1));
        ASSERT_EQ(1u, drain(peer).size());
    }

    Udp_Test_Peer peer;
    ref_count_ptr<SServer_Param> param;
    SServer_Player_Connection connection;
    Soccer_Manager manager;
    Recording_Recog world;
};

// The whole composite travels as one datagram in the order the server reads
// it; what was waiting stays for the next receive.
TEST_F(Manager_Test, CompositeGoesOutInOneDatagram) {
    register_with_peer();
    peer.send_to(local_port(connection.fd()), "(hear 5 referee play_on)");
    Soccer_Composite_Command c = Soccer_Composite_Command::Dash(50);
    c.add_turn_neck(Angle(Degree(30)));
    c.add_change_view(View_Width::Narrow, View_Quality::Low);
    c.add_sense_body();
    c.add_say("hello");

    EXPECT_NE(-1, manager.send_composite_command(c, 0L));

    const std::vector<std::string> sent = drain(peer);
    ASSERT_EQ(1u, sent.size());
    const std::string& d = sent[0];
    EXPECT_EQ(0u, d.find("(dash 50.000000000000000)(turn_neck 29.99")) << d;
    const std::string tail = ")(change_view narrow low)(sense_body)(say hello)";
    ASSERT_GT(d.size(), tail.size());
    EXPECT_EQ(tail, d.substr(d.size() - tail.size())) << d;
    EXPECT_EQ(std::string::npos, d.find('\n')) << d;

    const std::vector<std::string> expected = {base(Soccer_Command::Dash_Command), "neck"};
    EXPECT_EQ(expected, world.calls);
    EXPECT_EQ(View_Width::Narrow, manager.timing().current_view_width());
    EXPECT_EQ(View_Quality::Low, manager.timing().current_view_quality());
    manager.update(false);
    EXPECT_EQ(info(Server_Raw_Info::Type_Whistle), world.calls.back());
}

TEST_F(Manager_Test, IllegalBodyIsReportedButNothingGoesOut) {
    Soccer_Composite_Command c = Soccer_Composite_Command::Dash(50);
    c.add_turn_neck(Angle(Degree(30)));
    c += Soccer_Command::Illegal();

    EXPECT_EQ(-1, manager.send_composite_command(c, 0L));
    EXPECT_TRUE(drain(peer).empty());
    EXPECT_EQ(std::vector<std::string>{base(Soccer_Command::Illegal_Command)}, world.calls);
}

TEST_F(Manager_Test, NeckAloneGoesOutWithANoCommandBodyAndFails) {
    EXPECT_EQ(-1, manager.send_composite_command(
                      Soccer_Composite_Command::Turn_Neck(Angle(Degree(-20))), 0L));
    const std::vector<std::string> sent = drain(peer);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(0u, sent[0].find("(turn_neck -"));
    const std::vector<std::string> expected = {base(Soccer_Command::No_Command_Command), "neck"};
    EXPECT_EQ(expected, world.calls);
}

TEST_F(Manager_Test, SingleCommandsNotifyByKind) {
    manager.send_command(Soccer_Command::Turn_Neck(Angle(Degree(10))), 0L);
    manager.send_command(Soccer_Command::Change_View(View_Width::Wide, View_Quality::High), 0L);
    manager.send_command(Soccer_Command::Say("x"), 0L);
    EXPECT_EQ(-1, manager.send_command(Soccer_Command::Wait(), 0L));
    const std::vector<std::string> expected = {"neck", base(Soccer_Command::Wait_Command)};
    EXPECT_EQ(expected, world.calls);
    EXPECT_EQ(View_Width::Wide, manager.timing().current_view_width());

    // The default-wait form tells nobody.
    manager.send_command(Soccer_Command::Change_View(View_Width::Narrow, View_Quality::High),
                         false);
    EXPECT_EQ(View_Width::Wide, manager.timing().current_view_width());
    EXPECT_EQ(4u, drain(peer).size());
}

TEST_F(Manager_Test, StepStartsOnceBodyAndSightOfTheCycleAreIn) {
    // Nothing is received before the server has answered the registration;
    // the answer is queued before the request goes out.
    peer.send_to(local_port(connection.fd()), "(init l 1 before_kick_off)");
    Game_Info gi;
    ASSERT_NE(-1, manager.init_connection("T", true, &gi, 7, 8, 1));
    EXPECT_EQ(1, gi.self_player_number);
    const std::vector<std::string> init = drain(peer);
    ASSERT_EQ(1u, init.size());
    EXPECT_EQ("(init T (version 7.08) (goalie))\n", init[0]);

    peer.send_to(local_port(connection.fd()),
                 "(sense_body 10 (view_mode high normal) (stamina 8000 1) (speed 0 0) "
                 "(head_angle 0) (kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) "
                 "(move 0) (change_view 0))");
    peer.send_to(local_port(connection.fd()), "(see 10)");
    manager.next_step();
    const std::vector<std::string> expected = {info(Server_Raw_Info::Type_Body),
                                               info(Server_Raw_Info::Type_Sight), "update"};
    EXPECT_EQ(expected, world.calls);
    EXPECT_FALSE(manager.next_step_ready());
    EXPECT_FALSE(manager.server_no_response());
    EXPECT_FALSE(manager.game_over());
}

const char* const BODY_10 =
    "(sense_body 10 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) "
    "(kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0))";

// A body sense and a visual message that arrive while a command goes out
// make their cycle's step start at the next step's wait, without waiting
// for anything more.
TEST_F(Manager_Test, MessagesArrivingWhileSendingStartTheNextStep) {
    register_with_peer();
    peer.send_to(local_port(connection.fd()), BODY_10);
    peer.send_to(local_port(connection.fd()), "(see 10)");
    manager.send_composite_command(Soccer_Composite_Command::Dash(50), 0L);
    manager.next_step();
    const std::vector<std::string> expected = {base(Soccer_Command::Dash_Command),
                                               info(Server_Raw_Info::Type_Body),
                                               info(Server_Raw_Info::Type_Sight), "update"};
    EXPECT_EQ(expected, world.calls);
    EXPECT_FALSE(manager.next_step_ready());
    EXPECT_FALSE(manager.server_no_response());
}

// A visual message of a cycle whose body sense has not come asks the server
// for one at once.
TEST_F(Manager_Test, AMissingBodySenseIsAskedFor) {
    peer.send_to(local_port(connection.fd()), "(init l 1 before_kick_off)");
    ASSERT_NE(-1, manager.init_connection("T", true, nullptr, 7, 8, 1));
    drain(peer);
    peer.send_to(local_port(connection.fd()), BODY_10);
    peer.send_to(local_port(connection.fd()), "(see 10)");
    manager.update(true);
    manager.update(true);
    ASSERT_TRUE(manager.next_step_ready());
    EXPECT_TRUE(drain(peer).empty());

    // (Long after the body sense: the manager may also ask for a narrow view.)
    peer.send_to(local_port(connection.fd()), "(see 11)");
    manager.update(true);
    const std::vector<std::string> sent = drain(peer);
    EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "(sense_body)"));
}

TEST(Manager_Without_World, GameIsNotOverWithoutAMainWorldModel) {
    ref_count_ptr<SServer_Param> param(new SServer_Param());
    SServer_Player_Connection connection(*param, "127.0.0.1", 9, 5000000, -1,
                                         SServer_Player_Connection::Fast_Parse);
    Soccer_Manager manager(param, &connection, false);
    EXPECT_FALSE(manager.game_over());
    EXPECT_TRUE(manager.server_no_response());
}

struct Registration_Case {
    const char* answer;
    bool accepted;
    int number;
};

TEST(Manager_Registration, AcceptsNumbersFromZeroToElevenOnly) {
    const Registration_Case cases[] = {
        {"(init l 1 before_kick_off)", true, 1},
        {"(init r 11 play_on)", true, 11},
        {"(init l ok)", true, 0},
        {"(init l 12 play_on)", false, 12},
        {"(error no_more_team_or_player_or_goalie)", false, -1},
    };
    for (const Registration_Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Udp_Test_Peer peer;
        ref_count_ptr<SServer_Param> param(new SServer_Param());
        SServer_Player_Connection connection(*param, "127.0.0.1", peer.port(), 5000000, -1,
                                             SServer_Player_Connection::Fast_Parse);
        Soccer_Manager manager(param, &connection, false);
        // The answer is queued before the request, so no attempt waits.
        peer.send_to(local_port(connection.fd()), c.answer);
        Game_Info gi;
        const int r = manager.init_connection("T", true, &gi, 7, 8, 1);
        EXPECT_EQ(c.accepted, r != -1);
        EXPECT_EQ(c.number, gi.self_player_number);
    }
}

TEST(Manager_Registration, ReconnectTakesOverTheGivenNumber) {
    Udp_Test_Peer peer;
    ref_count_ptr<SServer_Param> param(new SServer_Param());
    SServer_Player_Connection connection(*param, "127.0.0.1", peer.port(), 5000000, -1,
                                         SServer_Player_Connection::Fast_Parse);
    Soccer_Manager manager(param, &connection, false);
    peer.send_to(local_port(connection.fd()), "(reconnect r play_on)");
    Game_Info gi;
    EXPECT_NE(-1, manager.reconnect_connection("T", 5, &gi, 1));
    EXPECT_EQ(5, gi.self_player_number);
    EXPECT_EQ(S_Side_LR::Right_Side, gi.our_side);
    const std::vector<std::string> sent = drain(peer);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("(reconnect T 5)\n", sent[0]);
}

} // namespace
