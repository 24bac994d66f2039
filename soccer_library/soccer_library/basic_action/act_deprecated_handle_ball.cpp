/*
 * Alternates two kinds of kick through state kept between cycles. INTERNAL_real_action measures
 * the ball in the body's frame, kicks it across the whole remaining displacement and records that
 * kick in stop_ball, kicked_dist and kicked_angle; a later call uses the record to halt the ball
 * and clears it. finished() reads the same flag, so a ball that still has its stopping kick to
 * come is not taken for one already placed.
 */
#include "act_deprecated_handle_ball.h"

#include "act_stop_ball.h"
#include "debugstream.h"

namespace {

// Below this accuracy level the ball's position is too old to kick.
const long MIN_BALL_ACCURACY = -20;
// The ball counts as resting below this speed.
const double RESTING_SPEED = 0.01;
// The ball is given up this far beyond the kickable distance.
const double OUT_OF_REACH_MARGIN = 0.05;

void trace_vector(const char* name, const D2_Vector& v) {
    Debug_Stream::dbg << name << " = [" << v << "]" << std::endl;
    Debug_Stream::dbg << name << ".r() = " << v.r() << std::endl;
    Debug_Stream::dbg << name << ".theta() = " << v.theta().degree() << std::endl;
}

} // namespace

Act_Deprecated_Handle_Ball::Act_Deprecated_Handle_Ball(const Field_Recog_Interface& field,
                                                       const D2_Vector& relative_vector,
                                                       double max_err_r)
    : Soccer_Action(field), to_rel(relative_vector), max_error_r(max_err_r), stop_ball(false),
      kicked_dist(0.0), kicked_angle(), q() {}

Act_Deprecated_Handle_Ball::~Act_Deprecated_Handle_Ball() {}

// Turning the offset by minus the body angle puts x straight ahead of the body: with the player at
// the origin facing 90 degrees, a ball at (0, 1) becomes (1, 0).
D2_Vector Act_Deprecated_Handle_Ball::relative_ball() const {
    return (f.ball().coordinate() - f.self().coordinate()).rotate(f.self().body_angle() * -1.0);
}

Soccer_Composite_Command Act_Deprecated_Handle_Ball::INTERNAL_real_action() {
    const SServer_Param& param = f.sserver_param();
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "Handle_Ball::get_command()" << std::endl;
    }
    // Tested before the queue, so a stop already under way is abandoned too once the ball or the
    // player's pose is lost; the skill is then marked finished and the caller gets an illegal
    // command.
    if (f.ball().coordinate().accuracy_level() < MIN_BALL_ACCURACY ||
        !f.self().coordinate().have_info() || !f.self().body_angle().have_info()) {
        set_finished();
        return Soccer_Composite_Command::Illegal();
    }
    const D2_Vector rel = relative_ball();
    // The displacement the ball still needs.
    const D2_Vector vec = to_rel - rel;
    if (Debug_Stream::dbg) {
        trace_vector("relative_ball_coordinate", rel);
        trace_vector("to_rel", to_rel);
        trace_vector("vec", vec);
    }
    // A stopping action that needs more than one cycle is carried on here, before another placing
    // kick is considered.
    if (!q.empty()) {
        return q.pop();
    }

    if (stop_ball) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "Handle_Ball::Stop_Ball" << std::endl;
        }
        // Cleared ahead of both branches below, so that after the stop the ball is measured again
        // and placed anew if it is still off the point.
        stop_ball = false;
        if (f.ball().velocity().have_info()) {
            kicked_dist = 0.0;
            kicked_angle = Angle();
            q.push(new Act_Stop_Ball(f, RESTING_SPEED));
            if (!q.empty()) {
                return q.pop();
            }
            return Soccer_Composite_Command::No_Command();
        }
        // Velocity unknown: the placing kick left the ball with its
        // acceleration, decayed by one cycle; kick straight against it.
        const double power = param.kick_accel_to_power(kicked_dist * param.BALL_DECAY(), rel.r(),
                                                       rel.theta(), nullptr);
        // A placing kick at -53 degrees is answered at 127, both relative to the body.
        const Angle direction = (kicked_angle + Angle(Angle::Degree, 180.0)).normalize();
        kicked_dist = 0.0;
        kicked_angle = Angle();
        return Soccer_Composite_Command::Kick(power, direction);
    }

    // A placing kick: the ball travels the whole displacement in one cycle.
    const double power = param.kick_accel_to_power(vec.r(), rel.r(), rel.theta(), nullptr);
    // With to_rel (0.7, 0) and the ball at (0.4, 0.4), vec is (0.3, -0.4): the kick is made for a
    // distance of 0.5 at about -53 degrees, and both numbers are kept for the stop.
    stop_ball = true;
    kicked_dist = vec.r();
    kicked_angle = vec.theta();
    return Soccer_Composite_Command::Kick(power, vec.theta());
}

bool Act_Deprecated_Handle_Ball::finished() const {
    const D2_Vector rel = relative_ball();
    const double err = (rel - to_rel).r();
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "Handle_Ball::finished()" << std::endl;
        Debug_Stream::dbg << "Handle_Ball::to_rel = " << to_rel << std::endl;
        Debug_Stream::dbg << "Handle_Ball::current rel = " << rel << std::endl;
        Debug_Stream::dbg << "Handle_Ball::err = " << err << std::endl;
        Debug_Stream::dbg << "Handle_Ball::stop_ball = " << (stop_ball ? "true" : "false")
                          << std::endl;
    }
    // Comes first, so a ball that has escaped ends the skill even while a stop is still pending.
    if (rel.r() > f.sserver_param().kickable_distance() + OUT_OF_REACH_MARGIN) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "Handle_Ball::out of kickable distance: " << std::endl;
            Debug_Stream::dbg << "return( true )" << std::endl;
        }
        return true;
    }
    if (err <= max_error_r && f.ball().velocity().r() < RESTING_SPEED && !stop_ball) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "Handle_Ball::completed !!" << std::endl;
        }
        return true;
    }
    const bool base = Soccer_Action::finished();
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "Handle_Ball::Soccer_Action::finished() = " << base << std::endl;
    }
    return base;
}
