// Our team against itself on the project's simulator, in real time: a short
// seeded match of two full teams with their online coaches.  Every process
// ends well, the players stand in their kick-off places before each kick-off
// and the kick-off is taken before the referee drops the ball, the players send a body command in
// most cycles and nobody runs himself out.  The floors are loose: the match runs beside other tests
// on a small machine, and the figures of longer matches come from a script.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_helpers.h"
#include "process_runner.h"

namespace {

#if !defined(SOCCER_SIM_PATH)

TEST(Team_Match_E2E, SelfPlayEndsWellAndTakesTheKickOffs) {
    GTEST_SKIP() << "the simulator is not part of this build";
}

#else

const char* const TEAMS[] = {"Left_Team", "Right_Team"};
const int PLAYERS = 11;
#if defined(TEAM_MATCH_SHORT)
// The sanitizers slow every agent several times over.
const int HALF_LENGTH = 100;
const double BODY_COMMAND_FLOOR = 0.4;
#else
const int HALF_LENGTH = 300;
const double BODY_COMMAND_FLOOR = 0.8;
#endif
// The simulator's stamina maximum, and the share of it nobody falls below.
const double STAMINA_MAX = 8000.0;
const double STAMINA_FLOOR = 0.3;

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    return lines;
}

// The cycle of a text-log line ("12,0\t...").
long cycle_of(const std::string& line) {
    return std::atol(line.c_str());
}

// The cycles from a team's kick-off call to its first kick, or -1 when the
// referee dropped the ball first or the call never came.
long kick_off_taken_after(const std::vector<std::string>& text_log, char side) {
    const std::string call = std::string("(referee kick_off_") + side + ")";
    const std::string kick = std::string("(kick ") + side + " ";
    for (size_t i = 0; i < text_log.size(); ++i) {
        if (text_log[i].find(call) == std::string::npos) {
            continue;
        }
        for (size_t j = i + 1; j < text_log.size(); ++j) {
            const std::string& l = text_log[j];
            if (l.find("(referee ") != std::string::npos &&
                l.find("(referee play_on)") == std::string::npos) {
                return -1;
            }
            if (l.find(kick) != std::string::npos &&
                l.find("(result kicked)") != std::string::npos) {
                return cycle_of(l) - cycle_of(text_log[i]);
            }
        }
        return -1;
    }
    return -1;
}

// Whether a process's errors hold a sanitizer's report.
bool sanitizer_report(const std::string& err) {
    return err.find("AddressSanitizer") != std::string::npos ||
           err.find("LeakSanitizer") != std::string::npos ||
           err.find("runtime error:") != std::string::npos;
}

// A player's true place in one line of the ground truth.
struct Place {
    std::string name; // "l3"
    double x = 0.0;
    double y = 0.0;
};

// The words of a ground-truth line: CYCLE STEP MODE SCORE_L SCORE_R b BX BY
// BVX BVY, then eight words a player: NAME X Y VX VY BODY NECK STAMINA.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string x; in >> x;) {
        w.push_back(x);
    }
    return w;
}
const size_t FIRST_PLAYER_WORD = 10;
const size_t PLAYER_WORDS = 8;

// Checks where the players stood at the last step before a kick-off (those
// who were on the field then): every one in his own half, at least 2 m from each teammate, and
// outside the centre circle, except one player of the kicking side at the ball.
void check_kick_off_places(const std::vector<std::string>& w,
                           const std::vector<std::string>& kick_off, char kicking_side) {
    const double CENTRE_CIRCLE_R = 9.15;
    const double AT_THE_BALL = 1.5;
    const double TEAMMATE_GAP = 2.0;
    std::vector<Place> places;
    for (size_t p = FIRST_PLAYER_WORD; p + PLAYER_WORDS <= w.size(); p += PLAYER_WORDS) {
        places.push_back(Place{w[p], std::atof(w[p + 1].c_str()), std::atof(w[p + 2].c_str())});
    }
    // The simulator kicks off in the step in which the last players of the
    // two teams register (on a loaded machine several may come in that
    // step): they first appear in the kick-off's own line.  Every player is
    // there by the kick-off, and at the second one every player had time to
    // take his place.
    EXPECT_EQ((kick_off.size() - FIRST_PLAYER_WORD) / PLAYER_WORDS, 2u * PLAYERS);
    if (w[0] != "0") {
        EXPECT_EQ(places.size(), 2u * PLAYERS);
    }
    int kickers = 0;
    for (const Place& a : places) {
        SCOPED_TRACE("cycle " + w[0] + " step " + w[1] + ": " + a.name);
        const bool left = a.name[0] == 'l';
        EXPECT_LE(left ? a.x : -a.x, 0.0);
        const double r = std::hypot(a.x, a.y);
        if (r < CENTRE_CIRCLE_R) {
            EXPECT_EQ(kicking_side, a.name[0]);
            EXPECT_LT(r, AT_THE_BALL);
            ++kickers;
        }
        for (const Place& b : places) {
            if (&a != &b && a.name[0] == b.name[0]) {
                EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), TEAMMATE_GAP) << b.name;
            }
        }
    }
    EXPECT_EQ(1, kickers) << "cycle " << w[0];
}

TEST(Team_Match_E2E, SelfPlayEndsWellAndTakesTheKickOffs) {
    char dir_template[] = "/tmp/team_match_XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const std::string dir = dir_template;
    const std::string text_log = dir + "/match.rcl";
    const std::string counts = dir + "/counts.txt";
    const std::string truth = dir + "/truth.txt";

    const int port = free_udp_port();
    const int coach_port = free_udp_port();
    const int trainer_port = free_udp_port();
    Child_Process sim;
    ASSERT_TRUE(
        sim.start(SOCCER_SIM_PATH,
                  {"--port", std::to_string(port), "--coach-port", std::to_string(coach_port),
                   "--trainer-port", std::to_string(trainer_port), "--seed", "1", "--half-length",
                   std::to_string(HALF_LENGTH), "--kick-off-wait", "300", "--text-log", text_log,
                   "--command-counts", counts, "--ground-truth", truth}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // Each team as scripts/start_team.sh starts it: the goalkeeper first (he
    // gets number 1), then the field players, then the online coach.
    std::vector<std::unique_ptr<Child_Process>> players;
    std::vector<std::unique_ptr<Child_Process>> coaches;
    for (const char* team : TEAMS) {
        for (int n = 1; n <= PLAYERS; ++n) {
            std::vector<std::string> args = {"-h", "127.0.0.1", "-p", std::to_string(port),
                                             "-t", team};
            if (n == 1) {
                args.push_back("-g");
            }
            players.emplace_back(new Child_Process());
            ASSERT_TRUE(players.back()->start(SOCCER_AGENT_PATH, args));
            std::this_thread::sleep_for(std::chrono::milliseconds(n == 1 ? 500 : 100));
        }
        coaches.emplace_back(new Child_Process());
        ASSERT_TRUE(coaches.back()->start(
            SOCCER_AGENT_PATH,
            {"-h", "127.0.0.1", "-p", std::to_string(coach_port), "-t", team, "-c"}));
    }

    // Two halves in real time, the half-time pause, and room for a slow start.
    const Process_Result s = sim.wait(std::chrono::seconds(2 * HALF_LENGTH / 10 + 120));
    EXPECT_FALSE(s.timed_out);
    EXPECT_EQ(0, s.exit_status) << s.err;
    for (size_t i = 0; i < players.size(); ++i) {
        const Process_Result r = players[i]->wait(std::chrono::seconds(20));
        SCOPED_TRACE(std::string(TEAMS[i / PLAYERS]) + " player " +
                     std::to_string(i % PLAYERS + 1));
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(0, r.exit_status) << r.err.substr(0, 2000);
        EXPECT_EQ(1u, count_of(r.out, "Game is Over"));
        EXPECT_FALSE(sanitizer_report(r.err)) << r.err.substr(0, 4000);
    }
    // The online coaches stay for the whole game, paced by the global view
    // they asked for.
    for (size_t i = 0; i < coaches.size(); ++i) {
        const Process_Result r = coaches[i]->wait(std::chrono::seconds(20));
        SCOPED_TRACE(std::string(TEAMS[i]) + " coach");
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(0, r.exit_status) << r.err.substr(0, 2000);
        EXPECT_EQ(1u, count_of(r.out, "Game is Over")) << r.out.substr(0, 2000);
        EXPECT_FALSE(sanitizer_report(r.err)) << r.err.substr(0, 4000);
    }

    // Each half's kick-off, the left team's first and the right team's after
    // half time, is played before the referee drops the ball.
    const std::vector<std::string> events = lines_of(text_log);
    const long left = kick_off_taken_after(events, 'l');
    const long right = kick_off_taken_after(events, 'r');
    std::cout << "FIGURE kick-off taken after " << left << " (left) and " << right
              << " (right) cycles" << std::endl;
    EXPECT_GE(left, 0);
    EXPECT_GE(right, 0);

    // Nobody's true stamina falls below the floor; and the steps each
    // player spent on the field, for the share of them with a body command.
    double lowest = STAMINA_MAX;
    std::string lowest_player;
    std::map<std::string, long> steps;
    std::vector<std::string> before_kick_off;
    int kick_offs = 0;
    for (const std::string& l : lines_of(truth)) {
        const std::vector<std::string> w = words_of(l);
        if (w.size() < FIRST_PLAYER_WORD) {
            continue;
        }
        // The players' kick-off places, at the last step before each
        // kick-off: the left team's and, after half time, the right team's.
        if (w[2] == "before_kick_off") {
            before_kick_off = w;
        } else if (!before_kick_off.empty()) {
            if (w[2] == "kick_off_l" || w[2] == "kick_off_r") {
                check_kick_off_places(before_kick_off, w, w[2].back());
                ++kick_offs;
            }
            before_kick_off.clear();
        }
        for (size_t p = FIRST_PLAYER_WORD; p + PLAYER_WORDS <= w.size(); p += PLAYER_WORDS) {
            ++steps[w[p]];
            const double stamina = std::atof(w[p + 7].c_str());
            if (stamina < lowest) {
                lowest = stamina;
                lowest_player = w[p];
            }
        }
    }
    EXPECT_GE(kick_offs, 2);
    std::cout << "FIGURE lowest stamina " << lowest << " (" << lowest_player << ")" << std::endl;
    EXPECT_GE(lowest, STAMINA_FLOOR * STAMINA_MAX) << lowest_player;

    // A body command in most steps, for every field player.  The sweeper
    // (number 2) stands waiting at his post whenever the ball leaves him
    // nothing to do, so his share says nothing about the agent keeping up.
    std::map<std::string, long> executed;
    for (const std::string& l : lines_of(counts)) {
        std::istringstream in(l);
        std::string who;
        long n = 0;
        if (in >> who >> n) {
            executed[who] = n;
        }
    }
    EXPECT_EQ(2u * PLAYERS, executed.size());
    for (const auto& e : executed) {
        const long on_field = steps[e.first];
        ASSERT_GT(on_field, 0) << e.first;
        const double share = static_cast<double>(e.second) / on_field;
        std::cout << "FIGURE body commands " << e.first << " " << share << std::endl;
        if (e.first.substr(1) != "2") {
            EXPECT_GE(share, BODY_COMMAND_FLOOR) << e.first;
        }
    }

    for (const std::string& f : {text_log, counts, truth}) {
        std::remove(f.c_str());
    }
    rmdir(dir.c_str());
}

#endif

} // namespace
