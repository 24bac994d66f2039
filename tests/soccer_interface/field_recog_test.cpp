/*
 * Drives a Field_Recog with server messages given as text and compares its snapshots with a truth
 * the test has chosen. A test builds a model, reports the commands it pretends to have sent, feeds
 * the messages of the next cycle, runs one update() and then reads the snapshot. The sights are
 * generated from a pose by Sight_Builder, so the true position and angles are known, while the
 * model sees rounded values. Many checks therefore ask whether a region or interval holds the
 * truth, and compare points within a tolerance.
 */
#include "field_recog.h"
#include "field_recog_interface.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sight_builder.h"
#include "sight_test_support.h"

namespace {

// Accuracy levels are 0 for something observed in the current step and fall as the observation
// ages, so the smallest integer stands for a ball that has not been observed yet.
const int32_t NO_ACCURACY = std::numeric_limits<int32_t>::min();
const S_Side_LR LEFT(S_Side_LR::Left_Side);
const S_Side_LR RIGHT(S_Side_LR::Right_Side);

typedef ref_count_ptr<const Field_Recog_Abstract::Field_Recog_Snapshot> Snapshot_Ptr;

// The model is handed the address of param. As fr is declared after param it is destroyed first,
// and the parameters outlive the model that was built on them.
class Field_Recog_Test : public ::testing::Test {
protected:
    SServer_Param param;
    S_Side_LR side = LEFT;
    int number = 5;
    std::unique_ptr<Field_Recog> fr;

    // Throws away the previous model and its beliefs, so a test can call this repeatedly to start
    // afresh. It has to run before feed() or snap(), because fr is null until then. The side is
    // remembered since feed() needs it to parse later messages.
    void make(Play_Mode::Mode mode, S_Side_LR s = LEFT, bool true_view = false) {
        side = s;
        Game_Info gi;
        gi.play_mode = mode;
        gi.our_side = s;
        gi.self_player_number = number;
        fr.reset(new Field_Recog(&param, gi, false, true_view));
    }

    // Parses the text as the player of the current side and number would, and registers the
    // result. The tests look for its effect after the next update(), so several messages can be
    // fed for one step.
    void feed(const std::string& text) {
        fr->register_info(parse_server_message(text, side, number), Time_Stamp());
    }

    // The counters n_turn, n_turn_neck and n_move are running totals, not counts for this cycle.
    // To make a command count as executed, pass one more than in the previous body sense; to make
    // it count as refused, pass the same number again. The view is fixed to "high normal" here, so
    // tests of other views write their own message.
    void sense_body(long t, double speed = 0.0, double speed_dir = 0.0, double neck = 0.0,
                    int n_turn = 0, int n_turn_neck = 0, int n_move = 0) {
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "(sense_body %ld (view_mode high normal) (stamina 8000 1) (speed %g %g) "
                      "(head_angle %g) (kick 0) (dash 0) (turn %d) (say 0) (turn_neck %d) "
                      "(catch 0) (move %d) (change_view 0))",
                      t, speed, speed_dir, neck, n_turn, n_turn_neck, n_move);
        feed(buf);
    }

    // A body sense and a visual message of cycle t, then one step.
    void step_with_sight(long t, const std::string& sight) {
        sense_body(t);
        feed(sight);
        fr->update();
    }

    void step_without_sight(long t) {
        sense_body(t);
        fr->update();
    }

    // The returned pointer shares ownership, so a kept one stays readable after later steps and
    // after make() has replaced the model. A reference into a snapshot is sure to last only while
    // some pointer still holds that snapshot.
    Snapshot_Ptr snap() const { return fr->snapshot(); }

    // What a player at the pose sees of the field (landmarks and line).
    Sight_Builder field_view(long t, const Test_Pose& pose, double half_angle = 45.0) const {
        // The half angle of 45 degrees matches the normal view width that sense_body() reports.
        // The builder is returned by value so that callers can add a ball or players before they
        // ask for the text.
        Sight_Builder b(param, pose, t, half_angle);
        b.landmarks().line();
        return b;
    }
};

// The agent faces along positive x with a straight neck: an object at (x, 0) with x above -10 is
// straight ahead at a distance of x + 10.
const Test_Pose AT_MINUS_TEN{-10.0, 0.0, 0.0, 0.0};

} // namespace

// ------------------------------------------------------------ basic state

TEST_F(Field_Recog_Test, StartsFromTheRegistrationsBeliefs) {
    make(Play_Mode::Before_Kick_Off, RIGHT);
    // Players enter facing the server's positive x: the right team's -x.
    EXPECT_NEAR(snap()->body.my_body_angle.point().normalize().abs().degree(), 180.0, 1e-9);
    // Each team's own frame looks towards the opponents, so the right team's is the server's
    // turned by 180 degrees. (-15, 37) here is (15, -37) for the server, the mirror image of the
    // left team's place checked below.
    EXPECT_EQ(snap()->body.my_coordinate.point(), D2_Vector(-15.0, 37.0));
    make(Play_Mode::Before_Kick_Off);
    EXPECT_EQ(snap()->body.my_body_angle.point().radian(), 0.0);
    const Snapshot_Ptr s = snap();
    EXPECT_EQ(s->body.my_coordinate.point(), D2_Vector(-15.0, -37.0));
    EXPECT_TRUE(s->body.my_coordinate.region().in_region(D2_Vector(-15.0, -37.0)));
    EXPECT_EQ(s->body.stamina.point(), param.STAMINA_MAX());
    // The ball has a valid coordinate before anyone has seen it. The accuracy level, not valid(),
    // tells whether a real observation stands behind it.
    EXPECT_TRUE(s->ball.coordinate.valid());
    EXPECT_EQ(s->ball.coordinate_accuracy, NO_ACCURACY);
    EXPECT_EQ(s->our_team_goalie_number, -1);
    EXPECT_EQ(fr->previous_command().base_type(), Soccer_Command::No_Command_Command);
}

TEST_F(Field_Recog_Test, StepsWithinOneServerCycleCountSubSteps) {
    make(Play_Mode::Before_Kick_Off);
    step_without_sight(5);
    EXPECT_EQ(snap()->game_state.current_time, SServer_Time(5));
    // While the server's clock stands still the steps are counted.
    step_without_sight(5);
    // The second number of a time is the count of steps taken while the server's cycle stood
    // still: 5 is followed by (5, 1) and then (5, 2).
    SServer_Time expected;
    expected.set(5, 1);
    EXPECT_EQ(snap()->game_state.current_time, expected);
    // A step without any message stays in its cycle.
    fr->update();
    expected.set(5, 2);
    EXPECT_EQ(snap()->game_state.current_time, expected);
    // A new server cycle starts the count again, so this time equals a plain 6.
    step_without_sight(6);
    EXPECT_EQ(snap()->game_state.current_time, SServer_Time(6));
}

// The view the server reports is the view the agent has: a narrow view
// asked for at registration is narrow from the first body sense on.
TEST_F(Field_Recog_Test, TheBodySenseTellsTheView) {
    make(Play_Mode::Before_Kick_Off);
    EXPECT_EQ(snap()->body.view_width.width(), View_Width::Normal);
    // Both messages go to the same model, so the second pass also shows that a wide view replaces
    // the narrow one learnt before.
    for (const char* mode : {"low narrow", "high wide"}) {
        // Written out by hand because sense_body() would report the normal width and hide what is
        // tested.
        feed(std::string("(sense_body 1 (view_mode ") + mode +
             ") (stamina 8000 1) (speed 0 0) (head_angle 0) (kick 0) (dash 0) (turn 0) (say 0) "
             "(turn_neck 0) (catch 0) (move 0) (change_view 1))");
        fr->update();
        const bool narrow = std::string(mode) == "low narrow";
        EXPECT_EQ(snap()->body.view_width.width(), narrow ? View_Width::Narrow : View_Width::Wide);
        EXPECT_EQ(snap()->body.view_quality.quality(),
                  narrow ? View_Quality::Low : View_Quality::High);
    }
    // A step without a body sense keeps the view.
    fr->update();
    EXPECT_EQ(snap()->body.view_width.width(), View_Width::Wide);
}

TEST_F(Field_Recog_Test, SnapshotsOfEarlierStepsStayUnchanged) {
    make(Play_Mode::Play_On);
    step_without_sight(1);
    // Keeping the pointer matters: calling snap() again later would give the newer state.
    const Snapshot_Ptr first = snap();
    fr->base_command_sent(Soccer_Command::Move(-10.0, 5.0), Time_Stamp());
    // The move total rises from 0 to 1, which tells the model that the server carried the move
    // out.
    sense_body(2, 0.0, 0.0, 0.0, 0, 0, 1);
    fr->update();
    EXPECT_EQ(first->game_state.current_time, SServer_Time(1));
    EXPECT_EQ(first->body.my_coordinate.point(), D2_Vector(-15.0, -37.0));
    EXPECT_EQ(snap()->body.my_coordinate.point(), D2_Vector(-10.0, 5.0));
}

TEST_F(Field_Recog_Test, RefereeMessagesChangeThePlayModeAndEndTheGame) {
    make(Play_Mode::Play_On);
    feed("(hear 20 referee offside_l)");
    step_without_sight(20);
    // The suffix names the offending side. The agent plays on the left, so an offside of the left
    // team gives the free kick to the opponents.
    EXPECT_EQ(snap()->game_state.game_info.play_mode, Play_Mode::Opponent_Free_Kick);
    EXPECT_EQ(snap()->game_state.last_judgement_time, 20);
    EXPECT_EQ(snap()->game_state.play_mode_start_reason().type, Judgement_Type::Offside);
    // Cycle 21 brings no referee message. The reason belongs to the play mode and must last as
    // long as the mode does, not just for the step in which it was heard.
    step_without_sight(21);
    EXPECT_EQ(snap()->game_state.play_mode_start_reason().type, Judgement_Type::Offside);

    // The right team's first goal: the number at the end is its new score. The model goes straight
    // on to the mode before a kick-off.
    feed("(hear 30 referee goal_r_1)");
    step_without_sight(30);
    EXPECT_EQ(snap()->game_state.game_info.play_mode, Play_Mode::Before_Kick_Off);
    EXPECT_EQ(snap()->game_state.game_info.opponent_score, 1);

    EXPECT_FALSE(snap()->game_state.game_over_flag);
    feed("(hear 6000 referee time_up)");
    step_without_sight(6000);
    EXPECT_TRUE(snap()->game_state.game_over_flag);
    // The end of the game is final. A later play_on must not clear the flag.
    feed("(hear 6001 referee play_on)");
    step_without_sight(6001);
    EXPECT_TRUE(snap()->game_state.game_over_flag);
}

TEST_F(Field_Recog_Test, AFaultStopsThePlayUntilTheRefereeRestartsIt) {
    make(Play_Mode::Play_On);
    Field_Recog_Interface f(fr.get());
    // The mode changes with the fault itself, and pending covers the time until the referee calls
    // the restart: back_pass_l at 20 gives the opponents' indirect free kick as pending,
    // indirect_free_kick_r at 25 keeps the mode and ends the waiting. In these rows a shot is
    // forbidden just for our own indirect free kick, pending or not.
    struct Case {
        const char* heard;
        Play_Mode::Mode mode;
        bool pending;
        bool shoot_allowed;
    } const cases[] = {
        // We (left) passed back to our goalkeeper: their indirect free kick.
        {"(hear 20 referee back_pass_l)", Play_Mode::Opponent_Indirect_Free_Kick, true, true},
        {"(hear 25 referee indirect_free_kick_r)", Play_Mode::Opponent_Indirect_Free_Kick, false,
         true},
        {"(hear 30 referee play_on)", Play_Mode::Play_On, false, true},
        {"(hear 40 referee foul_charge_r)", Play_Mode::Our_Free_Kick, true, true},
        {"(hear 45 referee free_kick_l)", Play_Mode::Our_Free_Kick, false, true},
        {"(hear 50 referee catch_fault_r)", Play_Mode::Our_Indirect_Free_Kick, true, false},
        {"(hear 52 referee indirect_free_kick_l)", Play_Mode::Our_Indirect_Free_Kick, false, false},
        {"(hear 60 referee pause)", Play_Mode::Paused, false, true},
    };
    for (const Case& c : cases) {
        feed(c.heard);
        // Skips the six characters of "(hear " and reads digits up to the next blank, so the body
        // sense gets the same cycle as the referee's message.
        step_without_sight(std::atol(c.heard + 6));
        // The live view holds cached references, so it is updated after the model's step and not
        // before it.
        f.update();
        const Play_Mode_Reference m = f.play_mode();
        EXPECT_EQ(m.mode(), c.mode) << c.heard;
        EXPECT_EQ(m.restart_pending(), c.pending) << c.heard;
        EXPECT_EQ(m.kickable_mode(), !c.pending && c.mode != Play_Mode::Paused) << c.heard;
        EXPECT_EQ(m.shoot_allowed(), c.shoot_allowed) << c.heard;
    }
    // The later free kick call and the pause are not judgements: the last fault heard, at cycle
    // 50, still stands.
    EXPECT_EQ(snap()->game_state.last_judgement.type, Judgement_Type::Catch_Fault);
    EXPECT_EQ(snap()->game_state.last_judgement.side, S_Side::Opponent_Side);
}

TEST_F(Field_Recog_Test, PlayerTypesFromTheServersMessages) {
    make(Play_Mode::Before_Kick_Off);
    // The exact type values expected below come from this recording, so another recording would
    // need other numbers.
    const std::string recording = "real_server/player.recv.txt";
    feed(transcript_message(recording, "(server_param "));
    feed(transcript_message(recording, "(player_param "));
    for (int id = 0; id < 18; ++id) {
        // The blank after the number is needed: without it the search for type 1 would also fit
        // types 10 to 17.
        feed(transcript_message(recording, "(player_type " + std::to_string(id) + " "));
    }
    step_without_sight(0);
    // Before the kick-off everybody has the default type.
    EXPECT_EQ(fr->sserver_param().player_type_id(), 0);
    EXPECT_DOUBLE_EQ(fr->sserver_param().STAMINA_MAX(), 8000.0);
    EXPECT_DOUBLE_EQ(fr->sserver_param().PLAYER_SPEED_MAX(), 1.05);
    EXPECT_DOUBLE_EQ(fr->sserver_param().EXTRA_STAMINA(), 50.0);

    // At the kick-off: we are number 5 (type 3), our number 2 gets type 1,
    // the opponents' number 4 some type they do not tell.
    feed("(change_player_type 5 3)");
    feed("(change_player_type 2 1)");
    feed("(change_player_type 4)");
    step_without_sight(0);
    // A reference, not a copy: the checks further down compare its address with what the view
    // hands out.
    const SServer_Param& own = fr->sserver_param();
    EXPECT_EQ(own.player_type_id(), 3);
    EXPECT_DOUBLE_EQ(own.PLAYER_DECAY(), 0.315105);
    EXPECT_DOUBLE_EQ(own.INERTIA_MOMENT(), 2.87762);
    EXPECT_DOUBLE_EQ(own.DASH_POWER_RATE(), 0.00587236);
    EXPECT_DOUBLE_EQ(own.KICKABLE_MARGIN(), 0.736083);
    EXPECT_DOUBLE_EQ(own.EFFORT_MAX(), 0.962487);
    // Stamina and ball speed limits are not part of a player type, so they keep their general
    // values while decay, inertia and the other type fields change.
    EXPECT_DOUBLE_EQ(own.STAMINA_MAX(), 8000.0);
    EXPECT_DOUBLE_EQ(own.BALL_SPEED_MAX(), 3.0);

    const Field_Recog_Interface f(fr.get());
    EXPECT_EQ(&f.sserver_param(), &own);
    EXPECT_EQ(&f.self().param(), &own);
    EXPECT_EQ(f.teammate(2).player_type(), 1);
    EXPECT_DOUBLE_EQ(f.teammate(2).param().PLAYER_DECAY(), 0.483063);
    // Type 1's kickable margin plus ball size and player size, less 0.05 that this distance keeps
    // in reserve: 1.015494 in all.
    EXPECT_DOUBLE_EQ(f.teammate(2).ball_kickable_distance(), 0.680494 + 0.085 + 0.3 - 0.05);
    EXPECT_EQ(f.teammate(3).player_type(), 0);
    EXPECT_DOUBLE_EQ(f.teammate(3).param().PLAYER_DECAY(), 0.4);
    // Opponents' types are never told: the default type's physics.
    EXPECT_EQ(f.opponent(4).player_type(), -1);
    // Number 3 was never named in a change message and so keeps type 0. Number 4 was named without
    // a type, which is stored as -1.
    EXPECT_EQ(f.opponent(3).player_type(), 0);
    EXPECT_EQ(&f.opponent(4).param(), &f.player_type_manager().param(0));
    // Number 0 is the placeholder for no player. It still has to answer param(), and does so with
    // the default type.
    EXPECT_EQ(&f.teammate(0).param(), &f.player_type_manager().param(0));
}

// ---------------------------------------------------------------- own body

TEST_F(Field_Recog_Test, AMoveIntoOurHalfPlacesTheAgentExactly) {
    make(Play_Mode::Before_Kick_Off);
    fr->base_command_sent(Soccer_Command::Move(-10.0, 5.0), Time_Stamp());
    // This is the first body sense, so there is no earlier move total to compare with, and the
    // move is believed with a total of 0.
    step_without_sight(0);
    EXPECT_EQ(snap()->body.my_coordinate.point(), D2_Vector(-10.0, 5.0));
    EXPECT_TRUE(snap()->body.my_coordinate.region().in_region(D2_Vector(-10.0, 5.0)));
    EXPECT_EQ(fr->previous_command().base_type(), Soccer_Command::Move_Command);

    // The target lies in the opponents' half. Although the move total rises to 1, the model keeps
    // the old place.
    fr->base_command_sent(Soccer_Command::Move(10.0, 5.0), Time_Stamp());
    sense_body(0, 0.0, 0.0, 0.0, 0, 0, 1);
    fr->update();
    EXPECT_EQ(snap()->body.my_coordinate.point(), D2_Vector(-10.0, 5.0));

    // A move that the server's counter shows refused changes nothing.
    feed("(hear 1 referee play_on)");
    fr->base_command_sent(Soccer_Command::Move(-20.0, 5.0), Time_Stamp());
    sense_body(1, 0.0, 0.0, 0.0, 0, 0, 1);
    fr->update();
    EXPECT_EQ(snap()->body.my_coordinate.point(), D2_Vector(-10.0, 5.0));
    fr->base_command_sent(Soccer_Command::Move(-20.0, 5.0), Time_Stamp());
    // Now the total goes from 1 to 2 and the same move is believed, even though the play mode is
    // play_on: the counter decides.
    sense_body(2, 0.0, 0.0, 0.0, 0, 0, 2);
    fr->update();
    EXPECT_EQ(snap()->body.my_coordinate.point(), D2_Vector(-20.0, 5.0));
}

TEST_F(Field_Recog_Test, WithoutSightTheBodySenseCarriesThePositionRegion) {
    make(Play_Mode::Before_Kick_Off);
    fr->base_command_sent(Soccer_Command::Move(-10.0, 5.0), Time_Stamp());
    step_without_sight(0);
    feed("(hear 1 referee play_on)");
    // Sensed: speed 0.5 at 30 degrees from the face; the face is body 0 +
    // neck 20.  The sensor cuts both directions toward zero, so the speed
    // points 50 to 52 degrees from the body's zero.  The server moved the
    // player by the velocity before its decay.
    sense_body(1, 0.5, 30.0, 20.0);
    fr->update();
    const Snapshot_Ptr s = snap();
    EXPECT_NEAR(s->body.speed.point(), 0.5, 1e-12);
    // The report of 20 stands for anything from 20 to 21 degrees, and the estimate is the middle
    // of that interval.
    EXPECT_NEAR(s->body.neck_angle.point().degree(), 20.5, 1e-9);
    const D2_Vector v(D2_Vector::Pole, 0.5, Degree(51.0));
    EXPECT_LT((s->body.my_velocity.point() - v).r(), 1e-9);
    // The sensed velocity is the one left after the decay. Dividing by the decay gives back the
    // distance covered: 0.5 / 0.4 = 1.25 m.
    const D2_Vector moved = D2_Vector(-10.0, 5.0) + v / param.PLAYER_DECAY();
    EXPECT_LT((s->body.my_coordinate.point() - moved).r(), 1e-9);

    // Every true move the quantised report allows lies in the region; a
    // point well beyond them does not.
    const D2_Region& region = s->body.my_coordinate.region();
    for (double speed : {0.495, 0.5, 0.5049}) {
        for (double dir : {50.01, 51.0, 51.99}) {
            const D2_Vector truth =
                D2_Vector(-10.0, 5.0) +
                D2_Vector(D2_Vector::Pole, speed, Degree(dir)) / param.PLAYER_DECAY();
            EXPECT_TRUE(region.in_region(truth)) << speed << " " << dir;
        }
    }
    // Rounding the speed accounts for about 0.0125 m and one degree at 1.25 m for about 0.022 m,
    // so a point 0.2 m off is clearly impossible. Without this check a region covering the whole
    // field would pass.
    EXPECT_FALSE(region.in_region(moved + D2_Vector(0.2, 0.0)));
    EXPECT_FALSE(region.in_region(D2_Vector(-10.0, 5.0)));
}

// The server gives each player a type and may not tell it: the move the
// sensed velocity implies is divided by a decay the model only knows within
// the announced types'.
TEST_F(Field_Recog_Test, AnUnannouncedPlayerTypeWidensThePositionRegion) {
    struct Case {
        bool told;                   // the server told the agent its type 1
        std::vector<double> inside;  // decays whose move the region holds
        std::vector<double> outside; // decays whose move it does not
    };
    // With a sensed speed of 0.3 the decays give moves of 0.866 m (0.346486), 0.75 m (0.4) and 0.6
    // m (0.49994). While the type is unknown the region has to span all three, but not the 1.0 m
    // of a decay of 0.3, which no announced type has. Once type 1 is told, just the first remains.
    const Case cases[] = {
        {false, {0.346486, 0.4, 0.49994}, {0.3}},
        {true, {0.346486}, {0.4, 0.49994}},
    };
    for (const Case& c : cases) {
        make(Play_Mode::Before_Kick_Off);
        feed("(player_param 3 3 1 0 0 0 -0.1 0.1 25 0 0 -100 -0.1 0.1 1 0 50 -0.004 -0.004)");
        feed("(player_type 0 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)");
        feed("(player_type 1 1.05 46.2 0.346486 3.66 0.0058 0.3 0.67 0.07 84 0.86 0.46)");
        feed("(player_type 2 1.05 45.4 0.49994 7.5 0.0054 0.3 0.75 0.15 88 0.85 0.45)");
        if (c.told) {
            // Number 5 is the agent itself, so this message fixes its own decay.
            feed("(change_player_type 5 1)");
        }
        fr->base_command_sent(Soccer_Command::Move(-10.0, 5.0), Time_Stamp());
        step_without_sight(0);
        feed("(hear 1 referee play_on)");
        sense_body(1, 0.3, 0.0, 0.0);
        fr->update();
        const D2_Region& region = snap()->body.my_coordinate.region();
        for (double decay : c.inside) {
            EXPECT_TRUE(region.in_region(D2_Vector(-10.0 + 0.3 / decay, 5.0)))
                << c.told << " " << decay;
        }
        for (double decay : c.outside) {
            EXPECT_FALSE(region.in_region(D2_Vector(-10.0 + 0.3 / decay, 5.0)))
                << c.told << " " << decay;
        }
    }
}

// After the end of the game the server goes on sending the last body sense
// but moves nobody.
TEST_F(Field_Recog_Test, AfterTheGameNobodyMoves) {
    make(Play_Mode::Before_Kick_Off);
    fr->base_command_sent(Soccer_Command::Move(-10.0, 5.0), Time_Stamp());
    step_without_sight(0);
    feed("(hear 700 referee time_over)");
    // If the repeated speed of 0.27 were believed, each step would shift the agent by 0.27 / 0.4 =
    // 0.675 m, and five steps by more than 3 m.
    for (int i = 0; i < 5; ++i) {
        sense_body(700, 0.27, 34.0, -35.0);
        fr->update();
    }
    EXPECT_EQ(snap()->body.my_coordinate.point(), D2_Vector(-10.0, 5.0));
    EXPECT_TRUE(snap()->body.my_coordinate.region().in_region(D2_Vector(-10.0, 5.0)));
}

// A collision pushes players apart and turns their velocities back to a
// tenth: the sensed velocity then no longer tells the move, the command
// does.
TEST_F(Field_Recog_Test, AVelocityThatDoesNotFollowTheCommandAllowsForACollision) {
    make(Play_Mode::Play_On);
    step_with_sight(1, field_view(1, AT_MINUS_TEN).text());
    // The estimate after the sight, not the true -10, so that the progress checked below contains
    // no sighting error.
    const D2_Vector start = snap()->body.my_coordinate.point();
    fr->base_command_sent(Soccer_Command::Dash(100.0), Time_Stamp());
    // A free run would report 0.24 straight ahead; a collision reports a
    // little backward.  The dash counter shows that the dash was executed.
    feed("(sense_body 2 (view_mode high normal) (stamina 8000 1) (speed 0.02 180) "
         "(head_angle 0) (kick 0) (dash 1) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) "
         "(change_view 0))");
    fr->update();
    const Snapshot_Ptr s = snap();
    const D2_Region& region = s->body.my_coordinate.region();
    // The dash moved it 0.6 ahead, the push up to two player sizes back.
    for (double x : {0.0, 0.3, 0.6}) {
        // The dash of power 100 covers 0.6 m and would leave 0.6 * 0.4 = 0.24 as sensed speed. The
        // region has to reach from that end point back to the start, because the size of the push
        // is unknown.
        EXPECT_TRUE(region.in_region(D2_Vector(-10.0 + x, 0.0))) << x;
    }
    // The best estimate follows the command. Read as a free run, the sensed velocity would put the
    // agent 0.05 m behind its start instead.
    EXPECT_GT((s->body.my_coordinate.point() - start).x(), 0.4);
    // The allowance for a collision is bounded: 2.5 m ahead is more than dash and push together
    // can explain.
    EXPECT_FALSE(region.in_region(D2_Vector(-7.5, 0.0)));
}

TEST_F(Field_Recog_Test, ThePositionRegionAllowsForTheRefereesMoves) {
    make(Play_Mode::Before_Kick_Off);
    fr->base_command_sent(Soccer_Command::Move(-0.2, 0.0), Time_Stamp());
    step_without_sight(0);
    // A run over the centre line at a kick-off: the referee puts the
    // player back into its own half.
    feed("(hear 1 referee kick_off_l)");
    // A sensed 0.4 means a run of 0.4 / 0.4 = 1.0 m, from -0.2 to 0.8, across the centre line.
    sense_body(1, 0.4, 0.0, 0.0);
    fr->update();
    const D2_Region& kick_off = snap()->body.my_coordinate.region();
    // The region keeps both outcomes, the run as it was and its mirror image in the agent's own
    // half.
    EXPECT_TRUE(kick_off.in_region(D2_Vector(0.8, 0.0)));
    EXPECT_TRUE(kick_off.in_region(D2_Vector(-0.8, 0.0)));

    // Near the ball at the opponents' free kick: put out along the line
    // from the ball onto the circle where its body clears 9.15 m.
    make(Play_Mode::Play_On);
    step_with_sight(1, field_view(1, AT_MINUS_TEN).ball(-7.0, 0.0).text());
    feed("(hear 2 referee free_kick_r)");
    step_without_sight(2);
    const Snapshot_Ptr s = snap();
    const D2_Region& free_kick = s->body.my_coordinate.region();
    // The model's own estimate of the ball is used, so the narrow tolerance below tests the
    // displacement and not the accuracy of the sight.
    const D2_Vector spot = s->ball.coordinate.point();
    // With a player size of 0.3 this is 9.45 m. The agent stood 3 m behind the ball and is pushed
    // straight back along that line.
    const double clear = 9.15 + param.PLAYER_SIZE();
    EXPECT_TRUE(free_kick.in_region(spot + D2_Vector(-clear, 0.0)));
    EXPECT_LT((s->body.my_coordinate.point() - (spot + D2_Vector(-clear, 0.0))).r(), 0.01);
    // The referee moves no one to the far side of the ball.
    EXPECT_FALSE(free_kick.in_region(spot + D2_Vector(0.0, clear)));
    EXPECT_FALSE(free_kick.in_region(spot + D2_Vector(clear, 0.0)));
}

TEST_F(Field_Recog_Test, NeckTurnsArePredictedAndCheckedByTheBodySense) {
    make(Play_Mode::Play_On);
    step_without_sight(1);
    // The order is given relative to the present neck angle, which the step before has fixed at 0.
    fr->turn_neck_sent(Degree(30.0), Time_Stamp());
    sense_body(2, 0.0, 0.0, 30.0, 0, 1);
    fr->update();
    EXPECT_NEAR(snap()->body.neck_angle.point().degree(), 30.0, 1e-9);
    // The sensor alone would give the interval from 30 to 31 degrees. As the prediction lies
    // within it, the exact value is kept and the interval has no width.
    EXPECT_NEAR(
        (snap()->body.neck_angle.range().max() - snap()->body.neck_angle.range().min()).degree(),
        0.0, 1e-9);
    EXPECT_TRUE(fr->previous_command().turn_neck());

    // The sensor disagrees with the prediction: its interval is taken (it
    // cuts the angle toward zero).
    fr->turn_neck_sent(Degree(200.0), Time_Stamp());
    sense_body(3, 0.0, 0.0, 50.0, 0, 2);
    fr->update();
    EXPECT_NEAR(snap()->body.neck_angle.range().min().degree(), 50.0, 1e-9);
    EXPECT_NEAR(snap()->body.neck_angle.range().max().degree(), 51.0, 1e-9);
}

TEST_F(Field_Recog_Test, SightGivesPositionAndBodyDirection) {
    make(Play_Mode::Play_On);
    const Test_Pose pose{12.0, -7.0, 60.0, 0.0};
    step_with_sight(3, field_view(3, pose).text());
    const Snapshot_Ptr s = snap();
    EXPECT_TRUE(s->body.my_coordinate.region().in_region(D2_Vector(12.0, -7.0)));
    EXPECT_LT((s->body.my_coordinate.point() - D2_Vector(12.0, -7.0)).r(), 0.5);
    EXPECT_LT((s->body.my_body_angle.point() - Degree(60.0)).normalize().abs().degree(), 1.0);
    // Players are stored from index 0, so number 5 is at index 4. The agent's entry in its own
    // team must agree with the body state.
    const Field_Recog_Abstract::Player_Info& me = s->teammate[number - 1];
    EXPECT_EQ(me.coordinate.point(), s->body.my_coordinate.point());
    EXPECT_EQ(me.coordinate_accuracy, 0);
}

// A turn without sight: the body-angle interval must hold the true angle
// whatever the turn noise and the true speed within the sensed one.
TEST_F(Field_Recog_Test, TurnWithoutSightKeepsTheTrueBodyAngleInItsInterval) {
    // The fixed seed makes a failing case repeat in every run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        make(Play_Mode::Play_On);
        const double body = -180.0 + 360.0 * unit(rng);
        const double speed = 0.8 * unit(rng);
        const double moment = -180.0 + 360.0 * unit(rng);
        // The noise is a factor on the turn moment, between 1 - PLAYER_RAND and 1 + PLAYER_RAND.
        const double noise = 1.0 + param.PLAYER_RAND() * (2.0 * unit(rng) - 1.0);
        const Test_Pose pose{-20.0 + 40.0 * unit(rng), -20.0 + 40.0 * unit(rng), body, 0.0};
        // The model learns the speed rounded to 0.01, so it also has to allow for the turn that
        // neighbouring speeds would have given.
        sense_body(1, quantize(speed, 0.01), 0.0, 0.0, 0);
        feed(field_view(1, pose).text());
        fr->update();

        fr->base_command_sent(Soccer_Command::Turn(Degree(moment)), Time_Stamp());
        // The faster a player runs, the less it turns: with an inertia moment of 5, a moment of 90
        // at speed 0.4 turns the body by 90 / (1 + 5 * 0.4) = 30 degrees.
        const double truth = body + noise * moment / (1.0 + param.INERTIA_MOMENT() * speed);
        // The velocity keeps its direction; the sensor reports it from the
        // new face, cut toward zero.
        const double seen_dir =
            std::trunc(Angle::rad_to_deg(Angle::normalize_angle(Angle::deg_to_rad(body - truth))));
        sense_body(2, quantize(speed * param.PLAYER_DECAY(), 0.01), seen_dir, 0.0, 1);
        fr->update();
        const Angle_Info& b = snap()->body.my_body_angle;
        ASSERT_TRUE(b.valid());
        // Working with the middle and half the width, and normalising the difference, keeps the
        // comparison right for intervals that reach across 180 degrees.
        const Angle mid = (b.range().min() + b.range().max()) / 2.0;
        const double half = ((b.range().max() - b.range().min()) / 2.0).degree();
        EXPECT_LE((mid - Degree(truth)).normalize().abs().degree(), half + 1e-9)
            << "body " << body << " speed " << speed << " moment " << moment << " noise " << noise;
        // Limits the width as well, since an interval of the full circle would hold the true angle
        // in every case.
        EXPECT_LT(half, 25.0);
    }
}

TEST_F(Field_Recog_Test, ATurnThatTheServerDidNotExecuteLeavesTheBodyAngle) {
    make(Play_Mode::Play_On);
    // The turn total starts at 4 and is 4 again after the command. What matters is the increase,
    // not whether the total is zero.
    sense_body(1, 0.0, 0.0, 0.0, 4);
    feed(field_view(1, Test_Pose{0.0, 0.0, 10.0, 0.0}).text());
    fr->update();
    // A copy, so that it keeps the old angle whatever the next step does.
    const Angle_Info before = snap()->body.my_body_angle;
    fr->base_command_sent(Soccer_Command::Turn(Degree(90.0)), Time_Stamp());
    sense_body(2, 0.0, 0.0, 0.0, 4);
    fr->update();
    EXPECT_EQ(snap()->body.my_body_angle.point(), before.point());
    EXPECT_EQ(snap()->body.my_body_angle.range().min(), before.range().min());
}

// -------------------------------------------------------------------- ball

TEST_F(Field_Recog_Test, KickOffPlayModesPutTheBallOnTheCentreSpot) {
    make(Play_Mode::Before_Kick_Off);
    // The sight shows the ball at (5, 5). Before a kick-off the play mode knows better, and both
    // position and velocity count as freshly known.
    step_with_sight(1, field_view(1, AT_MINUS_TEN).ball(5.0, 5.0).text());
    EXPECT_EQ(snap()->ball.coordinate.point(), D2_Vector(0.0, 0.0));
    EXPECT_EQ(snap()->ball.coordinate_accuracy, 0);
    EXPECT_EQ(snap()->ball.velocity_accuracy, 0);
}

TEST_F(Field_Recog_Test, AnUnseenBallIsPredictedAndAges) {
    make(Play_Mode::Play_On);
    step_with_sight(1, field_view(1, AT_MINUS_TEN).ball(0.0, 20.0, 0.5, 0.2).text());
    const Snapshot_Ptr seen = snap();
    ASSERT_EQ(seen->ball.coordinate_accuracy, 0);
    ASSERT_EQ(seen->ball.velocity_accuracy, 0);
    EXPECT_EQ(seen->ball.last_coordinate_info_time, SServer_Time(1));
    // The prediction starts from the model's estimates rather than from the numbers given to the
    // builder, so rounding in the sight plays no part and the tolerance can be tiny.
    D2_Vector p = seen->ball.coordinate.point();
    D2_Vector v = seen->ball.velocity.point();
    for (int t = 2; t <= 4; ++t) {
        step_without_sight(t);
        // The order matters: the ball first moves by its present velocity and then slows down.
        // With a decay of 0.94 the x velocity of 0.5 becomes 0.47 only after the first move.
        p += v;
        v *= param.BALL_DECAY();
        EXPECT_LT((snap()->ball.coordinate.point() - p).r(), 1e-9);
        EXPECT_LT((snap()->ball.velocity.point() - v).r(), 1e-9);
        // One level is lost per step: -1 at cycle 2, -2 at cycle 3, -3 at cycle 4. The time of the
        // last observation stays at 1.
        EXPECT_EQ(snap()->ball.coordinate_accuracy, 1 - t);
        EXPECT_EQ(snap()->ball.velocity_accuracy, 1 - t);
        EXPECT_EQ(snap()->ball.last_coordinate_info_time, SServer_Time(1));
    }
}

struct Missing_Ball_Case {
    double x;
    double y;
    int32_t level; // after one step in which the sight did not show it
};

TEST_F(Field_Recog_Test, ABallThatShouldHaveBeenSeenLosesAHundredLevels) {
    // One level goes for the age and a hundred more when the ball should have been visible, hence
    // -101. Where its absence proves nothing the ball just ages to -1.
    const Missing_Ball_Case cases[] = {
        {-12.5, 0.0, -101}, // 2.5 m behind: within the short sensing radius
        {0.0, 0.0, -101},   // 10 m straight ahead
        {30.0, 0.0, -1},    // 40 m ahead: too far to be sure
        {-10.0, 10.0, -1},  // 10 m to the side: outside the view
    };
    for (const Missing_Ball_Case& c : cases) {
        make(Play_Mode::Play_On);
        // The first sight reports the ball wherever it is, even behind the agent. The second
        // leaves it out, and the model has to judge whether that means anything.
        step_with_sight(1, field_view(1, AT_MINUS_TEN).ball(c.x, c.y).text());
        step_with_sight(2, field_view(2, AT_MINUS_TEN).text());
        EXPECT_EQ(snap()->ball.coordinate_accuracy, c.level) << c.x << "," << c.y;
        EXPECT_EQ(snap()->ball.velocity_accuracy, c.level) << c.x << "," << c.y;
    }
}

TEST_F(Field_Recog_Test, PlayModesThatHoldTheBallStopIt) {
    make(Play_Mode::Play_On);
    feed("(hear 1 referee free_kick_l)");
    step_with_sight(1, field_view(1, AT_MINUS_TEN).ball(0.0, 20.0, 0.5, 0.2).text());
    // The sight reports a moving ball, but at a free kick it lies still until it is kicked, so the
    // play mode overrules the sight.
    EXPECT_EQ(snap()->ball.velocity.point(), D2_Vector(0.0, 0.0));
    EXPECT_EQ(snap()->ball.velocity_accuracy, 0);
    const D2_Vector p = snap()->ball.coordinate.point();
    step_without_sight(2);
    EXPECT_EQ(snap()->ball.coordinate.point(), p);
    // The position is remembered and ages. The velocity is known anew in each step from the play
    // mode, so its level stays at 0.
    EXPECT_EQ(snap()->ball.coordinate_accuracy, -1);
    EXPECT_EQ(snap()->ball.velocity.point(), D2_Vector(0.0, 0.0));
    EXPECT_EQ(snap()->ball.velocity_accuracy, 0);
}

TEST_F(Field_Recog_Test, AfterAKickThePredictionReplacesASightThatAgreesWithIt) {
    for (bool agrees : {true, false}) {
        make(Play_Mode::Play_On);
        // The ball is 0.5 m ahead and 0.2 m to the side, about 0.54 m away and well within kicking
        // distance, and it lies still, so the kick alone determines its velocity.
        step_with_sight(1, field_view(1, AT_MINUS_TEN).ball(-9.5, 0.2).text());
        const Snapshot_Ptr before = snap();
        const D2_Vector r = before->ball.coordinate.point() - before->body.my_coordinate.point();
        const Angle body = before->body.my_body_angle.point();
        // The effect of a kick depends on the distance of the ball and on its direction relative
        // to the body, both taken from the estimates the model itself will use.
        const double accel = param.kick_power_to_accel(60.0, r.r(), (r.theta() - body).normalize());
        const D2_Vector v = D2_Vector(D2_Vector::Pole, accel, body);
        const D2_Vector predicted = before->ball.coordinate.point() + v;

        fr->base_command_sent(Soccer_Command::Kick(60.0, Degree(0.0)), Time_Stamp());
        // Either the sight confirms the predicted place, or it shows the ball somewhere the kick
        // cannot have sent it.
        const D2_Vector shown = agrees ? predicted : D2_Vector(-5.0, 3.0);
        step_with_sight(2, field_view(2, AT_MINUS_TEN).ball(shown.x(), shown.y()).text());
        const Snapshot_Ptr after = snap();
        EXPECT_EQ(after->ball.coordinate_accuracy, 0);
        if (agrees) {
            // A position taken from the rounded sight would not come this close, so the match
            // shows that the exact prediction was kept.
            EXPECT_LT((after->ball.coordinate.point() - predicted).r(), 1e-9);
            EXPECT_LT((after->ball.velocity.point() - v * param.BALL_DECAY()).r(), 1e-9);
        } else {
            // The sight contradicts the prediction, for instance because somebody else touched the
            // ball, and therefore wins.
            EXPECT_LT((after->ball.coordinate.point() - shown).r(), 0.3);
        }
    }
}

// ----------------------------------------------------------------- players

TEST_F(Field_Recog_Test, ATeammateThatShouldHaveBeenSeenLosesFiftyLevels) {
    make(Play_Mode::Play_On);
    step_with_sight(1, field_view(1, AT_MINUS_TEN).player("Wexa", 7, 0.0, 2.0).text());
    EXPECT_EQ(snap()->teammate[6].coordinate_accuracy, 0);
    step_with_sight(2, field_view(2, AT_MINUS_TEN).text());
    // Fifty levels in all, with no extra one for the age; the ball, in contrast, loses 101.
    EXPECT_EQ(snap()->teammate[6].coordinate_accuracy, -50);
    EXPECT_TRUE(snap()->teammate[6].coordinate.valid());
    // In a cycle without sight nothing can be missed: it only ages.
    step_without_sight(3);
    EXPECT_EQ(snap()->teammate[6].coordinate_accuracy, -51);
    // So it does out of view.
    step_with_sight(4, field_view(4, Test_Pose{-10.0, 0.0, 180.0, 0.0}).text());
    EXPECT_EQ(snap()->teammate[6].coordinate_accuracy, -52);
    // Opponents only age.
    make(Play_Mode::Play_On);
    step_with_sight(1, field_view(1, AT_MINUS_TEN).player("Opp", 7, 0.0, 2.0).text());
    step_with_sight(2, field_view(2, AT_MINUS_TEN).text());
    EXPECT_EQ(snap()->opponent[6].coordinate_accuracy, -1);
}

TEST_F(Field_Recog_Test, UnnamedPlayersAreMatchedToTheOnlyKnownPlayerThatCanBeThem) {
    // Facing the other way lets the players age without being missed. In view, each step would
    // cost them fifty levels instead of one.
    const Test_Pose away{-10.0, 0.0, 180.0, 0.0};
    for (bool rival : {false, true}) {
        make(Play_Mode::Play_On);
        Sight_Builder first = field_view(1, AT_MINUS_TEN);
        first.player("Wexa", 7, 0.0, 5.0);
        if (rival) {
            // Number 8 was about 1.4 m from the place where the unnamed player appears, so it fits
            // just as number 7 does.
            first.player("Wexa", 8, 2.0, 7.0);
        }
        step_with_sight(1, first.text());
        for (int t = 2; t <= 4; ++t) {
            step_with_sight(t, field_view(t, away).text());
        }
        ASSERT_EQ(snap()->teammate[6].coordinate_accuracy, -3);
        // 4.3 m from where number 7 was: within 4 * 1.2 m.
        step_with_sight(5, field_view(5, AT_MINUS_TEN).player("Wexa", 0, 3.0, 8.0).text());
        const Snapshot_Ptr s = snap();
        if (rival) {
            // With two candidates the model does not guess: the player stays in the unnumbered
            // list and number 7 is not refreshed.
            EXPECT_EQ(s->unknown_teammate.size(), 1u);
            EXPECT_NE(s->teammate[6].coordinate_accuracy, 0);
        } else {
            EXPECT_TRUE(s->unknown_teammate.empty());
            EXPECT_EQ(s->teammate[6].coordinate_accuracy, 0);
            // The only candidate takes over the newly seen position, not merely the fresh accuracy
            // level.
            EXPECT_LT((s->teammate[6].coordinate.point() - D2_Vector(3.0, 8.0)).r(), 0.5);
        }
    }
}

TEST_F(Field_Recog_Test, PlayersSeenWithoutTeamMatchAcrossBothTeams) {
    make(Play_Mode::Play_On);
    step_with_sight(1, field_view(1, AT_MINUS_TEN).player("Opp", 9, 5.0, -5.0).text());
    // Neither team nor number is readable. Opponent 9 was half a metre away one cycle earlier and
    // is the only one known near there.
    step_with_sight(2, field_view(2, AT_MINUS_TEN).player("", 0, 5.5, -5.0).text());
    EXPECT_TRUE(snap()->unknown_player.empty());
    EXPECT_EQ(snap()->opponent[8].coordinate_accuracy, 0);
}

TEST_F(Field_Recog_Test, OffsideLinesUseReliablyPlacedPlayersAndTheBall) {
    make(Play_Mode::Play_On);
    step_with_sight(
        1, field_view(1, AT_MINUS_TEN).player("Opp", 3, 20.0, 3.0).ball(-3.0, -1.0).text());
    // One opponent only: the line is the larger of 0 and the ball's x.
    EXPECT_EQ(snap()->offence_line, 0.0);
    step_with_sight(2, field_view(2, AT_MINUS_TEN)
                           .player("Opp", 3, 20.0, 3.0)
                           .player("Opp", 4, 30.0, -3.0)
                           .player("Opp", 5, 25.0, 12.0)
                           .ball(8.0, -1.0)
                           .text());
    // Of the opponents at 20, 25 and 30 the second from their goal line counts, and 25 is larger
    // than the ball's 8.
    EXPECT_NEAR(snap()->offence_line, 25.0, 0.5);
    // Our side: the agent at -10 and a teammate at -20.
    step_with_sight(
        3, field_view(3, AT_MINUS_TEN).player("Wexa", 2, -5.0, 1.0).ball(-2.0, 0.0).text());
    // For our side the smaller x counts: of the agent at -10 and teammate 2 at -5 the second from
    // the own goal line gives -5, and the ball at -2 lies further forward.
    EXPECT_NEAR(snap()->defence_line, -5.0, 0.5);
}

TEST_F(Field_Recog_Test, GoalieNumbersAreLearntFromTheSight) {
    make(Play_Mode::Play_On);
    step_with_sight(
        1, field_view(1, AT_MINUS_TEN).player("Opp", 1, 20.0, 2.0, 0, 0, true, true).text());
    EXPECT_EQ(snap()->opponent_team_goalie_number, 1);
    // -1 means that the goalkeeper's number is not known yet. Seeing the opponents' goalkeeper
    // says nothing about ours.
    EXPECT_EQ(snap()->our_team_goalie_number, -1);
}

// --------------------------------------------------------------- true view

TEST_F(Field_Recog_Test, TrueViewReplacesTheEstimatesOnBothSides) {
    for (S_Side_LR s : {LEFT, RIGHT}) {
        make(Play_Mode::Play_On, s, true);
        const char* self = s == LEFT ? "l_5" : "r_5";
        const char* mate = s == LEFT ? "l_2" : "r_2";
        char text[512];
        std::snprintf(text, sizeof text,
                      "(fullstate 7 (pmode play_on) (vmode high normal) (score 0 0) "
                      "(ball 1 2 0.1 0.2) (%s 10 -20 0.3 0.4 45 30 8000 1 1) "
                      "(%s -30 5 0 0 -90 -60 8000 1 1))",
                      self, mate);
        sense_body(7);
        feed(text);
        fr->update();
        const Snapshot_Ptr snapshot = snap();
        // The message is in the server's frame. For the right team both coordinates change sign,
        // so (10, -20) becomes (-10, 20).
        const double f = s == LEFT ? 1.0 : -1.0;
        EXPECT_EQ(snapshot->body.my_coordinate.point(), D2_Vector(10.0 * f, -20.0 * f));
        EXPECT_EQ(snapshot->ball.coordinate.point(), D2_Vector(1.0 * f, 2.0 * f));
        EXPECT_EQ(snapshot->ball.coordinate_accuracy, 0);
        const Field_Recog_Abstract::Player_Info& two = snapshot->teammate[1];
        EXPECT_EQ(two.coordinate.point(), D2_Vector(-30.0 * f, 5.0 * f));
        // Absolute body directions turn with the frame; the neck angle is
        // relative to the body and does not.
        const double body = s == LEFT ? -90.0 : 90.0;
        EXPECT_NEAR((two.body_angle.point() - Degree(body)).normalize().degree(), 0.0, 1e-9);
        EXPECT_NEAR(two.face_angle.point().degree(), -60.0, 1e-9);
    }
}

// ------------------------------------------------------- a bad network

// Late and duplicated datagrams bring records of past cycles: none of them
// may take the beliefs back in time.
TEST_F(Field_Recog_Test, ALateSightDoesNotReplaceTheNewerOneOfTheStep) {
    make(Play_Mode::Play_On);
    const Test_Pose before{-20.0, 10.0, 0.0, 0.0};
    const Test_Pose after{-19.0, 10.5, 30.0, 0.0};
    step_with_sight(10, field_view(10, before).text());
    sense_body(11);
    feed(field_view(11, after).text());
    feed(field_view(10, before).text()); // cycle 10's message, duplicated and late
    fr->update();
    EXPECT_EQ(snap()->game_state.current_time, SServer_Time(11));
    // The two poses lie about 1.1 m and 30 degrees apart, so these tolerances tell clearly which
    // sight was used.
    EXPECT_LT((snap()->body.my_coordinate.point() - D2_Vector(-19.0, 10.5)).r(), 0.5);
    EXPECT_LT((snap()->body.my_body_angle.point() - Degree(30.0)).normalize().abs().degree(), 1.0);
}

TEST_F(Field_Recog_Test, AStepOnRepeatsOfAPastCycleKeepsTimeAndBeliefs) {
    make(Play_Mode::Play_On);
    const Test_Pose before{-20.0, 10.0, 0.0, 0.0};
    const Test_Pose after{-19.0, 10.5, 30.0, 0.0};
    step_with_sight(10, field_view(10, before).text());
    step_with_sight(11, field_view(11, after).text());
    // Both messages of cycle 10 arrive again, after the step of cycle 11.
    step_with_sight(10, field_view(10, before).text());
    SServer_Time expected;
    // The repeated messages bring no new cycle, so the step counts as a second one within cycle 11
    // and time does not go back.
    expected.set(11, 1);
    EXPECT_EQ(snap()->game_state.current_time, expected);
    EXPECT_LT((snap()->body.my_coordinate.point() - D2_Vector(-19.0, 10.5)).r(), 0.5);
    EXPECT_LT((snap()->body.my_body_angle.point() - Degree(30.0)).normalize().abs().degree(), 1.0);
}

TEST_F(Field_Recog_Test, ALateRefereeDecisionDoesNotTurnThePlayModeBack) {
    make(Play_Mode::Play_On);
    feed("(hear 100 referee play_on)");
    step_without_sight(100);
    feed("(hear 105 referee kick_in_l)");
    step_without_sight(105);
    feed("(hear 100 referee play_on)");
    step_without_sight(106);
    EXPECT_EQ(snap()->game_state.game_info.play_mode, Play_Mode::Our_Kick_In);
    // The start time also has to survive: the late play_on neither restores the old mode nor
    // restarts the present one.
    EXPECT_EQ(snap()->game_state.play_mode_start_time, 105);

    feed("(hear 130 referee goal_r_1)");
    step_without_sight(130);
    feed("(hear 180 referee kick_off_l)");
    step_without_sight(180);
    feed("(hear 130 referee goal_r_1)"); // the goal announced again, late
    feed("(hear 120 referee offside_r)");
    step_without_sight(181);
    EXPECT_EQ(snap()->game_state.game_info.play_mode, Play_Mode::Our_Kick_Off);
    // The repeated goal_r_1 carries the same cycle as the judgement already known. It must neither
    // count again nor bring back the mode before the kick-off.
    EXPECT_EQ(snap()->game_state.game_info.opponent_score, 1);
    // The offside of cycle 120 is older than the goal of 130 and must not take its place as the
    // last judgement.
    EXPECT_EQ(snap()->game_state.last_judgement_time, 130);

    // The end of the game is taken in even from a late message.
    feed("(hear 179 referee time_up)");
    step_without_sight(182);
    EXPECT_TRUE(snap()->game_state.game_over_flag);
}
