// The player connection against a small UDP peer that plays the server.
#include "sserver_player_connection.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "udp_test_peer.h"

namespace {

// Limit in microseconds, two seconds, for receives that are expected to succeed. Checks for
// silence pass a shorter one.
const long WAIT = 2000000;

// A fake server: the registration request arrives on `well_known`, and
// the answer and everything later come from `own_port`.
struct Fake_Server {
    // Its port is the one given to the connection's constructor.
    Udp_Test_Peer well_known;
    Udp_Test_Peer own_port;
    // Filled from the sender of the request. It stays 0 until then, so a test may send to the
    // client only after the answering thread is joined.
    int client_port = 0;
    // Written by the answering thread and read by the test, so it too must wait for the join.
    std::string request;

    // Answers the next request on the well-known port from the own port.
    std::thread answer_with(const std::string& answer) {
        // Runs beside the test because the send call waits for the answer before it returns. The
        // answer is copied into the thread but the server is reached through this, so the
        // Fake_Server must outlive the thread. The caller has to join it, as destroying a joinable
        // std::thread ends the program. If no request comes within WAIT, nothing is sent.
        return std::thread([this, answer] {
            if (well_known.receive(&request, WAIT, &client_port)) {
                own_port.send_to(client_port, answer);
            }
        });
    }
    std::string next(long usec = WAIT) {
        std::string text;
        // The marker keeps silence apart from an empty datagram, which would give "".
        return own_port.receive(&text, usec) ? text : "<nothing>";
    }
};

// GoogleTest builds a new fixture for each test, so no datagram or client port carries over from
// one test to the next.
class Player_Connection : public ::testing::Test {
protected:
    SServer_Param param;
    Fake_Server server;
};

TEST_F(Player_Connection, RegistrationAnsweredFromANewPortMovesTheConversationThere) {
    SServer_Player_Connection con(param, "127.0.0.1", server.well_known.port(), 2000000, -1,
                                  SServer_Player_Connection::Fast_Parse);
    ASSERT_TRUE(static_cast<bool>(con));
    Game_Info g;
    // The length 27 is the 26 visible characters plus the zero byte, which a plain literal would
    // lose. The client must accept an answer that ends in a zero.
    std::thread peer = server.answer_with(std::string("(init r 4 before_kick_off)\0", 27));
    int n = con.send_init("Wexa01", false, &g, 7, 8);
    peer.join();
    // The minor version is padded to two digits, so 7 and 8 become 7.08.
    EXPECT_EQ("(init Wexa01 (version 7.08))\n", server.request);
    EXPECT_EQ(static_cast<int>(server.request.size()), n);
    EXPECT_EQ(S_Side_LR::Right_Side, g.our_side);
    EXPECT_EQ(4, g.self_player_number);
    EXPECT_EQ(Play_Mode::Before_Kick_Off, g.play_mode);

    // The result is the number of bytes sent: 6 for "(dash ", 18 for the number with its 15
    // decimals, then the bracket and the newline make 26.
    EXPECT_EQ(26, con.send_dash(35.5, 0L));
    EXPECT_EQ("(dash 35.500000000000000)\n", server.next());
    EXPECT_GT(con.send_turn(Angle(Angle::Degree, -90), false), 0);
    EXPECT_EQ("(turn -90.000000000000000)\n", server.next());
    EXPECT_GT(con.send_change_view(View_Width::Narrow, View_Quality::High, 0L), 0);
    EXPECT_EQ("(change_view narrow high)\n", server.next());
    EXPECT_GT(con.send_command(Soccer_Command::Kick(50, Angle(Angle::Degree, 10)), 0L), 0);
    EXPECT_EQ("(kick 50.000000000000000 10.000000000000000)\n", server.next());
    // Commands that stand for doing nothing return -1 and put no datagram on the wire, which the
    // short wait below confirms.
    EXPECT_EQ(-1, con.send_command(Soccer_Command::Wait(), 0L));
    EXPECT_EQ(-1, con.send_command(Soccer_Command::No_Command(), false));
    EXPECT_EQ("<nothing>", server.next(100000));
    std::string nothing;
    // The commands must have gone to the port that answered, so the registration port has nothing
    // to read.
    EXPECT_FALSE(server.well_known.receive(&nothing, 0));

    // Messages are parsed with the side learned at registration.
    ASSERT_TRUE(
        server.own_port.send_to(server.client_port, std::string("(see 3 ((l l) 5 80))\0", 21)));
    Server_Raw_Info info;
    ASSERT_TRUE(con.recv_info(&info, true));
    ASSERT_EQ(Server_Raw_Info::Type_Sight, info.type());
    // The line l is on the left and this client was registered on the right, so it is the
    // opponent's goal line.
    EXPECT_EQ(SObject_Line_Identifier::Opponent_Goal_Line,
              info.get_sight_info()->line[0].entity.which_line);
}

TEST_F(Player_Connection, MessagesFromElsewhereAreDroppedAndUnknownOnesReported) {
    SServer_Player_Connection con(param, "127.0.0.1", server.well_known.port(), 2000000, -1,
                                  SServer_Player_Connection::Strict_Parse);
    Game_Info g;
    std::thread peer = server.answer_with("(init l 1 before_kick_off)");
    // The flag true asks for the goalie's place and appears as "(goalie)" in the request; without
    // version arguments 7.00 is sent.
    ASSERT_GT(con.send_init("Wexa01", true, &g), 0);
    peer.join();
    EXPECT_EQ("(init Wexa01 (version 7.00) (goalie))\n", server.request);

    Udp_Test_Peer intruder;
    // Sent ahead of the server's message, so a single recv_info call has to drop this one, count
    // it and go on to the next. If it were accepted, info would hold a whistle instead of the
    // score text.
    ASSERT_TRUE(intruder.send_to(server.client_port, "(hear 1 referee goal_r_1)"));
    ASSERT_TRUE(server.own_port.send_to(server.client_port, "(score 10 0 1)"));
    Server_Raw_Info info;
    ::testing::internal::CaptureStderr();
    // True means that a message arrived, not that it was understood; info.illegal() tells the
    // difference.
    EXPECT_TRUE(con.recv_info(&info, 500000L));
    EXPECT_EQ("Unknown format: [(score 10 0 1)]\n", ::testing::internal::GetCapturedStderr());
    EXPECT_TRUE(info.illegal());
    EXPECT_EQ(1u, con.n_dropped());

    // With nothing left to read the call returns false, and info changes from illegal to no_info
    // instead of keeping the last message.
    EXPECT_FALSE(con.recv_info(&info, false));
    EXPECT_TRUE(info.no_info());

    // A datagram longer than the 4096-byte buffer is cut there; the cut
    // visual message is then rejected.
    std::string big = "(see 1";
    // Each object adds 10 characters to the first 6, so the loop ends at 6006 and the bracket
    // makes 6007, well past the buffer.
    while (big.size() < 6000) {
        big += " ((b) 1 2)";
    }
    big += ")";
    ASSERT_TRUE(server.own_port.send_to(server.client_port, big));
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(con.recv_info(&info, 500000L));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(info.illegal());
    EXPECT_EQ(4096u, info.raw_message()->size());
}

TEST_F(Player_Connection, ErrorAnswerToRegistrationLeavesNumberUnknown) {
    SServer_Player_Connection con(param, "127.0.0.1", server.well_known.port(), 2000000, -1,
                                  SServer_Player_Connection::Fast_Parse);
    Game_Info g;
    std::thread peer = server.answer_with("(error no_more_team_or_player_or_goalie)");
    ::testing::internal::CaptureStderr();
    int n = con.send_init("Wexa01", false, &g);
    std::string err = ::testing::internal::GetCapturedStderr();
    peer.join();
    // The request did go out, so the byte count is returned even though registration failed.
    // Callers must look at the player number to know whether they were accepted.
    EXPECT_EQ(static_cast<int>(server.request.size()), n);
    EXPECT_EQ(-1, g.self_player_number);
    EXPECT_NE(std::string::npos, err.find("Unexpected initial message from server."));
}

TEST_F(Player_Connection, SilentServerTimesOutAfterTheResponseLimit) {
    SServer_Player_Connection con(param, "127.0.0.1", server.well_known.port(), 300000, -1,
                                  SServer_Player_Connection::Fast_Parse);
    Game_Info g;
    Time_Stamp start;
    start.set_current_time();
    // No answering thread is started here. Unlike a refusal, a missing answer gives -1 instead of
    // the byte count.
    EXPECT_EQ(-1, con.send_init("Wexa01", false, &g, 7, 8));
    Time_Stamp end;
    end.set_current_time();
    // Only the lower bound is checked, because a busy machine may take longer.
    EXPECT_GE((end - start).usec(), 300000);
    EXPECT_EQ(-1, g.self_player_number);
    EXPECT_FALSE(con.responsive());
}

TEST_F(Player_Connection, ReconnectAndItsRefusals) {
    SServer_Player_Connection con(param, "127.0.0.1", server.well_known.port(), 2000000, -1,
                                  SServer_Player_Connection::Fast_Parse);
    Game_Info g;
    std::thread peer = server.answer_with("(reconnect r play_on)");
    EXPECT_GT(con.send_reconnect("Wexa01", 5, &g, 0L), 0);
    peer.join();
    EXPECT_EQ("(reconnect Wexa01 5)\n", server.request);
    // The answer to a reconnect carries no number, so this is the 5 that was passed in.
    EXPECT_EQ(5, g.self_player_number);
    EXPECT_EQ(S_Side_LR::Right_Side, g.our_side);

    // A refused number goes out as an empty datagram.
    SServer_Player_Connection fresh(param, "127.0.0.1", server.well_known.port(), 2000000, -1,
                                    SServer_Player_Connection::Fast_Parse);
    // The first thread has been joined, which assigning a new one requires; assigning over a
    // joinable std::thread ends the program.
    peer = server.answer_with("(error reconnect)");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, fresh.send_reconnect("Wexa01", 12, &g, false));
    std::string err = ::testing::internal::GetCapturedStderr();
    peer.join();
    EXPECT_EQ("", server.request);
    // Position 0 means that the complaint about the number comes first; other output may follow
    // it.
    EXPECT_EQ(0u, err.find("bad player number: 12\n"));
    // g still held 5 from the first connection, so the failed attempt must have reset it.
    EXPECT_EQ(-1, g.self_player_number);
}

TEST_F(Player_Connection, PacingWaitsForTheIntervalSinceThePreviousSend) {
    SServer_Player_Connection con(param, "127.0.0.1", server.well_known.port(), 2000000, -1,
                                  SServer_Player_Connection::Fast_Parse);
    // The constructor argument -1 selects this default; a value such as 5000 below is taken as
    // given.
    EXPECT_EQ(110000, con.default_wait());
    SServer_Player_Connection fixed(param, "127.0.0.1", server.well_known.port(), 2000000, 5000,
                                    SServer_Player_Connection::Fast_Parse);
    EXPECT_EQ(5000, fixed.default_wait());

    // Each paced send leaves at least the interval after the previous one.
    Time_Stamp start;
    start.set_current_time();
    // The interval 0 lets the first message go at once, and its time of sending is what the next
    // call measures from.
    EXPECT_EQ(7, con.send_with_interval("(say a)", 0));
    EXPECT_EQ(7, con.send_with_interval("(say b)", 110000));
    Time_Stamp middle;
    middle.set_current_time();
    EXPECT_GE((middle - start).usec(), 110000);
    // send_bye(true) is paced by the default wait, so the two waits of 110000 add up to the 220000
    // checked below.
    EXPECT_GT(con.send_bye(true), 0);
    Time_Stamp end;
    end.set_current_time();
    EXPECT_GE((end - start).usec(), 220000);

    std::string text;
    // This connection never registered, so its messages still go to the first port. They must
    // arrive in order, and send_with_interval adds no newline, while send_bye does.
    EXPECT_TRUE(server.well_known.receive(&text, WAIT));
    EXPECT_EQ("(say a)", text);
    EXPECT_TRUE(server.well_known.receive(&text, WAIT));
    EXPECT_EQ("(say b)", text);
    EXPECT_TRUE(server.well_known.receive(&text, WAIT));
    EXPECT_EQ("(bye)\n", text);
}

} // namespace
