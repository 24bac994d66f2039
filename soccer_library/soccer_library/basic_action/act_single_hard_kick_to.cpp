/*
 * Solves for the direction of one maximum-power kick so that the kick and the ball's present
 * motion add up to travel along a chosen line. Both the commands and the predicted velocities come
 * from calculate, so a prediction matches the kick that would be given. Targets given as points
 * are first turned into directions from the ball. The action form stores either kind of target and
 * computes the kick when it runs, not when it is built.
 */
#include "act_single_hard_kick_to.h"

#include "debugstream.h"

#include <cmath>
#include <iostream>

Act_Single_Hard_Kick_To::Act_Single_Hard_Kick_To(const Field_Recog_Interface& field,
                                                 const Angle& dir)
    : Soccer_Action(field), dir_target_type(true), absolute_dir(dir), point(0.0, 0.0) {}

Act_Single_Hard_Kick_To::Act_Single_Hard_Kick_To(const Field_Recog_Interface& field,
                                                 const D2_Vector& target)
    : Soccer_Action(field), dir_target_type(false), absolute_dir(), point(target) {}

Act_Single_Hard_Kick_To::~Act_Single_Hard_Kick_To() {}

// Compares two distances, how far the ball would roll by itself and how far the kick alone would
// send it, and tilts the kick until their sideways parts cancel. The caller passes null for the
// output it does not need.
void Act_Single_Hard_Kick_To::calculate(const Field_Recog_Interface& f, const Angle& dir,
                                        Soccer_Composite_Command* command, D2_Vector* velocity) {
    const SServer_Param& param = f.sserver_param();
    const D2_Vector& ball_velocity = f.ball().velocity();
    // Starting from the origin makes the reach point a displacement, so its length and direction
    // can be used directly below.
    const D2_Vector ball_reach_vec = param.ball_reach_point(D2_Vector(0.0, 0.0), ball_velocity);
    const Angle destination_kick_dir = dir.normalize();
    // How far the ball's own drift carries it off the wanted line (positive
    // to the left of it).
    const double projection_error =
        ball_reach_vec.r() * (ball_reach_vec.theta() - destination_kick_dir).sin();
    const D2_Vector rel = f.ball().coordinate() - f.self().coordinate();
    // The ball's direction as seen from the body's front; with the distance it decides how much of
    // the power reaches the ball.
    const Angle a = (rel.theta() - f.self().body_angle()).normalize();
    const double effective_kick_reach_dist =
        param.kick_power_to_ball_reach_distance(param.MAX_POWER(), rel.r(), a);
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "ball_reach_vec = [" << ball_reach_vec.x() << "," << ball_reach_vec.y()
                          << "]" << std::endl
                          << "destination_kick_dir = " << destination_kick_dir.degree() << std::endl
                          << "projection_error = " << projection_error << std::endl
                          << "effective_kick_reach_dist = " << effective_kick_reach_dist
                          << std::endl;
    }
    // A ball that no kick reaches (far beyond the kickable area, as a stale
    // estimate may place it) gets no kick: there is no direction to aim.
    if (!(effective_kick_reach_dist > 0.0)) {
        // The negated test above also sends a NaN reach here, and returning early keeps the
        // division below from a zero divisor.
        if (command != nullptr) {
            *command = Soccer_Composite_Command::Illegal();
        }
        if (velocity != nullptr) {
            *velocity = ball_velocity;
        }
        return;
    }

    // A drift of 2 to the left against a kick reach of 10 gives -0.2, so the kick is aimed about
    // 11.5 degrees to the right of the line, and its sideways part of -2 cancels the drift.
    const double kick_angle_sin = -projection_error / effective_kick_reach_dist;
    Angle kick_angle;
    // Beyond 1 the arcsine has no value. A drift of 12 against a reach of 10 gives 1.2 in size, so
    // the whole kick is spent against the drift and part of the drift remains.
    if (std::fabs(kick_angle_sin) >= 1.0) {
        std::cerr << f.current_time().main_step() << " Can't kick by single!!" << std::endl;
        const Angle right_angle(Angle::Degree, 90.0);
        kick_angle = projection_error > 0.0 ? destination_kick_dir - right_angle
                                            : destination_kick_dir + right_angle;
    } else {
        // The arcsine stays within 90 degrees either way, so the kick keeps a forward part along
        // the line.
        kick_angle = destination_kick_dir + Angle(Angle::Radian, std::asin(kick_angle_sin));
    }
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "kick_angle_sin = " << kick_angle_sin << std::endl
                          << "kick_angle = " << kick_angle.degree() << std::endl;
    }
    // The kick command takes its direction relative to the body, while kick_angle is absolute.
    if (command != nullptr) {
        *command = Soccer_Composite_Command::Kick(param.MAX_POWER(),
                                                  (kick_angle - f.self().body_angle()).normalize());
    }
    // The kick's acceleration adds to the velocity the ball already has; here the absolute
    // kick_angle is used as it is.
    if (velocity != nullptr) {
        *velocity = ball_velocity +
                    D2_Vector(D2_Vector::Pole,
                              param.kick_power_to_accel(param.MAX_POWER(), rel.r(), a), kick_angle);
    }
}

Soccer_Composite_Command Act_Single_Hard_Kick_To::single_command(const Field_Recog_Interface& f,
                                                                 const Angle& dir) {
    Soccer_Composite_Command command;
    calculate(f, dir, &command, nullptr);
    return command;
}

// The line starts at the ball, not at the player, because it is the ball that must travel along
// it.
Soccer_Composite_Command Act_Single_Hard_Kick_To::single_command(const Field_Recog_Interface& f,
                                                                 const D2_Vector& point) {
    return single_command(f, (point - f.ball().coordinate()).theta().normalize());
}

D2_Vector Act_Single_Hard_Kick_To::result(const Field_Recog_Interface& f, const Angle& dir) {
    D2_Vector velocity;
    calculate(f, dir, nullptr, &velocity);
    return velocity;
}

D2_Vector Act_Single_Hard_Kick_To::result(const Field_Recog_Interface& f, const D2_Vector& point) {
    return result(f, (point - f.ball().coordinate()).theta().normalize());
}

Soccer_Composite_Command Act_Single_Hard_Kick_To::INTERNAL_real_action() {
    set_finished();
    // The flag tells which of the two stored targets is real; the constructor filled the other
    // with a placeholder.
    if (dir_target_type) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "Single_Hard_Kick_To: kick angle = " << absolute_dir.degree()
                              << std::endl;
        }
        return single_command(f, absolute_dir);
    }
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "Single_Hard_Kick_To: kick to [" << point.x() << "," << point.y()
                          << "]" << std::endl;
    }
    return single_command(f, point);
}
