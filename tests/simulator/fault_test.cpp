// The referee's faults: the taker of a set piece playing the ball again
// before anybody else (free kick fault) and the goalkeeper catching a
// teammate's kick (back pass), both on by default as in the public server.
#include "sim_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(Sim_Fault, TakerPlayingTheBallTwice) {
    struct Case {
        const char* what;
        const char* mode; // taken by the left team
        double bx, by;    // the spot
        bool mate_plays;  // a teammate plays the ball between the taker's kicks
        int faults;       // free_kick_faults
        Words words;      // heard at the taker's second kick
        const char* mode_after;
    };
    const Words fault = {"free_kick_fault_l", "free_kick_r"};
    const Case cases[] = {
        {"kick-in", "kick_in_l", 10, -34, false, 1, fault, "free_kick_r"},
        {"free kick", "free_kick_l", 0, 10, false, 1, fault, "free_kick_r"},
        {"indirect free kick", "indirect_free_kick_l", 20, 0, false, 1, fault, "free_kick_r"},
        {"corner kick", "corner_kick_l", 51.5, -33, false, 1, fault, "free_kick_r"},
        {"goal kick", "goal_kick_l", -47, 9.16, false, 1, fault, "free_kick_r"},
        {"the kick-off is no set piece", "kick_off_l", 0, 0, false, 1, {}, "play_on"},
        {"a teammate played the ball in between", "free_kick_l", 0, 10, true, 1, {}, "play_on"},
        {"faults switched off", "kick_in_l", 10, -34, false, 0, {}, "play_on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim_Scene s;
        s.config.free_kick_faults = c.faults;
        s.start();
        const int taker = s.player(0);
        const int mate = s.player(0);
        const int opponent = s.player(1);
        s.put(opponent, -30, 30);
        s.ball(c.bx, c.by);
        s.put(taker, c.bx - 0.5, c.by, 0);
        // The mate waits in front of the ball, facing it.
        s.put(mate, c.mate_plays ? c.bx + 0.6 : c.bx - 20, c.by, 180);
        ASSERT_TRUE(s.match->set_play_mode(c.mode));
        s.send(taker, "(kick 5 0)");
        EXPECT_EQ(s.match->play_mode(), "play_on");
        s.cycles(1);
        if (c.mate_plays) {
            s.send(mate, "(kick 5 0)"); // back towards the taker
            s.cycles(1);
        }
        const Sim_Vec touched = s.ball_pos();
        s.heard();
        s.send(taker, "(kick 5 0)");
        s.cycles(1);
        EXPECT_EQ(s.heard(), c.words);
        EXPECT_EQ(s.match->play_mode(), c.mode_after);
        if (!c.words.empty()) {
            // The free kick is taken where the taker touched the ball again.
            EXPECT_NEAR(s.ball_pos().x, touched.x, 1e-9);
            EXPECT_NEAR(s.ball_pos().y, touched.y, 1e-9);
        }
    }
}

TEST(Sim_Fault, GoalkeeperCatchingAKick) {
    enum Kicker { mate, opponent, keeper_itself };
    struct Case {
        const char* what;
        Kicker kicker;
        int back_passes;
        double kx, ky; // the keeper
        Words words;   // heard at the catch
        const char* mode_after;
        bool spot_on_goal_area_line; // else where the ball was caught
    };
    const Words back_pass = {"back_pass_l", "indirect_free_kick_r"};
    const Words caught = {"goalie_catch_ball_l", "free_kick_l"};
    const Case cases[] = {
        // In the goal area the indirect free kick moves out onto its line.
        {"a teammate's kick in the goal area", mate, 1, -49, 0, back_pass, "indirect_free_kick_r",
         true},
        {"a teammate's kick in the penalty area", mate, 1, -42, 5, back_pass,
         "indirect_free_kick_r", false},
        {"an opponent's kick", opponent, 1, -49, 0, caught, "free_kick_l", false},
        {"the keeper's own kick", keeper_itself, 1, -49, 0, caught, "free_kick_l", false},
        {"back passes switched off", mate, 0, -49, 0, caught, "free_kick_l", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim_Scene s;
        s.config.back_passes = c.back_passes;
        s.start();
        const int keeper = s.player(0, true);
        const int teammate = s.player(0);
        const int other = s.player(1);
        s.match->set_play_mode("play_on");
        s.put(keeper, c.kx, c.ky, 0);
        s.put(teammate, c.kx + 20, c.ky, 180);
        s.put(other, c.kx + 25, c.ky, 180);
        // The kicker stands 0.5 m beyond the ball and plays it gently
        // towards the keeper; the keeper plays it gently away from itself.
        if (c.kicker == keeper_itself) {
            s.ball(c.kx + 0.5, c.ky);
            s.send(keeper, "(kick 5 0)");
        } else {
            const int kicker = c.kicker == mate ? teammate : other;
            s.put(kicker, c.kx + 1.6, c.ky, 180);
            s.ball(c.kx + 1.1, c.ky);
            s.send(kicker, "(kick 5 0)");
        }
        s.cycles(1);
        const Sim_Vec at_catch = s.ball_pos();
        s.heard();
        s.send(keeper, "(catch 0)");
        s.cycles(1);
        EXPECT_EQ(s.heard(), c.words);
        EXPECT_EQ(s.match->play_mode(), c.mode_after);
        const Sim_Vec spot = s.ball_pos();
        EXPECT_NEAR(spot.x, c.spot_on_goal_area_line ? -47.0 : at_catch.x, 1e-9);
        EXPECT_NEAR(spot.y, at_catch.y, 1e-9);
    }
}

} // namespace
