// The goalkeeper's catch: the catchable rectangle, its own penalty area, the
// ban after a catch and the moves with the ball that follow.
#include "sim_scene.h"

#include <gtest/gtest.h>

namespace {

TEST(Sim_Catch, WhereACatchSucceeds) {
    struct Case {
        const char* name;
        int side;            // the keeper's team
        double kx, ky, body; // keeper
        double dir;          // catch direction relative to the body
        double bx, by;       // ball
        const char* mode;    // play mode at the attempt
        bool caught;
    };
    const Case cases[] = {
        {"straight ahead", 0, -48, 0, 0, 0, -47, 0, "play_on", true},
        {"at the far end of the area", 0, -48, 0, 0, 0, -46.85, 0, "play_on", true},
        {"beyond its length", 0, -48, 0, 0, 0, -46.75, 0, "play_on", false},
        {"just inside its width", 0, -48, 0, 0, 0, -47.5, 0.49, "play_on", true},
        {"beyond its width", 0, -48, 0, 0, 0, -47.5, 0.55, "play_on", false},
        {"behind the keeper", 0, -48, 0, 0, 0, -48.5, 0, "play_on", false},
        {"to the side with a turned catch", 0, -48, 0, 0, 90, -48, 1, "play_on", true},
        {"to the side without turning", 0, -48, 0, 0, 0, -48, 1, "play_on", false},
        {"ball outside the penalty area", 0, -36.6, 0, 0, 0, -35.6, 0, "play_on", false},
        {"ball inside, keeper at the line", 0, -37.2, 0, 0, 0, -36.2, 0, "play_on", true},
        {"in the opponents' penalty area", 0, 47, 0, 0, 0, 48, 0, "play_on", false},
        {"during a throw-in", 0, -48, 0, 0, 0, -47, 0, "kick_in_r", false},
        {"right keeper in its own area", 1, 48, 0, 180, 0, 47, 0, "play_on", true},
    };
    for (const Case& c : cases) {
        Sim_Scene s;
        s.start();
        s.player(0);
        const int keeper = s.player(c.side, true);
        s.put(keeper, c.kx, c.ky, c.body);
        s.ball(c.bx, c.by);
        s.match->set_play_mode(c.mode);
        s.heard();
        s.send(keeper, "(catch " + std::to_string(c.dir) + ")");
        s.cycles(1);
        const std::string suffix = c.side == 0 ? "_l" : "_r";
        if (c.caught) {
            EXPECT_EQ(s.heard(), (std::vector<std::string>{"goalie_catch_ball" + suffix,
                                                           "free_kick" + suffix}))
                << c.name;
            // The ball stays where it was caught.
            EXPECT_NEAR(s.ball_pos().x, c.bx, 1e-9) << c.name;
            EXPECT_NEAR(s.ball_pos().y, c.by, 1e-9) << c.name;
        } else {
            EXPECT_TRUE(s.heard().empty()) << c.name;
            EXPECT_EQ(s.match->play_mode(), c.mode) << c.name;
        }
    }
}

TEST(Sim_Catch, NoCatchDuringTheBanCycles) {
    Sim_Scene s;
    s.config.catch_ban_cycle = 5;
    s.start();
    const int keeper = s.player(0, true);
    s.put(keeper, -48, 0, 0);
    s.match->set_play_mode("play_on");
    // Catch, let play go on, and try again every cycle with the ball in reach.
    s.ball(-47, 0);
    s.send(keeper, "(catch 0)");
    s.cycles(1);
    ASSERT_EQ(s.match->play_mode(), "free_kick_l");
    const long caught_at = s.match->cycle();
    s.match->set_play_mode("play_on");
    long next_catch = -1;
    for (int i = 0; i < 8 && next_catch < 0; ++i) {
        s.put(keeper, -48, 0, 0);
        s.ball(-47, 0);
        s.heard();
        s.send(keeper, "(catch 0)");
        s.cycles(1);
        if (s.match->play_mode() == "free_kick_l")
            next_catch = s.match->cycle();
    }
    EXPECT_EQ(next_catch - caught_at, 5);
}

TEST(Sim_Catch, KeeperMovesWithTheBallInsideItsAreaThenKicks) {
    Sim_Scene s;
    s.config.goalie_max_moves = 2;
    s.start();
    const int mate = s.player(0);
    const int keeper = s.player(0, true);
    const int opponent = s.player(1);
    s.put(mate, -30, 10);
    s.put(opponent, -40, 5, 180);
    s.put(keeper, -48, 0, 0);
    s.ball(-47, 0.2);
    s.match->set_play_mode("play_on");
    s.send(keeper, "(catch 0)");
    s.cycles(1);
    ASSERT_EQ(s.match->play_mode(), "free_kick_l");

    // Only the keeper may move; the ball keeps its place relative to it.
    s.send(mate, "(move -20 0)");
    EXPECT_NEAR(s.pos(mate).x, -30, 1e-9);
    s.send(keeper, "(move -45 5)");
    EXPECT_NEAR(s.pos(keeper).x, -45, 1e-9);
    EXPECT_NEAR(s.ball_pos().x, -44, 1e-9);
    EXPECT_NEAR(s.ball_pos().y, 5.2, 1e-9);
    s.cycles(1);
    // A place outside the penalty area is brought back to its edge.
    s.send(keeper, "(move -20 30)");
    EXPECT_NEAR(s.pos(keeper).x, -36, 1e-9);
    EXPECT_NEAR(s.pos(keeper).y, 20.16, 1e-9);
    s.cycles(1);
    // The moves are used up.
    s.send(keeper, "(move -40 0)");
    EXPECT_NEAR(s.pos(keeper).x, -36, 1e-9);
    EXPECT_NE(s.match->sense_body_message(keeper).find("(move 2)"), std::string::npos);

    s.heard();
    s.put(keeper, -40, 0, 0);
    s.ball(-39.4, 0);
    s.send(keeper, "(kick 50 0)");
    s.cycles(1);
    EXPECT_EQ(s.heard(), std::vector<std::string>{"play_on"});
}

} // namespace
