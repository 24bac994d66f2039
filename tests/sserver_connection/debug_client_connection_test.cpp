/*
 * Trades UDP datagrams between a Debug_Client_Connection and a local test peer, from an empty one
 * up to 65507 bytes.
 */
#include "debug_client_connection.h"

#include <gtest/gtest.h>
#include <string>

#include "udp_test_peer.h"

namespace {

// The largest datagram that IPv4 can carry fits the 65536-byte buffer.
TEST(Debug_Client_Connection, LargestDatagramFitsAndChannelReportsText) {
    Udp_Test_Peer peer;
    Debug_Client_Connection con("127.0.0.1", peer.port(), 5000000);
    ASSERT_TRUE(static_cast<bool>(con));
    EXPECT_GE(con.fd(), 0);
    std::string text;
    EXPECT_FALSE(con.recv(&text, 0L));

    ASSERT_EQ(5, con.send("(see)"));
    // The connection's port is learnt from its first datagram, so it must send before the peer can
    // address big to it.
    int con_port = 0;
    ASSERT_TRUE(peer.receive(&text, 1000000, &con_port));
    EXPECT_EQ(0, con.send(""));
    ASSERT_TRUE(peer.receive(&text, 1000000));
    EXPECT_EQ("", text);

    const std::string big(65507, 'x');
    ASSERT_TRUE(peer.send_to(con_port, big));
    ref_count_ptr<std::string> data;
    EXPECT_TRUE(con.recv(&data, true));
    EXPECT_EQ(big.size(), data->size());
    EXPECT_TRUE(con.responsive());
}

} // namespace
