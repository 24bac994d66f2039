// Set pieces: opponents kept 9.45 m away (9.15 m plus their size) within the
// players' limits, and the drop ball when nobody takes the set piece in time.
#include "sim_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Sim_Set_Piece, OpponentsAreKeptAwayOnThePitch) {
    struct Case {
        const char* mode; // taken by the left team
        double bx, by;    // the spot
        double ox, oy;    // a right player near it
    };
    const Case cases[] = {
        {"free_kick_l", 0, 0, 3, 4},
        {"free_kick_l", 20, 10, 20, 10},
        {"kick_in_l", 10, -34, 12, -33},
        {"goal_kick_l", -47, 9.16, -45, 9},
        {"corner_kick_l", 51.5, -33, 52.5, -33.5},
        {"corner_kick_l", 51.5, 33, 55, 37},
    };
    for (const Case& c : cases) {
        Sim_Scene s;
        s.start();
        const int mate = s.player(0);
        const int opponent = s.player(1);
        s.put(mate, c.bx + 1, c.by);
        s.put(opponent, c.ox, c.oy, 180);
        s.ball(c.bx, c.by);
        s.match->set_play_mode(c.mode);
        s.cycles(1);
        const Sim_Vec o = s.pos(opponent);
        EXPECT_NEAR(std::hypot(o.x - c.bx, o.y - c.by), 9.45, 1e-9) << c.mode << " " << c.ox;
        EXPECT_LE(std::fabs(o.x), 52.5 + 5 + 1e-9) << c.mode << " " << c.ox;
        EXPECT_LE(std::fabs(o.y), 34 + 5 + 1e-9) << c.mode << " " << c.ox;
        // The taker's teammates stay where they are, the ball on its spot.
        EXPECT_NEAR(s.pos(mate).x, c.bx + 1, 1e-9) << c.mode;
        EXPECT_NEAR(s.ball_pos().x, c.bx, 1e-9) << c.mode;
        // Going back in is undone at every cycle.
        s.put(opponent, c.bx - 0.5, c.by);
        s.cycles(1);
        const Sim_Vec back = s.pos(opponent);
        EXPECT_NEAR(std::hypot(back.x - c.bx, back.y - c.by), 9.45, 1e-9) << c.mode;
    }
}

TEST(Sim_Set_Piece, OpponentsGoWhereThePublicServerPutThem) {
    // The kick-ins of real_loc in which the referee moved a player: where
    // the player stood after its own movement of that cycle (on the line
    // from the ball to where the server put it, at the distance it had
    // come), and where the server put it, 9.45 m from the ball, stopped,
    // beyond the touch line where need be.  At cycle 378 the line from the
    // ball led past the players' limit, y = -39; the server put the player
    // where the circle meets that limit.
    struct Case {
        int cycle;
        const char* mode;
        double bx, by; // the ball on the touch line
        int side;      // of the player moved (the taker's opponent)
        double px, py; // where it stood
        double tx, ty; // where the public server put it
    };
    const Case cases[] = {
        {156, "kick_in_r", 23.9524, -34, 0, 24.4870, -29.2596, 25.0115, -24.6095},
        {258, "kick_in_r", 0.1352, -34, 0, 1.2415, -33.5679, 8.9377, -30.5621},
        {258, "kick_in_r", 0.1352, -34, 0, 2.4031, -33.4666, 9.3342, -31.8365},
        {292, "kick_in_l", 0.575, -34, 1, -0.7125, -34.6201, -7.939, -38.1005},
        {315, "kick_in_r", 0.0476, -34, 0, 0.4214, -33.6243, 6.7131, -27.3013},
        {378, "kick_in_l", -0.4601, -34, 1, 0.1135, -34.3798, 7.5587, -39},
        {519, "kick_in_l", 3.5855, -34, 1, 2.4207, -32.9977, -3.5777, -27.8362},
        {534, "kick_in_r", 3.6502, -34, 0, 4.1707, -33.9875, 13.0975, -33.7734},
        {669, "kick_in_l", 12.3208, -34, 1, 12.3946, -32.6930, 12.8535, -24.565},
        {692, "kick_in_l", 13.7163, -34, 1, 14.3367, -29.6988, 15.0654, -24.6468},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycle);
        Sim_Scene s;
        s.start();
        const int left = s.player(0); // the first team to register plays on the left
        const int right = s.player(1);
        const int taker = c.side == 0 ? right : left;
        const int moved = c.side == 0 ? left : right;
        // The taker stands behind the ball, away from the other player.
        const Sim_Vec ball(c.bx, c.by);
        const Sim_Vec from_other = ball - Sim_Vec(c.px, c.py);
        const Sim_Vec taker_at = ball + from_other * (0.8 / from_other.length());
        s.put(taker, taker_at.x, taker_at.y);
        s.put(moved, c.px, c.py, 30);
        s.ball(c.bx, c.by);
        s.match->set_play_mode(c.mode);
        s.cycles(1);
        const Sim_Player_Placement p = s.match->player_state(moved);
        // The recorded four decimals leave the direction from the ball
        // uncertain by up to 1e-4 rad where the player stood close to it.
        EXPECT_NEAR(p.x, c.tx, 1e-3);
        EXPECT_NEAR(p.y, c.ty, 1e-3);
        EXPECT_EQ(p.vx, 0);
        EXPECT_EQ(p.vy, 0);
        EXPECT_NEAR(p.body, 30, 1e-9);
        EXPECT_NEAR(s.pos(taker).x, taker_at.x, 1e-9);
        EXPECT_NEAR(s.pos(taker).y, taker_at.y, 1e-9);
    }
}

TEST(Sim_Set_Piece, DropBallWhenNotTakenInTime) {
    for (const char* mode : {"kick_in_r", "free_kick_l", "corner_kick_r", "goal_kick_l"}) {
        Sim_Scene s;
        s.config.drop_ball_time = 5;
        s.start();
        s.player(0);
        s.ball(10, 5);
        s.match->set_play_mode(mode);
        s.heard();
        // The ball waits through drop_ball_time movements; the drop comes
        // at the start of the next step.
        s.cycles(5);
        EXPECT_EQ(s.match->play_mode(), mode);
        s.cycles(1);
        EXPECT_EQ(s.heard(), (std::vector<std::string>{"drop_ball", "play_on"})) << mode;
        // The ball is dropped where it lay.
        EXPECT_NEAR(s.ball_pos().x, 10, 1e-9) << mode;
        EXPECT_NEAR(s.ball_pos().y, 5, 1e-9) << mode;
    }
}

} // namespace
