/*
 * Checks the process runner against small shell commands: a normal exit with both streams, a kill
 * at the time limit, a signal sent by the test and a program that does not exist.
 */
#include "process_runner.h"

#include <gtest/gtest.h>

#include <signal.h>

TEST(Process_Runner, CapturesStatusAndBothStreams) {
    // The cat ends at once because standard input is /dev/null; a child waiting for input would
    // run into the time limit.
    const Process_Result r = run_process("/bin/sh", {"-c", "echo out; echo err >&2; cat; exit 3"});
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 3);
    EXPECT_EQ(r.out, "out\n");
    EXPECT_EQ(r.err, "err\n");
}

TEST(Process_Runner, KillsAChildThatOutlivesItsLimit) {
    // With exec, sleep takes the shell's place, so the SIGKILL hits sleep itself and no grandchild
    // keeps the pipes open.
    const Process_Result r =
        run_process("/bin/sh", {"-c", "echo begun; exec sleep 30"}, std::chrono::milliseconds(200));
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.timed_out);
    EXPECT_EQ(r.exit_status, -1);
    EXPECT_EQ(r.term_signal, SIGKILL);
    EXPECT_EQ(r.out, "begun\n");
}

TEST(Process_Runner, SignalsARunningChild) {
    Child_Process child;
    ASSERT_TRUE(child.start("/bin/sh", {"-c", "exec sleep 30"}));
    EXPECT_TRUE(child.send_signal(SIGTERM));
    const Process_Result r = child.wait(std::chrono::seconds(10));
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.term_signal, SIGTERM);
    // wait() has reaped the child, so there is no process left to signal.
    EXPECT_FALSE(child.send_signal(SIGTERM));
}

TEST(Process_Runner, ReportsAProgramThatCannotRun) {
    testing::internal::CaptureStderr();
    const Process_Result r = run_process("/nonexistent/program", {});
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r.started);
}
