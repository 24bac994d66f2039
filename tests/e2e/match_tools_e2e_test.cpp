// The helpers scripts/play.sh runs around a match: cpu_time, which records a
// process's CPU seconds, and the debug receiver, which keeps one datagram on
// one line.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_helpers.h"
#include "process_runner.h"

namespace {

// Creates an empty file and returns its name, closed so that the program under test can open it by
// path. The caller removes it.
std::string temp_path(const char* stem) {
    std::string path = std::string("/tmp/") + stem + "_XXXXXX";
    const int fd = mkstemp(&path[0]);
    if (fd >= 0) {
        close(fd);
    }
    return path;
}

// Gives an empty string when the file cannot be opened, so polling loops can call it at any time.
std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

#ifdef SOCCER_CPU_TIME_PATH
const std::string cpu_time = SOCCER_CPU_TIME_PATH;

TEST(Cpu_Time_E2E, RecordsTheProgramsSecondsAndKeepsItsStatus) {
    struct Case {
        const char* script;
        int status;
    };
    // The last script kills its own shell; the wrapper must then report 128 plus the signal
    // number, as shells do.
    const Case cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"kill -TERM $$", 128 + SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string file = temp_path("cpu_time");
        const Process_Result r =
            run_process(cpu_time, {file, "Home", "4", "--", "/bin/sh", "-c", c.script});
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exit_status, c.status);
        // The match covers the whole file, so exactly one line is allowed: the two labels from the
        // command line and two times with three decimals.
        EXPECT_TRUE(
            std::regex_match(contents(file), std::regex("Home 4 \\d+\\.\\d{3} \\d+\\.\\d{3}\n")))
            << contents(file);
        unlink(file.c_str());
    }
}

TEST(Cpu_Time_E2E, PassesAnInterruptOnAndAppendsToTheFile) {
    // The file starts with a line from another process. The temporary stream closes at the end of
    // its statement, so that line is on disk before the wrapper starts.
    const std::string file = temp_path("cpu_time");
    { std::ofstream(file) << "Away coach 0.100 0.000\n"; }
    Child_Process p;
    // The child answers an interrupt with status 7; the wrapper itself stays.
    ASSERT_TRUE(p.start(cpu_time, {file, "Away", "2", "--", "/bin/sh", "-c",
                                   "trap 'exit 7' INT; echo ready; while :; do sleep 0.05; done"}));
    // The script prints "ready" only after its trap is set. An interrupt sent earlier could end
    // the shell without status 7.
    for (int i = 0; i < 200 && p.output_so_far().find("ready") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(p.send_signal(SIGINT));
    const Process_Result r = p.wait(std::chrono::seconds(10));
    EXPECT_EQ(r.exit_status, 7);
    // The earlier line must survive unchanged, with the new one after it.
    EXPECT_TRUE(std::regex_match(contents(file),
                                 std::regex("Away coach 0.100 0.000\nAway 2 [0-9.]+ [0-9.]+\n")))
        << contents(file);
    unlink(file.c_str());
}

// Missing labels or no program after "--" count as wrong use and give 2; a program that does not
// exist gives 127, the shell's status for a command not found.
TEST(Cpu_Time_E2E, WrongUseAndMissingProgram) {
    const std::string file = temp_path("cpu_time");
    EXPECT_EQ(run_process(cpu_time, {file, "--", "/bin/true"}).exit_status, 2);
    EXPECT_EQ(run_process(cpu_time, {file, "Home", "1", "--"}).exit_status, 2);
    EXPECT_EQ(run_process(cpu_time, {file, "Home", "1", "--", "/no/such/program"}).exit_status,
              127);
    unlink(file.c_str());
}
#endif

#ifdef SOCCER_DEBUG_RECEIVER_PATH
// Sends datagrams holding line breaks, control characters and a NUL, and expects one line in the
// file for each, in the order sent.
TEST(Debug_Receiver_E2E, OneDatagramIsOneLine) {
    const std::string file = temp_path("debug_receiver");
    Child_Process receiver;
    ASSERT_TRUE(receiver.start(SOCCER_DEBUG_RECEIVER_PATH, {"0", file}));
    // The receiver was started with port 0, so the real port has to come from its own report.
    const int port = debug_receiver_port(receiver);
    ASSERT_GT(port, 0);
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<unsigned short>(port));
    // The third string is built with an explicit length, because a plain literal would end at the
    // NUL and never carry the bytes behind it.
    const std::string datagrams[] = {
        std::string("(a \"two\nlines\r\")"),
        std::string("(b \t\x01)"),
        std::string("(c)\0(hidden)", 11),
        std::string("(d)"),
    };
    for (const std::string& d : datagrams) {
        sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    }
    close(fd);
    // Line feed and carriage return turn into two-character escapes, other control characters into
    // a hexadecimal form such as \x09 for the tab, and the text from the NUL on is dropped.
    const std::string expected = "(a \"two\\nlines\\r\")\n(b \\x09\\x01)\n(c)\n(d)\n";
    // UDP gives no sign of when the receiver has written, so the file is polled for about two
    // seconds; the check after the loop shows the difference if it never matches.
    for (int i = 0; i < 200 && contents(file) != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(contents(file), expected);
    receiver.send_signal(SIGTERM);
    receiver.wait(std::chrono::seconds(5));
    unlink(file.c_str());
}
#endif

} // namespace
