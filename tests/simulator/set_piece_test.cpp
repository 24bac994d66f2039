// Set pieces: opponents kept 9.15 m away without leaving the pitch, and the
// drop ball when nobody takes the set piece in time.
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
        EXPECT_NEAR(std::hypot(o.x - c.bx, o.y - c.by), 9.15, 1e-9) << c.mode << " " << c.ox;
        EXPECT_LE(std::fabs(o.x), 52.5 + 5 + 1e-9) << c.mode << " " << c.ox;
        EXPECT_LE(std::fabs(o.y), 34 + 5 + 1e-9) << c.mode << " " << c.ox;
        // The taker's teammates stay where they are, the ball on its spot.
        EXPECT_NEAR(s.pos(mate).x, c.bx + 1, 1e-9) << c.mode;
        EXPECT_NEAR(s.ball_pos().x, c.bx, 1e-9) << c.mode;
        // Going back in is undone at every cycle.
        s.put(opponent, c.bx - 0.5, c.by);
        s.cycles(1);
        const Sim_Vec back = s.pos(opponent);
        EXPECT_NEAR(std::hypot(back.x - c.bx, back.y - c.by), 9.15, 1e-9) << c.mode;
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
        s.cycles(4);
        EXPECT_EQ(s.match->play_mode(), mode);
        s.cycles(1);
        EXPECT_EQ(s.heard(), (std::vector<std::string>{"drop_ball", "play_on"})) << mode;
        // The ball is dropped where it lay.
        EXPECT_NEAR(s.ball_pos().x, 10, 1e-9) << mode;
        EXPECT_NEAR(s.ball_pos().y, 5, 1e-9) << mode;
    }
}

} // namespace
