/*
 * Works out one kick that brings the rolling ball to rest at a point, by comparing where the ball
 * would stop untouched with where it is wanted. The static single_command does the whole
 * calculation from the field state. The action itself only stores the target, marks itself
 * finished and delegates.
 */
#include "act_single_put_to.h"

#include "act_single_hard_kick_to.h"
#include "debugstream.h"

Act_Single_Put_To::Act_Single_Put_To(const Field_Recog_Interface& field, const D2_Vector& t)
    : Soccer_Action(field), target(t) {}

Act_Single_Put_To::~Act_Single_Put_To() {}

Soccer_Composite_Command Act_Single_Put_To::single_command(const Field_Recog_Interface& f,
                                                           const D2_Vector& target) {
    const SServer_Param& param = f.sserver_param();
    const D2_Vector& ball = f.ball().coordinate();
    // Where the untouched ball would stop, relative to where it is.
    const D2_Vector drift = param.ball_reach_point(D2_Vector(0.0, 0.0), f.ball().velocity());
    const D2_Vector rel = ball - f.self().coordinate();
    // The ball's distance and its angle off the body go into both the reach limit and the power
    // below, so the two calculations describe the same kick.
    const Angle a = (rel.theta() - f.self().body_angle()).normalize();
    const double reach_max = param.kick_power_to_ball_reach_distance(param.MAX_POWER(), rel.r(), a);
    // With the ball at (0, 0), a drift of (2, 0) and a target of (10, 0), the kick has to supply
    // only (8, 0).
    const D2_Vector need = target - (ball + drift);
    if (need.r() > reach_max) {
        return Act_Single_Hard_Kick_To::single_command(f, target);
    }
    const double power =
        param.kick_accel_to_power(param.ball_reach_distance_to_ball_speed(need.r()), rel.r(), a);
    return Soccer_Composite_Command::Kick(power,
                                          (need.theta() - f.self().body_angle()).normalize());
}

Soccer_Composite_Command Act_Single_Put_To::INTERNAL_real_action() {
    set_finished();
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "Single_Put_To target = [" << target.x() << "," << target.y() << "]"
                          << std::endl;
    }
    return single_command(f, target);
}
