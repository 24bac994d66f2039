/*
 * Runs a UDP connection against real sockets on the loopback interface, with test peers playing
 * the server. Most tests start from a linked pair: the connection sends first, the peer learns its
 * port from that datagram, and can then send datagrams back. From there they check return values,
 * truncation, termination, waiting limits, which senders are accepted and what remains after
 * closing. Several tests depend on real elapsed time, so their waits must keep their relative
 * sizes.
 */
#include "udp_connection.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "udp_test_peer.h"

namespace {

// In microseconds, so half a second.
const long SHORT_WAIT = 500000;

// A connection aimed at a test peer, which has learned the connection's
// port from one first datagram.
struct Linked_Pair {
    // Must be declared before con: members are initialised in declaration order, and the
    // constructor of con needs the peer's port.
    Udp_Test_Peer peer;
    UDP_Connection con;
    // Stays 0 if the greeting does not arrive.
    int con_port = 0;

    explicit Linked_Pair(size_t buf_size = 4096, long max_resp = 5000000)
        : con("127.0.0.1", peer.port(), true, buf_size, max_resp) {
        std::string hello;
        if (con.send("hello") == 5 && peer.receive(&hello, SHORT_WAIT, &con_port)) {
            EXPECT_EQ("hello", hello);
        }
    }
};

TEST(UDP_Connection, UnresolvableHostGivesInvalidConnection) {
    // The .invalid top-level domain is reserved and never resolves, so the failure does not depend
    // on the network.
    UDP_Connection con("no-such-host.invalid", 6000, false, 4096, 1000);
    EXPECT_FALSE(static_cast<bool>(con));
    EXPECT_EQ(UDP_Connection::BAD_FD, con.fd());
    EXPECT_EQ(-1, con.send("(bye)"));
    std::string text = "old";
    // The L matters: a long in this place is a time limit, a bool says whether to block. A failed
    // receive also clears the old text.
    EXPECT_EQ(-1, con.recv(&text, 0L, false));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(con.responsive());
}

TEST(UDP_Connection, PollOnEmptySocketFailsAtOnce) {
    Linked_Pair p;
    std::string text = "old";
    EXPECT_EQ(-1, p.con.recv(&text, 0L, false));
    EXPECT_TRUE(text.empty());
    ref_count_ptr<std::string> shared;
    EXPECT_EQ(-1, p.con.recv(&shared, false, false));
    // Even a failed receive leaves the caller with an allocated, empty string.
    ASSERT_TRUE(static_cast<bool>(shared));
    EXPECT_TRUE(shared->empty());
}

TEST(UDP_Connection, ResponsiveOnlyWithinResponseLimitOfLastDatagram) {
    Linked_Pair p(4096, 200000);
    // Having sent the greeting is not enough; only a received datagram makes the connection
    // responsive. The later sleep of 300000 us outlasts the 200000 us limit.
    EXPECT_FALSE(p.con.responsive());
    ASSERT_TRUE(p.peer.send_to(p.con_port, "x"));
    std::string text;
    EXPECT_EQ(1, p.con.recv(&text, true, false));
    EXPECT_TRUE(p.con.responsive());
    ::usleep(300000);
    EXPECT_FALSE(p.con.responsive());
}

TEST(UDP_Connection, BufferedFormKeepsExactSizeAndCutsLongerDatagrams) {
    Linked_Pair p(8);
    ref_count_ptr<char[]> buf;
    ASSERT_TRUE(p.peer.send_to(p.con_port, "12345678"));
    // All 8 characters of the buffer size are text, and the terminator comes in addition.
    EXPECT_EQ(8, p.con.recv(&buf, true, SHORT_WAIT, false));
    EXPECT_STREQ("12345678", buf.get());

    ASSERT_TRUE(p.peer.send_to(p.con_port, "123456789abc"));
    EXPECT_EQ(8, p.con.recv(&buf, true, SHORT_WAIT, false));
    EXPECT_STREQ("12345678", buf.get());

    ASSERT_TRUE(p.peer.send_to(p.con_port, "123456789abc"));
    std::string text;
    // Reads the second long datagram from its start: the cut-off tail "9abc" is discarded, not
    // delivered later.
    EXPECT_EQ(8, p.con.recv(&text, SHORT_WAIT, false));
    EXPECT_EQ("12345678", text);
}

// The terminator always lands inside the caller's buffer.
TEST(UDP_Connection, CallerBufferWithTerminatorNeverOverruns) {
    Linked_Pair p;
    char buf[6] = {'#', '#', '#', '#', '#', '#'};
    ASSERT_TRUE(p.peer.send_to(p.con_port, "abcdefgh"));
    // Here the size of 5 includes the terminator, so 4 characters fit, the zero goes to buf[4] and
    // buf[5] keeps its mark.
    EXPECT_EQ(4, p.con.recv(buf, 5, true, SHORT_WAIT, false));
    EXPECT_STREQ("abcd", buf);
    EXPECT_EQ('#', buf[5]);

    // A size of 0 has no room even for the terminator, so it is refused. The next call fails for
    // lack of data but still terminates the buffer at its start.
    EXPECT_EQ(-1, p.con.recv(buf, 0, true, 0L, false));
    EXPECT_EQ(-1, p.con.recv(buf, 5, true, 0L, false));
    EXPECT_EQ('\0', buf[0]);
}

TEST(UDP_Connection, ReplyAdoptsTheSendersPort) {
    Linked_Pair p;
    Udp_Test_Peer other_port;
    ASSERT_TRUE(other_port.send_to(p.con_port, "(init l 1 before_kick_off)"));
    std::string text;
    // The final true makes the connection adopt the sender's port, so later sends go there and no
    // longer to the original peer.
    EXPECT_GT(p.con.recv(&text, SHORT_WAIT, true), 0);
    EXPECT_EQ(other_port.port(), p.con.remote_port());

    ASSERT_EQ(5, p.con.send("(bye)"));
    EXPECT_TRUE(other_port.receive(&text, SHORT_WAIT));
    EXPECT_EQ("(bye)", text);
    EXPECT_FALSE(p.peer.receive(&text, 0));
}

TEST(UDP_Connection, DropsDatagramsFromOtherSenders) {
    Linked_Pair p;
    Udp_Test_Peer server_port;
    Udp_Test_Peer stranger_port;
    // A second loopback address stands for another host on the same machine.
    Udp_Test_Peer stranger_host("127.0.0.2");
    ASSERT_TRUE(stranger_host.valid());
    std::string text;

    // Before a port is adopted any port of the peer's host is accepted,
    // but never another host.
    ASSERT_TRUE(stranger_host.send_to(p.con_port, "forged"));
    ASSERT_TRUE(server_port.send_to(p.con_port, "answer"));
    // One call skips the forged datagram, counts it as dropped and goes on to return the answer.
    EXPECT_EQ(6, p.con.recv(&text, SHORT_WAIT, true));
    EXPECT_EQ("answer", text);
    EXPECT_EQ(1u, p.con.n_dropped());

    // Once adopted, only that port counts.
    ASSERT_TRUE(stranger_port.send_to(p.con_port, "forged"));
    ASSERT_TRUE(server_port.send_to(p.con_port, "(see 1)"));
    EXPECT_EQ(7, p.con.recv(&text, SHORT_WAIT, false));
    EXPECT_EQ("(see 1)", text);
    EXPECT_EQ(2u, p.con.n_dropped());

    ASSERT_TRUE(stranger_port.send_to(p.con_port, "forged"));
    // Only a foreign datagram is waiting, so the call drops it and still ends with a timeout.
    EXPECT_EQ(-1, p.con.recv(&text, 100000L, false));
    EXPECT_EQ(3u, p.con.n_dropped());
}

TEST(UDP_Connection, UnlimitedConnectionDoesNotWaitWithoutBlock) {
    Linked_Pair p(4096, 0);
    char buf[16];
    // With a response limit of 0, a non-blocking receive that finds nothing returns 0, not -1.
    EXPECT_EQ(0, p.con.recv(buf, sizeof(buf), true, false, false));
    ASSERT_TRUE(p.peer.send_to(p.con_port, "abc"));
    EXPECT_EQ(3, p.con.recv(buf, sizeof(buf), true, true, false));
    EXPECT_STREQ("abc", buf);
    EXPECT_TRUE(p.con.responsive());
}

// A timed receive waits for its limit; the limit does not stay with the
// socket, so a later unlimited receive waits for as long as it takes.
TEST(UDP_Connection, TimedWaitEndsAtItsLimitAndDoesNotOutliveIt) {
    Linked_Pair p(4096, 0);
    char buf[16];
    Time_Stamp start;
    start.set_current_time();
    EXPECT_EQ(-1, p.con.recv(buf, sizeof(buf), true, 100000L, false));
    Time_Stamp end;
    end.set_current_time();
    // Slightly less than the 100000 us limit, to tolerate timer granularity.
    EXPECT_GE((end - start).usec(), 90000);

    // Sends after 250000 us, well past the earlier 100000 us limit; if that limit had stayed on
    // the socket, the blocking receive would give up too early.
    std::thread late_sender([&p] {
        ::usleep(250000);
        p.peer.send_to(p.con_port, "late");
    });
    EXPECT_EQ(4, p.con.recv(buf, sizeof(buf), true, true, false));
    // The thread uses p by reference, so it must finish before p is destroyed.
    late_sender.join();
    EXPECT_STREQ("late", buf);
}

TEST(UDP_Connection, CloseInvalidatesOnce) {
    Linked_Pair p;
    EXPECT_EQ(0, p.con.close());
    EXPECT_FALSE(static_cast<bool>(p.con));
    // Closing again is harmless and still reports success.
    EXPECT_EQ(0, p.con.close());
    EXPECT_EQ(-1, p.con.send("x"));
}

} // namespace
