// Collisions: overlapping players, and a player and the ball, are pushed
// apart until they touch and bounce back with a tenth of their speed; and
// nobody runs off the pitch.
#include "sim_scene.h"

#include <gtest/gtest.h>

namespace {

TEST(Sim_Collision, TwoPlayersRunningIntoEachOther) {
    Sim_Scene s;
    s.start();
    const int a = s.player(0);
    const int b = s.player(1);
    s.match->set_play_mode("play_on");
    s.put(a, 0, 0, 0, 0.4, 0);
    s.put(b, 0.9, 0, 180, -0.4, 0);
    s.ball(20, 20);
    s.cycles(1);
    // After the move they stand at 0.4 and 0.5; each is pushed back by half
    // the overlap (0.5 / 2); velocities 0.4 * 0.4 = 0.16 turned back at a tenth.
    EXPECT_NEAR(s.pos(a).x, 0.15, 1e-12);
    EXPECT_NEAR(s.pos(b).x, 0.75, 1e-12);
    EXPECT_NEAR(s.match->player_state(a).vx, -0.016, 1e-12);
    EXPECT_NEAR(s.match->player_state(b).vx, 0.016, 1e-12);
}

TEST(Sim_Collision, BallRunningIntoAPlayer) {
    Sim_Scene s;
    s.start();
    const int a = s.player(0);
    s.match->set_play_mode("play_on");
    s.put(a, 0, 0, 0);
    s.ball(1, 0.1, -1, 0);
    s.cycles(1);
    // The ball would end at (0, 0.1), inside the player: it is put back on
    // the line of the centres at 0.3 + 0.085 and bounces back.
    double x, y, vx, vy;
    s.match->ball_state(x, y, vx, vy);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0.385, 1e-12);
    EXPECT_NEAR(vx, 0.094, 1e-12);
    EXPECT_NEAR(vy, 0, 1e-12);
}

TEST(Sim_Collision, PlayersStayOnThePitch) {
    Sim_Scene s;
    s.start();
    const int a = s.player(0);
    s.match->set_play_mode("play_on");
    s.ball(0, 0);
    s.put(a, 57, -38.8, -45);
    for (int i = 0; i < 10; ++i) {
        s.send(a, "(dash 100)");
        s.cycles(1);
    }
    EXPECT_NEAR(s.pos(a).x, 57.5, 1e-12);
    EXPECT_NEAR(s.pos(a).y, -39, 1e-12);
}

} // namespace
