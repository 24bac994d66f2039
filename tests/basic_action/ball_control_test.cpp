#include "act_deprecated_handle_ball.h"
#include "act_get_ball_fragment.h"
#include "act_get_info.h"
#include "act_keep_ball.h"
#include "act_stop_ball.h"
#include "skill_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const double TODAY = 0.0;
const double OLD = -100.0;

// The interception from the origin, body toward +x, default distance: the
// first cycle at which the ball is reached and this cycle's command.
TEST(Act_Get_Ball_Fragment, DecisionTable) {
    enum { DASH, TURN };
    const struct {
        const char* name;
        D2_Vector ball;
        D2_Vector self_vel;
        double stamina;
        double min_dash;
        bool collide;
        int kind;
        double value; // dash power or turn moment
        long step;    // -1: not checked
    } cases[] = {
        {"resting 5 m ahead", {5.0, 0.0}, {0.0, 0.0}, 3500, TODAY, false, DASH, 100.0, 5},
        {"run into it", {5.0, 0.0}, {0.0, 0.0}, 3500, TODAY, true, DASH, 100.0, 6},
        {"tired", {5.0, 0.0}, {0.0, 0.0}, 1100, TODAY, false, DASH, 50.0, 5},
        {"far, within the 5 degree floor",
         {40.0, 2.5},
         {0.0, 0.0},
         3500,
         TODAY,
         false,
         DASH,
         100.0,
         -1},
        {"kickable, today", {0.4, 0.0}, {0.0, 0.0}, 3500, TODAY, false, DASH, 0.0, 0},
        {"kickable, old server", {0.4, 0.0}, {0.0, 0.0}, 3500, OLD, false, DASH, -80.0 / 3.0, 0},
        {"to the left", {0.0, 5.0}, {0.0, 0.0}, 3500, TODAY, false, TURN, 90.0, 6},
        {"behind, at rest", {-5.0, 0.0}, {0.0, 0.0}, 3500, TODAY, false, TURN, -180.0, 6},
        // Too fast to turn at once: brake along the body first, if the
        // server executes that dash; never speed the player up.
        {"behind, running away, old server",
         {-5.0, 0.0},
         {0.5, 0.0},
         3500,
         OLD,
         false,
         DASH,
         -250.0 / 3.0,
         -1},
        {"behind, running away, today",
         {-5.0, 0.0},
         {0.5, 0.0},
         3500,
         TODAY,
         false,
         TURN,
         -180.0,
         -1},
        {"behind, backing toward it, today",
         {-5.0, 0.0},
         {-0.5, 0.0},
         3500,
         TODAY,
         false,
         DASH,
         250.0 / 3.0,
         -1},
        {"behind, backing toward it, old server",
         {-5.0, 0.0},
         {-0.5, 0.0},
         3500,
         OLD,
         false,
         DASH,
         250.0 / 3.0,
         -1},
        {"behind, moving sideways", {-5.0, 0.0}, {0.0, 0.5}, 3500, OLD, false, TURN, -180.0, -1},
    };
    for (const auto& c : cases) {
        Act_Get_Ball_Fragment::reset_cache();
        Skill_Scene s(c.min_dash);
        s.w.self(D2_Vector(0.0, 0.0), 0.0, c.self_vel).stamina(c.stamina);
        s.w.ball(c.ball, D2_Vector(0.0, 0.0));
        s.refresh();
        Act_Get_Ball_Fragment get(s.f, Act_Get_Ball_Fragment::Default_Max_Error(), c.collide);
        const Soccer_Composite_Command command = get.get_command();
        if (c.kind == DASH) {
            EXPECT_NEAR(dash_of(command), c.value, 1e-9) << c.name;
        } else {
            EXPECT_NEAR(moment_of(command), c.value, 1e-9) << c.name;
        }
        if (c.step >= 0) {
            EXPECT_EQ(Act_Get_Ball_Fragment::gettable_step(s.f, -1.0, c.collide), c.step) << c.name;
        }
        EXPECT_TRUE(get.finished()) << c.name; // one command per instance
    }
}

TEST(Act_Get_Ball_Fragment, FinishedWhenTheBallIsWithinReach) {
    Act_Get_Ball_Fragment::reset_cache();
    Skill_Scene s;
    s.w.ball(D2_Vector(0.9, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    EXPECT_TRUE(Act_Get_Ball_Fragment(s.f, -1.0, false).finished());
    EXPECT_FALSE(Act_Get_Ball_Fragment(s.f, 0.5, false).finished());
}

// The search never runs beyond what the field allows, and a ball out of
// reach gets a defined answer: one cycle beyond the limit, where the ball
// will be, and a run toward it.
TEST(Act_Get_Ball_Fragment, SearchIsBoundedByTheField) {
    Act_Get_Ball_Fragment::reset_cache();
    Skill_Scene far;
    far.w.ball(D2_Vector(1.0e4, 0.0), D2_Vector(0.0, 0.0));
    far.refresh();
    EXPECT_EQ(Act_Get_Ball_Fragment::gettable_step(far.f, -1.0, false),
              Act_Get_Ball_Fragment::search_limit(far.f) + 1);
    EXPECT_TRUE(Act_Get_Ball_Fragment::gettable_point(far.f, -1.0, false)
                    .equal(D2_Vector(1.0e4, 0.0), 1e-9));
    EXPECT_DOUBLE_EQ(dash_of(Act_Get_Ball_Fragment(far.f, -1.0, false).get_command()), 100.0);

    // The longest chase on the field: from one corner after a ball rolling
    // away at full speed from near the other.
    Act_Get_Ball_Fragment::reset_cache();
    Skill_Scene corner;
    const SServer_Param& p = corner.w.param();
    corner.w.self(D2_Vector(-p.field_half_length(), -p.field_half_width()), 0.0);
    corner.w.ball(D2_Vector(40.0, 25.0), D2_Vector(12.5, 9.0).normalize() * p.BALL_SPEED_MAX());
    corner.refresh();
    EXPECT_LE(Act_Get_Ball_Fragment::gettable_step(corner.f, -1.0, false),
              Act_Get_Ball_Fragment::search_limit(corner.f));

    // An estimate faster than any ball rolls no farther than the fastest.
    Act_Get_Ball_Fragment::reset_cache();
    Skill_Scene fast;
    fast.w.self(D2_Vector(0.0, 5.0), 0.0);
    fast.w.ball(D2_Vector(0.0, 0.0), D2_Vector(30.0, 0.0));
    fast.refresh();
    EXPECT_LE(Act_Get_Ball_Fragment::gettable_point(fast.f, -1.0, false).x(),
              p.ball_reach_distance(p.BALL_SPEED_MAX()) + 1e-9);
}

// A ball that rolls within reach of where the player drifts can be kicked
// from any side: it is gettable then, without a turn or a dash, and the
// player turns toward it rather than braking, which would move it off the
// ball's path.  Running along +x at 0.5 m/cycle, a 140 degree turn takes
// several cycles; the ball crosses 0.64 m behind the drift point next
// cycle at 2.4 m/cycle and would be out of reach for many cycles after.
TEST(Act_Get_Ball_Fragment, BallRollingIntoReachNeedsNoTurn) {
    const struct {
        const char* name;
        D2_Vector ball;
        D2_Vector ball_vel;
        double min_dash;
        long step;
    } cases[] = {
        {"crossing behind, today", {0.0, -2.0}, {0.0, 2.4}, TODAY, 1},
        {"crossing behind, old server", {0.0, -2.0}, {0.0, 2.4}, OLD, 1},
        {"from behind along the run", {-2.0, 0.3}, {2.5, 0.0}, TODAY, 1},
    };
    for (const auto& c : cases) {
        Act_Get_Ball_Fragment::reset_cache();
        Skill_Scene s(c.min_dash);
        s.w.self(D2_Vector(0.0, 0.0), 0.0, D2_Vector(0.5, 0.0));
        s.w.ball(c.ball, c.ball_vel);
        s.refresh();
        EXPECT_EQ(Act_Get_Ball_Fragment::gettable_step(s.f, -1.0, false), c.step) << c.name;
        const Soccer_Composite_Command command =
            Act_Get_Ball_Fragment(s.f, -1.0, false).get_command();
        EXPECT_EQ(command.base_type(), Soccer_Command::Turn_Command) << c.name;
    }
}

// One computation per cycle and question.  The ball is moved behind the
// player between the two questions without the clock moving: a cached
// answer still sees it ahead.
TEST(Act_Get_Ball_Fragment, CacheIsKeyedOnTheDistanceAsUsed) {
    const double kickable = SServer_Param().kickable_distance();
    const struct {
        const char* name;
        double first;
        bool first_collide;
        double second;
        bool second_collide;
        bool cached;
    } cases[] = {
        {"same distance within 0.001", 1.0, false, 1.0005, false, true},
        {"other distance", 1.0, false, 1.01, false, false},
        {"default, then default", -1.0, false, -1.0, false, true},
        {"default, then its value", -1.0, false, kickable - 0.1, false, true},
        {"collide differs", 1.0, false, 1.0, true, false},
    };
    for (const auto& c : cases) {
        Act_Get_Ball_Fragment::reset_cache();
        Skill_Scene s;
        s.w.ball(D2_Vector(5.0, 0.0), D2_Vector(0.0, 0.0));
        s.refresh();
        Act_Get_Ball_Fragment::gettable_point(s.f, c.first, c.first_collide);
        s.w.ball(D2_Vector(-5.0, 0.0), D2_Vector(0.0, 0.0));
        s.refresh();
        Act_Get_Ball_Fragment get(s.f, c.second, c.second_collide);
        const Soccer_Composite_Command command = get.get_command();
        EXPECT_EQ(command.base_type(),
                  c.cached ? Soccer_Command::Dash_Command : Soccer_Command::Turn_Command)
            << c.name;
    }

    // A new cycle computes afresh.
    Act_Get_Ball_Fragment::reset_cache();
    Skill_Scene s;
    s.w.ball(D2_Vector(5.0, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    EXPECT_EQ(Act_Get_Ball_Fragment::gettable_step(s.f, -1.0, false), 5);
    s.w.ball(D2_Vector(-5.0, 0.0), D2_Vector(0.0, 0.0)).time(s.w.time() + 1);
    s.refresh();
    EXPECT_EQ(Act_Get_Ball_Fragment::gettable_step(s.f, -1.0, false), 6);
}

// A kick against the ball's velocity, as strong as its whole speed, given
// where the ball lies relative to the body.
TEST(Act_Stop_Ball, KicksAgainstTheBall) {
    const struct {
        const char* name;
        double body;
        D2_Vector ball;
        D2_Vector vel;
        double power;
        double direction;
    } cases[] = {
        {"along the body", 0.0, {0.5, 0.0}, {1.0, 0.0}, 65.17690875232775, -180.0},
        {"along the body, body toward +y", 90.0, {0.0, 0.5}, {0.0, 1.0}, 65.17690875232775, -180.0},
        {"too fast for one kick", 0.0, {0.5, 0.0}, {2.0, 0.0}, 100.0, -180.0},
        {"crossing at the side", 0.0, {0.0, 0.6}, {0.5, 0.0}, 39.14988814317673, -180.0},
        {"coming back", 0.0, {0.5, 0.0}, {-0.5, 0.0}, 0.5 * 65.17690875232775, 0.0},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        Hand_Built_World::face(&s.w.me(), c.body);
        s.w.ball(c.ball, c.vel);
        s.refresh();
        Act_Stop_Ball stop(s.f, 0.01);
        EXPECT_FALSE(stop.finished()) << c.name;
        const Soccer_Composite_Command command = stop.get_command();
        ASSERT_EQ(command.base_type(), Soccer_Command::Kick_Command) << c.name;
        EXPECT_NEAR(command.base_command().kick_power(), c.power, 1e-9) << c.name;
        EXPECT_NEAR(command.base_command().kick_direction().degree(), c.direction, 1e-9) << c.name;
    }
}

TEST(Act_Stop_Ball, FinishedWhenSlowOrOutOfReach) {
    const struct {
        D2_Vector ball;
        D2_Vector vel;
        bool finished;
    } cases[] = {
        {{0.5, 0.0}, {0.5, 0.0}, false},
        {{0.5, 0.0}, {0.005, 0.0}, true},
        {{1.2, 0.0}, {2.0, 0.0}, true},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.ball(c.ball, c.vel);
        s.refresh();
        EXPECT_EQ(Act_Stop_Ball(s.f, 0.01).finished(), c.finished) << c.ball.x() << c.vel.x();
    }
}

// After the initial stops, the ball is placed 0.9 m from the player on the
// side away from the nearest other player: here a placing kick toward
// -90 degrees relative to the body.
TEST(Act_Keep_Ball, KeepsTheBallAwayFromTheNearestPlayer) {
    const double toward = -119.05460409907714; // from (0.5, 0) to (0, -0.9), body frame
    const double power = 67.10373462468249;
    const struct {
        const char* name;
        double body;
        D2_Vector ball;
        D2_Vector other;
        bool unknown_team;
    } cases[] = {
        {"opponent to the left", 0.0, {0.5, 0.0}, {0.0, 2.0}, false},
        {"body toward +y", 90.0, {0.0, 0.5}, {-2.0, 0.0}, false},
        {"player of unknown team", 0.0, {0.5, 0.0}, {0.0, 2.0}, true},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        Hand_Built_World::face(&s.w.me(), c.body);
        s.w.ball(c.ball, D2_Vector(0.0, 0.0));
        if (c.unknown_team) {
            s.w.add_unknown_player(c.other);
        } else {
            Hand_Built_World::place(&s.w.opponent(4), c.other);
        }
        Hand_Built_World::place(&s.w.opponent(9), D2_Vector(5.0, 0.0)); // farther
        s.refresh();
        Act_Keep_Ball keep(s.f);
        EXPECT_FALSE(keep.finished());
        const Soccer_Composite_Command command = keep.get_command();
        ASSERT_EQ(command.base_type(), Soccer_Command::Kick_Command) << c.name;
        EXPECT_NEAR(command.base_command().kick_power(), power, 1e-9) << c.name;
        EXPECT_NEAR(command.base_command().kick_direction().degree(), toward, 1e-9) << c.name;
    }
}

TEST(Act_Keep_Ball, StopsFirstAndGlancesRoundWhenNobodyIsNear) {
    Act_Get_Info::reset_angle_base();
    Skill_Scene s;
    Hand_Built_World::face(&s.w.me(), 30.0);
    s.w.ball(D2_Vector(0.5, 0.0), D2_Vector(0.3, 0.0));
    Hand_Built_World::place(&s.w.opponent(4), D2_Vector(0.0, 2.0), -6); // too old to count
    s.refresh();
    Act_Keep_Ball keep(s.f);
    EXPECT_EQ(keep.get_command().base_type(), Soccer_Command::Kick_Command); // stop the ball
    s.w.ball(D2_Vector(0.5, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    // Ball and player rest: one glance toward the first direction, 0 degrees.
    EXPECT_NEAR(moment_of(keep.get_command()), -30.0, 1e-9);

    s.w.ball(D2_Vector(1.2, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    EXPECT_TRUE(keep.finished());
}

// A placing kick, then a stopping kick (against the placing kick when the
// ball's velocity is unknown), then placing again while the ball is off
// the target.
TEST(Act_Deprecated_Handle_Ball, AlternatesPlacingAndStopping) {
    for (bool velocity_known : {true, false}) {
        Skill_Scene s;
        s.w.ball(D2_Vector(0.5, 0.0), D2_Vector(0.0, 0.0));
        s.refresh();
        Act_Deprecated_Handle_Ball handle(s.f, D2_Vector(0.0, 0.7), 0.02);
        EXPECT_FALSE(handle.finished());
        Soccer_Composite_Command c = handle.get_command();
        ASSERT_EQ(c.base_type(), Soccer_Command::Kick_Command);
        EXPECT_NEAR(c.base_command().kick_power(), 56.067296898788065, 1e-9);
        EXPECT_NEAR(c.base_command().kick_direction().degree(), 125.53767779197437, 1e-9);

        s.w.ball(D2_Vector(0.0, 0.7), D2_Vector(-0.5, 0.7) * s.w.param().BALL_DECAY());
        if (!velocity_known) {
            s.w.ball_velocity_unknown();
        }
        s.refresh();
        EXPECT_FALSE(handle.finished());
        c = handle.get_command();
        ASSERT_EQ(c.base_type(), Soccer_Command::Kick_Command) << velocity_known;
        EXPECT_NEAR(c.base_command().kick_power(), 66.28021107393499, 1e-9) << velocity_known;
        EXPECT_NEAR(c.base_command().kick_direction().degree(), -54.462322208025626, 1e-9)
            << velocity_known;

        s.w.ball(D2_Vector(0.1, 0.65), D2_Vector(0.0, 0.0));
        s.refresh();
        EXPECT_FALSE(handle.finished());
        c = handle.get_command();
        ASSERT_EQ(c.base_type(), Soccer_Command::Kick_Command);
        EXPECT_NEAR(c.base_command().kick_direction().degree(),
                    D2_Vector(-0.1, 0.05).theta().degree(), 1e-9);

        s.w.ball(D2_Vector(0.0, 0.7), D2_Vector(0.0, 0.0));
        s.refresh();
        EXPECT_FALSE(handle.finished()); // a placing kick was just made
    }
}

TEST(Act_Deprecated_Handle_Ball, FinishesAtTheTargetOrWithoutSight) {
    Skill_Scene s;
    s.w.ball(D2_Vector(0.0, 0.71), D2_Vector(0.0, 0.0));
    s.refresh();
    EXPECT_TRUE(Act_Deprecated_Handle_Ball(s.f, D2_Vector(0.0, 0.7), 0.02).finished());
    s.w.ball(D2_Vector(1.2, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    EXPECT_TRUE(Act_Deprecated_Handle_Ball(s.f, D2_Vector(0.0, 0.7), 0.02).finished());

    s.w.ball(D2_Vector(0.5, 0.0), D2_Vector(0.0, 0.0), -21);
    s.refresh();
    Act_Deprecated_Handle_Ball blind(s.f, D2_Vector(0.0, 0.7), 0.02);
    EXPECT_EQ(blind.get_command().base_type(), Soccer_Command::Illegal_Command);
    EXPECT_TRUE(blind.finished());
}

} // namespace
