#include "server_raw_param_info.h"
#include "sserver_param.h"

#include <gtest/gtest.h>

#include <cmath>

static Angle deg(double d) {
    return Angle(Angle::Degree, d);
}

TEST(SServer_Param, DefaultsAndGeometry) {
    const SServer_Param p;
    EXPECT_EQ(p.PORT(), 6000);
    EXPECT_EQ(SServer_Param::DEFAULT_PORT, 6000);
    EXPECT_DOUBLE_EQ(p.KICK_POWER_RATE(), 0.016);
    EXPECT_DOUBLE_EQ(p.STAMINA_MAX(), 3500.0);
    EXPECT_DOUBLE_EQ(p.STAMINA_INC_MAX(), 35.0);
    EXPECT_NEAR(p.MAX_NECK_ANGLE().degree(), 90.0, 1e-12);
    EXPECT_NEAR(p.MIN_NECK_MOMENT().degree(), -180.0, 1e-12);
    EXPECT_EQ(SServer_Param::SSERVER_MAX_MESSAGE_LENGTH, 4096u);

    EXPECT_NEAR(p.field_diagonal_length(), 125.096, 1e-3);
    EXPECT_NEAR(p.catchable_diagona_distance(), 2.0616, 1e-4);
    EXPECT_DOUBLE_EQ(p.kickable_distance(), 1.085);
    EXPECT_DOUBLE_EQ(p.goal_half_width(), 7.01);
    EXPECT_DOUBLE_EQ(p.catchable_half_width(), 0.5);
    EXPECT_DOUBLE_EQ(p.half_time_step(), 3000.0);
}

TEST(SServer_Param, InitialPositionMirrorsForTheRightSide) {
    const SServer_Param p;
    const D2_Vector left = p.initial_position(S_Side_LR::Left_Side, 3);
    const D2_Vector right = p.initial_position(S_Side_LR::Right_Side, 3);
    EXPECT_DOUBLE_EQ(left.x(), -9.0);
    EXPECT_DOUBLE_EQ(left.y(), -37.0);
    EXPECT_DOUBLE_EQ(right.x(), -9.0);
    EXPECT_DOUBLE_EQ(right.y(), 37.0);
}

TEST(SServer_Param, OverwriteReachesEveryInstance) {
    const SServer_Param a;
    SServer_Param b;
    b.overwrite_server_param(0.027, 8000.0, 45.0);
    EXPECT_DOUBLE_EQ(a.KICK_POWER_RATE(), 0.027);
    EXPECT_DOUBLE_EQ(a.STAMINA_MAX(), 8000.0);
    EXPECT_DOUBLE_EQ(a.STAMINA_INC_MAX(), 45.0);
    EXPECT_DOUBLE_EQ(a.stamina_safe_threshold(false), 2500.0);

    // Values that would break the models are not taken.
    b.overwrite_server_param(0.0, -1.0, NAN);
    EXPECT_DOUBLE_EQ(a.KICK_POWER_RATE(), 0.027);
    EXPECT_DOUBLE_EQ(a.STAMINA_MAX(), 8000.0);
    EXPECT_DOUBLE_EQ(a.STAMINA_INC_MAX(), 45.0);

    Server_Raw_Server_Param_Info record;
    record.kick_power_rate = 0.03;
    record.stamina_max = 4000.0;
    record.stamina_inc_max = 40.0;
    record.ball_decay = 0.5;
    b.overwrite_server_param(record);
    EXPECT_DOUBLE_EQ(a.KICK_POWER_RATE(), 0.03);
    EXPECT_DOUBLE_EQ(a.STAMINA_MAX(), 4000.0);
    EXPECT_DOUBLE_EQ(a.STAMINA_INC_MAX(), 40.0);
    // Only those three are run-time parameters.
    EXPECT_DOUBLE_EQ(a.BALL_DECAY(), 0.94);
    b.overwrite_player_param(Server_Raw_Player_Param_Info());

    b.overwrite_server_param(0.016, 3500.0, 35.0);
}

TEST(SServer_Param, DriftModels) {
    const SServer_Param p;
    const D2_Vector origin(0.0, 0.0);
    const D2_Vector ball = p.ball_basic_point_n_step_later(origin, D2_Vector(1.0, 0.0), 2);
    EXPECT_NEAR(ball.x(), 1.94, 1e-12);
    const D2_Vector player = p.player_basic_point_n_step_later(origin, D2_Vector(0.0, 1.0), 2);
    EXPECT_NEAR(player.y(), 1.4, 1e-12);
    EXPECT_NEAR(p.ball_reach_distance(0.6), 10.0, 1e-9);
    EXPECT_NEAR(p.ball_reach_distance_to_ball_speed(10.0), 0.6, 1e-12);
    const D2_Vector stop = p.ball_reach_point(D2_Vector(1.0, 1.0), D2_Vector(0.0, -0.3));
    EXPECT_NEAR(stop.x(), 1.0, 1e-9);
    EXPECT_NEAR(stop.y(), -4.0, 1e-9);
}

TEST(SServer_Param, BallMoveCycles) {
    const SServer_Param p;
    // 1 + 0.94 + 0.94^2 = 2.8236: three cycles exactly.
    EXPECT_NEAR(p.n_step_for_ball_move(2.8236, 1.0), 3.0, 1e-9);
    EXPECT_NEAR(p.n_step_for_ball_move(0.0, 1.0), 0.0, 1e-12);
    // A ball of speed 0.5 rolls about 8.3 m.
    EXPECT_EQ(p.n_step_for_ball_move(10.0, 0.5), -1.0);
    EXPECT_EQ(p.n_step_for_ball_move(-1.0, 1.0), -1.0);
    EXPECT_EQ(p.n_step_for_ball_move(1.0, 0.0), -1.0);
}

TEST(SServer_Param, DashCyclesToReach) {
    const SServer_Param p;
    struct Case {
        double dist;
        long steps;
    } const cases[] = {
        {0.5, 1},       {0.6, 1},   {0.61, 2}, {1.44, 2},
        {1.5, 3},       {2.376, 3}, {2.38, 4}, {297.0, 298}, // last table look-up below entry 298
        {297.5, 299},                                        // simulated beyond the table
        {1000.0, 1001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.n_step_to_reach(c.dist), c.steps) << c.dist;
    }
}

TEST(SServer_ParamDeathTest, ReachNeedsPositiveDistance) {
    const SServer_Param p;
    EXPECT_DEATH(p.n_step_to_reach(0.0), "dist > 0.0");
}

TEST(SServer_Param, DashPowers) {
    const SServer_Param p;
    EXPECT_DOUBLE_EQ(p.dash_power_to_accel(50.0), 0.3);
    EXPECT_NEAR(p.required_dash_power_to_reach_next_step(0.3), 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.required_dash_power_to_reach_next_step(1.0), 100.0);
    EXPECT_NEAR(p.player_stop_power(0.3), -50.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.player_stop_power(-2.0), 100.0);
    EXPECT_DOUBLE_EQ(p.dash_power_to_stamina_dec(-50.0), 100.0);
    EXPECT_DOUBLE_EQ(p.dash_power_to_stamina_dec(150.0), 100.0);
    EXPECT_DOUBLE_EQ(p.dash_power_to_stamina_dec(-150.0), 200.0);
}

// Today's server executes no backward dash; an old one does.  The range
// belongs to one parameter set.
TEST(SServer_Param, DashPowerRangePerInstance) {
    SServer_Param old_server;
    const SServer_Param today;
    EXPECT_DOUBLE_EQ(today.MIN_DASH_POWER(), 0.0);
    EXPECT_DOUBLE_EQ(today.MAX_DASH_POWER(), 100.0);
    old_server.set_dash_power_range(-100.0, 100.0);
    EXPECT_DOUBLE_EQ(old_server.MIN_DASH_POWER(), -100.0);
    EXPECT_DOUBLE_EQ(today.MIN_DASH_POWER(), 0.0);
}

TEST(SServer_Param, TurningAtSpeed) {
    const SServer_Param p;
    bool fits = false;
    EXPECT_NEAR(p.actual_moment(deg(30.0), 1.0, &fits).degree(), 180.0, 1e-9);
    EXPECT_TRUE(fits);
    EXPECT_NEAR(p.actual_moment(deg(-40.0), 1.0, &fits).degree(), -180.0, 1e-9);
    EXPECT_FALSE(fits);
    EXPECT_NEAR(p.actual_moment(deg(20.0), 0.0).degree(), 20.0, 1e-9);

    EXPECT_NEAR(p.turn_moment_to_angle(deg(180.0), 1.0).degree(), 30.0, 1e-9);
    EXPECT_NEAR(p.turn_moment_to_angle(deg(-300.0), 0.0).degree(), -180.0, 1e-9);

    struct Case {
        double degrees;
        double speed;
        long steps;
    } const cases[] = {
        {0.0, 1.0, 0},   {180.0, 0.0, 1}, {-120.0, 0.0, 1}, {90.0, 1.0, 2}, // 30 + 60 degrees
        {100.0, 1.0, 3},                                                    // 30 + 60 + 100 degrees
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.n_step_to_turn_body(deg(c.degrees), c.speed), c.steps)
            << c.degrees << " at " << c.speed;
    }
    // A garbled speed still gives an answer.
    EXPECT_GT(p.n_step_to_turn_body(deg(90.0), HUGE_VAL), 100);
}

TEST(SServer_Param, KickFactor) {
    const SServer_Param p;
    EXPECT_NEAR(p.kick_power_to_accel(100.0, 0.385, deg(0.0)), 1.6, 1e-12);
    // A ball overlapping the player counts as touching.
    EXPECT_NEAR(p.kick_power_to_accel(100.0, 0.2, deg(0.0)), 1.6, 1e-12);
    EXPECT_NEAR(p.kick_power_rate_factor(1.085, deg(180.0)), 0.5, 1e-12);
    EXPECT_NEAR(p.kick_power_rate_factor(1.085, deg(-180.0)), 0.5, 1e-12);
    // Directions are folded before use: 270 degrees is -90.
    EXPECT_NEAR(p.kick_power_rate_factor(0.385, deg(270.0)), 0.875, 1e-12);
    EXPECT_NEAR(p.kick_power_to_accel(100.0, 1.085, deg(180.0)), 0.8, 1e-12);
    EXPECT_NEAR(p.kick_power_to_ball_reach_distance(100.0, 0.385, deg(0.0)), 1.6 / 0.06, 1e-9);

    bool fits = false;
    EXPECT_NEAR(p.kick_accel_to_power(0.8, 0.385, deg(0.0), &fits), 50.0, 1e-9);
    EXPECT_TRUE(fits);
    EXPECT_DOUBLE_EQ(p.kick_accel_to_power(1.0, 1.085, deg(180.0), &fits), 100.0);
    EXPECT_FALSE(fits);
    EXPECT_DOUBLE_EQ(p.kick_accel_to_power(-3.0, 0.385, deg(0.0), &fits), -100.0);
    EXPECT_FALSE(fits);
    // Far out of reach the factor stays at 0 instead of reversing the kick,
    // and no power is enough.
    EXPECT_DOUBLE_EQ(p.kick_power_rate_factor(5.0, deg(180.0)), 0.0);
    EXPECT_DOUBLE_EQ(p.kick_power_to_accel(100.0, 5.0, deg(180.0)), 0.0);
    EXPECT_DOUBLE_EQ(p.kick_accel_to_power(0.5, 5.0, deg(180.0), &fits), 100.0);
    EXPECT_FALSE(fits);
}

TEST(SServer_Param, StaminaThresholds) {
    const SServer_Param p;
    EXPECT_DOUBLE_EQ(p.stamina_safe_threshold(false), 1150.0);
    EXPECT_DOUBLE_EQ(p.stamina_safe_threshold(true), 1250.0);
    struct Case {
        double stamina;
        bool backward;
        double power;
    } const cases[] = {
        {1100.0, false, 50.0}, {1100.0, true, 25.0}, {1150.0, false, 100.0}, {1200.0, true, 75.0},
        {1250.0, true, 100.0}, {1050.0, false, 0.0}, {0.0, true, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(p.stamina_safe_dash_power(c.stamina, c.backward), c.power, 1e-9)
            << c.stamina << (c.backward ? " backward" : " forward");
    }
    EXPECT_NEAR(p.stamina_safe_dash_power_filter(1100.0, 80.0), 50.0, 1e-9);
    EXPECT_NEAR(p.stamina_safe_dash_power_filter(1100.0, 30.0), 30.0, 1e-9);
    EXPECT_NEAR(p.stamina_safe_dash_power_filter(1100.0, -80.0), -25.0, 1e-9);
    EXPECT_NEAR(p.stamina_safe_dash_power_filter(2000.0, -80.0), -80.0, 1e-9);
}

TEST(SServer_Param, BodySensorRanges) {
    const SServer_Param p;
    const Double_Range stamina = p.server_stamina_info_to_real_range(3500.0);
    EXPECT_DOUBLE_EQ(stamina.min(), 3499.995);
    EXPECT_DOUBLE_EQ(stamina.max(), 3500.0);
    EXPECT_DOUBLE_EQ(p.server_stamina_info_to_real_range(0.0).min(), 0.0);

    const Double_Range effort = p.server_effort_info_to_real_range(0.8);
    EXPECT_DOUBLE_EQ(effort.min(), 0.8);
    EXPECT_DOUBLE_EQ(effort.max(), 0.8);

    const Double_Range speed = p.server_speed_info_to_real_range(0.25);
    EXPECT_NEAR(speed.min(), 0.245, 1e-12);
    EXPECT_NEAR(speed.max(), 0.255, 1e-12);

    const Angle_Range neck = p.server_neck_angle_info_to_real_range(deg(90.0));
    EXPECT_NEAR(neck.min().degree(), 89.5, 1e-9);
    EXPECT_NEAR(neck.max().degree(), 90.0, 1e-9);
    const Angle_Range middle = p.server_neck_angle_info_to_real_range(deg(-10.0));
    EXPECT_NEAR(middle.min().degree(), -10.5, 1e-9);
    EXPECT_NEAR(middle.max().degree(), -9.5, 1e-9);
}
