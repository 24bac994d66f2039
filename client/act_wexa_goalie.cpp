#include "act_wexa_goalie.h"

#include "act_clear_ball.h"
#include "act_find_ball.h"
#include "act_get_ball_fragment.h"
#include "act_morvan_basic_mode.h"
#include "act_move_to_fragment.h"
#include "act_option_turn_neck_face_to_ball_and_around.h"
#include "act_single_hard_kick_to.h"
#include "act_turn_actual.h"
#include "player_set.h"

#include <algorithm>
#include <cmath>

const double Act_Wexa_Goalie::CATCH_LENGTH_MARGIN = 0.15;
const double Act_Wexa_Goalie::CATCH_AREA_MARGIN = 0.3;
const double Act_Wexa_Goalie::HOLD_SPOT_DEPTH = 1.5;
const double Act_Wexa_Goalie::HOLD_SPOT_SIDE = 12.0;
const Angle Act_Wexa_Goalie::KICK_FACING_ERROR(Angle::Degree, 30.0);
const double Act_Wexa_Goalie::POSITION_ERROR = 0.7;

namespace {

// A body turn when nothing else is to be done and the ball is unknown: the
// next look round.
const Angle LOOK_TURN(Angle::Degree, 30.0);
// Players whose position is this stale do not count as faster to the ball.
const long ACCESS_ACCURACY = -50;
// The keeper runs to its point at full power while the ball is in our half
// or coming nearer; otherwise at this share of the maximum.
const double CALM_POWER_SHARE = 0.6;
// A caught ball goes where fewer opponents stand: those within this
// distance of each candidate spot are counted.
const double HOLD_SPOT_OPPONENT_RANGE = 20.0;
const long OPPONENT_ACCURACY = -30;

bool inside_our_penalty_area(const SServer_Param& param, const D2_Vector& p, double margin) {
    return p.x() >= -param.field_half_length() + margin &&
           p.x() <= param.our_penalty_area_line_x() - margin &&
           std::fabs(p.y()) <= param.penalty_area_half_width() - margin;
}

} // namespace

Act_Wexa_Goalie::Act_Wexa_Goalie(const Field_Recog_Interface& field)
    : Soccer_Action(field), kicker(), last_catch_time(-1), restart_start(-1), restart_moves(0),
      restart_move_time(-1), restart_kick_time(-1), second_touch_banned(false), kick_q(),
      premise_q(), filter_q() {}

Act_Wexa_Goalie::~Act_Wexa_Goalie() {}

bool Act_Wexa_Goalie::ball_in_catch_area(const Field_Recog_Interface& f) {
    const SServer_Param& param = f.sserver_param();
    const Ball_Reference& b = f.ball();
    if (!b.coordinate().accuracy_check(CATCH_BALL_ACCURACY) || !f.self().coordinate().have_info()) {
        return false;
    }
    const D2_Vector& ball = b.coordinate();
    if (!inside_our_penalty_area(param, ball, CATCH_AREA_MARGIN)) {
        return false;
    }
    return (ball - f.self().coordinate()).r() <= param.CATCHABLE_AREA_L() - CATCH_LENGTH_MARGIN;
}

Angle Act_Wexa_Goalie::catch_direction(const Field_Recog_Interface& f) {
    const D2_Vector rel = f.ball().coordinate() - f.self().coordinate();
    return (rel.theta() - f.self().body_angle()).normalize();
}

bool Act_Wexa_Goalie::catch_allowed() const {
    const Play_Mode_Reference pm = f.play_mode();
    if (!f.self().goalie() || !pm.catchable_mode() || pm.restart_pending()) {
        return false;
    }
    const long now = f.current_time().main_step();
    // The referee refuses every attempt within the ban after the last one,
    // and starts the ban anew: wait until it is surely over.
    if (last_catch_time >= 0 && now - last_catch_time <= f.sserver_param().CATCH_BAN_CYCLE()) {
        return false;
    }
    return !kicker.back_pass() && ball_in_catch_area(f);
}

D2_Vector Act_Wexa_Goalie::guard_point(const Field_Recog_Interface& f) {
    const D2_Vector ball =
        f.ball().coordinate().have_info() ? D2_Vector(f.ball().coordinate()) : D2_Vector(0.0, 0.0);
    return Act_Morvan_Basic_Mode::get_best_position(f, ball, f.self().coordinate(), nullptr,
                                                    nullptr, nullptr);
}

Soccer_Composite_Command Act_Wexa_Goalie::face_ball() const {
    const Ball_Reference& b = f.ball();
    if (!b.coordinate().have_info() || !f.self().coordinate().have_info()) {
        return Soccer_Composite_Command::Turn(LOOK_TURN);
    }
    const D2_Vector rel = b.coordinate() - f.self().coordinate();
    return Soccer_Composite_Command(
        Act_Turn_Actual::single_command(f, (rel.theta() - f.self().body_angle()).normalize()));
}

Soccer_Composite_Command Act_Wexa_Goalie::restart_kick() const {
    return Act_Single_Hard_Kick_To::single_command(f, Act_Clear_Ball::clear_cource(f));
}

D2_Vector Act_Wexa_Goalie::hold_spot() const {
    const SServer_Param& param = f.sserver_param();
    const double x = param.our_penalty_area_line_x() - HOLD_SPOT_DEPTH;
    const Player_Set opponents = f.player_set(
        new And_Player_Predicate(new Opponent_Or_Unknown_Player_Predicate(),
                                 new Coordinate_Accurate_Player_Predicate(OPPONENT_ACCURACY)));
    int count[2] = {0, 0}; // on the negative side, on the positive side
    for (const Player_Reference& p : opponents) {
        for (int s = 0; s < 2; ++s) {
            const D2_Vector spot(x, (s == 0 ? -1.0 : 1.0) * HOLD_SPOT_SIDE);
            if ((p.coordinate() - spot).r() <= HOLD_SPOT_OPPONENT_RANGE) {
                ++count[s];
            }
        }
    }
    double side;
    if (count[0] != count[1]) {
        side = count[0] < count[1] ? -1.0 : 1.0;
    } else {
        side = f.ball().coordinate().y() < 0.0 ? -1.0 : 1.0;
    }
    return D2_Vector(x, side * HOLD_SPOT_SIDE);
}

Soccer_Composite_Command Act_Wexa_Goalie::note_kick(const Soccer_Composite_Command& c) {
    if (c.base_type() == Soccer_Command::Kick_Command && f.self().ball_controllable()) {
        kicker.self_kicked(f.current_time().main_step());
    }
    return c;
}

Soccer_Composite_Command Act_Wexa_Goalie::before_kick_off() {
    kick_q.clear();
    // The kick-off place: in the middle of our goal area's front line (the
    // guarding point against a ball at the centre may lie far out while
    // our defence stands high).
    const D2_Vector pos(f.sserver_param().our_goal_area_line_x(), 0.0);
    if (!f.self().coordinate().have_info() ||
        (pos - f.self().coordinate()).r() >= Act_Move_To_Fragment::Default_Max_Error()) {
        return Soccer_Composite_Command::Move(pos);
    }
    return face_ball();
}

Soccer_Composite_Command Act_Wexa_Goalie::take_restart(bool holding) {
    const Play_Mode_Reference pm = f.play_mode();
    const SServer_Param& param = f.sserver_param();
    const long now = f.current_time().main_step();
    if (pm.start_time() != restart_start) {
        restart_start = pm.start_time();
        restart_moves = 0;
        restart_move_time = -1;
        restart_kick_time = -1;
        kick_q.clear();
    }
    // After a kick the referee's play_on comes within a few steps; only a
    // kick that missed the ball leaves the restart standing longer.
    if (restart_kick_time >= 0 &&
        now <= restart_kick_time + Last_Kicker_Memory::RESTART_ANSWER_STEPS) {
        return face_ball();
    }
    // Holding the ball, one move (of the few allowed) carries it to the
    // side of the area where fewer opponents wait.
    if (holding && restart_moves == 0 && param.GOALIE_MAX_MOVES() > 0) {
        ++restart_moves;
        const D2_Vector spot = hold_spot();
        if ((spot - f.self().coordinate()).r() >= Act_Move_To_Fragment::Default_Max_Error()) {
            restart_move_time = now;
            return Soccer_Composite_Command::Move(spot);
        }
    }
    // The ball moved with the keeper: it is where the keeper sees it next.
    const bool just_moved = restart_move_time >= 0 && now - restart_move_time <= 1;
    if (just_moved || !f.ball().coordinate().accuracy_check(Last_Kicker_Memory::BALL_ACCURACY)) {
        return face_ball();
    }
    if (!f.self().ball_controllable()) {
        Act_Get_Ball_Fragment approach(f, Act_Get_Ball_Fragment::Default_Max_Error(), false);
        const Soccer_Composite_Command c = approach.get_command();
        if (c.base_type() == Soccer_Command::Dash_Command ||
            c.base_type() == Soccer_Command::Turn_Command) {
            return c;
        }
        return face_ball();
    }
    const long elapsed = now - restart_start;
    const bool late = elapsed >= param.DROP_BALL_TIME() - RESTART_DEADLINE_MARGIN;
    const D2_Vector rel = f.ball().coordinate() - f.self().coordinate();
    const bool facing =
        (rel.theta() - f.self().body_angle()).normalize().abs() <= KICK_FACING_ERROR;
    if (!late && (elapsed < RESTART_WAIT || !facing)) {
        return face_ball();
    }
    const Soccer_Composite_Command kick = restart_kick();
    if (kick.base_type() != Soccer_Command::Kick_Command) {
        return face_ball();
    }
    restart_kick_time = now;
    second_touch_banned = true;
    return note_kick(kick);
}

Soccer_Composite_Command Act_Wexa_Goalie::guard_goal() {
    if (!f.ball().coordinate().accuracy_check(BALL_SEARCH_ACCURACY)) {
        if (premise_q.empty()) {
            premise_q.push(new Act_Find_Ball(f, 0));
        }
        if (!premise_q.empty()) {
            return premise_q.pop();
        }
    }
    premise_q.clear();
    const SServer_Param& param = f.sserver_param();
    const D2_Vector pos = guard_point(f);
    if ((pos - f.self().coordinate()).r() > POSITION_ERROR) {
        const Ball_Reference& b = f.ball();
        const bool calm = b.coordinate().x() > 0.0 && b.velocity().x() >= 0.0;
        const double power = calm ? CALM_POWER_SHARE * param.MAX_POWER() : param.MAX_POWER();
        Act_Move_To_Fragment run(f, pos, POSITION_ERROR, true, power, false);
        if (!run.finished()) {
            const Soccer_Composite_Command c = run.get_command();
            if (c.base_type() == Soccer_Command::Dash_Command ||
                c.base_type() == Soccer_Command::Turn_Command) {
                return c;
            }
        }
    }
    return face_ball();
}

Soccer_Composite_Command Act_Wexa_Goalie::in_play() {
    const long now = f.current_time().main_step();
    if (catch_allowed()) {
        last_catch_time = now;
        kick_q.clear();
        return Soccer_Composite_Command::Catch_Ball(catch_direction(f));
    }
    if (second_touch_banned) {
        kick_q.clear();
    } else {
        if (!kick_q.empty()) {
            return note_kick(kick_q.pop());
        }
        if (f.self().ball_controllable()) {
            kick_q.push(new Act_Clear_Ball(f));
            if (!kick_q.empty()) {
                return note_kick(kick_q.pop());
            }
        }
    }

    // Chase a ball that the keeper reaches first inside our penalty area:
    // to within its catchable length when it may catch it, else to kick it.
    if (f.ball().coordinate().accuracy_check(BALL_SEARCH_ACCURACY)) {
        const double reach = kicker.back_pass() || second_touch_banned
                                 ? Act_Get_Ball_Fragment::Default_Max_Error()
                                 : f.sserver_param().CATCHABLE_AREA_L() - CATCH_LENGTH_MARGIN;
        const long step = Act_Get_Ball_Fragment::gettable_step(f, reach, false);
        const D2_Vector point = Act_Get_Ball_Fragment::gettable_point(f, reach, false);
        long mate_step = -1;
        f.ball_access_step(nullptr, &mate_step, nullptr, nullptr, -1, ACCESS_ACCURACY);
        const bool first = mate_step < 0 || step <= mate_step;
        if (step <= Act_Get_Ball_Fragment::search_limit(f) && first &&
            inside_our_penalty_area(f.sserver_param(), point, 0.0)) {
            Act_Get_Ball_Fragment chase(f, reach, false);
            const Soccer_Composite_Command c = chase.get_command();
            if (c.base_type() == Soccer_Command::Dash_Command ||
                c.base_type() == Soccer_Command::Turn_Command) {
                return c;
            }
        }
    }
    return guard_goal();
}

Soccer_Composite_Command Act_Wexa_Goalie::INTERNAL_real_action() {
    kicker.update(f);
    const Play_Mode_Reference pm = f.play_mode();
    const Play_Mode m = pm.mode();

    // The ban on a second touch ends when somebody else has been near the
    // ball, or with the next stoppage.
    if (second_touch_banned) {
        const bool in_play = m == Play_Mode::Play_On;
        if ((in_play && kicker.last() != Last_Kicker_Memory::Self) ||
            (!in_play && pm.start_time() != restart_start)) {
            second_touch_banned = false;
        }
    }

    switch (m) {
    case Play_Mode::Before_Kick_Off:
    case Play_Mode::Our_Goal:
    case Play_Mode::Opponent_Goal:
        return before_kick_off();
    case Play_Mode::Time_Over:
        return face_ball();
    default:
        break;
    }
    if (pm.restart_pending()) {
        kick_q.clear();
        return guard_goal();
    }
    const Server_Raw_Whistle_Info reason = pm.start_reason();
    const bool holding = m == Play_Mode::Our_Free_Kick &&
                         reason.type == Judgement_Type::Goalie_Catch_Ball &&
                         reason.side == S_Side::Our_Side;
    if (holding || m == Play_Mode::Our_Goal_Kick) {
        return take_restart(holding);
    }
    if (pm.catchable_mode()) {
        return in_play();
    }
    kick_q.clear();
    return guard_goal();
}

Soccer_Composite_Command Act_Wexa_Goalie::INTERNAL_filter(const Soccer_Composite_Command& c) {
    if (filter_q.empty()) {
        filter_q.push(new Act_Option_Turn_Neck_Face_To_Ball_And_Around(f, c));
    }
    if (!filter_q.empty()) {
        return c + filter_q.pop();
    }
    return c;
}
