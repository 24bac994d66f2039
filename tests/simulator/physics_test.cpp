// Physics of one cycle against hand-computed values (noise switched off).
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

struct Physics : ::testing::Test {
    Sim_Config config;
    std::unique_ptr<Sim_Match> match;
    int me = -1;

    void SetUp() override {
        config.kick_off_wait = -1; // never kick off by itself
        match.reset(new Sim_Match(config));
        me = join(*match, "TestTeam");
        match->set_noise_free(true);
        match->set_play_mode("play_on");
        place(0, 0, 0);
        match->place_ball(20, 20);
        match->take_outbox();
    }
    void place(double x, double y, double body, double vx = 0, double vy = 0, double neck = 0) {
        Sim_Player_Placement p;
        p.x = x;
        p.y = y;
        p.body = body;
        p.vx = vx;
        p.vy = vy;
        p.neck = neck;
        match->place_player(me, p);
    }
    // Sends one command and runs exactly one cycle step.
    void command_then_step(const std::string& text) {
        match->receive(me, text);
        run_cycles(*match, 1);
    }
};

TEST_F(Physics, DashFromRest) {
    // accel = 50 * 0.006 * effort 1 = 0.3; moved 0.3, speed 0.3 * 0.4 = 0.12;
    // stamina 8000 - 50 + 45 recovery = 7995.
    command_then_step("(dash 50)");
    const Sim_Player_Placement s = match->player_state(me);
    EXPECT_NEAR(s.x, 0.3, 1e-9);
    EXPECT_NEAR(s.vx, 0.12, 1e-9);
    EXPECT_NEAR(s.y, 0.0, 1e-9);
    EXPECT_NEAR(match->player_stamina(me), 7995, 1e-9);
    EXPECT_NE(match->sense_body_message(me).find("(stamina 7995 1) (speed 0.12 0)"),
              std::string::npos)
        << match->sense_body_message(me);
}

TEST_F(Physics, DashVariants) {
    struct Case {
        const char* command;
        double body, vx0, stamina0, effort;
        double x, vx, stamina;
    };
    const Case cases[] = {
        // a negative power is a dash of 0: no move, no cost, the stamina
        // recovers as at rest
        {"(dash -50)", 0, 0, 7000, 1, 0, 0, 7045},
        {"(dash -100)", 0, 0.5, 8000, 1, 0.5, 0.2, 8000},
        // speed cap: 1.0 + 0.6 = 1.6 capped to 1.05, then decayed to 0.42
        {"(dash 100)", 0, 1.0, 8000, 1, 1.05, 0.42, 7945},
        // effort scales the acceleration: 100 * 0.006 * 0.8 = 0.48
        {"(dash 100)", 0, 0, 8000, 0.8, 0.48, 0.192, 7945},
        // power beyond the limit is clipped to 100
        {"(dash 250)", 0, 0, 8000, 1, 0.6, 0.24, 7945},
        // little stamina: 20 + 50 extra = 70 of power, stamina 0, recovery
        // falls to 0.998 before 45 * 0.998 comes back
        {"(dash 100)", 0, 0, 20, 1, 0.42, 0.168, 45 * 0.998},
    };
    for (const Case& c : cases) {
        place(0, 0, c.body, c.vx0, 0);
        match->set_player_stamina(me, c.stamina0, c.effort, 1.0);
        command_then_step(c.command);
        const Sim_Player_Placement s = match->player_state(me);
        EXPECT_NEAR(s.x, c.x, 1e-9) << c.command << " " << c.stamina0;
        EXPECT_NEAR(s.vx, c.vx, 1e-9) << c.command << " " << c.stamina0;
        EXPECT_NEAR(match->player_stamina(me), c.stamina, 1e-9) << c.command << " " << c.stamina0;
    }
    place(0, 0, 90);
    match->set_player_stamina(me, 8000, 1, 1);
    command_then_step("(dash 100)");
    EXPECT_NEAR(match->player_state(me).y, 0.6, 1e-9);
}

// Older servers executed dashes down to -100: backwards, at twice the cost.
TEST(Physics_Old_Server, NegativeDashRunsBackwards) {
    Sim_Config config;
    config.kick_off_wait = -1;
    config.min_dash_power = -100;
    Sim_Match match(config);
    const int me = join(match, "TestTeam");
    match.set_noise_free(true);
    match.set_play_mode("play_on");
    match.place_player(me, Sim_Player_Placement());
    match.place_ball(20, 20);
    // accel -0.3, costs 100: 8000 - 100 + 45
    match.receive(me, "(dash -50)");
    run_cycles(match, 1);
    EXPECT_NEAR(match.player_state(me).x, -0.3, 1e-9);
    EXPECT_NEAR(match.player_state(me).vx, -0.12, 1e-9);
    EXPECT_NEAR(match.player_stamina(me), 7945, 1e-9);
}

TEST_F(Physics, KickAtTheKickableEdge) {
    // Ball 1.085 ahead (0.3 + 0.085 + 0.7): factor 1 - 0.25 * 0.7 / 0.7 = 0.75,
    // accel = 100 * 0.027 * 0.75 = 2.025; the ball moves 2.025 and keeps
    // 2.025 * 0.94.
    match->place_ball(1.085, 0);
    command_then_step("(kick 100 0)");
    double x, y, vx, vy;
    match->ball_state(x, y, vx, vy);
    EXPECT_NEAR(x, 1.085 + 2.025, 1e-9);
    EXPECT_NEAR(vx, 2.025 * 0.94, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);

    // Just beyond the edge nothing happens.
    match->place_ball(1.09, 0);
    command_then_step("(kick 100 0)");
    match->ball_state(x, y, vx, vy);
    EXPECT_NEAR(x, 1.09, 1e-12);
    EXPECT_EQ(vx, 0);

    // Ball beside the body at 90 degrees, touching: factor 1 - 0.125 = 0.875;
    // kicked forward (direction 0 relative to the body) with power 40.
    match->place_ball(0, 0.385);
    command_then_step("(kick 40 0)");
    match->ball_state(x, y, vx, vy);
    EXPECT_NEAR(vx, 40 * 0.027 * 0.875 * 0.94, 1e-9);
    EXPECT_NEAR(vy, 0, 1e-9);

    // The acceleration is capped at ball_accel_max and the speed at ball_speed_max.
    match->place_ball(0.385, 0, 2.9, 0);
    command_then_step("(kick 100 0)");
    match->ball_state(x, y, vx, vy);
    EXPECT_NEAR(vx, 3.0 * 0.94, 1e-9);
}

TEST_F(Physics, TurnAtSpeed) {
    // moment 60 at speed 0.5: 60 / (1 + 5 * 0.5) = 17.142857 degrees.
    place(0, 0, 10, 0.5, 0);
    command_then_step("(turn 60)");
    EXPECT_NEAR(match->player_state(me).body, 10 + 60 / 3.5, 1e-9);
    // At rest the full moment; beyond 180 it is clipped.
    place(0, 0, 0);
    command_then_step("(turn -250)");
    EXPECT_NEAR(match->player_state(me).body, 180, 1e-9);
}

TEST_F(Physics, NeckStaysWithinItsLimits) {
    command_then_step("(turn_neck 120)");
    EXPECT_NEAR(match->player_state(me).neck, 90, 1e-12);
    command_then_step("(turn_neck -200)");
    EXPECT_NEAR(match->player_state(me).neck, -90, 1e-12);
    // Neck and body in the same cycle both count.
    place(0, 0, 0);
    match->receive(me, "(turn 30)");
    command_then_step("(turn_neck 20)");
    EXPECT_NEAR(match->player_state(me).body, 30, 1e-12);
    EXPECT_NEAR(match->player_state(me).neck, 20, 1e-12);
}

TEST_F(Physics, OnlyTheFirstBodyCommandOfACycleCounts) {
    match->receive(me, "(turn 90)");
    command_then_step("(dash 100)");
    const Sim_Player_Placement s = match->player_state(me);
    EXPECT_NEAR(s.body, 90, 1e-12);
    EXPECT_NEAR(s.x, 0, 1e-12);
    const std::string body = match->sense_body_message(me);
    EXPECT_NE(body.find("(dash 0) (turn 1)"), std::string::npos) << body;
}

TEST_F(Physics, StaminaThresholds) {
    struct Case {
        double stamina, effort, recovery;
        double stamina1, effort1, recovery1;
    };
    const Case cases[] = {
        // at 0.3 * 8000: recovery and effort fall, then 45 * recovery comes back
        {2400, 1.0, 1.0, 2400 + 45 * 0.998, 0.995, 0.998},
        // just above: nothing falls, effort does not rise either
        {2401, 0.9, 1.0, 2446, 0.9, 1.0},
        // at 0.6 * 8000 effort rises by 0.01
        {4800, 0.9, 1.0, 4845, 0.91, 1.0},
        // limits: effort not above 1, stamina not above 8000
        {7990, 1.0, 1.0, 8000, 1.0, 1.0},
        // limits below: recovery not under 0.5, effort not under 0.6
        {100, 0.6, 0.5, 100 + 45 * 0.5, 0.6, 0.5},
    };
    for (const Case& c : cases) {
        match->set_player_stamina(me, c.stamina, c.effort, c.recovery);
        run_cycles(*match, 1);
        EXPECT_NEAR(match->player_stamina(me), c.stamina1, 1e-9) << c.stamina;
        EXPECT_NEAR(match->player_effort(me), c.effort1, 1e-12) << c.stamina;
        EXPECT_NEAR(match->player_recovery(me), c.recovery1, 1e-12) << c.stamina;
    }
}

TEST_F(Physics, MoveUsesTheTeamsOwnFrame) {
    match->set_play_mode("before_kick_off");
    const int right = join(*match, "Other");
    match->receive(me, "(move -10 5)");
    match->receive(right, "(move -10 5)");
    EXPECT_NEAR(match->player_state(me).x, -10, 1e-12);
    EXPECT_NEAR(match->player_state(me).y, 5, 1e-12);
    EXPECT_NEAR(match->player_state(right).x, 10, 1e-12);
    EXPECT_NEAR(match->player_state(right).y, -5, 1e-12);
    // Not allowed in play.
    match->set_play_mode("play_on");
    match->receive(me, "(move 0 0)");
    EXPECT_NEAR(match->player_state(me).x, -10, 1e-12);
}

TEST_F(Physics, NoiseStaysWithinItsBounds) {
    match->set_noise_free(false);
    for (int i = 0; i < 50; ++i) {
        place(0, 0, 0);
        match->set_player_stamina(me, 8000, 1, 1);
        command_then_step("(dash 100)");
        // u = 0.6 with each component disturbed by at most 0.1 * 0.6
        const Sim_Player_Placement s = match->player_state(me);
        EXPECT_GE(s.x, 0.54 - 1e-9);
        EXPECT_LE(s.x, 0.66 + 1e-9);
        EXPECT_LE(std::fabs(s.y), 0.06 + 1e-9);
    }
}

TEST_F(Physics, CollisionsSeparateBallAndPlayer) {
    match->place_ball(0.2, 0);
    run_cycles(*match, 1);
    double x, y, vx, vy;
    match->ball_state(x, y, vx, vy);
    EXPECT_NEAR(std::hypot(x, y), 0.385, 1e-9);
}

} // namespace
