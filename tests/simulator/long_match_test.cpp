// A whole seeded match of 22 in-process players that chase the ball, kick it
// at the opponents' goal and go back to their places, with the invariants of
// the world checked after every cycle; both coaches watch and both teams get
// the full state, so that every message is built all match long.
#include "core/sim_vec.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// One scripted player: where it stands when it has nothing better to do,
// in its own frame (its goal at x = -52.5).
struct Bot {
    int id;
    int side;
    int unum;
    Sim_Vec home;
};

// The eleventh hangs about near the opponents' goal, to be caught offside.
const Sim_Vec HOMES[11] = {{-50, 0}, {-38, -18}, {-40, -6}, {-40, 6}, {-38, 18}, {-22, -12},
                           {-24, 0}, {-22, 12},  {-8, -15}, {-10, 3}, {42, 12}};

std::string number(double v) {
    return std::to_string(std::round(v * 100.0) / 100.0);
}

// The command of one player for this cycle, from the true state.
std::string decide(const Sim_Match& match, const Bot& bot, const std::vector<Bot>& team, long n) {
    const std::string mode = match.play_mode();
    if (mode == "before_kick_off" || mode.compare(0, 5, "goal_") == 0)
        return "(move " + number(bot.home.x) + " " + number(bot.home.y) + ")";
    double bx, by, bvx, bvy;
    match.ball_state(bx, by, bvx, bvy);
    const Sim_Vec ball(bx, by);
    const Sim_Player_Placement me = match.player_state(bot.id);
    const Sim_Vec pos(me.x, me.y);
    const Sim_Vec rel = ball - pos;
    const double dist = rel.length();
    auto turn_to = [&](const Sim_Vec& d) { return sim_normalize_deg(d.direction_deg() - me.body); };
    const double attack = bot.side == 0 ? 1.0 : -1.0;
    const bool keeper = bot.unum == 1;
    if (keeper && dist < 1.5 && mode == "play_on" && std::fabs(ball.x) > 36 &&
        ball.x * attack < 0 && n % 3 != 0)
        return "(catch " + number(turn_to(rel)) + ")";
    if (dist < 1.0) {
        const Sim_Vec goal(attack * 52.5, ((bot.unum + n / 50) % 5 - 2) * 4.0);
        return "(kick " + std::to_string(60 + (n + bot.unum) % 41) + " " +
               number(turn_to(goal - ball)) + ")";
    }
    // The two of its team nearest to the ball chase it; the keeper only
    // near its own goal.
    int nearer = 0;
    for (const Bot& mate : team) {
        const Sim_Player_Placement m = match.player_state(mate.id);
        if (mate.id != bot.id && (Sim_Vec(m.x, m.y) - ball).length2() < rel.length2())
            ++nearer;
    }
    const bool chase = keeper ? (ball - Sim_Vec(-attack * 52.5, 0)).length() < 14 : nearer < 2;
    Sim_Vec target = chase ? ball : Sim_Vec(attack * bot.home.x, attack * bot.home.y);
    const Sim_Vec to_target = target - pos;
    if (!chase && to_target.length() < 2.0)
        return n % 7 == 0 ? "(turn_neck " + std::to_string((n % 3 - 1) * 30) + ")"
                          : "(turn " + number(turn_to(rel)) + ")";
    const double diff = turn_to(to_target);
    if (std::fabs(diff) > 20.0)
        return "(turn " + number(diff) + ")";
    return "(dash " + std::to_string(chase ? 100 : 50) + ")";
}

TEST(Sim_Long_Match, InvariantsHoldEveryCycle) {
    Sim_Config config;
    config.seed = 20261214;
    config.kick_off_wait = -1;
    config.full_state[0] = config.full_state[1] = true;
    Sim_Match match(config);
    std::vector<Bot> teams[2];
    for (int unum = 1; unum <= 11; ++unum)
        for (int side = 0; side < 2; ++side) {
            const int id = join(match, side == 0 ? "Home" : "Away", unum == 1);
            ASSERT_GE(id, 0);
            teams[side].push_back({id, side, unum, HOMES[unum - 1]});
        }
    for (const char* team : {"Home", "Away"})
        match.receive(join(match, team, false, true), "(eye on)");

    const double max_x = 52.5 + 5.0 + 1e-9;
    const double max_y = 34.0 + 5.0 + 1e-9;
    int score[2] = {0, 0};
    long last_cycle = 0;
    std::map<std::string, int> modes; // play modes entered, by word
    std::map<std::string, int> words; // referee words, by their first nine letters
    std::string last_mode = match.play_mode();
    std::vector<Sim_Outgoing> out;
    long ticks = 0;
    for (; !match.finished() && ticks < 70000; ++ticks) {
        if (ticks % 10 == 5) {
            const long n = match.cycle();
            for (int side = 0; side < 2; ++side)
                for (const Bot& bot : teams[side]) {
                    match.receive(bot.id, decide(match, bot, teams[side], n));
                    if ((n + bot.unum) % 97 == 0)
                        match.receive(bot.id, "(say go)");
                    if ((n + bot.unum) % 211 == 0)
                        match.receive(bot.id, (n / 211) % 2 == 0 ? "(change_view narrow high)"
                                                                 : "(change_view normal high)");
                }
        }
        match.tick();
        match.take_outbox(out);
        for (const Sim_Outgoing& o : out)
            if (o.client == teams[0][0].id && o.text.find(" referee ") != std::string::npos)
                ++words[o.text.substr(o.text.find(" referee ") + 9, 9)];
        if (ticks % 10 != 9)
            continue;
        // The state after a cycle step.
        const std::string mode = match.play_mode();
        if (mode != last_mode)
            ++modes[mode.substr(0, mode.find_last_of('_') == std::string::npos
                                       ? mode.size()
                                       : mode.find_last_of('_'))];
        last_mode = mode;
        const long cycle = match.cycle();
        ASSERT_GE(cycle, last_cycle);
        last_cycle = cycle;
        double bx, by, bvx, bvy;
        match.ball_state(bx, by, bvx, bvy);
        ASSERT_LE(std::fabs(bx), max_x) << "cycle " << cycle;
        ASSERT_LE(std::fabs(by), max_y) << "cycle " << cycle;
        for (int side = 0; side < 2; ++side)
            for (const Bot& bot : teams[side]) {
                const Sim_Player_Placement p = match.player_state(bot.id);
                ASSERT_LE(std::fabs(p.x), max_x) << "cycle " << cycle;
                ASSERT_LE(std::fabs(p.y), max_y) << "cycle " << cycle;
                const double stamina = match.player_stamina(bot.id);
                ASSERT_GE(stamina, 0.0) << "cycle " << cycle;
                ASSERT_LE(stamina, 8000.0) << "cycle " << cycle;
                // Effort stays within the limits of the player's type.
                const Sim_Player_Type type = config.player_type(match.player_type(bot.id));
                ASSERT_GE(match.player_effort(bot.id), type.effort_min - 1e-12)
                    << "cycle " << cycle;
                ASSERT_LE(match.player_effort(bot.id), type.effort_max + 1e-12)
                    << "cycle " << cycle;
                ASSERT_GE(match.player_recovery(bot.id), 0.5 - 1e-12) << "cycle " << cycle;
                ASSERT_LE(match.player_recovery(bot.id), 1.0 + 1e-12) << "cycle " << cycle;
            }
        // The score changes only with a goal, by one for the scorers.
        for (int side = 0; side < 2; ++side) {
            const int now = match.score(side);
            if (now != score[side]) {
                ASSERT_EQ(now, score[side] + 1) << "cycle " << cycle;
                ASSERT_EQ(mode, side == 0 ? "goal_l" : "goal_r") << "cycle " << cycle;
                score[side] = now;
            }
        }
    }
    EXPECT_TRUE(match.finished());
    EXPECT_EQ(match.cycle(), 6000);
    EXPECT_EQ(match.play_mode(), "time_over");
    // The scripted play exercised the rules.
    EXPECT_GT(score[0] + score[1], 0);
    EXPECT_GT(modes["kick_in"] + modes["goal_kick"] + modes["corner_kick"], 0);
    EXPECT_GT(modes["free_kick"], 0);
    EXPECT_GT(words["offside_l"] + words["offside_r"], 0);
    EXPECT_GT(words["goalie_ca"], 0);
}

} // namespace
