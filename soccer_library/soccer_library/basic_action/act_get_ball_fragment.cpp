#include "act_get_ball_fragment.h"

#include "act_stop.h"
#include "act_turn_actual.h"
#include "debugstream.h"

#include <algorithm>
#include <cmath>

namespace {

// Two questions whose distances differ by no more than this share the cache.
const double SAME_MAX_DIST = 0.001;
// The default distance lies this far inside the kickable distance.
const double DEFAULT_DIST_MARGIN = 0.1;
// The heading tolerance never falls below this.
const Angle MIN_ALLOWANCE(Angle::Degree, 5.0);
// Turns that take longer than this are preceded by a brake.
const long MAX_TURNS_WITHOUT_BRAKE = 2;
// The ball is reached when it is this deep inside the kickable margin.
const double REACH_MARGIN_SHARE = 0.5;
// The dash aims to bring the ball this deep inside the kickable margin.
const double DASH_MARGIN_SHARE = 0.25;

} // namespace

Act_Get_Ball_Fragment::Cache_Info Act_Get_Ball_Fragment::cache;

Act_Get_Ball_Fragment::Act_Get_Ball_Fragment(const Field_Recog_Interface& field, double dist,
                                             bool c)
    : Soccer_Action(field), max_dist(resolve_max_dist(field, dist)), collide(c) {}

Act_Get_Ball_Fragment::~Act_Get_Ball_Fragment() {}

double Act_Get_Ball_Fragment::resolve_max_dist(const Field_Recog_Interface& f, double dist) {
    if (dist < 0.0) {
        return f.sserver_param().kickable_distance() - DEFAULT_DIST_MARGIN;
    }
    return dist;
}

long Act_Get_Ball_Fragment::search_limit(const Field_Recog_Interface& f) {
    const SServer_Param& param = f.sserver_param();
    const double speed = f.self().velocity().r();
    // The ball's speed never exceeds its maximum, so it rolls at most
    // ball_reach_distance of that; the player drifts at most its own
    // speed's reach before it dashes.
    const double run = param.field_diagonal_length() +
                       param.ball_reach_distance(param.BALL_SPEED_MAX()) +
                       speed / (1.0 - param.PLAYER_DECAY());
    return param.n_step_to_turn_body(Angle(Angle::Degree, 180.0), speed) +
           param.n_step_to_reach(run);
}

void Act_Get_Ball_Fragment::reset_cache() {
    cache = Cache_Info();
}

long Act_Get_Ball_Fragment::gettable_step(const Field_Recog_Interface& f, double dist, bool c) {
    cache.calculate(f, resolve_max_dist(f, dist), c);
    return cache.gettable_step;
}

D2_Vector Act_Get_Ball_Fragment::gettable_point(const Field_Recog_Interface& f, double dist,
                                                bool c) {
    cache.calculate(f, resolve_max_dist(f, dist), c);
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "gettable_point = [" << cache.gettable_point << "]" << std::endl;
    }
    return cache.gettable_point;
}

void Act_Get_Ball_Fragment::Cache_Info::calculate(const Field_Recog_Interface& f, double dist,
                                                  bool c) {
    if (time_stamp == f.current_time() && std::fabs(dist - max_dist) <= SAME_MAX_DIST &&
        c == collide) {
        return;
    }
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "Get_Ball_Fragment(cache)" << std::endl;
    }
    time_stamp = f.current_time();
    max_dist = dist;
    collide = c;

    const SServer_Param& param = f.sserver_param();
    const D2_Vector& ball = f.ball().coordinate();
    // The server never lets the ball move faster than its maximum; a faster
    // estimate is an estimation error.
    D2_Vector ball_vel = f.ball().velocity();
    if (ball_vel.r() > param.BALL_SPEED_MAX()) {
        ball_vel = ball_vel.normalize() * param.BALL_SPEED_MAX();
    }
    const D2_Vector& self = f.self().coordinate();
    const D2_Vector& self_vel = f.self().velocity();
    const Angle body = f.self().body_angle();
    const double speed = self_vel.r();
    const double stop_dist =
        collide ? 0.0 : param.kickable_distance() - REACH_MARGIN_SHARE * param.KICKABLE_MARGIN();

    const long limit = search_limit(f);
    long t = 0;
    D2_Vector b;
    D2_Vector rel;
    long turn_steps = 0;
    bool arrives = false;
    bool found = false;
    for (t = 0; t <= limit; ++t) {
        b = param.ball_basic_point_n_step_later(ball, ball_vel, static_cast<int>(t));
        const D2_Vector s =
            param.player_basic_point_n_step_later(self, self_vel, static_cast<int>(t));
        rel = (b - s).rotate(body * -1.0);
        turn_steps = 0;
        const Angle err = rel.theta().normalize().abs();
        Angle allow = Angle::atan2(max_dist, rel.r()).normalize().abs();
        if (allow < MIN_ALLOWANCE) {
            allow = MIN_ALLOWANCE;
        }
        if (err >= allow) {
            turn_steps = param.n_step_to_turn_body(err, speed);
        }
        const double d = rel.r() - stop_dist;
        // A ball that comes within reach of where the player drifts can be
        // kicked from any side: it needs neither a turn nor a dash.
        arrives = d <= 0.0;
        const long steps = arrives ? 0 : turn_steps + param.n_step_to_reach(d);
        if (steps <= t) {
            found = true;
            break;
        }
    }
    if (!found) {
        // Out of reach within the limit: head for where the ball will be then.
        t = limit;
    }
    gettable_step = found ? t : limit + 1;
    gettable_point = b;

    const double stamina = f.self().stamina();
    double brake = 0.0;
    if (turn_steps < 1) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "turn not needed" << std::endl;
        }
        const double power = param.stamina_safe_dash_power_filter(
            stamina, param.required_dash_power_to_reach_next_step(
                         rel.r() - param.BALL_SIZE() - param.PLAYER_SIZE() -
                         DASH_MARGIN_SHARE * param.KICKABLE_MARGIN()));
        command = Soccer_Command::Dash(
            std::max(param.MIN_DASH_POWER(), std::min(power, param.MAX_DASH_POWER())));
        return;
    }
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "turn needed" << std::endl;
    }
    // A slow turn is preceded by a brake along the body axis, when the
    // server executes one that slows the player and stamina allows it;
    // otherwise the player turns now and lets its decay brake.  A ball that
    // comes to the player's drift point is waited for: a brake would move
    // the player off its path.
    if (turn_steps > MAX_TURNS_WITHOUT_BRAKE && !(found && arrives) &&
        Act_Stop::axis_brake_power(f, &brake)) {
        brake = param.stamina_safe_dash_power_filter(stamina, brake);
        if (brake != 0.0) {
            if (Debug_Stream::dbg) {
                Debug_Stream::dbg << "stop" << std::endl;
            }
            command = Soccer_Command::Dash(brake);
            return;
        }
    }
    command = Act_Turn_Actual::single_command(f, rel.theta().normalize());
}

bool Act_Get_Ball_Fragment::finished() const {
    if ((f.ball().coordinate() - f.self().coordinate()).r() <= max_dist) {
        return true;
    }
    return Soccer_Action::finished();
}

Soccer_Composite_Command Act_Get_Ball_Fragment::INTERNAL_real_action() {
    set_finished();
    cache.calculate(f, max_dist, collide);
    return cache.command;
}
