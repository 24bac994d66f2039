#include "act_hard_kick_to.h"
#include "act_shoot.h"
#include "act_single_hard_kick_to.h"
#include "act_single_kick_to.h"
#include "act_single_put_to.h"
#include "kick_model.h"
#include "skill_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

double degrees_between(const Angle& a, const Angle& b) {
    return (a - b).normalize().degree();
}

// The ball stops where it was put, from wherever it lies beside the player
// and whatever its drift; a target beyond a full-power kick's reach gets the
// hardest kick towards it.
TEST(Act_Single_Put_To, TheBallStopsAtTheTarget) {
    const struct {
        const char* name;
        double body;
        D2_Vector ball;
        D2_Vector vel;
        D2_Vector target;
    } cases[] = {
        {"at rest ahead, 15 m", 0.0, {0.5, 0.0}, {0.0, 0.0}, {15.5, 0.0}},
        {"at rest beside, ahead left", 0.0, {0.0, 0.6}, {0.0, 0.0}, {8.0, 6.0}},
        {"behind, body turned", 135.0, {0.4, -0.5}, {0.0, 0.0}, {-10.0, 3.0}},
        {"drifting along the line", 0.0, {0.5, 0.0}, {0.5, 0.0}, {20.0, 0.0}},
        {"drifting across", 30.0, {0.3, 0.4}, {0.2, -0.6}, {5.0, 12.0}},
        {"back against its drift", 0.0, {0.5, 0.0}, {0.8, 0.0}, {3.0, 0.0}},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        Hand_Built_World::face(&s.w.me(), c.body);
        s.w.ball(c.ball, c.vel);
        s.refresh();
        Act_Single_Put_To put(s.f, c.target);
        const Soccer_Composite_Command command = put.get_command();
        ASSERT_EQ(command.base_type(), Soccer_Command::Kick_Command) << c.name;
        EXPECT_LT(command.base_command().kick_power(), s.w.param().MAX_POWER()) << c.name;
        EXPECT_TRUE(rest_point(s.f, command).equal(c.target, 1e-6))
            << c.name << ": " << rest_point(s.f, command);
        EXPECT_TRUE(put.finished()) << c.name;
    }

    // Where it would stop anyway: no power.
    Skill_Scene s;
    s.w.ball(D2_Vector(0.5, 0.0), D2_Vector(0.3, 0.0));
    s.refresh();
    const D2_Vector stops = s.w.param().ball_reach_point(D2_Vector(0.5, 0.0), D2_Vector(0.3, 0.0));
    const Soccer_Composite_Command none = Act_Single_Put_To::single_command(s.f, stops);
    ASSERT_EQ(none.base_type(), Soccer_Command::Kick_Command);
    EXPECT_NEAR(none.base_command().kick_power(), 0.0, 1e-9);

    // Too far for any kick: as hard as possible, straight at it.
    const D2_Vector far(60.0, 20.0);
    const Soccer_Composite_Command hard = Act_Single_Put_To::single_command(s.f, far);
    ASSERT_EQ(hard.base_type(), Soccer_Command::Kick_Command);
    EXPECT_DOUBLE_EQ(hard.base_command().kick_power(), s.w.param().MAX_POWER());
    EXPECT_NEAR(
        degrees_between(kicked_velocity(s.f, hard).theta(), (far - D2_Vector(0.5, 0.0)).theta()),
        0.0, 1e-9);
}

// A kick of a given power sends the ball as far as that power sends a
// resting ball from the best spot, whatever spot it lies on; result()
// predicts the velocity the command gives.
TEST(Act_Single_Kick_To, RollsAsFarAsThePowerFromTheBestSpot) {
    const struct {
        const char* name;
        D2_Vector ball;
        D2_Vector vel;
        double dir;
        double power;
    } cases[] = {
        {"touching the front", {0.385, 0.0}, {0.0, 0.0}, 30.0, 60.0},
        {"beside", {0.0, 0.7}, {0.0, 0.0}, -20.0, 50.0},
        {"drifting", {0.5, 0.1}, {0.4, 0.2}, 90.0, 40.0},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.ball(c.ball, c.vel);
        s.refresh();
        const SServer_Param& p = s.w.param();
        const Soccer_Composite_Command command =
            Act_Single_Kick_To::single_command(s.f, Degree(c.dir), c.power);
        ASSERT_EQ(command.base_type(), Soccer_Command::Kick_Command) << c.name;
        const D2_Vector roll = rest_point(s.f, command) - c.ball;
        EXPECT_NEAR(roll.r(), p.ball_reach_distance(c.power * p.KICK_POWER_RATE()), 1e-6) << c.name;
        EXPECT_NEAR(degrees_between(roll.theta(), Degree(c.dir)), 0.0, 1e-6) << c.name;
        EXPECT_TRUE(Act_Single_Kick_To::result(s.f, Degree(c.dir), c.power)
                        .equal(kicked_velocity(s.f, command), 1e-9))
            << c.name;
        // The point form aims from the ball at the point.
        const D2_Vector point = c.ball + D2_Vector(D2_Vector::Pole, 7.0, Degree(c.dir));
        EXPECT_TRUE(Act_Single_Kick_To::result(s.f, point, c.power)
                        .equal(kicked_velocity(s.f, command), 1e-9))
            << c.name;
    }
    // On the player's best spot the command is the plain kick.
    Skill_Scene s;
    s.w.ball(D2_Vector(0.385, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    const Soccer_Composite_Command plain =
        Act_Single_Kick_To(s.f, Degree(30.0), 60.0).get_command();
    EXPECT_NEAR(plain.base_command().kick_power(), 60.0, 1e-9);
    EXPECT_NEAR(plain.base_command().kick_direction().degree(), 30.0, 1e-9);
}

// The full-power kick cancels the ball's sideways drift so that the ball
// runs along the wanted line; a drift too strong to cancel gets a kick at
// right angles to the line, against it, and a line on the error stream; a
// ball out of every kick's reach gets no kick at all.
TEST(Act_Single_Hard_Kick_To, CompensatesTheDrift) {
    enum { ALONG, ACROSS, NONE };
    const struct {
        const char* name;
        double body;
        D2_Vector ball;
        D2_Vector vel;
        double dir;
        int outcome;
        double kick_dir; // relative to the body, for ACROSS
    } cases[] = {
        {"at rest", 0.0, {0.5, 0.0}, {0.0, 0.0}, 40.0, ALONG, 0.0},
        {"drifting left of the line", 0.0, {0.5, 0.0}, {0.3, 0.9}, 0.0, ALONG, 0.0},
        {"drifting right, body turned", -60.0, {0.2, -0.5}, {0.5, -0.8}, 10.0, ALONG, 0.0},
        {"drifting against the line", 0.0, {0.5, 0.0}, {-1.2, 0.1}, 0.0, ALONG, 0.0},
        {"too far left", 0.0, {0.5, 0.0}, {0.0, 2.7}, 0.0, ACROSS, -90.0},
        {"too far right", 0.0, {0.5, 0.0}, {0.0, -2.7}, 0.0, ACROSS, 90.0},
        {"out of every kick's reach", 0.0, {3.5, 0.0}, {0.3, 0.1}, 0.0, NONE, 0.0},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        Hand_Built_World::face(&s.w.me(), c.body);
        s.w.ball(c.ball, c.vel);
        s.refresh();
        testing::internal::CaptureStderr();
        const Soccer_Composite_Command command =
            Act_Single_Hard_Kick_To::single_command(s.f, Degree(c.dir));
        const std::string err = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        const D2_Vector predicted = Act_Single_Hard_Kick_To::result(s.f, Degree(c.dir));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(std::isfinite(predicted.x()) && std::isfinite(predicted.y())) << c.name;
        EXPECT_TRUE(predicted.equal(kicked_velocity(s.f, command), 1e-9)) << c.name;
        if (c.outcome == NONE) {
            EXPECT_EQ(command.base_type(), Soccer_Command::Illegal_Command) << c.name;
            continue;
        }
        ASSERT_EQ(command.base_type(), Soccer_Command::Kick_Command) << c.name;
        EXPECT_DOUBLE_EQ(command.base_command().kick_power(), s.w.param().MAX_POWER()) << c.name;
        if (c.outcome == ALONG) {
            EXPECT_NEAR(degrees_between(predicted.theta(), Degree(c.dir)), 0.0, 1e-6) << c.name;
            EXPECT_EQ(err, "") << c.name;
        } else {
            EXPECT_NEAR(command.base_command().kick_direction().degree(), c.kick_dir, 1e-9)
                << c.name;
            EXPECT_EQ(err, std::to_string(s.w.time()) + " Can't kick by single!!\n") << c.name;
        }
    }
}

// Two kicks from a ball beside the player: the placing kick carries the
// ball in one cycle to the spot 0.75 m ahead of where the player will be,
// on the kick line, and the full-power kick follows from there.
TEST(Act_Hard_Kick_To, PlacesTheBallThenKicksAlongTheLine) {
    const struct {
        const char* name;
        double body;
        D2_Vector self_vel;
        D2_Vector ball;
        double dir;
    } cases[] = {
        {"beside", 0.0, {0.0, 0.0}, {0.0, 0.6}, 0.0},
        {"beside, running", 0.0, {0.3, 0.0}, {0.2, -0.5}, 0.0},
        {"ahead, kick to the side", 0.0, {0.0, 0.0}, {0.6, 0.0}, -100.0},
        {"body turned", 70.0, {0.0, 0.2}, {0.6, -0.4}, 20.0},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.self(D2_Vector(0.0, 0.0), c.body, c.self_vel);
        s.w.ball(c.ball, D2_Vector(0.0, 0.0));
        s.refresh();
        Act_Hard_Kick_To kick(s.f, Degree(c.dir));
        EXPECT_FALSE(kick.finished()) << c.name;
        const Soccer_Composite_Command place = kick.get_command();
        ASSERT_EQ(place.base_type(), Soccer_Command::Kick_Command) << c.name;
        const D2_Vector u = kicked_velocity(s.f, place);
        const D2_Vector keep = c.self_vel + D2_Vector(D2_Vector::Pole, 0.75, Degree(c.dir));
        EXPECT_TRUE((c.ball + u).equal(keep, 1e-6)) << c.name << ": " << c.ball + u;

        // Next cycle: the ball rolls on from the keep spot.
        s.w.self(c.self_vel, c.body, c.self_vel * s.w.param().PLAYER_DECAY());
        s.w.ball(keep, u * s.w.param().BALL_DECAY());
        s.w.time(s.w.time() + 1);
        s.refresh();
        EXPECT_FALSE(kick.finished()) << c.name;
        const Soccer_Composite_Command hard = kick.get_command();
        ASSERT_EQ(hard.base_type(), Soccer_Command::Kick_Command) << c.name;
        EXPECT_DOUBLE_EQ(hard.base_command().kick_power(), s.w.param().MAX_POWER()) << c.name;
        const D2_Vector v = kicked_velocity(s.f, hard);
        EXPECT_NEAR(degrees_between(v.theta(), Degree(c.dir)), 0.0, 1e-6) << c.name;
        EXPECT_GT(v.r(), s.w.param().kick_power_to_accel(s.w.param().MAX_POWER(), 0.75, Angle()))
            << c.name;
        EXPECT_TRUE(kick.finished()) << c.name;
    }
}

// The first decision: kick hard at once when another player whose position
// is usable is near the ball, or when the direct kick is faster than the
// plan; stop the ball first when its drift spoils the direct kick; else
// place it.  Players never seen (kept at the origin, beside this ball) and
// players long unseen do not count.
TEST(Act_Hard_Kick_To, FirstDecision) {
    enum { HARD_NOW, PLACE, STOP };
    const struct {
        const char* name;
        D2_Vector ball_vel;
        bool teammate;
        int level; // of the other player, 2.9 m from the ball; 1 = nobody
        int expect;
    } cases[] = {
        {"nobody about (only never-seen players)", {0.0, 0.0}, false, 1, PLACE},
        {"opponent 2.9 m away", {0.0, 0.0}, false, 0, HARD_NOW},
        {"opponent seen ten cycles ago", {0.0, 0.0}, false, -10, HARD_NOW},
        {"opponent seen eleven cycles ago", {0.0, 0.0}, false, -11, PLACE},
        {"teammate 2.9 m away", {0.0, 0.0}, true, 0, HARD_NOW},
        {"ball already fast along the line", {1.5, 0.0}, false, 1, HARD_NOW},
        {"ball crossing too fast", {0.0, 2.7}, false, 1, STOP},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.ball(D2_Vector(0.0, 0.6), c.ball_vel);
        if (c.level <= 0) {
            Hand_Built_World::place(c.teammate ? &s.w.teammate(5) : &s.w.opponent(5),
                                    D2_Vector(0.0, 3.5), c.level);
        }
        s.refresh();
        Act_Hard_Kick_To kick(s.f, Degree(0.0));
        testing::internal::CaptureStderr();
        const Soccer_Composite_Command command = kick.get_command();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(command.base_type(), Soccer_Command::Kick_Command) << c.name;
        const D2_Vector v = kicked_velocity(s.f, command);
        switch (c.expect) {
        case HARD_NOW:
            EXPECT_DOUBLE_EQ(command.base_command().kick_power(), s.w.param().MAX_POWER())
                << c.name;
            EXPECT_NEAR(v.theta().degree(), 0.0, 1e-6) << c.name;
            EXPECT_TRUE(kick.finished()) << c.name;
            break;
        case PLACE:
            EXPECT_TRUE((D2_Vector(0.0, 0.6) + v).equal(D2_Vector(0.75, 0.0), 1e-6)) << c.name;
            EXPECT_FALSE(kick.finished()) << c.name;
            break;
        case STOP:
            EXPECT_NEAR(command.base_command().kick_direction().degree(), -90.0, 1e-9) << c.name;
            EXPECT_LT(v.r(), c.ball_vel.r()) << c.name;
            EXPECT_FALSE(kick.finished()) << c.name;
            break;
        }
    }
}

TEST(Act_Hard_Kick_To, FinishedOnceTheBallIsOutOfReach) {
    Skill_Scene s;
    s.w.ball(D2_Vector(1.2, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    EXPECT_TRUE(Act_Hard_Kick_To(s.f, D2_Vector(20.0, 0.0)).finished());
    long n = 0;
    Act_Hard_Kick_To::result(s.f, D2_Vector(20.0, 0.0), &n);
    EXPECT_EQ(n, 2);
}

// The shot: the spot of the goal (centre, or 1.5 m inside either post)
// whose line from the ball leaves the widest margin to the opponents' reach;
// the centre whenever its margin is 60 degrees or more.
TEST(Act_Shoot, CourseAndFreeAngle) {
    enum { CENTRE, UPPER, LOWER };
    const D2_Vector ball(36.5, 0.0);
    const double to_post_spot = std::atan2(5.51, 16.0) * 180.0 / M_PI; // 19.0
    const double deg = 180.0 / M_PI;
    const struct {
        const char* name;
        D2_Vector opponent; // (0, 0): none
        bool goalie;
        int level;
        int course;
        double free_angle;
    } cases[] = {
        {"nobody", {0.0, 0.0}, false, 0, CENTRE, 360.0},
        {"goalkeeper in the middle: tie",
         {52.5, 0.0},
         true,
         0,
         LOWER,
         to_post_spot - std::asin(2.0 / 16.0) * deg},
        {"field player in the middle",
         {52.5, 0.0},
         false,
         0,
         LOWER,
         to_post_spot - std::asin(1.085 / 16.0) * deg},
        {"goalkeeper a little up",
         {52.5, 1.0},
         true,
         0,
         LOWER,
         to_post_spot + std::atan2(1.0, 16.0) * deg - std::asin(2.0 / std::hypot(16.0, 1.0)) * deg},
        {"goalkeeper a little down",
         {52.5, -1.0},
         true,
         0,
         UPPER,
         to_post_spot + std::atan2(1.0, 16.0) * deg - std::asin(2.0 / std::hypot(16.0, 1.0)) * deg},
        {"wide to the side: centre at 60 or more",
         {36.5, 10.0},
         false,
         0,
         CENTRE,
         90.0 + to_post_spot - std::asin(0.1085) * deg},
        {"seen too long ago", {52.5, 0.0}, true, -41, CENTRE, 360.0},
        {"at the ball's side hides a half-plane", {36.5, 1.0}, false, 0, LOWER, to_post_spot},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.self(D2_Vector(36.0, 0.0), 0.0);
        s.w.ball(ball, D2_Vector(0.0, 0.0));
        if (c.opponent.r() > 0.0) {
            Hand_Built_World::place(&s.w.opponent(1), c.opponent, c.level);
        }
        if (c.goalie) {
            s.w.snap->opponent_team_goalie_number = 1;
        }
        s.refresh();
        const D2_Vector spot = c.course == CENTRE  ? D2_Vector(52.5, 0.0)
                               : c.course == UPPER ? D2_Vector(52.5, 5.51)
                                                   : D2_Vector(52.5, -5.51);
        EXPECT_NEAR(degrees_between(Act_Shoot::shoot_course(s.f, -40), (spot - ball).theta()), 0.0,
                    1e-9)
            << c.name;
        EXPECT_NEAR(Act_Shoot::free_angle(s.f, -40).degree(), c.free_angle, 1e-6) << c.name;
        EXPECT_EQ(Act_Shoot::shootable(s.f, -40), c.free_angle >= 15.0) << c.name;
    }
}

// A ball that one kick sends fast enough is shot at once; one behind the
// player, at rest, is placed first.
TEST(Act_Shoot, ShootsAtOnceOrPreparesTheKick) {
    const struct {
        const char* name;
        D2_Vector ball;
        D2_Vector vel;
        bool at_once;
    } cases[] = {
        {"ahead, rolling goalwards", {36.5, 0.0}, {0.8, 0.0}, true},
        {"beside, rolling goalwards", {36.0, 0.6}, {0.8, 0.0}, true},
        {"behind, at rest", {35.4, 0.0}, {0.0, 0.0}, false},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.self(D2_Vector(36.0, 0.0), 0.0);
        s.w.ball(c.ball, c.vel);
        s.refresh();
        Act_Shoot shoot(s.f);
        EXPECT_FALSE(shoot.finished()) << c.name;
        const Soccer_Composite_Command command = shoot.get_command();
        ASSERT_EQ(command.base_type(), Soccer_Command::Kick_Command) << c.name;
        const D2_Vector v = kicked_velocity(s.f, command);
        if (c.at_once) {
            EXPECT_NEAR(degrees_between(v.theta(), (D2_Vector(52.5, 0.0) - c.ball).theta()), 0.0,
                        1e-6)
                << c.name;
            EXPECT_GT(v.r(), Act_Shoot::DIRECT_SHOT_SPEED) << c.name;
            EXPECT_TRUE(shoot.finished()) << c.name;
        } else {
            // Towards the keep spot 0.75 m ahead of the player.
            EXPECT_NEAR(degrees_between(v.theta(), (D2_Vector(36.75, 0.0) - c.ball).theta()), 0.0,
                        1e-6)
                << c.name;
            EXPECT_FALSE(shoot.finished()) << c.name;
        }
    }
}

} // namespace
