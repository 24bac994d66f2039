/*
 * Chooses one command per cycle by walking down a fixed ladder: place for kick-off, find the ball,
 * kick it, go on with a running plan, intercept, and at last hold the post. Each rung has its
 * place because an earlier one returns first, so a lost ball halts kicks and a kickable ball
 * interrupts a run. Separate queues let a search or a kick cut in without discarding the movement
 * plan. The post depends on the predicted ball and on how well our goalkeeper stands.
 */
#include "act_vantor_sweeper.h"

#include "act_clear_ball.h"
#include "act_face_to.h"
#include "act_find_ball.h"
#include "act_get_ball_fragment.h"
#include "act_morvan_basic_mode.h"
#include "act_move_to_fragment.h"
#include "act_option_turn_neck_face_to_ball_and_around.h"
#include "act_set_piece_kick.h"
#include "act_stop.h"
#include "act_wexa_df.h"
#include "d2_region.h"
#include "d2_straight_line.h"
#include "debugstream.h"

const double Act_Vantor_Sweeper::POSITION_DISTANCE = 1.0;
const double Act_Vantor_Sweeper::NORMAL_POST_Y = 1.75;
const double Act_Vantor_Sweeper::SIDE_POST_Y = 4.0;

namespace {

// Cycles of prediction for the ball point the post is chosen from.
const long BALL_LOSE_STEPS = 15;
const long ACCURACY = -50;
// The ball is searched for when its position is older than this.
const long BALL_SEARCH_ACCURACY = -2;
// Margins inside the kickable distance: the kick, the interception, the
// run to where the ball crosses our goal line.
const double KICK_MARGIN = 0.05;
// Larger than the kick margin, so that an interception ends well inside kicking range: with a
// kickable distance of 1.0 the chase aims for 0.8, while a kick needs less than 0.95.
const double CHASE_MARGIN = 0.2;
const double GOAL_LINE_RUN_MARGIN = 0.1;
// A teammate at most this many cycles faster still leaves the ball to the
// sweeper.
const long TEAMMATE_SLACK = 2;
const double STOPPED_SPEED = 0.01;
const Angle IDLE_TURN(Angle::Degree, 30.0);
const Angle ALONG_GOAL_LINE(Angle::Degree, 90.0);

// The modes in which the sweeper plays the ball; in any other it turns on
// the spot.
bool playing_mode(Play_Mode::Mode m) {
    // Our goal kick and the opponents' restarts fall under the default, so the sweeper leaves
    // those balls alone.
    switch (m) {
    case Play_Mode::Play_On:
    case Play_Mode::Our_Kick_Off:
    case Play_Mode::Our_Kick_In:
    case Play_Mode::Our_Free_Kick:
    case Play_Mode::Our_Indirect_Free_Kick:
    case Play_Mode::Our_Corner_Kick:
        return true;
    default:
        return false;
    }
}

} // namespace

Act_Vantor_Sweeper::Act_Vantor_Sweeper(const Field_Recog_Interface& field, Type t)
    : Soccer_Action(field), type(t), premise_q(), kick_q(), q(), filter_q(), guard() {}

Act_Vantor_Sweeper::~Act_Vantor_Sweeper() {}

D2_Vector Act_Vantor_Sweeper::post(const SServer_Param& param, Type type,
                                   const D2_Vector& ball_point, bool goalie_off_line) {
    // Our goal is on the negative side: a half length of 52.5 gives x = -51.5.
    const double x = -(param.field_half_length() - POSITION_DISTANCE);
    switch (type) {
    case Positive_Side:
        return D2_Vector(x, SIDE_POST_Y);
    case Negative_Side:
        return D2_Vector(x, -SIDE_POST_Y);
    case Normal:
    default:
        break;
    }
    // With the ball at y = 10, a well-placed goalkeeper gives y = -1.75 and one off his line gives
    // 1.75. A ball at exactly 0 counts as on the positive side.
    const bool positive =
        (goalie_off_line && ball_point.y() >= 0.0) || (!goalie_off_line && ball_point.y() < 0.0);
    return D2_Vector(x, positive ? NORMAL_POST_Y : -NORMAL_POST_Y);
}

D2_Vector Act_Vantor_Sweeper::get_position(const Field_Recog_Interface& field) const {
    // Before a kick-off the ball waits on the centre spot: the post stays
    // put whatever the noise of its sighting.
    const D2_Vector bp =
        field.play_mode() == Play_Mode::Before_Kick_Off
            ? D2_Vector(0.0, 0.0)
            : field.ball_predict_point(field.strict_ball_lose_step(BALL_LOSE_STEPS, ACCURACY));
    bool off_line = false;
    const Player_Reference goalie = field.our_team().goalie();
    // Only the off-line flag is wanted here; the goalkeeper's best point is dropped. The flag
    // stays false for the side types and when the goalkeeper's position is unknown, which selects
    // the post away from the ball.
    if (type == Normal && goalie.valid() && goalie.coordinate().have_info()) {
        Act_Morvan_Basic_Mode::get_best_position(field, bp, goalie.coordinate(), nullptr, &off_line,
                                                 nullptr);
    }
    return post(field.sserver_param(), type, bp, off_line);
}

Soccer_Composite_Command Act_Vantor_Sweeper::INTERNAL_filter(const Soccer_Composite_Command& c) {
    if (filter_q.empty()) {
        filter_q.push(new Act_Option_Turn_Neck_Face_To_Ball_And_Around(f, c));
    }
    if (!filter_q.empty()) {
        return c + filter_q.pop();
    }
    return c;
}

Soccer_Composite_Command Act_Vantor_Sweeper::INTERNAL_real_action() {
    Act_Wexa_Df::debug_report(f);
    // Must run before the tests of guard.active() further down, which rely on this cycle's state.
    guard.update(f);
    const SServer_Param& param = f.sserver_param();
    const Play_Mode_Reference mode = f.play_mode();
    const D2_Vector& self = f.self().coordinate();

    const D2_Vector pos = get_position(f);
    if (mode == Play_Mode::Before_Kick_Off) {
        // Plans from earlier play are dropped, or they would resume after the kick-off.
        premise_q.clear();
        kick_q.clear();
        q.clear();
        // Without a known own position the distance means nothing, so the move is sent anyway.
        if (!f.self().coordinate().have_info() || (self - pos).r() >= 1.0) {
            return Soccer_Composite_Command::Move(pos);
        }
        return Soccer_Composite_Command::Turn(IDLE_TURN);
    }
    if (!playing_mode(mode.mode())) {
        return Soccer_Composite_Command::Turn(IDLE_TURN);
    }

    if (!premise_q.empty()) {
        return premise_q.pop();
    }
    if (f.ball().coordinate().accuracy_level() < BALL_SEARCH_ACCURACY) {
        premise_q.push(new Act_Find_Ball(f, 0));
        if (!premise_q.empty()) {
            return premise_q.pop();
        }
    }

    if (!kick_q.empty()) {
        return kick_q.pop();
    }
    const D2_Vector& ball = f.ball().coordinate();
    const bool set_play = mode != Play_Mode::Play_On;
    // The free kick after our goalkeeper's catch is left to him, even with the ball in reach.
    if ((ball - self).r() < param.kickable_distance() - KICK_MARGIN && !guard.active() &&
        !mode.restart_pending() && !Act_Wexa_Df::goalie_free_kick(f)) {
        if (set_play) {
            kick_q.push(new Act_Set_Piece_Kick(f));
        } else {
            kick_q.push(new Act_Clear_Ball(f));
        }
        if (!kick_q.empty()) {
            const Soccer_Composite_Command c = kick_q.pop();
            guard.record(f, c);
            return c;
        }
    }

    // A run goes on until its queue is empty, so who reaches the ball first is judged again only
    // then.
    if (!q.empty()) {
        return q.pop();
    }

    long self_step = -1;
    long mate_step = -1;
    long opp_step = -1;
    f.ball_access_step(&self_step, &mate_step, &opp_step, nullptr, -1, ACCURACY);
    // A step of -1 means no known arrival. With 5 cycles for the sweeper, 3 for a teammate and 6
    // for an opponent, he goes: 5 <= 3 + 2 and 5 < 6. If no opponent has an arrival step, he stays
    // at his post.
    if (!guard.active() && self_step != -1 &&
        (mate_step == -1 || self_step <= mate_step + TEAMMATE_SLACK) && opp_step != -1 &&
        self_step < opp_step) {
        D2_Vector g = Act_Get_Ball_Fragment::gettable_point(
            f, param.kickable_distance() - CHASE_MARGIN, true);
        if (g.x() < -param.field_half_length()) {
            // The interception would lie behind our goal line: meet the ball
            // where it crosses the line.
            try {
                const D2_Straight_Line ball_line(ball, f.ball().velocity().theta());
                const D2_Straight_Line goal_line(f.our_team().goal_coordinate(), ALONG_GOAL_LINE);
                // Fails when the ball moves parallel to the goal line; the handler then keeps the
                // interception's y and pulls x back to one metre in front of the line.
                g = ball_line.cross_point(goal_line);
            } catch (const D2_Region::No_Region_Error&) {
                g.set_x(-(param.field_half_length() - POSITION_DISTANCE));
            }
            if (Debug_Stream::dbg) {
                Debug_Stream::dbg << "move to [" << g.x() << "," << g.y() << "]" << std::endl;
            }
            q.push(new Act_Move_To_Fragment(f, g, param.kickable_distance() - GOAL_LINE_RUN_MARGIN,
                                            true, -1.0, false));
        } else {
            if (Debug_Stream::dbg) {
                Debug_Stream::dbg << "get ball!!" << std::endl;
            }
            q.push(new Act_Get_Ball_Fragment(f, param.kickable_distance() - CHASE_MARGIN, true));
        }
        if (!q.empty()) {
            return q.pop();
        }
    }

    // From here an empty queue after a push means that step has nothing left to do, so control
    // falls through: reach the post, then stop, then turn.
    q.push(new Act_Move_To_Fragment(f, pos, 1.0, true, param.MAX_POWER(), true));
    if (!q.empty()) {
        return q.pop();
    }
    q.push(new Act_Stop(f, STOPPED_SPEED));
    if (!q.empty()) {
        return q.pop();
    }
    // Faces along the goal line towards the ball's side, so a dash needs no turn first to move
    // across the mouth. From y = 1.75 with the ball at y = -10 the angle is -90 degrees.
    const Angle along = self.y() <= ball.y() ? ALONG_GOAL_LINE : ALONG_GOAL_LINE * -1.0;
    q.push(new Act_Face_To(f, along, Act_Face_To::DEFAULT_MAX_ERROR));
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::Wait();
}
