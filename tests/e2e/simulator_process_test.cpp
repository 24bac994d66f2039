// The simulator as a program: options, a whole short match with scripted
// client processes, stopping by signal, a port already taken.
#if defined(SOCCER_SIM_PATH) && defined(SCRIPTED_CLIENT_PATH)

#include "process_runner.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

const std::string simulator = SOCCER_SIM_PATH;
const std::string scripted_client = SCRIPTED_CLIENT_PATH;

// A UDP socket bound to a free loopback port; the port is free again once
// the socket is closed (release()) so that a child process can take it.
class Port_Holder {
public:
    // Port 0 asks the system for a free port, and getsockname then tells which one it chose. If a
    // step fails, port_ stays 0.
    Port_Holder() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        socklen_t length = sizeof a;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~Port_Holder() { release(); }
    void release() {
        if (fd_ >= 0)
            ::close(fd_);
        // Marks the socket closed, so the destructor does not close it again after an explicit
        // release(). port_ is kept, and port() still gives the number afterwards.
        fd_ = -1;
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Waits until a simulator answers on `port`: garbage sent there comes back as
// an error message once the port is served.
bool wait_until_serving(int port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<uint16_t>(port));
    // Each recv gives up after 50 ms, so 200 attempts allow about 10 seconds for the simulator to
    // come up.
    timeval wait{0, 50000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    bool serving = false;
    for (int attempt = 0; attempt < 200 && !serving; ++attempt) {
        ::sendto(fd, "(ping)", 6, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        char buffer[256];
        // The content of the reply does not matter. A timeout returns -1 and leads to another
        // ping, which also covers pings sent before the port was bound.
        serving = ::recv(fd, buffer, sizeof buffer, 0) > 0;
    }
    ::close(fd);
    return serving;
}

TEST(Simulator_Program, HelpAndBadOptions) {
    Process_Result r = run_process(simulator, {"--help"});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_NE(r.out.find("--record SIDE UNUM FILE"), std::string::npos);
    EXPECT_EQ(r.err, "");
    // Three kinds of bad option: a value out of range, an unknown name and a missing value. Each
    // must exit with 1, print nothing on standard output and point to --help on standard error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--speed", "0"}, {"--no-such-option"}, {"--port"}}) {
        r = run_process(simulator, args);
        EXPECT_EQ(r.exit_status, 1) << args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    }
    r = run_process(scripted_client, {"--help"});
    EXPECT_EQ(r.exit_status, 0);
}

// The lines of a file (empty when it cannot be read).
std::vector<std::string> file_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

TEST(Simulator_Program, ShortMatchEndsOnTimeUpWithTheFinalScore) {
    // Both sockets are held at the same time, so the system cannot hand out the same port twice.
    // They are released only just before the simulator needs them.
    Port_Holder players, coach;
    const std::string port = std::to_string(players.port());
    players.release();
    coach.release();
    // A writable array, because mkdtemp replaces the X characters in place; dir then holds the
    // real path.
    char dir[] = "/tmp/sim_logs_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string game_log = std::string(dir) + "/match.rcg";
    const std::string text_log = std::string(dir) + "/match.rcl";
    // If an assertion leaves the test early, the destructors of sim and clients kill the processes
    // that are still running.
    Child_Process sim;
    ASSERT_TRUE(
        sim.start(simulator, {"--port", port, "--coach-port", std::to_string(coach.port()),
                              "--half-length", "30", "--speed", "10", "--kick-off-wait", "2",
                              "--seed", "5", "--game-log", game_log, "--text-log", text_log}));
    // Clients start only once the port answers, so their registrations are not sent to a port
    // nobody reads.
    ASSERT_TRUE(wait_until_serving(players.port()));
    std::vector<std::unique_ptr<Child_Process>> clients;
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--team", "Alpha", "--goalie"}, {"--team", "Beta"}}) {
        // The match lasts only 60 cycles, two halves of 30, so a limit of 100000 makes the clients
        // stop on time_up and not on their own count.
        std::vector<std::string> args = {"--port", port, "--cycles", "100000"};
        args.insert(args.end(), extra.begin(), extra.end());
        clients.emplace_back(new Child_Process);
        ASSERT_TRUE(clients.back()->start(scripted_client, args));
    }
    const Process_Result result = sim.wait(std::chrono::seconds(60));
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    // The score itself is left open, and either team may be named first, because the sides depend
    // on which client registers first.
    EXPECT_TRUE(std::regex_match(
        result.out,
        std::regex("Final score: (Alpha [0-9]+ - [0-9]+ Beta|Beta [0-9]+ - [0-9]+ Alpha)\n")))
        << result.out;
    EXPECT_EQ(result.err, "");
    // Either team may have registered first and play on the left.
    const char* expected[] = {"Alpha [lr] 1: .*", "Beta [lr] 1: .*"};
    // The clients were started in the order of expected, so index 0 is Alpha and index 1 is Beta.
    // As a dot does not match a newline, regex_match also demands exactly one line of output.
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const Process_Result c = clients[i]->wait(std::chrono::seconds(10));
        EXPECT_EQ(c.exit_status, 0);
        EXPECT_TRUE(std::regex_match(c.out, std::regex(std::string(expected[i]) + "\n"))) << c.out;
        EXPECT_NE(c.out.find(", 0 errors, time_up"), std::string::npos) << c.out;
    }
    // The game log ends with the result, the text log has the registrations.
    const std::vector<std::string> g = file_lines(game_log);
    // An assertion, since the checks below index back from the end and would go out of range on an
    // empty or missing log.
    ASSERT_GT(g.size(), 25u);
    EXPECT_EQ(g.front(), "ULG6");
    // The last three lines must be the show of cycle 60, the result message and the team line, in
    // that order.
    EXPECT_EQ(g[g.size() - 3].compare(0, 9, "(show 60 "), 0) << g[g.size() - 3].substr(0, 20);
    EXPECT_TRUE(std::regex_match(g[g.size() - 2],
                                 std::regex("\\(msg 60 1 \"\\(result [0-9]{12} "
                                            "(Alpha|Beta)_[0-9]+-vs-(Alpha|Beta)_[0-9]+\\)\"\\)")))
        << g[g.size() - 2];
    EXPECT_EQ(g.back().compare(0, 9, "(team 60 "), 0) << g.back();
    const std::vector<std::string> t = file_lines(text_log);
    // Counts one init line for each team, whichever registered first: the pattern accepts both
    // names but only player number 1.
    int registrations = 0;
    for (const std::string& line : t)
        if (std::regex_match(line, std::regex("[0-9]+,[0-9]+\tRecv (Alpha|Beta)_1: \\(init .*")))
            ++registrations;
    EXPECT_EQ(registrations, 2);
    // Guards the index t.size() - 2, which would wrap around on a shorter log.
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2], "60,0\t(referee time_up)");
    EXPECT_EQ(t.back(), "60,0\t(referee time_over)");
    // The directory must be empty before rmdir can remove it, so both logs go first.
    std::remove(game_log.c_str());
    std::remove(text_log.c_str());
    ::rmdir(dir);
}

TEST(Simulator_Program, InterruptEndsWithTheScoreAndStatusZero) {
    Port_Holder players, coach;
    players.release();
    coach.release();
    Child_Process sim;
    ASSERT_TRUE(sim.start(simulator, {"--port", std::to_string(players.port()), "--coach-port",
                                      std::to_string(coach.port())}));
    // An answer on the port shows that the simulator has got through its start-up and is serving
    // before the interrupt arrives.
    ASSERT_TRUE(wait_until_serving(players.port()));
    ASSERT_TRUE(sim.send_signal(SIGINT));
    const Process_Result result = sim.wait(std::chrono::seconds(10));
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, 0);
    // No client registered, so both team names read (none) and the score is 0 - 0.
    EXPECT_EQ(result.out, "Final score: (none) 0 - 0 (none)\n");
}

TEST(Simulator_Program, PortAlreadyTakenFailsWithStatusOne) {
    Port_Holder taken, coach;
    // Only the coach port is given back. The socket in taken stays open until the test ends, so
    // the simulator's bind to the player port has to fail.
    coach.release();
    const Process_Result r = run_process(simulator, {"--port", std::to_string(taken.port()),
                                                     "--coach-port", std::to_string(coach.port())});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_NE(r.err.find("bind: "), std::string::npos) << r.err;
}

} // namespace

#endif
