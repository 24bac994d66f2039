// The ball after a kick, as the server's kick model has it.
#pragma once

#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_composite_command.h"

// The ball's velocity right after command, for the agent and ball of f's
// world: the command's power times the kick factor of where the ball lies,
// along the body plus the command's direction.  The ball's own velocity when
// the command is no kick.
inline D2_Vector kicked_velocity(const Field_Recog_Interface& f,
                                 const Soccer_Composite_Command& c) {
    if (c.base_type() != Soccer_Command::Kick_Command) {
        return f.ball().velocity();
    }
    const D2_Vector rel = f.ball().coordinate() - f.self().coordinate();
    const double accel = f.sserver_param().kick_power_to_accel(
        c.base_command().kick_power(), rel.r(), (rel.theta() - f.self().body_angle()).normalize());
    return f.ball().velocity() +
           D2_Vector(D2_Vector::Pole, accel,
                     f.self().body_angle() + c.base_command().kick_direction());
}

// Where the ball comes to rest after command, rolling freely.
inline D2_Vector rest_point(const Field_Recog_Interface& f, const Soccer_Composite_Command& c) {
    return f.sserver_param().ball_reach_point(f.ball().coordinate(), kicked_velocity(f, c));
}
