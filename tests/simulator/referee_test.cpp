// Transitions of the referee.
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

struct Referee : ::testing::Test {
    Sim_Config config;
    std::unique_ptr<Sim_Match> match;
    int left = -1;  // left player 1
    int right = -1; // right player 1

    void start(long kick_off_wait = -1) {
        config.kick_off_wait = kick_off_wait;
        match.reset(new Sim_Match(config));
        left = join(*match, "Left");
        right = join(*match, "Right");
        match->set_noise_free(true);
        match->take_outbox();
    }
    void put(int client, double x, double y, double body) {
        Sim_Player_Placement p;
        p.x = x;
        p.y = y;
        p.body = body;
        match->place_player(client, p);
    }
    // Referee words heard by the left player since the last call.
    std::vector<std::string> heard() {
        std::vector<std::string> words;
        for (const std::string& t : with_head(drain(*match, left), "(hear "))
            if (t.find(" referee ") != std::string::npos)
                words.push_back(
                    t.substr(t.find(" referee ") + 9, t.size() - t.find(" referee ") - 10));
        return words;
    }
    void ball(double x, double y, double vx = 0, double vy = 0) { match->place_ball(x, y, vx, vy); }
};

TEST_F(Referee, KickOffAfterTheWaitThenPlayOnAtTheFirstKick) {
    start(5);
    run_cycles(*match, 4);
    EXPECT_EQ(match->play_mode(), "before_kick_off");
    EXPECT_EQ(match->cycle(), 0);
    run_cycles(*match, 2);
    EXPECT_EQ(match->play_mode(), "kick_off_l");
    EXPECT_EQ(heard(), std::vector<std::string>{"kick_off_l"});
    const long at_kick_off = match->cycle();
    EXPECT_EQ(at_kick_off, 1); // the clock runs from the kick-off on
    // The other team may not kick; the kick-off team's kick starts play.
    put(right, 0.5, 0, 180);
    put(left, -0.5, 0, 0);
    match->receive(right, "(kick 50 0)");
    run_cycles(*match, 1);
    EXPECT_EQ(match->play_mode(), "kick_off_l");
    // Play starts as the kick arrives; the ball moves at the next step.
    match->receive(left, "(kick 50 0)");
    EXPECT_EQ(match->play_mode(), "play_on");
    EXPECT_EQ(heard(), std::vector<std::string>{"play_on"});
    run_cycles(*match, 1);
    double x, y, vx, vy;
    match->ball_state(x, y, vx, vy);
    EXPECT_GT(vx, 0);
}

TEST_F(Referee, KickOffAsSoonAsBothTeamsAreComplete) {
    start(-1);
    for (int n = 2; n <= 11; ++n) {
        join(*match, "Left");
        join(*match, "Right");
    }
    run_cycles(*match, 1);
    EXPECT_EQ(match->play_mode(), "kick_off_l");
}

TEST_F(Referee, PlayersAreSentBackForTheKickOff) {
    start(1);
    put(left, 20, 0, 0);   // in the opponents' half
    put(right, 3, 0, 180); // inside the centre circle
    run_cycles(*match, 2);
    ASSERT_EQ(match->play_mode(), "kick_off_l");
    EXPECT_LE(match->player_state(left).x, 0);
    // Outside the centre circle with room for its body: 9.15 m plus 0.3 m.
    EXPECT_NEAR(std::hypot(match->player_state(right).x, match->player_state(right).y), 9.45, 1e-9);
}

TEST_F(Referee, GoalThenKickOffForTheOtherSide) {
    config.goal_pause = 3;
    start(-1);
    match->set_play_mode("play_on");
    heard();
    ball(52.4, 1, 1.0, 0);
    run_cycles(*match, 1);
    EXPECT_EQ(match->score(0), 1);
    EXPECT_EQ(match->score(1), 0);
    EXPECT_EQ(match->play_mode(), "goal_l");
    EXPECT_EQ(heard(), std::vector<std::string>{"goal_l_1"});
    // players may move during the pause
    match->receive(left, "(move -5 -5)");
    EXPECT_NEAR(match->player_state(left).x, -5, 1e-12);
    // The clock stands still for the pause; the ball rests in the goal.
    const long at_goal = match->cycle();
    run_cycles(*match, 3);
    EXPECT_EQ(match->play_mode(), "goal_l");
    EXPECT_EQ(match->cycle(), at_goal);
    double gx, gy, gvx, gvy;
    match->ball_state(gx, gy, gvx, gvy);
    EXPECT_GT(gx, 52.5);
    EXPECT_EQ(gvx, 0);
    // The kick-off comes at the end of the first step after the pause.
    run_cycles(*match, 1);
    EXPECT_EQ(match->play_mode(), "kick_off_r");
    EXPECT_EQ(match->cycle(), at_goal);
    EXPECT_EQ(heard(), std::vector<std::string>{"kick_off_r"});
    double x, y, vx, vy;
    match->ball_state(x, y, vx, vy);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(Referee, BallsOutOfPlay) {
    struct Case {
        const char* name;
        double kicker_x, kicker_y, body; // the left player kicks it out
        int kicker;                      // 0: left player, 1: right player
        const char* mode;
        double spot_x, spot_y;
    };
    const Case cases[] = {
        {"over the top touch line", 10, -33.5, -90, 0, "kick_in_r", 10, -34},
        {"over the bottom touch line by the right team", -20, 33.5, 90, 1, "kick_in_l", -20, 34},
        {"over the right goal line by the attackers", 52, 12, 0, 0, "goal_kick_r", 47, 9.16},
        {"over the right goal line by the defenders", 52, -12, 0, 1, "corner_kick_l", 51.5, -33},
        {"over the left goal line by the defenders", -52, 12, 180, 0, "corner_kick_r", -51.5, 33},
    };
    for (const Case& c : cases) {
        start(-1);
        match->set_play_mode("play_on");
        const int kicker = c.kicker == 0 ? left : right;
        put(left, 0, 0, 0);
        put(right, 5, 5, 0);
        put(kicker, c.kicker_x, c.kicker_y, c.body);
        const double r = 0.6;
        const double bx = c.kicker_x + r * std::cos(c.body * M_PI / 180);
        const double by = c.kicker_y + r * std::sin(c.body * M_PI / 180);
        ball(bx, by);
        match->receive(kicker, "(kick 100 0)");
        run_cycles(*match, 2);
        EXPECT_EQ(match->play_mode(), c.mode) << c.name;
        double x, y, vx, vy;
        match->ball_state(x, y, vx, vy);
        EXPECT_NEAR(x, c.spot_x, 1e-9) << c.name;
        EXPECT_NEAR(y, c.spot_y, 1e-9) << c.name;
        EXPECT_EQ(vx, 0) << c.name;
    }
}

TEST_F(Referee, SetPieceKeepsOpponentsAwayAndEndsWithTheTakersKick) {
    config.drop_ball_time = 20;
    start(-1);
    ball(10, -34);
    match->set_play_mode("kick_in_l");
    put(right, 12, -33, 180);
    put(left, 10, -34.6, 90);
    run_cycles(*match, 1);
    const Sim_Player_Placement r = match->player_state(right);
    EXPECT_NEAR(std::hypot(r.x - 10, r.y + 34), 9.45, 1e-9);
    heard();
    match->receive(left, "(kick 30 0)");
    run_cycles(*match, 1);
    EXPECT_EQ(match->play_mode(), "play_on");
    EXPECT_EQ(heard(), std::vector<std::string>{"play_on"});
}

TEST_F(Referee, DropBallWhenNobodyTakesTheSetPiece) {
    config.drop_ball_time = 5;
    start(-1);
    ball(0, 0);
    match->set_play_mode("free_kick_r");
    heard();
    run_cycles(*match, 6);
    EXPECT_EQ(match->play_mode(), "play_on");
    EXPECT_EQ(heard(), (std::vector<std::string>{"drop_ball", "play_on"}));
}

TEST_F(Referee, GoalkeeperCatch) {
    start(-1);
    const int keeper = join(*match, "Left", true);
    match->set_play_mode("play_on");
    put(keeper, -48, 0, 180);
    ball(-49, 0.2);
    heard();
    match->receive(keeper, "(catch 0)");
    run_cycles(*match, 1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"goalie_catch_ball_l", "free_kick_l"}));
    // The keeper may move with the ball twice.
    match->receive(keeper, "(move -45 5)");
    double x, y, vx, vy;
    match->ball_state(x, y, vx, vy);
    EXPECT_NEAR(x, -46, 1e-9);
    EXPECT_NEAR(y, 5.2, 1e-9);
    // A catch outside the rectangle fails.
    match->set_play_mode("play_on");
    put(keeper, -48, 0, 180);
    ball(-48, 2);
    run_cycles(*match, 10); // past the catch ban
    heard();
    match->receive(keeper, "(catch 0)");
    run_cycles(*match, 1);
    EXPECT_TRUE(heard().empty());
}

TEST_F(Referee, HalfTimeThenTimeUp) {
    config.half_length = 20;
    config.kick_off_wait = 0;
    config.half_time_wait = 50;
    start(0);
    run_cycles(*match, 1);
    EXPECT_EQ(match->play_mode(), "kick_off_l");
    run_cycles(*match, 20);
    // Half time leads straight to the wait before the second half's kick-off.
    EXPECT_EQ(match->play_mode(), "before_kick_off");
    EXPECT_EQ(match->cycle(), 20);
    run_cycles(*match, 60);
    EXPECT_EQ(match->play_mode(), "kick_off_r");
    EXPECT_FALSE(match->finished());
    run_cycles(*match, 25);
    EXPECT_TRUE(match->finished());
    EXPECT_EQ(match->play_mode(), "time_over");
    EXPECT_EQ(match->cycle(), 40);
    // After the end nothing more is sent.
    match->take_outbox();
    run_cycles(*match, 5);
    EXPECT_TRUE(match->take_outbox().empty());
}

} // namespace
