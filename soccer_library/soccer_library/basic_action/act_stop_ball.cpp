/*
 * Stops the ball with a kick whose acceleration equals the ball's speed and points the other way.
 * The conditions for going on are tested in finished alone. INTERNAL_real_action computes its kick
 * without checking the speed or the kicking distance again.
 */
#include "act_stop_ball.h"

#include "debugstream.h"

Act_Stop_Ball::Act_Stop_Ball(const Field_Recog_Interface& field, double thr)
    : Soccer_Action(field), speed_threshold(thr) {}

Act_Stop_Ball::~Act_Stop_Ball() {}

bool Act_Stop_Ball::finished() const {
    const D2_Vector& v = f.ball().velocity();
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "Stop Ball::finished ?" << std::endl;
        Debug_Stream::dbg << "ball velocity.r() = " << v.r() << std::endl;
        Debug_Stream::dbg << "ball_velocity.theta() = " << v.theta().normalize().degree()
                          << std::endl;
    }
    const double dist = (f.ball().coordinate() - f.self().coordinate()).r();
    // Both conditions are needed to continue, so a finished skill does not prove that the ball was
    // stopped: it may have left the kickable distance.
    if (v.r() > speed_threshold && dist < f.sserver_param().kickable_distance()) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "Stop Ball::finished false" << std::endl;
        }
        return false;
    }
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "Stop Ball::finished true" << std::endl;
    }
    return true;
}

Soccer_Composite_Command Act_Stop_Ball::INTERNAL_real_action() {
    // Kick directions are relative to the body, so both vectors are rotated into its frame. With
    // the body at 30 degrees, a ball moving at 90 has v at 60, and the kick points to 240 before
    // normalizing.
    const Angle minus_body = f.self().body_angle() * -1.0;
    const D2_Vector p = (f.ball().coordinate() - f.self().coordinate()).rotate(minus_body);
    const D2_Vector v = f.ball().velocity().rotate(minus_body);
    // The kick whose acceleration is the ball's whole speed, against it.
    const double power =
        f.sserver_param().kick_accel_to_power(v.r(), p.r(), p.theta().normalize(), nullptr);
    return Soccer_Composite_Command::Kick(power,
                                          (v.theta() + Angle(Angle::Degree, 180.0)).normalize());
}
