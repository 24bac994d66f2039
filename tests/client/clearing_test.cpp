/*
 * Exercises the two ball-clearing actions on small hand-built worlds, from the direction checks up
 * to the command that is sent. The tests place the agent, the ball and at most a few others in a
 * new Skill_Scene, call refresh() after the last placement, and only then hand s.f to the code
 * under test. The direction tests compare angles or yes/no answers. The action tests take one
 * command and run it through kicked_velocity or the turn formula, so they judge its effect on ball
 * or body as well as its type.
 */
#include "../basic_action/skill_scene.h"
#include "act_clear_ball.h"
#include "act_defensive_kick.h"
#include "kick_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The clearing checks, which the clearance uses internally.
struct Clear_Ball_Probe : Act_Clear_Ball {
    using Act_Clear_Ball::check_free_angle;
    using Act_Clear_Ball::opponent_kickable;
};

double degrees_of(const D2_Vector& v) {
    return v.theta().normalize().degree();
}

// May the ball be cleared along a direction?  Never back across our goal
// mouth, not steeply out over a near touch line (on either side), and with
// 15 degrees to spare to every opponent's reach within 40 m.
TEST(Act_Clear_Ball, CheckFreeAngle) {
    // The opponent is an offset from the ball, not a pitch position. The 2 m cases bracket the
    // limit: 47 degrees off is refused and 49 is allowed, so with 15 degrees to spare the reach
    // itself takes up between 32 and 34 degrees at that distance.
    const struct {
        const char* name;
        D2_Vector ball;
        bool goalie;
        D2_Vector opponent; // (0, 0): none
        int level;
        double dir;
        bool free;
    } cases[] = {
        {"goal mouth, +y: 20 back", {-40.0, 5.0}, false, {0, 0}, 0, -20.0, true},
        {"goal mouth, +y: 25 back", {-40.0, 5.0}, false, {0, 0}, 0, -25.0, false},
        {"goal mouth, +y: 50 out", {-40.0, 5.0}, false, {0, 0}, 0, 50.0, true},
        {"goal mouth, +y: 55 out", {-40.0, 5.0}, false, {0, 0}, 0, 55.0, false},
        {"goal mouth, -y: 50 out", {-40.0, -5.0}, false, {0, 0}, 0, -50.0, true},
        {"goal mouth, -y: 55 out", {-40.0, -5.0}, false, {0, 0}, 0, -55.0, false},
        {"goal mouth, -y: 20 back", {-40.0, -5.0}, false, {0, 0}, 0, 20.0, true},
        {"goal mouth, -y: 25 back", {-40.0, -5.0}, false, {0, 0}, 0, 25.0, false},
        {"beside the penalty area", {-40.0, 21.0}, false, {0, 0}, 0, -60.0, true},
        {"farther out, field player", {-20.0, 5.0}, false, {0, 0}, 0, -25.0, true},
        {"farther out, goalkeeper", {-20.0, 5.0}, true, {0, 0}, 0, -25.0, false},
        {"near the +y touch line: 45", {10.0, 25.0}, false, {0, 0}, 0, 45.0, false},
        {"near the +y touch line: 35", {10.0, 25.0}, false, {0, 0}, 0, 35.0, true},
        {"near the -y touch line: -45", {10.0, -25.0}, false, {0, 0}, 0, -45.0, false},
        {"near the -y touch line: 45 inwards", {10.0, -25.0}, false, {0, 0}, 0, 45.0, true},
        {"opponent 41 m away on the line", {0.0, 0.0}, false, {41.0, 0.0}, 0, 0.0, true},
        {"opponent 2 m away: 47 off", {0.0, 0.0}, false, {2.0, 0.0}, 0, 47.0, false},
        {"opponent 2 m away: 49 off", {0.0, 0.0}, false, {2.0, 0.0}, 0, -49.0, true},
        {"opponent seen 41 cycles ago", {0.0, 0.0}, false, {2.0, 0.0}, -41, 0.0, true},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.self(c.ball - D2_Vector(0.5, 0.0), 0.0);
        s.w.ball(c.ball, D2_Vector(0.0, 0.0));
        // This number is all that separates the two "farther out" cases: with the same ball and
        // the same -25 degrees, the direction is refused only when it is set.
        if (c.goalie) {
            s.w.snap->our_team_goalie_number = 1;
        }
        // A zero offset means nobody is placed, so this table cannot express an opponent exactly
        // on the ball.
        if (c.opponent.r() > 0.0) {
            Hand_Built_World::place(&s.w.opponent(3), c.ball + c.opponent, c.level);
        }
        s.refresh();
        EXPECT_EQ(Clear_Ball_Probe::check_free_angle(s.f, Degree(c.dir)), c.free) << c.name;
    }
}

// The clearance direction: the wing on the ball's side, then the scan,
// then straight away from our goal.
TEST(Act_Clear_Ball, ClearCource) {
    // Expected vectors run from the ball to a target: (-40, 5) + (60, 27) is the wing point (20,
    // 32), and (50, 27) leads to (10, 32). The opponent 5 m ahead blocks the first at about 24.2
    // degrees but not the second at about 28.4. In the scan case the ball is on the axis and the
    // only opponent stands towards -y, so that wing must be the one tried at y = 0. The last
    // vector, (42.5, 10), runs from our goal centre (-52.5, 0) to the ball.
    const struct {
        const char* name;
        D2_Vector ball;
        std::vector<D2_Vector> opponents;
        double expected;
    } cases[] = {
        {"free, +y", {-40.0, 5.0}, {}, degrees_of(D2_Vector(60.0, 27.0))},
        {"free, -y", {-40.0, -5.0}, {}, degrees_of(D2_Vector(60.0, -27.0))},
        {"first wing target blocked",
         {-40.0, 5.0},
         {{-35.0, 5.0}},
         degrees_of(D2_Vector(50.0, 27.0))},
        {"every wing target blocked: the scan",
         {-10.0, 0.0},
         {D2_Vector(-10.0, 0.0) + D2_Vector(D2_Vector::Pole, 3.0, Degree(-60.0))},
         -2.0},
        {"every direction blocked",
         {-10.0, 10.0},
         {{-9.0, 10.0}, {-10.0, 11.0}, {-11.0, 10.0}, {-10.0, 9.0}},
         degrees_of(D2_Vector(42.5, 10.0))},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.self(c.ball - D2_Vector(0.5, 0.0), 0.0);
        s.w.ball(c.ball, D2_Vector(0.0, 0.0));
        // Each opponent needs its own uniform number; reusing one would move the same player
        // instead of adding another.
        int n = 1;
        for (const D2_Vector& o : c.opponents) {
            Hand_Built_World::place(&s.w.opponent(n++), o);
        }
        s.refresh();
        EXPECT_NEAR(Act_Clear_Ball::clear_cource(s.f).degree(), c.expected, 1e-9) << c.name;
    }
}

// Only players whose position is usable can kick the ball: the never-seen
// ones, kept at the origin beside this ball, cannot.
TEST(Act_Clear_Ball, OpponentKickable) {
    // A placed player is 0.5 m from the ball, and so is the origin where never-seen players are
    // kept. Distance therefore cannot explain the differing answers; only how recently the
    // position was seen can.
    const struct {
        const char* name;
        int level; // 1: nobody
        bool unknown_team;
        bool kickable;
    } cases[] = {
        {"only never-seen players", 1, false, false},
        {"opponent at the ball", 0, false, true},
        {"player of unknown team at the ball", 0, true, true},
        {"opponent seen eleven cycles ago", -11, false, false},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.ball(D2_Vector(0.0, 0.5), D2_Vector(0.0, 0.0));
        if (c.level <= 0) {
            // A player of unknown team has no opponent slot to fill, yet must count as a possible
            // kicker.
            if (c.unknown_team) {
                s.w.add_unknown_player(D2_Vector(0.5, 0.5), c.level);
            } else {
                Hand_Built_World::place(&s.w.opponent(2), D2_Vector(0.5, 0.5), c.level);
            }
        }
        s.refresh();
        EXPECT_EQ(Clear_Ball_Probe::opponent_kickable(s.f), c.kickable) << c.name;
    }
}

// With an opponent at the ball the clearance goes straight up-field at
// once; otherwise along the clearance direction, prepared.
TEST(Act_Clear_Ball, KicksHardAlongTheClearance) {
    for (bool opponent_at_ball : {true, false}) {
        Skill_Scene s;
        // The body faces 90 degrees, well off both expected kick directions, so neither branch may
        // depend on turning first.
        s.w.self(D2_Vector(-40.5, 5.0), 90.0);
        s.w.ball(D2_Vector(-40.0, 5.0), D2_Vector(0.0, 0.0));
        if (opponent_at_ball) {
            Hand_Built_World::place(&s.w.opponent(9), D2_Vector(-39.5, 5.5));
        }
        s.refresh();
        Act_Clear_Ball clear(s.f);
        // The same object is asked again after get_command(): the full-power kick ends the action,
        // while the placing kick must leave it running for the clearance still to come.
        EXPECT_FALSE(clear.finished());
        const Soccer_Composite_Command command = clear.get_command();
        ASSERT_EQ(command.base_type(), Soccer_Command::Kick_Command) << opponent_at_ball;
        const D2_Vector v = kicked_velocity(s.f, command);
        if (opponent_at_ball) {
            EXPECT_DOUBLE_EQ(command.base_command().kick_power(), s.w.param().MAX_POWER());
            EXPECT_NEAR(degrees_of(v), 0.0, 1e-6);
            EXPECT_TRUE(clear.finished());
        } else {
            // The placing kick to 0.75 m ahead of the player on the line.
            const D2_Vector keep =
                D2_Vector(-40.5, 5.0) +
                D2_Vector(D2_Vector::Pole, 0.75, Act_Clear_Ball::clear_cource(s.f));
            // The ball rests, so its position plus v is where it lies one cycle later. With the
            // clearance at about 24.2 degrees, keep is near (-39.82, 5.31), measured from the
            // player and not from the ball.
            EXPECT_TRUE((D2_Vector(-40.0, 5.0) + v).equal(keep, 1e-6));
            EXPECT_FALSE(clear.finished());
        }
    }
}

// The defensive kick clears at once with an opponent near the ball, or with
// the body already along the clearance; else it stops a rolling ball, or
// turns body and face towards the clearance direction.
TEST(Act_Defensive_Kick, Decision) {
    enum { CLEAR_NOW, PLACE, STOP, TURN };
    const D2_Vector self(-20.0, -10.0);
    const D2_Vector ball(-19.5, -10.0);
    // The target is the first wing point mirrored to the ball's side, (20, -32), which gives about
    // -29.1 degrees.
    const double clearance = degrees_of(D2_Vector(20.0, -32.0) - ball);
    const struct {
        const char* name;
        double body;
        D2_Vector ball_vel;
        int opponent_level; // of an opponent 2.9 m from the ball; 1: nobody
        D2_Vector self_vel;
        int expect;
    } cases[] = {
        {"opponent near, body turned away", 180.0, {0.0, 0.0}, 0, {0.0, 0.0}, CLEAR_NOW},
        {"opponent near but long unseen", 180.0, {0.0, 0.0}, -11, {0.0, 0.0}, TURN},
        {"only never-seen players", 180.0, {0.0, 0.0}, 1, {0.0, 0.0}, TURN},
        {"facing the clearance", clearance + 2.0, {0.0, 0.0}, 1, {0.0, 0.0}, PLACE},
        {"ball rolling", 180.0, {0.4, 0.0}, 1, {0.0, 0.0}, STOP},
        {"running: the neck makes up for the short turn", 90.0, {0.0, 0.0}, 1, {0.0, 0.3}, TURN},
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        // The neck starts straight so that the commanded neck turn can be read below as the whole
        // neck angle.
        s.w.self(self, c.body, c.self_vel).neck(0.0);
        s.w.ball(ball, c.ball_vel);
        if (c.opponent_level <= 0) {
            Hand_Built_World::place(&s.w.opponent(7), ball + D2_Vector(0.0, 2.9), c.opponent_level);
        }
        s.refresh();
        Act_Defensive_Kick kick(s.f);
        EXPECT_FALSE(kick.finished()) << c.name;
        const Soccer_Composite_Command command = kick.get_command();
        if (c.expect == TURN) {
            ASSERT_EQ(command.base_type(), Soccer_Command::Turn_Command) << c.name;
            // Body and face end up along the clearance direction.
            const double body =
                c.body +
                s.w.param()
                    .turn_moment_to_angle(command.base_command().turn_moment(), c.self_vel.r())
                    .degree();
            const double neck =
                command.turn_neck() ? command.turn_neck()->turn_neck_direction().degree() : 0.0;
            // From 90 degrees the body needs a turn of about 119, which falls short at this speed.
            // The neck must then supply a real share, or the case would not test it.
            if (c.self_vel.r() > 0.0) {
                EXPECT_GT(std::fabs(neck), 1.0) << c.name;
            }
            const double face = body + neck;
            // The sum may be a full circle away: a body at 180 turned by +150.9 stands at 330.9,
            // which is 360 from -29.1 and must count as equal.
            EXPECT_NEAR(Degree(face - clearance).normalize().degree(), 0.0, 1e-6) << c.name;
            continue;
        }
        // Stops here on another command type, since the checks below read a kick power.
        ASSERT_EQ(command.base_type(), Soccer_Command::Kick_Command) << c.name;
        const D2_Vector v = kicked_velocity(s.f, command);
        if (c.expect == CLEAR_NOW) {
            EXPECT_DOUBLE_EQ(command.base_command().kick_power(), s.w.param().MAX_POWER())
                << c.name;
        } else if (c.expect == PLACE) {
            EXPECT_LT(command.base_command().kick_power(), s.w.param().MAX_POWER()) << c.name;
            // The ball is sent to the placing point, not along the clearance: from 0.5 m ahead of
            // the player to (0.655, -0.365) relative to the player is a direction of about -67
            // degrees.
            EXPECT_NEAR(
                degrees_of(self + D2_Vector(D2_Vector::Pole, 0.75, Degree(clearance)) - ball),
                degrees_of(v), 1e-6)
                << c.name;
        } else {
            // Only a loss of speed is required, not a dead stop.
            EXPECT_LT(v.r(), c.ball_vel.r()) << c.name;
        }
    }

    // Finished once the ball is out of reach.
    Skill_Scene s;
    // The player is not placed here, so the ball being out of reach relies on the scene's default
    // position. The action must report this straight after construction, before any command is
    // taken.
    s.w.ball(D2_Vector(1.2, 0.0), D2_Vector(0.0, 0.0));
    s.refresh();
    EXPECT_TRUE(Act_Defensive_Kick(s.f).finished());
}

} // namespace
