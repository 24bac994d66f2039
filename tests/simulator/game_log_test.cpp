// The game log: the named parameter messages against the recorded public
// server, the forms of the recorded game log and of the simulator's read by
// one strict reader, and a short match read back field by field against
// the match's own state.
#include "core/sim_game_log.h"
#include "core/sim_named_params.h"
#include "core/sim_show.h"
#include "fixture_path.h"
#include "sim_scene.h"
#include "sim_show_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> fixture_lines(const std::string& name) {
    std::ifstream in(fixture_path("real_server/" + name));
    std::ostringstream all;
    all << in.rdbuf();
    return lines_of(all.str());
}

// The messages the recorded monitor received, in order.
std::vector<std::string> recorded_monitor_messages() {
    std::vector<std::string> out;
    for (const std::string& line : fixture_lines("monitor.log.txt")) {
        const std::size_t tab = line.find("\tRECV\t");
        if (tab != std::string::npos)
            out.push_back(line.substr(tab + 6));
    }
    return out;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs named(const std::string& message, const std::string& expected_head) {
    std::string head;
    Pairs pairs;
    EXPECT_TRUE(read_named(message, head, pairs)) << message.substr(0, 80);
    EXPECT_EQ(head, expected_head);
    return pairs;
}

// Compares names and order, and the values except those listed.
void expect_same(const Pairs& ours, const Pairs& recorded, const std::set<std::string>& differ) {
    ASSERT_EQ(ours.size(), recorded.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].first, recorded[i].first) << "position " << i;
        if (differ.count(ours[i].first) == 0) {
            EXPECT_EQ(ours[i].second, recorded[i].second) << ours[i].first;
        }
    }
}

TEST(Sim_Named_Parameters, NamesOrderAndDefaultsOfThePublicServer) {
    const std::vector<std::string> ours = sim_named_parameter_messages(Sim_Config());
    const std::vector<std::string> recorded = recorded_monitor_messages();
    ASSERT_EQ(ours.size(), 20u);
    ASSERT_GT(recorded.size(), ours.size());
    // The simulator kicks off by itself, serves a bounded number of monitors
    // and ends at time_up without extra halves or penalties.
    expect_same(named(ours[0], "server_param"), named(recorded[0], "server_param"),
                {"auto_mode", "max_monitors", "nr_extra_halfs", "penalty_shoot_outs"});
    expect_same(named(ours[1], "player_param"), named(recorded[1], "player_param"),
                {"random_seed"});
    // Type 0 is the default player; the others are drawn at random.
    expect_same(named(ours[2], "player_type"), named(recorded[2], "player_type"), {});
    for (std::size_t i = 3; i < ours.size(); ++i)
        expect_same(named(ours[i], "player_type"), named(recorded[i], "player_type"),
                    {"id", "stamina_inc_max", "player_decay", "inertia_moment", "dash_power_rate",
                     "kickable_margin", "kick_rand", "extra_stamina", "effort_max", "effort_min",
                     "catchable_area_l_stretch"});
}

TEST(Sim_Named_Parameters, ValuesFollowTheConfiguration) {
    Sim_Config c;
    c.ball_decay = 0.9;
    c.half_length = 300;
    c.players_port = 7000;
    c.coach_port = 7005;
    c.game_log_file = "m.rcg";
    c.full_state[1] = true;
    c.seed = 42;
    c.catch_area_l = 1.5;
    c.coach_mode = 1;
    std::map<std::string, std::string> values;
    for (const std::string& m : {sim_named_server_param(c), sim_named_player_param(c)})
        for (const auto& p : named(m, m.substr(1, m.find(' ') - 1)))
            values[p.first] = p.second;
    const std::pair<const char*, const char*> expected[] = {
        {"ball_decay", "0.9"},  {"half_time", "30"},           {"port", "7000"},
        {"coach_port", "7001"}, {"olcoach_port", "7005"},      {"game_logging", "1"},
        {"text_logging", "0"},  {"fullstate_l", "0"},          {"fullstate_r", "1"},
        {"random_seed", "42"},  {"catchable_area_l", "1.5"},   {"coach", "1"},
        {"auto_mode", "0"},     {"stamina_capacity", "130600"}};
    for (const auto& e : expected)
        EXPECT_EQ(values[e.first], e.second) << e.first;
    EXPECT_EQ(sim_named_player_type(c, 0).compare(0, 38, "(player_type (id 0)(player_speed_max 1"),
              0);
}

// Checks every line of a game log after the parameters against the version
// 6 forms; the shows are read in full.  Returns the shows.
std::vector<Shown_State> check_forms(const std::vector<std::string>& lines, std::size_t first) {
    static const std::regex playmode("\\(playmode [0-9]+ [a-z_]+\\)");
    static const std::regex team("\\(team [0-9]+ [^ ()]+ [^ ()]+ [0-9]+ [0-9]+\\)");
    static const std::regex result(
        "\\(msg [0-9]+ 1 \"\\(result [0-9]{12} [^ ()]+_[0-9]+-vs-[^ ()]+_[0-9]+\\)\"\\)");
    std::vector<Shown_State> shows;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.compare(0, 6, "(show ") == 0) {
            Shown_State s;
            std::string why;
            EXPECT_TRUE(read_show(l, s, why)) << why << " in line " << i + 1;
            EXPECT_FALSE(s.monitor_form);
            shows.push_back(s);
        } else {
            EXPECT_TRUE(std::regex_match(l, playmode) || std::regex_match(l, team) ||
                        std::regex_match(l, result))
                << "line " << i + 1 << ": " << l.substr(0, 100);
        }
    }
    return shows;
}

TEST(Sim_Game_Log, RecordedGameLogIsReadByTheSameReader) {
    const std::vector<std::string> lines = fixture_lines("game_log_excerpt.rcg");
    ASSERT_GT(lines.size(), 22u);
    EXPECT_EQ(lines[0], "ULG6");
    const std::vector<Shown_State> shows = check_forms(lines, 22);
    ASSERT_FALSE(shows.empty());
    // Goalkeepers are 0x9, the others 0x1; every counter list has twelve entries.
    EXPECT_EQ(shows[0].players[0].state, 0x9);
    EXPECT_EQ(shows[0].players[1].state, 0x1);
    EXPECT_EQ(shows[0].players[11].state, 0x9);
    EXPECT_EQ(shows[0].players[0].counts.size(), 12u);
}

// A short match of a left goalkeeper and field player, a right field player
// and the left coach, with the game log and the ground truth.
struct Logged_Match : ::testing::Test {
    Sim_Scene scene;
    std::ostringstream log;
    std::ostringstream truth;
    std::unique_ptr<Sim_Game_Log> game_log;
    int keeper = -1, mate = -1, other = -1, coach = -1;

    void SetUp() override {
        scene.config.half_length = 20;
        scene.start();
        game_log.reset(new Sim_Game_Log(log, scene.config, "202612140850"));
        scene.match->add_observer(game_log.get());
        scene.match->set_ground_truth(&truth);
        keeper = scene.player(0, true);
        mate = scene.player(0);
        other = scene.player(1);
        coach = join(*scene.match, "L", false, true);
    }
    void TearDown() override { scene.match->remove_observer(game_log.get()); }
    // One command per cycle.
    void each_cycle(int client, const std::string& command, int times) {
        for (int i = 0; i < times; ++i) {
            scene.send(client, command);
            scene.cycles(1);
        }
    }
};

TEST_F(Logged_Match, EveryFieldReadsBackAsTheMatchPlayedIt) {
    // Before the kick-off (not logged): the keeper's counters get distinct
    // values in the order kick 1, dash 2, turn 3, catch 4, move 5,
    // turn_neck 6, change_view 7, say 8; the coach gives the mate type 3.
    each_cycle(keeper, "(kick 10 0)", 1);
    each_cycle(keeper, "(dash 10)", 2);
    each_cycle(keeper, "(turn 10)(turn_neck 5)", 3);
    each_cycle(keeper, "(catch 0)(turn_neck -5)", 3);
    each_cycle(keeper, "(catch 0)(say a)(say b)(say c)", 1);
    for (int i = 0; i < 5; ++i)
        each_cycle(keeper, "(move -50 " + std::to_string(i) + ")(say c)", 1);
    for (int i = 0; i < 7; ++i)
        scene.send(keeper, i % 2 == 0 ? "(change_view wide high)" : "(change_view narrow low)");
    scene.send(coach, "(change_player_type 2 3)");
    scene.put(mate, -0.5, 0.0);
    scene.put(other, 10.0, 5.0, 180.0);
    scene.cycles(2);
    EXPECT_EQ(log.str().find("(show"), std::string::npos) << "nothing before the kick-off";

    scene.match->kick_off_now();
    scene.cycles(1);
    scene.send(mate, "(kick 50 0)"); // play on
    scene.cycles(1);
    scene.send(other, "(dash 100)"); // from rest: stamina and capacity as recorded
    scene.cycles(3);
    // A goal for the left team.
    scene.ball(51.0, 0.0);
    scene.put(mate, 50.4, 0.0);
    scene.send(mate, "(kick 100 0)");
    scene.cycles(3);
    scene.match->send_off(1, 1);
    for (int i = 0; i < 1000 && !scene.match->finished(); ++i)
        scene.cycles(1); // through half time to the end
    ASSERT_TRUE(scene.match->finished());
    game_log->finish();

    const std::vector<std::string> lines = lines_of(log.str());
    ASSERT_GT(lines.size(), 21u);
    EXPECT_EQ(lines[0], "ULG6");
    EXPECT_EQ(lines[1], sim_named_server_param(scene.config));
    EXPECT_EQ(lines[2], sim_named_player_param(scene.config));
    EXPECT_EQ(lines[3], sim_named_player_type(scene.config, 0));
    const std::vector<Shown_State> shows = check_forms(lines, 21);

    // The play modes and teams at each change, the result at the end.
    std::vector<std::string> events;
    for (std::size_t i = 21; i < lines.size(); ++i)
        if (lines[i].compare(0, 6, "(show ") != 0)
            events.push_back(lines[i].substr(0, lines[i].find(' ', 1)) + " " +
                             lines[i].substr(lines[i].find(' ', lines[i].find(' ') + 1) + 1));
    const std::vector<std::string> expected = {
        "(playmode kick_off_l)", "(team L R 0 0)",
        "(playmode play_on)",    "(playmode goal_l)",
        "(team L R 1 0)",        "(playmode kick_off_r)",
        "(playmode time_over)",  "(msg 1 \"(result 202612140850 L_1-vs-R_0)\")",
        "(team L R 1 0)",
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(lines.back(), "(team 40 L R 1 0)");
    EXPECT_EQ(lines[lines.size() - 2], "(msg 40 1 \"(result 202612140850 L_1-vs-R_0)\")");

    // Every show against the ground truth of its step (the last show, of the
    // final step, has no ground-truth line).
    std::vector<std::vector<std::string>> truths;
    for (const std::string& line : lines_of(truth.str())) {
        std::istringstream in(line);
        std::vector<std::string> f;
        std::string w;
        while (in >> w)
            f.push_back(w);
        if (f[2] != "before_kick_off" && f[2] != "half_time")
            truths.push_back(f);
    }
    ASSERT_EQ(shows.size(), truths.size() + 1);
    for (std::size_t i = 0; i < truths.size(); ++i) {
        const std::vector<std::string>& t = truths[i];
        const Shown_State& s = shows[i];
        SCOPED_TRACE("show " + std::to_string(i));
        EXPECT_EQ(s.time, std::stol(t[0]));
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(s.ball[k], std::stod(t[6 + k]), 1.01e-4);
        std::size_t at = 10;
        for (const Shown_Player& p : s.players) {
            if (p.state == 0)
                continue;
            ASSERT_LT(at + 7, t.size());
            EXPECT_EQ(t[at], std::string(1, p.side) + std::to_string(p.unum));
            const double truth_values[] = {std::stod(t[at + 1]), std::stod(t[at + 2]),
                                           std::stod(t[at + 3]), std::stod(t[at + 4])};
            // Both to four decimals (rounding at an exact half may differ).
            EXPECT_NEAR(p.x, truth_values[0], 1.01e-4);
            EXPECT_NEAR(p.y, truth_values[1], 1.01e-4);
            EXPECT_NEAR(p.vx, truth_values[2], 1.01e-4);
            EXPECT_NEAR(p.vy, truth_values[3], 1.01e-4);
            EXPECT_NEAR(p.body, std::stod(t[at + 5]), 0.006);
            EXPECT_NEAR(p.neck, std::stod(t[at + 6]), 0.5);
            EXPECT_NEAR(p.stamina, std::stod(t[at + 7]), 0.01);
            at += 8;
        }
        EXPECT_EQ(at, t.size()) << "every player on the field is shown";
    }

    const Shown_State& first = shows.front();
    const Shown_Player& k = first.players[0];
    EXPECT_EQ(k.state, 0x9);
    EXPECT_EQ(k.type, 0);
    EXPECT_EQ(k.counts, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}));
    EXPECT_EQ(k.quality, "h");
    EXPECT_EQ(k.view_width, 180);           // wide; the narrow view is 45, the normal 90
    EXPECT_EQ(k.capacity, 130600 - 2 * 10); // its two dashes of 10 before the kick-off
    const Shown_Player& m = first.players[1];
    EXPECT_EQ(m.state, 0x1);
    EXPECT_EQ(m.type, 3);
    EXPECT_EQ(m.effort, scene.config.player_type(3).effort_max);
    // Nobody holds l3..l11 and r2..r11: not on the field, at their places.
    for (int slot : {2, 10, 12, 21}) {
        const Shown_Player& p = first.players[slot];
        EXPECT_EQ(p.state, 0);
        EXPECT_EQ(p.x, (slot < 11 ? -3.0 : 3.0) * p.unum);
        EXPECT_EQ(p.y, -37.0);
        EXPECT_EQ(p.stamina, 8000);
        EXPECT_EQ(p.capacity, 130600);
    }
    // The dash from rest as the public server showed it: stamina, effort,
    // recovery and capacity over three cycles.
    const double recorded[3][2] = {{7945, 130555}, {7990, 130510}, {8000, 130500}};
    std::size_t dash_show = 0;
    while (dash_show < shows.size() && shows[dash_show].players[11].counts[1] == 0)
        ++dash_show;
    ASSERT_LT(dash_show + 2, shows.size());
    for (int i = 0; i < 3; ++i) {
        const Shown_Player& p = shows[dash_show + i].players[11];
        EXPECT_EQ(p.stamina, recorded[i][0]);
        EXPECT_EQ(p.effort, 1);
        EXPECT_EQ(p.recovery, 1);
        EXPECT_EQ(p.capacity, recorded[i][1]);
    }
    // Sent off: off the field at its place, its counters kept.
    const Shown_Player& gone = shows.back().players[11];
    EXPECT_EQ(gone.state, 0);
    EXPECT_EQ(gone.x, 3);
    EXPECT_EQ(gone.y, -37);
    EXPECT_EQ(gone.counts[1], 1);
    // The capacity is full again in the second half.
    EXPECT_EQ(shows.back().players[0].capacity, 130600);
}

// A world with the left goalkeeper on the field, for the writer alone.
struct Writer_Scene {
    Sim_Config config;
    Sim_Rules rules{config};
    Sim_World world;
    std::string names[2] = {"Home", ""};
    int score[2] = {0, 1};
    Writer_Scene() {
        for (int s = 0; s < 2; ++s)
            for (int n = 1; n <= 11; ++n) {
                Sim_Player& p = world.players[Sim_World::slot(s, n)];
                p.side = s;
                p.unum = n;
            }
        Sim_Player& k = world.players[0];
        k.active = k.used = k.goalie = true;
        k.pos = Sim_Vec(-50.00004, -0.00004);
        k.vel = Sim_Vec(0.123456, -0.00001);
        k.body = -90.8642;
        k.neck = -0.4;
        k.stamina = 7693.0612;
        k.effort = 0.9140981;
        k.capacity = 127822.4;
    }
    Sim_Snapshot at(long cycle, long stoppage, const char* mode) const {
        return Sim_Snapshot{{cycle, stoppage}, mode, names, score, world, rules};
    }
};

TEST(Sim_Game_Log, StandingClockRepeatsTheTimeAndNumbersAreWrittenAsRecorded) {
    Writer_Scene w;
    std::ostringstream out;
    Sim_Game_Log log(out, w.config, "202612140850");
    log.on_step(w.at(0, 3, "before_kick_off"));
    log.on_step(w.at(158, 0, "goal_r"));
    log.on_step(w.at(158, 1, "goal_r"));
    log.on_step(w.at(158, 2, "goal_r"));
    log.on_step(w.at(158, 3, "kick_off_l"));
    log.finish();
    log.finish();
    const std::vector<std::string> lines = lines_of(out.str());
    ASSERT_EQ(lines.size(), 21u + 9u);
    EXPECT_EQ(lines[21], "(playmode 158 goal_r)");
    EXPECT_EQ(lines[22], "(team 158 Home null 0 1)");
    for (int i : {23, 24, 25, 27})
        EXPECT_EQ(lines[i].compare(0, 11, "(show 158 ("), 0) << lines[i].substr(0, 20);
    EXPECT_EQ(lines[26], "(playmode 158 kick_off_l)");
    EXPECT_EQ(lines[28], "(msg 158 1 \"(result 202612140850 Home_0-vs-null_1)\")");
    EXPECT_EQ(lines[29], "(team 158 Home null 0 1)");
    // Positions and velocities to 0.0001, the body to 0.001, the neck whole,
    // stamina and effort to six digits; a negative value rounding to zero is "-0".
    const std::string expected = "(show 158 ((b) 0 0 0 0) ((l 1) 0 0x9 -50 -0 0.1235 -0 -90.864 -0 "
                                 "(v h 90) (fp 0 0) (s 7693.06 0.914098 1 127822) "
                                 "(c 0 0 0 0 0 0 0 0 0 0 0 0)) ((l 2) 0 0 -6 -37 0 0 0 0 ";
    EXPECT_EQ(lines[23].substr(0, expected.size()), expected);
}

TEST(Sim_Show, PlayModeNumbersAsTheRecordedMonitorSaw) {
    const std::pair<const char*, int> cases[] = {
        {"before_kick_off", 1},    {"time_over", 2},   {"play_on", 3},
        {"kick_off_l", 4},         {"free_kick_l", 8}, {"goal_r", 15},
        {"illegal_defense_r", 51}, {"goal_r_1", 0},    {"goalie_catch_ball_l", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(sim_play_mode_number(c.first), c.second) << c.first;
}

} // namespace
