// Offside: who is marked when a teammate kicks, the call when a marked
// attacker comes near the ball, and the free kick that follows.
#include "sim_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(Sim_Offside, CallsWhenAMarkedAttackerComesNearTheBall) {
    struct Case {
        const char* name;
        const char* mode; // play mode when the left kicker kicks
        double kx, ky;    // kicker (body 0), the ball 0.5 m ahead
        double ax, ay;    // the left attacker the ball is kicked to
        double dx, dy;    // the right defender in front of the keeper
        bool defender;    // whether that defender is on the field
        bool use_offside;
        bool offside;
    };
    const Case cases[] = {
        {"beyond the second-last opponent", "play_on", 10, 0, 35, 10, 30, 5, true, true, true},
        {"level with nobody, offside rule off", "play_on", 10, 0, 35, 10, 30, 5, true, false,
         false},
        {"behind the second-last opponent", "play_on", 10, 0, 25, 10, 30, 5, true, true, false},
        {"behind the ball", "play_on", 39.5, 0, 35, 10, 30, 5, true, true, false},
        {"in its own half", "play_on", -30, 0, -5, 10, -10, 5, true, true, false},
        {"only the keeper to beat", "play_on", 10, 0, 35, 10, 0, 0, false, true, false},
        {"from a free kick", "free_kick_l", 10, 0, 35, 10, 30, 5, true, true, true},
        {"from a throw-in", "kick_in_l", 10, 0, 35, 10, 30, 5, true, true, false},
    };
    for (const Case& c : cases) {
        Sim_Scene s;
        s.config.use_offside = c.use_offside ? 1 : 0;
        s.start();
        const int kicker = s.player(0);
        const int attacker = s.player(0);
        const int keeper = s.player(1, true);
        s.put(kicker, c.kx, c.ky, 0);
        s.put(attacker, c.ax, c.ay, 0);
        s.put(keeper, 50, 0, 180);
        if (c.defender)
            s.put(s.player(1), c.dx, c.dy, 180);
        s.ball(c.kx + 0.5, c.ky);
        s.match->set_play_mode(c.mode);
        s.heard();
        const double dir =
            std::atan2(c.ay - c.ky, c.ax - c.kx - 0.5) * 180.0 / 3.14159265358979323846;
        s.send(kicker, "(kick 100 " + std::to_string(dir) + ")");
        std::vector<std::string> words;
        for (int i = 0; i < 40 && s.match->play_mode() == "play_on"; ++i) {
            s.cycles(1);
            for (const std::string& w : s.heard())
                words.push_back(w);
        }
        const bool called = std::find(words.begin(), words.end(), "offside_l") != words.end();
        EXPECT_EQ(called, c.offside) << c.name;
        if (!c.offside || !called)
            continue;
        // The other team takes a free kick where the attacker stood at the
        // kick; the offending team is kept away from it.
        EXPECT_EQ(words.back(), "free_kick_r") << c.name;
        EXPECT_EQ(s.match->play_mode(), "free_kick_r") << c.name;
        EXPECT_NEAR(s.ball_pos().x, c.ax, 1e-9) << c.name;
        EXPECT_NEAR(s.ball_pos().y, c.ay, 1e-9) << c.name;
        const Sim_Vec a = s.pos(attacker);
        EXPECT_GE(std::hypot(a.x - c.ax, a.y - c.ay), 9.15 - 1e-9) << c.name;
    }
}

TEST(Sim_Offside, AnotherKickClearsTheMarks) {
    Sim_Scene s;
    s.start();
    const int kicker = s.player(0);
    const int attacker = s.player(0);
    const int keeper = s.player(1, true);
    const int defender = s.player(1);
    s.put(kicker, 10, 0, 0);
    s.put(attacker, 35, 10, 0);
    s.put(keeper, 50, 0, 180);
    s.put(defender, 12, 0, 180);
    s.ball(10.5, 0);
    s.match->set_play_mode("play_on");
    s.send(kicker, "(kick 10 0)"); // a short kick: the attacker is marked
    s.cycles(1);
    // The defender plays the ball away before the attacker gets near it.
    s.ball(11.5, 0);
    s.send(defender, "(kick 20 0)");
    s.cycles(1);
    s.ball(34, 10);
    s.cycles(1);
    EXPECT_EQ(s.match->play_mode(), "play_on");
    s.heard();
    // A marked attacker that plays the ball itself is offside at once.
    s.put(attacker, 35, 10, 0);
    s.ball(10.5, 0);
    s.send(kicker, "(kick 10 0)");
    s.cycles(1);
    s.ball(35.5, 10);
    s.send(attacker, "(kick 50 0)");
    s.cycles(1);
    EXPECT_EQ(s.heard(), (std::vector<std::string>{"offside_l", "free_kick_r"}));
}

} // namespace
