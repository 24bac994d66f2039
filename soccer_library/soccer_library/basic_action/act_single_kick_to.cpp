/*
 * Expresses a kick of a given power as a distance for the ball to roll, and lets Act_Single_Put_To
 * find the kick that sends it there. The prediction functions build that same command first and
 * then read its power and direction back, so they follow what Act_Single_Put_To chose. Point
 * targets are reduced to directions from the ball. The action form picks the overload that fits
 * the target it was built with.
 */
#include "act_single_kick_to.h"

#include "act_single_put_to.h"
#include "debugstream.h"

Act_Single_Kick_To::Act_Single_Kick_To(const Field_Recog_Interface& field, const D2_Vector& target,
                                       double kick_power)
    : Soccer_Action(field), dir_target_type(false), absolute_dir(), point(target),
      power(kick_power) {}

Act_Single_Kick_To::Act_Single_Kick_To(const Field_Recog_Interface& field, const Angle& dir,
                                       double kick_power)
    : Soccer_Action(field), dir_target_type(true), absolute_dir(dir), point(0.0, 0.0),
      power(kick_power) {}

Act_Single_Kick_To::~Act_Single_Kick_To() {}

// The power sets how far away the target point lies, and is not itself passed on to the kick. If
// it would roll a resting ball 12, a ball at (5, 0) sent along 0 degrees is put to (17, 0).
Soccer_Composite_Command Act_Single_Kick_To::single_command(const Field_Recog_Interface& f,
                                                            const Angle& dir, double power) {
    const SServer_Param& param = f.sserver_param();
    // How far this power rolls a resting ball kicked at its best spot.
    const double reach = param.ball_reach_distance(param.kick_power_to_accel(power, 0.0, Angle()));
    return Act_Single_Put_To::single_command(
        f, f.ball().coordinate() + D2_Vector(D2_Vector::Pole, reach, dir.normalize()));
}

Soccer_Composite_Command Act_Single_Kick_To::single_command(const Field_Recog_Interface& f,
                                                            const D2_Vector& point, double power) {
    // Just the direction of the point matters: points 5 and 30 away on the same line from the ball
    // give the same kick.
    return single_command(f, (point - f.ball().coordinate()).theta().normalize(), power);
}

D2_Vector Act_Single_Kick_To::calculate_result(const Field_Recog_Interface& f, double power,
                                               const Angle& dir) {
    const D2_Vector rel = f.ball().coordinate() - f.self().coordinate();
    const Angle a = (rel.theta() - f.self().body_angle()).normalize();
    // The ball's distance and its angle from the body's front enter here, unlike in
    // single_command, which assumes the best spot.
    const double accel = f.sserver_param().kick_power_to_accel(power, rel.r(), a);
    // A velocity of (0.5, 0) with an acceleration of 2 along 90 degrees becomes (0.5, 2).
    return f.ball().velocity() + D2_Vector(D2_Vector::Pole, accel, dir);
}

namespace {

// The ball's velocity after command: the kick's power along the body
// direction plus the kick's relative direction.
D2_Vector result_of(const Field_Recog_Interface& f, const Soccer_Composite_Command& command) {
    // Kick power and direction are read below, so a command of another type must leave first.
    if (command.base_type() != Soccer_Command::Kick_Command) {
        return f.ball().velocity();
    }
    const Soccer_Command& kick = command.base_command();
    // A kick at 45 degrees relative to a body facing 30 pushes the ball along 75 degrees, the
    // absolute direction calculate_result expects.
    return Act_Single_Kick_To::calculate_result(f, kick.kick_power(),
                                                f.self().body_angle() + kick.kick_direction());
}

} // namespace

D2_Vector Act_Single_Kick_To::result(const Field_Recog_Interface& f, const Angle& dir,
                                     double power) {
    return result_of(f, single_command(f, dir, power));
}

D2_Vector Act_Single_Kick_To::result(const Field_Recog_Interface& f, const D2_Vector& point,
                                     double power) {
    return result_of(f, single_command(f, point, power));
}

Soccer_Composite_Command Act_Single_Kick_To::INTERNAL_real_action() {
    set_finished();
    // The stored target that does not match the flag holds a placeholder and must not be used.
    if (dir_target_type) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "Single_Kick_To: kick angle = " << absolute_dir.degree()
                              << std::endl;
        }
        return single_command(f, absolute_dir, power);
    }
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "Single_Kick_To: kick to [" << point.x() << "," << point.y() << "]"
                          << std::endl;
    }
    return single_command(f, point, power);
}
