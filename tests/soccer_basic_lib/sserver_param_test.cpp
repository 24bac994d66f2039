/*
 * Checks the parameter set that the agent's models of movement, kicking, turning and stamina
 * calculate with. Values come in layers: built-in defaults, then what the server announces, then
 * the player type on top, and unusable values must not get through to the models. Later tests feed
 * known numbers to the models and compare with results worked out by hand or by a small
 * simulation. Announcements, types and dash ranges belong to one instance, so tests hold several
 * sets side by side. The table ANNOUNCED ties the fields of an announcement to the accessors that
 * must return them.
 */
#include "server_raw_param_info.h"
#include "sserver_param.h"

#include <gtest/gtest.h>

#include <algorithm>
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

    // Derived from the defaults: the diagonal of a 105 by 68 field is sqrt(11025 + 4624) =
    // 125.096, and the catch diagonal is sqrt(2^2 + 0.5^2) = 2.0616, with half the width of the
    // catch area.
    EXPECT_NEAR(p.field_diagonal_length(), 125.096, 1e-3);
    EXPECT_NEAR(p.catchable_diagona_distance(), 2.0616, 1e-4);
    // Measured between centres: margin 0.7 plus ball radius 0.085 plus player radius 0.3.
    EXPECT_DOUBLE_EQ(p.kickable_distance(), 1.085);
    EXPECT_DOUBLE_EQ(p.goal_half_width(), 7.01);
    EXPECT_DOUBLE_EQ(p.catchable_half_width(), 0.5);
    // A half of 300 s in cycles of 100 ms.
    EXPECT_DOUBLE_EQ(p.half_time_step(), 3000.0);
}

// Positions are in the team's own frame, where its own half has negative x, so x is the same for
// both sides. Only y changes sign: since the right team's frame is turned by half a circle, -37
// for the left and 37 for the right lie beyond the same touch line.
TEST(SServer_Param, InitialPositionMirrorsForTheRightSide) {
    const SServer_Param p;
    const D2_Vector left = p.initial_position(S_Side_LR::Left_Side, 3);
    const D2_Vector right = p.initial_position(S_Side_LR::Right_Side, 3);
    EXPECT_DOUBLE_EQ(left.x(), -9.0);
    EXPECT_DOUBLE_EQ(left.y(), -37.0);
    EXPECT_DOUBLE_EQ(right.x(), -9.0);
    EXPECT_DOUBLE_EQ(right.y(), 37.0);
}

TEST(SServer_Param, AnnouncedValuesStayWithTheirInstance) {
    const SServer_Param a;
    SServer_Param b;
    b.overwrite_server_param(0.027, 8000.0, 45.0);
    EXPECT_DOUBLE_EQ(b.KICK_POWER_RATE(), 0.027);
    EXPECT_DOUBLE_EQ(b.STAMINA_MAX(), 8000.0);
    EXPECT_DOUBLE_EQ(b.STAMINA_INC_MAX(), 45.0);
    // The threshold follows the announced maximum: 0.3 * 8000 + 100 = 2500, where the default
    // maximum of 3500 gives 1150.
    EXPECT_DOUBLE_EQ(b.stamina_safe_threshold(false), 2500.0);
    EXPECT_DOUBLE_EQ(a.KICK_POWER_RATE(), SServer_Param::DEFAULT_KICK_POWER_RATE);
    EXPECT_DOUBLE_EQ(a.STAMINA_MAX(), SServer_Param::DEFAULT_STAMINA_MAX);

    // Values that would break the models are not taken.
    b.overwrite_server_param(0.0, -1.0, NAN);
    // Zero, a negative number and a NaN were offered; the earlier announcement stays in force, not
    // the built-in default.
    EXPECT_DOUBLE_EQ(b.KICK_POWER_RATE(), 0.027);
    EXPECT_DOUBLE_EQ(b.STAMINA_MAX(), 8000.0);
    EXPECT_DOUBLE_EQ(b.STAMINA_INC_MAX(), 45.0);

    // A copy keeps what its original was told, and goes its own way.
    SServer_Param c = b;
    // Changing the copy must leave b untouched, which rules out values shared between the two.
    c.overwrite_server_param(0.03, 4000.0, 40.0);
    EXPECT_DOUBLE_EQ(c.KICK_POWER_RATE(), 0.03);
    EXPECT_DOUBLE_EQ(b.KICK_POWER_RATE(), 0.027);
    // A record with default contents must not reset what was announced before.
    b.overwrite_player_param(Server_Raw_Player_Param_Info());
    EXPECT_DOUBLE_EQ(b.STAMINA_MAX(), 8000.0);
}

// A record in which every value the models use differs from the default.
Server_Raw_Server_Param_Info distinct_record() {
    // The numbers also have to pass the checks on usable values: decays between 0 and 1, positive
    // rates and sizes, minimum moments and powers below zero. A value changed here must be changed
    // in ANNOUNCED as well.
    Server_Raw_Server_Param_Info r;
    r.goal_width = 15.0;
    r.inertia_moment = 6.0;
    r.player_size = 0.4;
    r.player_decay = 0.5;
    r.player_rand = 0.2;
    r.player_speed_max = 1.1;
    r.player_accel_max = 1.5;
    r.stamina_max = 8000.0;
    r.stamina_inc_max = 45.0;
    r.recover_dec_thr = 0.25;
    r.recover_min = 0.45;
    r.recover_dec = 0.003;
    r.effort_init = 0.95;
    r.effort_dec_thr = 0.35;
    r.effort_min = 0.55;
    r.effort_dec = 0.006;
    r.effort_inc_thr = 0.65;
    r.effort_inc = 0.02;
    r.kick_rand = 0.15;
    r.ball_size = 0.09;
    r.ball_decay = 0.9;
    r.ball_rand = 0.06;
    r.ball_speed_max = 3.0;
    r.ball_accel_max = 2.8;
    r.dash_power_rate = 0.007;
    r.kick_power_rate = 0.027;
    r.kickable_margin = 0.8;
    r.max_power = 110.0;
    r.min_power = -90.0;
    r.max_moment = 170.0;
    r.min_moment = -160.0;
    r.max_neck_moment = 150.0;
    r.min_neck_moment = -140.0;
    r.max_neck_angle = 80.0;
    r.min_neck_angle = -70.0;
    r.visible_distance = 3.5;
    r.catch_area_l = 1.2;
    r.catch_area_w = 1.1;
    r.catch_probability = 0.9;
    r.goalie_max_moves = 3;
    r.offside_active_area = 2.5;
    // Counted in cycles, not seconds: together with the step of 50 ms below it makes a half of 100
    // s.
    r.half_time = 2000;
    r.simulator_step = 50;
    r.recv_step = 5;
    r.say_message_size = 10;
    r.catch_ban_cycle = 4;
    r.use_offside = 0;
    r.offside_kick_margin = 9.0;
    r.audio_cut_dist = 40.0;
    r.dist_quantize_step = 0.2;
    r.dist_quantize_step_land = 0.02;
    return r;
}

// One row of a table of accessors: a name for failure messages, a function that reads the value,
// and the number expected. The reader is a plain function pointer, so it takes the parameter set
// as its argument and can be applied to several sets.
struct Accessor_Case {
    const char* name;
    double (*get)(const SServer_Param&);
    double announced;
};

// Wraps an accessor call in a lambda without captures, which converts to the function pointer in
// the tables. The cast to double lets integer and switch values share a table with real ones;
// angles need .degree() in the expression first.
#define ACCESSOR(EXPR) [](const SServer_Param& p) { return static_cast<double>(p.EXPR); }

// Names are those of the record's fields, which do not match the accessors throughout: effort_init
// is read by EFFORT_MAX and visible_distance by SHORT_SENSOR_LENGTH. A new announced value needs a
// row here and a line in distinct_record().
const Accessor_Case ANNOUNCED[] = {
    {"goal_width", ACCESSOR(GOAL_WIDTH()), 15.0},
    {"inertia_moment", ACCESSOR(INERTIA_MOMENT()), 6.0},
    {"player_size", ACCESSOR(PLAYER_SIZE()), 0.4},
    {"player_decay", ACCESSOR(PLAYER_DECAY()), 0.5},
    {"player_rand", ACCESSOR(PLAYER_RAND()), 0.2},
    {"player_speed_max", ACCESSOR(PLAYER_SPEED_MAX()), 1.1},
    {"player_accel_max", ACCESSOR(PLAYER_ACCEL_MAX()), 1.5},
    {"stamina_max", ACCESSOR(STAMINA_MAX()), 8000.0},
    {"stamina_inc_max", ACCESSOR(STAMINA_INC_MAX()), 45.0},
    {"recover_dec_thr", ACCESSOR(RECOVER_DEC_THR()), 0.25},
    {"recover_min", ACCESSOR(RECOVER_MIN()), 0.45},
    {"recover_dec", ACCESSOR(RECOVER_DEC()), 0.003},
    {"effort_init", ACCESSOR(EFFORT_MAX()), 0.95},
    {"effort_dec_thr", ACCESSOR(EFFORT_DEC_THR()), 0.35},
    {"effort_min", ACCESSOR(EFFORT_MIN()), 0.55},
    {"effort_dec", ACCESSOR(EFFORT_DEC()), 0.006},
    {"effort_inc_thr", ACCESSOR(EFFORT_INC_THR()), 0.65},
    {"effort_inc", ACCESSOR(EFFORT_INC()), 0.02},
    {"kick_rand", ACCESSOR(KICK_RAND()), 0.15},
    {"ball_size", ACCESSOR(BALL_SIZE()), 0.09},
    {"ball_decay", ACCESSOR(BALL_DECAY()), 0.9},
    {"ball_rand", ACCESSOR(BALL_RAND()), 0.06},
    {"ball_speed_max", ACCESSOR(BALL_SPEED_MAX()), 3.0},
    {"ball_accel_max", ACCESSOR(BALL_ACCEL_MAX()), 2.8},
    {"dash_power_rate", ACCESSOR(DASH_POWER_RATE()), 0.007},
    {"kick_power_rate", ACCESSOR(KICK_POWER_RATE()), 0.027},
    {"kickable_margin", ACCESSOR(KICKABLE_MARGIN()), 0.8},
    {"max_power", ACCESSOR(MAX_POWER()), 110.0},
    {"min_power", ACCESSOR(MIN_POWER()), -90.0},
    {"max_moment", ACCESSOR(MAX_MOMENT()), 170.0},
    {"min_moment", ACCESSOR(MIN_MOMENT()), -160.0},
    {"max_neck_moment", ACCESSOR(MAX_NECK_MOMENT().degree()), 150.0},
    {"min_neck_moment", ACCESSOR(MIN_NECK_MOMENT().degree()), -140.0},
    {"max_neck_angle", ACCESSOR(MAX_NECK_ANGLE().degree()), 80.0},
    {"min_neck_angle", ACCESSOR(MIN_NECK_ANGLE().degree()), -70.0},
    {"visible_distance", ACCESSOR(SHORT_SENSOR_LENGTH()), 3.5},
    {"catch_area_l", ACCESSOR(CATCHABLE_AREA_L()), 1.2},
    {"catch_area_w", ACCESSOR(CATCHABLE_AREA_W()), 1.1},
    {"catch_probability", ACCESSOR(CATCH_PROBABILITY()), 0.9},
    {"goalie_max_moves", ACCESSOR(GOALIE_MAX_MOVES()), 3.0},
    {"offside_active_area", ACCESSOR(OFFSIDE_ACTIVE_AREA_SIZE()), 2.5},
    {"half_time", ACCESSOR(half_time_step()), 2000.0},
    {"simulator_step", ACCESSOR(SIMULATOR_STEP()), 50.0},
    {"recv_step", ACCESSOR(RECV_STEP()), 5.0},
    {"say_message_size", ACCESSOR(SAY_MESSAGE_LENGTH()), 10.0},
    {"catch_ban_cycle", ACCESSOR(CATCH_BAN_CYCLE()), 4.0},
    {"use_offside", ACCESSOR(USE_OFFSIDE()), 0.0},
    {"offside_kick_margin", ACCESSOR(OFFSIDE_KICK_MARGIN()), 9.0},
    {"audio_cut_dist", ACCESSOR(AUDIO_CUT_DIST()), 40.0},
    {"dist_quantize_step", ACCESSOR(QUANTIZE_STEP()), 0.2},
    {"dist_quantize_step_land", ACCESSOR(QUANTIZE_STEP_L()), 0.02},
};

TEST(SServer_Param, EveryAnnouncedValueReachesItsAccessor) {
    const SServer_Param defaults;
    SServer_Param p;
    p.overwrite_server_param(distinct_record());
    for (const Accessor_Case& c : ANNOUNCED) {
        // Guards the table itself: if the announced number equalled the default, the next check
        // would pass even when the value was not taken over.
        EXPECT_NE(c.get(defaults), c.announced) << c.name << " (the case shows nothing)";
        EXPECT_NEAR(c.get(p), c.announced, 1e-12) << c.name;
    }
    // Derived values follow: a half of 2000 cycles of 50 ms is 100 s.
    EXPECT_EQ(p.HALF_TIME(), 100);
    // 1.29 from announced margin, ball size and player size together, so the sum cannot have been
    // kept from the defaults (1.085).
    EXPECT_DOUBLE_EQ(p.kickable_distance(), 0.8 + 0.09 + 0.4);
    EXPECT_DOUBLE_EQ(p.goal_half_width(), 7.5);
}

TEST(SServer_Param, UnusableAnnouncementsLeaveTheValues) {
    SServer_Param p;
    p.overwrite_server_param(distinct_record());
    // Decays outside (0, 1), zero or negative rates, sizes and steps, limits
    // of the wrong sign, numbers that are no numbers.
    Server_Raw_Server_Param_Info bad = distinct_record();
    // A decay of 1 would mean that nothing ever slows down, and the models divide by 1 - decay to
    // get the distance an object rolls.
    bad.ball_decay = 1.0;
    bad.player_decay = 0.0;
    bad.dash_power_rate = 0.0;
    bad.kick_power_rate = -0.027;
    bad.player_size = NAN;
    bad.ball_speed_max = INFINITY;
    // A maximum must not be negative nor a minimum positive, or limiting a moment or power to the
    // range would lose its sense.
    bad.max_moment = -180.0;
    bad.min_power = 100.0;
    bad.simulator_step = 0;
    bad.half_time = -1;
    bad.dist_quantize_step = 0.0;
    // Fields not spoiled above repeat the numbers already in force, so the whole table must read
    // as it did before this call.
    p.overwrite_server_param(bad);
    for (const Accessor_Case& c : ANNOUNCED) {
        EXPECT_NEAR(c.get(p), c.announced, 1e-12) << c.name;
    }
    // A ball at rest does not cover a metre in any number of cycles; -1 is the answer for that.
    EXPECT_EQ(p.n_step_for_ball_move(1.0, 0.0), -1.0);
    EXPECT_NEAR(p.n_step_for_ball_move(1.9, 1.0), 2.0, 1e-9); // 1 + 0.9
}

// A heterogeneous type as the recorded server announced it (type 1).
Server_Raw_Player_Type_Info recorded_type() {
    Server_Raw_Player_Type_Info t;
    // player_type_id() gives 0 while no type is set, so an id of 1 can be told apart from that
    // state.
    t.id = 1;
    t.player_speed_max = 1.05;
    t.stamina_inc_max = 42.1367;
    t.player_decay = 0.437277;
    t.inertia_moment = 5.93193;
    t.dash_power_rate = 0.00647722;
    t.player_size = 0.3;
    t.kickable_margin = 0.682658;
    t.kick_rand = 0.082658;
    t.extra_stamina = 72.0383;
    t.effort_max = 0.911847;
    t.effort_min = 0.511847;
    return t;
}

TEST(SServer_Param, PlayerTypeOnTopOfTheServerParameters) {
    SServer_Param p;
    p.overwrite_server_param(distinct_record());
    EXPECT_EQ(p.player_type_id(), 0);
    // An ASSERT, since the values below mean nothing if the type was refused.
    ASSERT_TRUE(p.set_player_type(recorded_type()));
    EXPECT_EQ(p.player_type_id(), 1);
    struct Case {
        const char* name;
        double (*get)(const SServer_Param&);
        double value;
    } const cases[] = {
        {"player_speed_max", ACCESSOR(PLAYER_SPEED_MAX()), 1.05},
        {"stamina_inc_max", ACCESSOR(STAMINA_INC_MAX()), 42.1367},
        {"player_decay", ACCESSOR(PLAYER_DECAY()), 0.437277},
        {"inertia_moment", ACCESSOR(INERTIA_MOMENT()), 5.93193},
        {"dash_power_rate", ACCESSOR(DASH_POWER_RATE()), 0.00647722},
        {"player_size", ACCESSOR(PLAYER_SIZE()), 0.3},
        {"kickable_margin", ACCESSOR(KICKABLE_MARGIN()), 0.682658},
        {"kick_rand", ACCESSOR(KICK_RAND()), 0.082658},
        {"extra_stamina", ACCESSOR(EXTRA_STAMINA()), 72.0383},
        {"effort_max", ACCESSOR(EFFORT_MAX()), 0.911847},
        {"effort_min", ACCESSOR(EFFORT_MIN()), 0.511847},
        // not a type's: the server's stay
        {"ball_decay", ACCESSOR(BALL_DECAY()), 0.9},
        {"stamina_max", ACCESSOR(STAMINA_MAX()), 8000.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.get(p), c.value, 1e-12) << c.name;
    }
    // Mixes the two layers: margin 0.682658 and player size 0.3 are the type's, the ball size 0.09
    // is the server's.
    EXPECT_DOUBLE_EQ(p.kickable_distance(), 0.682658 + 0.09 + 0.3);

    // A later server announcement keeps the type on top.
    p.overwrite_server_param(1.0 / 64.0, 6000.0, 40.0);
    // The announcement carried a stamina increase of 40, but the type's 42.1367 still covers it.
    // The maximum stamina is not part of a type, so there the new 6000 shows at once.
    EXPECT_DOUBLE_EQ(p.PLAYER_DECAY(), 0.437277);
    EXPECT_DOUBLE_EQ(p.STAMINA_INC_MAX(), 42.1367);
    EXPECT_DOUBLE_EQ(p.STAMINA_MAX(), 6000.0);

    // Removing the type uncovers the latest server values and not those from when it was set: the
    // increase is 40, told while the type was active, and the decay is 0.5 from the full record.
    // Extra stamina goes back to its default.
    p.clear_player_type();
    EXPECT_EQ(p.player_type_id(), 0);
    EXPECT_DOUBLE_EQ(p.PLAYER_DECAY(), 0.5);
    EXPECT_DOUBLE_EQ(p.STAMINA_INC_MAX(), 40.0);
    EXPECT_DOUBLE_EQ(p.EXTRA_STAMINA(), SServer_Param::DEFAULT_EXTRA_STAMINA);
}

// A type is taken as a unit. One unusable value refuses the record, so that the models do not work
// with half of one type and half of another.
TEST(SServer_Param, UnusablePlayerTypesAreRefusedWhole) {
    Server_Raw_Player_Type_Info decay_one = recorded_type();
    decay_one.player_decay = 1.0;
    Server_Raw_Player_Type_Info efforts_crossed = recorded_type();
    // 0.95 is a sensible effort by itself, but it lies above this type's maximum of 0.911847, so
    // the two limits contradict each other.
    efforts_crossed.effort_min = 0.95;
    Server_Raw_Player_Type_Info no_id = recorded_type();
    no_id.id = -1;
    Server_Raw_Player_Type_Info not_a_number = recorded_type();
    not_a_number.dash_power_rate = NAN;
    const Server_Raw_Player_Type_Info refused[] = {Server_Raw_Player_Type_Info(), decay_one,
                                                   efforts_crossed, no_id, not_a_number};
    for (const Server_Raw_Player_Type_Info& t : refused) {
        // A fresh set for each refused type, so the expected values are the plain defaults.
        SServer_Param p;
        EXPECT_FALSE(p.set_player_type(t));
        EXPECT_EQ(p.player_type_id(), 0);
        EXPECT_DOUBLE_EQ(p.PLAYER_DECAY(), SServer_Param::DEFAULT_PLAYER_DECAY);
        // The margin was usable in the records with one spoiled field, so a default here shows
        // that nothing was taken over before the bad value was found.
        EXPECT_DOUBLE_EQ(p.KICKABLE_MARGIN(), SServer_Param::DEFAULT_KICKABLE_MARGIN);
    }
}

// Full-power dashes from rest, one cycle at a time, the way the server
// moves a player: cycles until the distance is covered.
long simulated_dashes(const SServer_Param& p, double dist) {
    // The gain in speed per cycle at full effort, limited by the server's maximum acceleration.
    // With the defaults this is 100 * 0.006 * 1.0 = 0.6. It has to be positive, or the loop below
    // would not end for a positive distance.
    const double accel =
        std::min(p.MAX_DASH_POWER() * p.DASH_POWER_RATE() * p.EFFORT_MAX(), p.PLAYER_ACCEL_MAX());
    double speed = 0.0;
    double covered = 0.0;
    long n = 0;
    while (covered < dist) {
        // The order matters: accelerate, cap, move, and decay last, so the decay first tells in
        // the following cycle. With the defaults the steps are 0.6, then 0.6 * 0.4 + 0.6 = 0.84,
        // then 0.936; a distance of 1.5 lies beyond 1.44 and takes three cycles.
        speed = std::min(speed + accel, p.PLAYER_SPEED_MAX());
        covered += speed;
        speed *= p.PLAYER_DECAY();
        ++n;
    }
    return n;
}

// Compares n_step_to_reach with the cycle-by-cycle simulation for three parameter sets. A table
// left over from the defaults would give wrong counts once a server record or a type has changed
// decay, power rate or effort.
TEST(SServer_Param, DashTableFollowsTheParameters) {
    SServer_Param plain;
    SServer_Param typed;
    typed.overwrite_server_param(distinct_record());
    ASSERT_TRUE(typed.set_player_type(recorded_type()));
    // A type whose top speed is its limit.
    Server_Raw_Player_Type_Info fast = recorded_type();
    // A dash of power 100 now adds 100 * 0.008 * 1.0 = 0.8, which by itself would settle at 0.8 /
    // (1 - 0.6) = 2.0 per cycle. The type's limit of 1.05 is lower, so the cap in the model comes
    // into play.
    fast.player_decay = 0.6;
    fast.dash_power_rate = 0.008;
    fast.effort_max = 1.0;
    SServer_Param capped;
    capped.overwrite_server_param(distinct_record());
    ASSERT_TRUE(capped.set_player_type(fast));
    for (const SServer_Param* p : {&plain, &typed, &capped}) {
        // Distances grow by a factor, which puts many of them near zero, where the acceleration
        // phase decides the count, and still reaches beyond 100 m.
        for (double d = 0.05; d < 120.0; d *= 1.17) {
            EXPECT_EQ(p->n_step_to_reach(d), simulated_dashes(*p, d))
                << d << " m, decay " << p->PLAYER_DECAY();
        }
    }
    // Beyond the table the top speed (1.05 here) sets the pace.
    EXPECT_NEAR(static_cast<double>(capped.n_step_to_reach(1000.0)), 1000.0 / 1.05, 3.0);
}

TEST(SServer_Param, DriftModels) {
    const SServer_Param p;
    const D2_Vector origin(0.0, 0.0);
    // The object moves first and slows down afterwards: with a ball decay of 0.94 two cycles give
    // 1 + 0.94 = 1.94. The player below loses more, with a decay of 0.4 it gets 1 + 0.4 = 1.4.
    const D2_Vector ball = p.ball_basic_point_n_step_later(origin, D2_Vector(1.0, 0.0), 2);
    EXPECT_NEAR(ball.x(), 1.94, 1e-12);
    const D2_Vector player = p.player_basic_point_n_step_later(origin, D2_Vector(0.0, 1.0), 2);
    EXPECT_NEAR(player.y(), 1.4, 1e-12);
    // The steps form a geometric series with the sum speed / (1 - decay), here 0.6 / 0.06 = 10.
    // The next line goes the opposite way.
    EXPECT_NEAR(p.ball_reach_distance(0.6), 10.0, 1e-9);
    EXPECT_NEAR(p.ball_reach_distance_to_ball_speed(10.0), 0.6, 1e-12);
    // A speed of 0.3 rolls 0.3 / 0.06 = 5 m in total, from y = 1 down to -4.
    const D2_Vector stop = p.ball_reach_point(D2_Vector(1.0, 1.0), D2_Vector(0.0, -0.3));
    EXPECT_NEAR(stop.x(), 1.0, 1e-9);
    EXPECT_NEAR(stop.y(), -4.0, 1e-9);
}

TEST(SServer_Param, BallMoveCycles) {
    const SServer_Param p;
    // 1 + 0.94 + 0.94^2 = 2.8236: three cycles exactly.
    EXPECT_NEAR(p.n_step_for_ball_move(2.8236, 1.0), 3.0, 1e-9);
    // No distance takes no time, which must not be confused with the -1 for a distance that cannot
    // be covered.
    EXPECT_NEAR(p.n_step_for_ball_move(0.0, 1.0), 0.0, 1e-12);
    // A ball of speed 0.5 rolls about 8.3 m.
    EXPECT_EQ(p.n_step_for_ball_move(10.0, 0.5), -1.0);
    // A negative distance gets the same -1 as a ball that is too slow or at rest, so callers have
    // one value to check before they use the result.
    EXPECT_EQ(p.n_step_for_ball_move(-1.0, 1.0), -1.0);
    EXPECT_EQ(p.n_step_for_ball_move(1.0, 0.0), -1.0);
}

TEST(SServer_Param, DashCyclesToReach) {
    const SServer_Param p;
    // Cumulated steps from rest are 0.6, 1.44 and 2.376, and a distance equal to such a sum still
    // belongs to that cycle. Speed approaches 1.0, and n cycles cover about n - 0.667: 298 cycles
    // reach 297.33, so 297.0 takes 298 and 297.5 takes 299.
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

// A distance of 0 breaks the precondition and stops the process; it does not return 0 cycles.
// Callers have to deal with a target already reached themselves.
TEST(SServer_ParamDeathTest, ReachNeedsPositiveDistance) {
    const SServer_Param p;
    EXPECT_DEATH(p.n_step_to_reach(0.0), "dist > 0.0");
}

TEST(SServer_Param, DashPowersWithinWhatTheServerExecutes) {
    // Today's server executes [0, 100]; older ones [-100, 100].
    const SServer_Param today;
    SServer_Param old;
    old.set_dash_power_range(-100.0, 100.0);
    // A row gives one argument to one model and lists the result for both ranges. The power rate
    // is 0.006, so 50 becomes 0.3, and -50 becomes -0.3 where backward dashes are executed and 0
    // where they are cut off. Powers beyond the range are clipped first, so 150 acts like 100.
    struct Case {
        const char* name;
        double (*model)(const SServer_Param&, double);
        double argument;
        double today;
        double old;
    } const cases[] = {
        {"accel", [](const SServer_Param& p, double x) { return p.dash_power_to_accel(x); }, 50.0,
         0.3, 0.3},
        {"accel", [](const SServer_Param& p, double x) { return p.dash_power_to_accel(x); }, -50.0,
         0.0, -0.3},
        {"accel", [](const SServer_Param& p, double x) { return p.dash_power_to_accel(x); }, 150.0,
         0.6, 0.6},
        {"required",
         [](const SServer_Param& p, double x) {
             return p.required_dash_power_to_reach_next_step(x);
         },
         0.3, 50.0, 50.0},
        {"required",
         [](const SServer_Param& p, double x) {
             // A speed gain of 1.0 would need power 166.7 and is answered with the maximum, 100.
             return p.required_dash_power_to_reach_next_step(x);
         },
         1.0, 100.0, 100.0},
        {"required",
         [](const SServer_Param& p, double x) {
             // Slowing down needs a backward dash of -50; a server without backward dashes gets 0,
             // the nearest power in its range.
             return p.required_dash_power_to_reach_next_step(x);
         },
         -0.3, 0.0, -50.0},
        {"stop", [](const SServer_Param& p, double x) { return p.player_stop_power(x); }, 0.3, 0.0,
         -50.0},
        {"stop", [](const SServer_Param& p, double x) { return p.player_stop_power(x); }, -2.0,
         100.0, 100.0},
        {"stamina", [](const SServer_Param& p, double x) { return p.dash_power_to_stamina_dec(x); },
         -50.0, 0.0, 100.0},
        {"stamina", [](const SServer_Param& p, double x) { return p.dash_power_to_stamina_dec(x); },
         150.0, 100.0, 100.0},
        {"stamina", [](const SServer_Param& p, double x) { return p.dash_power_to_stamina_dec(x); },
         -150.0, 0.0, 200.0},
        {"filter",
         [](const SServer_Param& p, double x) {
             // Stamina 1100 is 50 above the level of 1050 to be kept, and a backward dash costs
             // twice its power, so -25 is as far as it may go.
             return p.stamina_safe_dash_power_filter(1100.0, x);
         },
         -80.0, 0.0, -25.0},
        {"filter",
         [](const SServer_Param& p, double x) {
             // 2000 is well above both thresholds, so stamina does not limit the wish and the
             // executable range alone decides.
             return p.stamina_safe_dash_power_filter(2000.0, x);
         },
         -80.0, 0.0, -80.0},
        {"filter",
         [](const SServer_Param& p, double x) {
             return p.stamina_safe_dash_power_filter(2000.0, x);
         },
         120.0, 100.0, 100.0},
    };
    for (const Case& c : cases) {
        // Both sets go through the same row, so a range kept in common would show as a wrong value
        // in one of the two columns.
        EXPECT_NEAR(c.model(today, c.argument), c.today, 1e-9) << c.name << " " << c.argument;
        EXPECT_NEAR(c.model(old, c.argument), c.old, 1e-9) << c.name << " " << c.argument << " old";
    }
    EXPECT_DOUBLE_EQ(today.MIN_DASH_POWER(), 0.0);
    EXPECT_DOUBLE_EQ(old.MIN_DASH_POWER(), -100.0);
    // An empty range is refused.
    old.set_dash_power_range(50.0, 10.0);
    EXPECT_DOUBLE_EQ(old.MIN_DASH_POWER(), -100.0);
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
    // Read once more after the other set was changed, because a range shared between instances
    // would show up at this point.
    EXPECT_DOUBLE_EQ(today.MIN_DASH_POWER(), 0.0);
}

TEST(SServer_Param, TurningAtSpeed) {
    const SServer_Param p;
    bool fits = false;
    // Turning is harder at speed: the moment needed is angle * (1 + inertia * speed), with an
    // inertia of 5. For 30 degrees at speed 1 that is 30 * 6 = 180, just within the limit.
    EXPECT_NEAR(p.actual_moment(deg(30.0), 1.0, &fits).degree(), 180.0, 1e-9);
    EXPECT_TRUE(fits);
    // -40 would need -240, so the limit of -180 comes back and the flag reports that one command
    // is not enough.
    EXPECT_NEAR(p.actual_moment(deg(-40.0), 1.0, &fits).degree(), -180.0, 1e-9);
    EXPECT_FALSE(fits);
    // The flag may be left out when the caller does not need it.
    EXPECT_NEAR(p.actual_moment(deg(20.0), 0.0).degree(), 20.0, 1e-9);

    // The way back from moment to angle: 180 / 6 = 30. In the next line -300 is first limited to
    // -180, and at rest the whole moment takes effect.
    EXPECT_NEAR(p.turn_moment_to_angle(deg(180.0), 1.0).degree(), 30.0, 1e-9);
    EXPECT_NEAR(p.turn_moment_to_angle(deg(-300.0), 0.0).degree(), -180.0, 1e-9);

    // The player slows down by a factor of 0.4 between turns, so later turns reach further: 180 /
    // 6 = 30, then 180 / 3 = 60, then 180 / 1.8 = 100 degrees. 90 degrees is met exactly after
    // two, 100 degrees needs the third.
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
    // 0.385 is the sum of the two radii, 0.3 + 0.085, so the ball touches the player. Straight
    // ahead the kick then has its full effect: 100 * 0.016 = 1.6.
    EXPECT_NEAR(p.kick_power_to_accel(100.0, 0.385, deg(0.0)), 1.6, 1e-12);
    // A ball overlapping the player counts as touching.
    EXPECT_NEAR(p.kick_power_to_accel(100.0, 0.2, deg(0.0)), 1.6, 1e-12);
    // The factor loses up to a quarter for direction and up to a quarter for distance. At the edge
    // of reach and straight behind, both are lost in full, which leaves 0.5, for either sign of
    // the angle.
    EXPECT_NEAR(p.kick_power_rate_factor(1.085, deg(180.0)), 0.5, 1e-12);
    EXPECT_NEAR(p.kick_power_rate_factor(1.085, deg(-180.0)), 0.5, 1e-12);
    // Directions are folded before use: 270 degrees is -90.
    EXPECT_NEAR(p.kick_power_rate_factor(0.385, deg(270.0)), 0.875, 1e-12);
    EXPECT_NEAR(p.kick_power_to_accel(100.0, 1.085, deg(180.0)), 0.8, 1e-12);
    // The kicked ball rolls accel / (1 - decay) = 1.6 / 0.06, about 26.7 m.
    EXPECT_NEAR(p.kick_power_to_ball_reach_distance(100.0, 0.385, deg(0.0)), 1.6 / 0.06, 1e-9);

    bool fits = false;
    // Full power gives 1.6 at this spot, so 0.8 needs half of it.
    EXPECT_NEAR(p.kick_accel_to_power(0.8, 0.385, deg(0.0), &fits), 50.0, 1e-9);
    EXPECT_TRUE(fits);
    // With a factor of 0.5 the acceleration 1.0 needs 1.0 / 0.008 = 125. The result is held at 100
    // and the flag tells that the wish was not met; the negative case below ends at -100 in the
    // same way.
    EXPECT_DOUBLE_EQ(p.kick_accel_to_power(1.0, 1.085, deg(180.0), &fits), 100.0);
    EXPECT_FALSE(fits);
    EXPECT_DOUBLE_EQ(p.kick_accel_to_power(-3.0, 0.385, deg(0.0), &fits), -100.0);
    EXPECT_FALSE(fits);
    // Far out of reach the factor stays at 0 instead of reversing the kick,
    // and no power is enough.
    EXPECT_DOUBLE_EQ(p.kick_power_rate_factor(5.0, deg(180.0)), 0.0);
    EXPECT_DOUBLE_EQ(p.kick_power_to_accel(100.0, 5.0, deg(180.0)), 0.0);
    // With a factor of 0 there is nothing to divide by, so the answer is the full power together
    // with a false flag.
    EXPECT_DOUBLE_EQ(p.kick_accel_to_power(0.5, 5.0, deg(180.0), &fits), 100.0);
    EXPECT_FALSE(fits);

    // The ball gets at most BALL_ACCEL_MAX, whatever the power rate allows.
    SServer_Param strong;
    strong.overwrite_server_param(0.03, 3500.0, 35.0);
    // The rate alone would give 100 * 0.03 = 3.0; the limit of 2.7 holds for both directions.
    EXPECT_NEAR(strong.kick_power_to_accel(100.0, 0.385, deg(0.0)), 2.7, 1e-12);
    EXPECT_NEAR(strong.kick_power_to_accel(-100.0, 0.385, deg(0.0)), -2.7, 1e-12);
    // The power of about 93.3 is within its range, but 2.8 is above the largest acceleration the
    // ball can take, so the flag is still false. Power and acceleration limits both have to be
    // met.
    EXPECT_NEAR(strong.kick_accel_to_power(2.8, 0.385, deg(0.0), &fits), 2.8 / 0.03, 1e-9);
    EXPECT_FALSE(fits);
}

TEST(SServer_Param, StaminaThresholds) {
    const SServer_Param p;
    // The level to keep is 0.3 * 3500 = 1050. Above it there must be enough for one full dash: 100
    // forward, and 200 backward, since that costs double.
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
    // Between the level and the threshold the power is what is left over: 1100 - 1050 = 50
    // forward, and half of that backward. At or below 1050 the answer is 0, not a negative power.
    for (const Case& c : cases) {
        EXPECT_NEAR(p.stamina_safe_dash_power(c.stamina, c.backward), c.power, 1e-9)
            << c.stamina << (c.backward ? " backward" : " forward");
    }
    // The filter lowers a wish above the allowed 50 and passes a smaller one unchanged.
    EXPECT_NEAR(p.stamina_safe_dash_power_filter(1100.0, 80.0), 50.0, 1e-9);
    EXPECT_NEAR(p.stamina_safe_dash_power_filter(1100.0, 30.0), 30.0, 1e-9);
}

TEST(SServer_Param, BodySensorRanges) {
    const SServer_Param p;
    // A report is rounded, so the true stamina may lie up to 0.005 to either side. The upper end
    // is cut at the maximum of 3500 here and the lower end at 0 in the case below.
    const Double_Range stamina = p.server_stamina_info_to_real_range(3500.0);
    EXPECT_DOUBLE_EQ(stamina.min(), 3499.995);
    EXPECT_DOUBLE_EQ(stamina.max(), 3500.0);
    EXPECT_DOUBLE_EQ(p.server_stamina_info_to_real_range(0.0).min(), 0.0);

    // The effort report is taken at face value, so both ends of the range coincide.
    const Double_Range effort = p.server_effort_info_to_real_range(0.8);
    EXPECT_DOUBLE_EQ(effort.min(), 0.8);
    EXPECT_DOUBLE_EQ(effort.max(), 0.8);

    // Speeds come in steps of 0.01 and leave half a step to either side.
    const Double_Range speed = p.server_speed_info_to_real_range(0.25);
    EXPECT_NEAR(speed.min(), 0.245, 1e-12);
    EXPECT_NEAR(speed.max(), 0.255, 1e-12);

    // The sensor cuts directions toward zero: the true value lies between
    // the report and the next whole degree away from zero, within the
    // neck's limits.
    struct Cut_Case {
        double reported;
        double min;
        double max;
    };
    // A report of 0 can come from either sign, so its range covers both sides, -1 to 1. At 90 and
    // -90 the neck's limits leave a single value, and 89 ends at 90.
    const Cut_Case necks[] = {{90.0, 90.0, 90.0}, {-90.0, -90.0, -90.0}, {-10.0, -11.0, -10.0},
                              {10.0, 10.0, 11.0}, {0.0, -1.0, 1.0},      {89.0, 89.0, 90.0}};
    for (const Cut_Case& c : necks) {
        const Angle_Range neck = p.server_neck_angle_info_to_real_range(deg(c.reported));
        EXPECT_NEAR(neck.min().degree(), c.min, 1e-9) << c.reported;
        EXPECT_NEAR(neck.max().degree(), c.max, 1e-9) << c.reported;
    }
    // The direction of the speed is not bound to the neck's limits; the range for 179 reaches up
    // to 180 degrees.
    const Cut_Case speed_directions[] = {
        {30.0, 30.0, 31.0}, {-30.0, -31.0, -30.0}, {0.0, -1.0, 1.0}, {179.0, 179.0, 180.0}};
    for (const Cut_Case& c : speed_directions) {
        const Angle_Range dir = p.server_speed_angle_info_to_real_range(deg(c.reported));
        EXPECT_NEAR(dir.min().degree(), c.min, 1e-9) << c.reported;
        EXPECT_NEAR(dir.max().degree(), c.max, 1e-9) << c.reported;
    }
}
