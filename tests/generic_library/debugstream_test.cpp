/*
 * Tests a process-wide trace stream that either discards its output or writes it to standard
 * output, through both << and printf(). inhibit() selects the mode and clears the error state, and
 * each test calls it first to get a known start.
 */
#include <gtest/gtest.h>

#include "debugstream.h"

namespace {
using Debug_Stream::dbg;

// Leaves the process-wide stream inhibited, as a program starts.
class Debug_Stream_Test : public testing::Test {
protected:
    void TearDown() override { dbg.inhibit(true); }
};

TEST_F(Debug_Stream_Test, InhibitedStreamDiscards) {
    dbg.inhibit(true);
    EXPECT_TRUE(dbg.good());
    testing::internal::CaptureStdout();
    dbg << "dropped " << 42 << std::endl;
    const int n = dbg.printf("dropped %d\n", 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(n, 0);
    // The failed write leaves the stream not good, which is what writers test
    // before formatting a trace.
    EXPECT_FALSE(dbg.good());
    EXPECT_FALSE(static_cast<bool>(dbg));
}

TEST_F(Debug_Stream_Test, EnabledStreamWritesToStandardOutputInOrder) {
    dbg.inhibit(true);
    // This discarded write sets the error state on purpose, so that the later check shows that
    // inhibit(false) cleared it.
    dbg << "x";
    ASSERT_FALSE(dbg.good());
    dbg.inhibit(false);
    EXPECT_TRUE(dbg.good()) << "switching clears the error state";
    testing::internal::CaptureStdout();
    dbg << "pos " << 1.5 << "," << -2 << "\n";
    const int n = dbg.printf("cycle %d %s\n", 12, "kick");
    dbg << "end" << std::flush;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "pos 1.5,-2\ncycle 12 kick\nend");
    // The count is the length of "cycle 12 kick" plus the newline, 13 + 1.
    EXPECT_EQ(n, 14);
    EXPECT_TRUE(dbg.good());
}

TEST_F(Debug_Stream_Test, InhibitAgainDiscards) {
    dbg.inhibit(false);
    dbg.inhibit(true);
    testing::internal::CaptureStdout();
    dbg << "gone";
    EXPECT_EQ(dbg.printf("gone"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
} // namespace
