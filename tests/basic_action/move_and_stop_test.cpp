/*
 * Runs the movement, braking, scanning and stamina-recovery actions one decision at a time against
 * a hand-built world and checks the exact command each returns. A test changes the world through
 * s.w, then calls refresh() before it asks an action for a decision, since the action works
 * through s.f. The actions keep state between calls, so finished() is checked in step with
 * get_command(), and tests over several cycles keep one action object throughout. Nothing moves by
 * itself: where a later cycle matters, the test writes the new body angle, speed or stamina by
 * hand.
 */
#include "act_move_to_fragment.h"
#include "act_recover_stamina.h"
#include "act_scan_field.h"
#include "act_stop.h"
#include "skill_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Dash powers the server executes: today's server runs no backward dash, an
// old one does.
const double TODAY = 0.0;
const double OLD = -100.0;

// NaN equals nothing, itself included, so rows marked with it must be recognised with std::isnan,
// not with ==.
const double NO_DASH = NAN; // the row expects a turn

// One decision of a fresh fragment from the origin, body toward +x, at rest.
TEST(Act_Move_To_Fragment, TurnOrDashAndItsPower) {
    // From rest, the power of a short dash follows the distance along the body axis at 0.006 m per
    // unit: 0.3 m ahead gives 50, and the target (0.5, 0.5) gives 0.5 / 0.006 = 250/3, its
    // sideways half metre being ignored. Longer distances stop at the maximum, which low stamina
    // lowers further (49 at stamina 1100).
    const struct {
        const char* name;
        D2_Vector to;
        double max_error;
        bool use_back;
        double max_power;
        bool force_back;
        double stamina;
        double min_dash;
        double dash;   // NO_DASH: a turn
        double moment; // for a turn
    } cases[] = {
        {"ahead, server's maximum", {20.0, 0.0}, 1.0, false, -1.0, false, 3500, TODAY, 100.0, 0},
        {"ahead, own maximum", {20.0, 0.0}, 1.0, false, 60.0, false, 3500, TODAY, 60.0, 0},
        {"ahead, tired", {20.0, 0.0}, 1.0, false, -1.0, false, 1100, TODAY, 49.0, 0},
        {"ahead, near", {0.3, 0.0}, 0.1, false, -1.0, false, 3500, TODAY, 50.0, 0},
        {"behind, near, old server", {-5.0, 0.0}, 1.0, true, -1.0, false, 3500, OLD, -100.0, 0},
        {"behind, near, today", {-5.0, 0.0}, 1.0, true, -1.0, false, 3500, TODAY, NO_DASH, -180.0},
        {"behind, very near", {-0.3, 0.0}, 0.1, true, -1.0, false, 3500, OLD, -50.0, 0},
        {"behind, far", {-15.0, 0.0}, 1.0, true, -1.0, false, 3500, OLD, NO_DASH, -180.0},
        {"behind, far, forced", {-15.0, 0.0}, 1.0, false, -1.0, true, 3500, OLD, -100.0, 0},
        {"behind, near, tired", {-5.0, 0.0}, 1.0, true, -1.0, false, 1700, OLD, NO_DASH, -180.0},
        {"40 degrees off", D2_Vector(D2_Vector::Pole, 20.0, deg(40.0)), 1.0, false, -1.0, false,
         3500, TODAY, NO_DASH, 40.0},
        {"inside a wide cone", {0.5, 0.5}, 1.0, false, -1.0, false, 3500, TODAY, 250.0 / 3.0, 0},
        {"outside a wide cone", {-0.5, 0.5}, 1.0, false, -1.0, false, 3500, TODAY, NO_DASH, 135.0},
    };
    // A new scene and fragment for each row, because a fragment remembers the turns it has made
    // and would decide differently the second time.
    for (const auto& c : cases) {
        Skill_Scene s(c.min_dash);
        s.w.stamina(c.stamina);
        s.refresh();
        Act_Move_To_Fragment move(s.f, c.to, c.max_error, c.use_back, c.max_power, c.force_back);
        const Soccer_Composite_Command command = move.get_command();
        if (std::isnan(c.dash)) {
            // The moment is relative to the body, which faces 0 here, so it equals the direction
            // of the destination; straight behind is written as -180, not 180.
            EXPECT_NEAR(moment_of(command), c.moment, 1e-9) << c.name;
            // A fragment ends with its dash (or where it already is).
            EXPECT_EQ(move.finished(), c.to.r() <= c.max_error) << c.name;
        } else {
            EXPECT_NEAR(dash_of(command), c.dash, 1e-9) << c.name;
            EXPECT_TRUE(move.finished()) << c.name;
        }
    }
}

// The first turn is made for any error beyond the cone, later ones only for
// errors above 30 degrees.
TEST(Act_Move_To_Fragment, LaterTurnsOnlyForLargeErrors) {
    // The destination lies at 40 degrees. With the body at 20 the remaining error is 20, below the
    // limit of 30, so the player dashes; with the body at -5 it is 45 and a second turn follows.
    for (double body_after_turn : {20.0, -5.0}) {
        Skill_Scene s;
        // The same object must give both commands: a fresh fragment would treat the second
        // decision as a first turn and use the narrow cone again.
        Act_Move_To_Fragment move(s.f, D2_Vector(D2_Vector::Pole, 20.0, deg(40.0)),
                                  Act_Move_To_Fragment::Default_Max_Error(), false, -1.0, false);
        EXPECT_NEAR(moment_of(move.get_command()), 40.0, 1e-9);
        Hand_Built_World::face(&s.w.me(), body_after_turn);
        s.refresh();
        const Soccer_Composite_Command second = move.get_command();
        if (body_after_turn == 20.0) {
            EXPECT_DOUBLE_EQ(dash_of(second), 100.0);
        } else {
            EXPECT_NEAR(moment_of(second), 45.0, 1e-9);
        }
    }
}

// A destination still behind after four turns (the body did not follow) is
// reached by a backward dash only when one is allowed, affordable and
// executed by the server; otherwise the fragment ends with one more turn.
TEST(Act_Move_To_Fragment, AfterFourTurnsABackwardDashNeedsPermissionAndStamina) {
    // About 149 degrees from the body, so roughly 31 degrees off the backward axis: even with a
    // backward dash allowed, the first four decisions are turns.
    const D2_Vector to(-5.0, 3.0);
    const double moment = (to.theta()).degree();
    const struct {
        bool use_back;
        double stamina;
        double min_dash;
        double dash; // NO_DASH: a turn
    } cases[] = {
        {false, 3500, OLD, NO_DASH},
        {true, 3500, OLD, -100.0},
        {true, 1700, OLD, NO_DASH},
        {true, 3500, TODAY, NO_DASH},
    };
    for (const auto& c : cases) {
        Skill_Scene s(c.min_dash);
        s.w.stamina(c.stamina);
        s.refresh();
        Act_Move_To_Fragment move(s.f, to, 1.0, c.use_back, -1.0, false);
        // The body is deliberately left where it was, so each turn asks for the same moment and
        // only the fragment's own count of turns changes.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(moment_of(move.get_command()), moment, 1e-9);
        }
        const Soccer_Composite_Command fifth = move.get_command();
        if (std::isnan(c.dash)) {
            EXPECT_NEAR(moment_of(fifth), moment, 1e-9) << c.use_back << " " << c.stamina;
        } else {
            EXPECT_DOUBLE_EQ(dash_of(fifth), c.dash);
        }
        // The fifth command ends the fragment whether it is a turn or a dash, which keeps a player
        // whose body does not follow from turning forever.
        EXPECT_TRUE(move.finished());
    }
}

TEST(Act_Move_To_Fragment, ReachedWithinMaxErrorAndWaitsForAPosition) {
    Skill_Scene s;
    // A negative max_error is not used as a distance: the target is 0.71 m away and still counts
    // as reached. The next check has 1.41 m against an error of 1.0, so it does not.
    EXPECT_TRUE(
        Act_Move_To_Fragment(s.f, D2_Vector(0.5, 0.5), -1.0, false, -1.0, false).finished());
    EXPECT_FALSE(
        Act_Move_To_Fragment(s.f, D2_Vector(1.0, 1.0), 1.0, false, -1.0, false).finished());
    s.w.self_position_unknown();
    s.refresh();
    // The destination is the very spot where the player stood while its position was known, yet it
    // must not count as reached once the position is unknown.
    Act_Move_To_Fragment move(s.f, D2_Vector(0.0, 0.0), 1.0, false, -1.0, false);
    EXPECT_FALSE(move.finished());
    EXPECT_DOUBLE_EQ(moment_of(move.get_command()), 180.0); // looking around first
}

// A brake is a dash against the speed along the body axis.  A forward
// speed needs a backward dash, which only an old server executes; today
// the player waits and its decay brakes.
TEST(Act_Stop, BrakesAlongTheBodyWithinTheDashRule) {
    // Only half a unit above the threshold, so a brake of power 50 in either direction would use
    // up more than is left to spend, and the player waits instead.
    const double reserve = SServer_Param().stamina_safe_threshold(true) + 0.5;
    // The same NaN marker as NO_DASH, but here it stands for a wait command instead of a turn.
    const double WAIT = NAN;
    // The power cancels the speed component along the body at 0.006 per unit. At 60 degrees off,
    // 0.3 * cos 60 = 0.15 gives -25; a forward speed of 0.9 would need -150 and is clipped to
    // -100; a purely sideways speed has no such component, so no dash can brake it.
    const struct {
        const char* name;
        D2_Vector vel;
        double body;
        double stamina;
        double min_dash;
        double dash; // WAIT: a wait command
    } cases[] = {
        {"forward, old server", {0.3, 0.0}, 0.0, 3500, OLD, -50.0},
        {"forward, today", {0.3, 0.0}, 0.0, 3500, TODAY, WAIT},
        {"backward, today", {-0.3, 0.0}, 0.0, 3500, TODAY, 50.0},
        {"backward, old server", {-0.3, 0.0}, 0.0, 3500, OLD, 50.0},
        {"sideways", {0.0, 0.3}, 0.0, 3500, OLD, WAIT},
        {"60 degrees off the body", D2_Vector(D2_Vector::Pole, 0.3, deg(60.0)), 0.0, 3500, OLD,
         -25.0},
        {"body toward +y", {0.0, 0.3}, 90.0, 3500, OLD, -50.0},
        {"fast, clipped", {0.9, 0.0}, 0.0, 3500, OLD, -100.0},
        {"stamina reserve", {0.3, 0.0}, 0.0, reserve, OLD, WAIT},
        {"stamina reserve, backward", {-0.3, 0.0}, 0.0, reserve, TODAY, WAIT},
    };
    for (const auto& c : cases) {
        Skill_Scene s(c.min_dash);
        s.w.self(D2_Vector(0.0, 0.0), c.body, c.vel).stamina(c.stamina);
        s.refresh();
        // The second argument is the speed below which the player counts as stopped; every row
        // moves at 0.3 or more, so none may start out finished.
        Act_Stop stop(s.f, 0.01);
        EXPECT_FALSE(stop.finished()) << c.name;
        const Soccer_Composite_Command command = stop.get_command();
        if (std::isnan(c.dash)) {
            EXPECT_EQ(command.base_type(), Soccer_Command::Wait_Command) << c.name;
        } else {
            EXPECT_NEAR(dash_of(command), c.dash, 1e-9) << c.name;
        }
    }
}

TEST(Act_Stop, UnknownVelocityWaitsAndIsNotStopped) {
    Skill_Scene s(OLD);
    // A known speed of 0.005 lies under the 0.01 limit and counts as stopped, which shows that the
    // later result comes from losing the velocity, not from its size.
    s.w.self_velocity(D2_Vector(0.005, 0.0));
    s.refresh();
    EXPECT_TRUE(Act_Stop(s.f, 0.01).finished());
    s.w.self_velocity_unknown();
    s.refresh();
    Act_Stop stop(s.f, 0.01);
    EXPECT_FALSE(stop.finished());
    EXPECT_EQ(stop.get_command().base_type(), Soccer_Command::Wait_Command);
}

// The stop phase (a backward dash on an old server, waiting for the decay
// today), then nine turns, the first bringing the neck straight.
TEST(Act_Scan_Field, StopsThenTurnsAFullCircle) {
    // One dash of -50 cancels the speed of 0.3 at once. Waiting takes four cycles: with a player
    // decay of 0.4 the speed falls through 0.12, 0.048 and 0.019 to 0.008.
    const struct {
        double min_dash;
        std::vector<std::string> stop_phase;
    } cases[] = {
        {OLD, {"dash -50"}},
        {TODAY, {"wait", "wait", "wait", "wait"}},
    };
    for (const auto& c : cases) {
        Skill_Scene s(c.min_dash);
        s.w.self(D2_Vector(0.0, 0.0), 0.0, D2_Vector(0.3, 0.0)).neck(20.0);
        s.refresh();
        Act_Scan_Field scan(s.f, Act_Scan_Field::Minus_Turn, 8);
        std::vector<std::string> stop_phase;
        std::vector<double> necks;
        int turns = 0;
        // The expected runs take 10 and 13 commands; the bound of 20 makes a scan that never
        // finishes fail the checks below instead of hanging the test.
        while (!scan.finished() && turns + stop_phase.size() < 20) {
            const Soccer_Composite_Command command = scan.get_command();
            // Holds the speed for the next cycle: kept after a turn, zeroed by the brake dash,
            // reduced by the decay after a wait.
            double speed = s.w.me().velocity.point().r();
            if (command.base_type() == Soccer_Command::Turn_Command) {
                ++turns;
                EXPECT_NEAR(moment_of(command), -40.0, 1e-9);
                necks.push_back(neck_of(command));
            } else if (command.base_type() == Soccer_Command::Dash_Command) {
                stop_phase.push_back("dash " + std::to_string(std::lround(dash_of(command))));
                speed = 0.0;
            } else {
                EXPECT_EQ(command.base_type(), Soccer_Command::Wait_Command);
                stop_phase.push_back("wait");
                speed *= s.w.param().PLAYER_DECAY();
            }
            // Without this update the action would still see the old speed and stay in its stop
            // phase.
            s.w.self_velocity(D2_Vector(speed, 0.0));
            s.refresh();
        }
        EXPECT_EQ(stop_phase, c.stop_phase);
        // Nine turns of -40 degrees add up to the full 360.
        EXPECT_EQ(turns, 9);
        // Must stop the test on a wrong count, since the next line reads the first element.
        ASSERT_EQ(necks.size(), 9u);
        EXPECT_NEAR(necks[0], -20.0, 1e-9);
        // The scene's neck is still at 20 here, so the zeros show that the correction is made once
        // and not worked out again from the world each turn.
        for (size_t i = 1; i < necks.size(); ++i) {
            EXPECT_NEAR(necks[i], 0.0, 1e-9);
        }
        EXPECT_TRUE(scan.finished());
        // Asking again after the end gives no usable command, so callers have to check finished()
        // first.
        EXPECT_EQ(scan.get_command().base_type(), Soccer_Command::Illegal_Command);
    }
}

TEST(Act_Recover_Stamina, ScansUntilTheThreshold) {
    // Reaching the threshold exactly is enough. For full stamina a tiny shortfall is accepted:
    // 3499.9995 counts as full, 3499.998 does not.
    const struct {
        double threshold;
        double below;
        double reached;
    } cases[] = {
        {2000.0, 1999.0, 2000.0}, {-1.0, 3499.998, 3499.9995}, // negative: full stamina
    };
    for (const auto& c : cases) {
        Skill_Scene s;
        s.w.stamina(c.below);
        s.refresh();
        Act_Recover_Stamina recover(s.f, c.threshold);
        EXPECT_FALSE(recover.finished());
        const Soccer_Composite_Command command = recover.get_command();
        // While stamina is short the player looks around with turns of 40 degrees, here in the
        // positive direction, and the neck stays straight.
        EXPECT_NEAR(moment_of(command), 40.0, 1e-9);
        EXPECT_NEAR(neck_of(command), 0.0, 1e-9);
        s.w.stamina(c.reached);
        s.refresh();
        // The same object sees the recovered stamina after the refresh, so it ends on the current
        // value even though its scan has made only one turn.
        EXPECT_TRUE(recover.finished());
    }
}

} // namespace
