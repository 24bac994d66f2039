// The heterogeneous types the simulator gives at the first kick-off,
// against the public server's recordings.
#include "fixture_lines.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What one client heard from the first type change to the kick-off.
std::vector<std::string> heard_at_kick_off(const std::vector<std::string>& texts) {
    // Keeps only the type changes up to and including the first kick-off call, in the order heard.
    // If no kick-off comes, the result holds just the type changes.
    std::vector<std::string> out;
    for (const std::string& t : texts) {
        if (t.compare(0, 20, "(change_player_type ") == 0)
            out.push_back(t);
        // Matches the kick-off of either side. Stopping here keeps type changes after the kick-off
        // out of the comparison.
        if (t.find(" referee kick_off_") != std::string::npos) {
            out.push_back(t);
            break;
        }
    }
    return out;
}

// The same from a recorded transcript ("<ms>\tRECV\t<message>" lines).
std::vector<std::string> recorded_at_kick_off(const std::string& file) {
    // Lines without the RECV mark, such as sent commands, are dropped, so a recording goes through
    // the same filter as the simulator's own messages.
    std::vector<std::string> received;
    for (const std::string& line : fixture_lines(file)) {
        const std::string head = "\tRECV\t";
        const std::size_t at = line.find(head);
        if (at != std::string::npos)
            received.push_back(line.substr(at + head.size()));
    }
    return heard_at_kick_off(received);
}

// The session of real_loc: WanderA registers 1, 2 (goalkeeper) and 3 on the
// left, WanderB 1 and 2 on the right; the referee kicks off without full
// teams.
struct Session {
    // Declared before match, so it is destroyed after it.
    Sim_Config config;
    std::unique_ptr<Sim_Match> match;
    std::vector<int> clients;
    // Messages by client number, gathered from every tick up to the kick-off.
    std::map<int, std::vector<std::string>> heard;

    explicit Session(bool assign_types = true) {
        // A wait of -1 would hold the kick-off back until both teams have eleven players.
        config.kick_off_wait = 5;
        config.assign_types = assign_types;
        match.reset(new Sim_Match(config));
        clients.push_back(join(*match, "WanderA"));
        clients.push_back(join(*match, "WanderA", true));
        clients.push_back(join(*match, "WanderA"));
        clients.push_back(join(*match, "WanderB"));
        clients.push_back(join(*match, "WanderB"));
        // The outbox is emptied after each tick, so the messages of the tick that changes the mode
        // are still collected. The limit of 100 ends the loop if no kick-off comes; the tests
        // check the mode first.
        for (int i = 0; i < 100 && match->play_mode() == "before_kick_off"; ++i) {
            match->tick();
            for (const Sim_Outgoing& o : match->take_outbox())
                heard[o.client].push_back(o.text);
        }
    }
};

TEST(Sim_Player_Types, AssignedAndAnnouncedAsInTheRecordedSession) {
    Session s;
    ASSERT_EQ(s.match->play_mode(), "kick_off_l");
    // In the order in which Session joins its clients, since files, clients and types share one
    // index.
    const char* const files[] = {"WanderA_1", "WanderA_2", "WanderA_3", "WanderB_1", "WanderB_2"};
    for (std::size_t i = 0; i < s.clients.size(); ++i) {
        const std::vector<std::string> recorded =
            recorded_at_kick_off(std::string("real_loc/") + files[i] + ".log.txt.gz");
        ASSERT_FALSE(recorded.empty()) << files[i];
        EXPECT_EQ(heard_at_kick_off(s.heard[s.clients[i]]), recorded) << files[i];
    }
    // The goalkeeper, and number 1 of a team without one, keep type 0.
    const int types[] = {1, 0, 2, 0, 1};
    // Types are counted for each team separately: WanderA gives 1, 0, 2 around its goalkeeper,
    // WanderB starts again with 0, 1.
    for (std::size_t i = 0; i < s.clients.size(); ++i)
        EXPECT_EQ(s.match->player_type(s.clients[i]), types[i]) << files[i];
}

TEST(Sim_Player_Types, AFullTeamAsInTheRecordedGameLog) {
    // The types of the left team (goalkeeper number 1) in the first show
    // line of the recorded match.
    std::vector<int> recorded;
    for (const std::string& line : fixture_lines("real_server/game_log_excerpt.rcg")) {
        if (line.compare(0, 8, "(show 1 ") != 0)
            continue;
        for (int n = 1; n <= 11; ++n) {
            // The closing bracket keeps number 1 from matching 11.
            const std::string key = "((l " + std::to_string(n) + ") ";
            const std::size_t at = line.find(key);
            ASSERT_NE(at, std::string::npos) << key;
            std::istringstream in(line.substr(at + key.size()));
            int type = -1;
            in >> type;
            recorded.push_back(type);
        }
        break;
    }
    // Also fails when the log has no matching show line, as recorded then stays empty.
    ASSERT_EQ(recorded.size(), 11u);

    Sim_Config config;
    config.kick_off_wait = -1;
    Sim_Match match(config);
    std::vector<int> left;
    for (int n = 1; n <= 11; ++n) {
        // Joined in shirt order with the goalkeeper first, so left lines up with the recorded
        // numbers 1 to 11.
        left.push_back(join(match, "Left", n == 1));
        join(match, "Right");
    }
    run_cycles(match, 2);
    ASSERT_EQ(match.play_mode(), "kick_off_l");
    std::vector<int> ours;
    for (int client : left)
        ours.push_back(match.player_type(client));
    EXPECT_EQ(ours, recorded);
}

TEST(Sim_Player_Types, TheSwitchKeepsEverybodyOnTheDefaultType) {
    Session s(false);
    ASSERT_EQ(s.match->play_mode(), "kick_off_l");
    for (std::size_t i = 0; i < s.clients.size(); ++i) {
        EXPECT_EQ(s.match->player_type(s.clients[i]), 0);
        // Not even an announcement of type 0 may be sent.
        EXPECT_EQ(with_head(s.heard[s.clients[i]], "(change_player_type").size(), 0u);
    }
}

TEST(Sim_Player_Types, APlayerRunsWithItsType) {
    Session s;
    const int me = s.clients[0]; // type 1
    const Sim_Player_Type type = s.config.player_type(1);
    // Fresh, with the type's highest effort.
    EXPECT_DOUBLE_EQ(s.match->player_effort(me), type.effort_max);
    EXPECT_DOUBLE_EQ(s.match->player_stamina(me), s.config.stamina_max);
    // Without noise the dash can be compared to 1e-9.
    s.match->set_noise_free(true);
    s.match->set_play_mode("play_on");
    Sim_Player_Placement at_rest;
    at_rest.x = -20.0;
    s.match->place_player(me, at_rest);
    s.match->receive(me, "(dash 100)");
    run_cycles(*s.match, 1);
    const Sim_Player_Placement p = s.match->player_state(me);
    // The default type would give 100 * 0.006 * 1 = 0.6. The expected values hold only while this
    // stays below the player's speed limit.
    const double accel = 100.0 * type.dash_power_rate * type.effort_max;
    EXPECT_NEAR(p.x, -20.0 + accel, 1e-9);
    // The position takes the whole acceleration; the decay applies only to the speed kept for the
    // next cycle.
    EXPECT_NEAR(p.vx, accel * type.player_decay, 1e-9);
}

} // namespace
