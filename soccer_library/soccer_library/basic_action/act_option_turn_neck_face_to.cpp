/*
 * Predicts where the player will be and how the body will point after this cycle's body command,
 * then derives the neck turn still needed to face the target. Both single_command overloads share
 * get_next_state and differ in the target: a fixed direction is used as it is, while a point is
 * first turned into a direction from the predicted position. The action form stores its target at
 * construction and passes it to the matching overload.
 */
#include "act_option_turn_neck_face_to.h"

#include <algorithm>

namespace {

// Smaller neck turns are not worth sending.
const Angle MIN_NECK_TURN(Angle::Degree, 0.1);

} // namespace

Act_Option_Turn_Neck_Face_To::Act_Option_Turn_Neck_Face_To(const Field_Recog_Interface& field,
                                                           const Soccer_Composite_Command& com,
                                                           const Angle& absolute_dir)
    : Soccer_Action(field), base_command(com), type(Dir_Target), dir(absolute_dir),
      point(0.0, 0.0) {}

Act_Option_Turn_Neck_Face_To::Act_Option_Turn_Neck_Face_To(const Field_Recog_Interface& field,
                                                           const Soccer_Composite_Command& com,
                                                           const D2_Vector& target)
    : Soccer_Action(field), base_command(com), type(Point_Target), dir(), point(target) {}

Act_Option_Turn_Neck_Face_To::~Act_Option_Turn_Neck_Face_To() {}

void Act_Option_Turn_Neck_Face_To::get_next_state(const Field_Recog_Interface& f,
                                                  const Soccer_Composite_Command& base_command,
                                                  D2_Vector* next_self_coordinate,
                                                  Angle* next_self_body_angle) {
    const SServer_Param& param = f.sserver_param();
    Angle turned;
    D2_Vector accel(0.0, 0.0);
    // Only a turn or a dash alters the prediction; with another body command, such as a kick, the
    // position stays at the current coordinate.
    const Soccer_Command& c = base_command.base_command();
    if (c.type() == Soccer_Command::Turn_Command) {
        // The current speed is needed because a moving player turns by less than the moment asked
        // for.
        turned = param.turn_moment_to_angle(c.turn_moment(), f.self().velocity().r());
    } else if (c.type() == Soccer_Command::Dash_Command) {
        // The server executes only its own range of dash powers.
        const double power =
            std::max(param.MIN_DASH_POWER(), std::min(c.dash_power(), param.MAX_DASH_POWER()));
        accel = D2_Vector(D2_Vector::Pole, param.dash_power_to_accel(power), f.self().body_angle());
    }
    *next_self_coordinate = f.self().coordinate() + accel;
    *next_self_body_angle = f.self().body_angle() + turned;
}

Soccer_Composite_Command
Act_Option_Turn_Neck_Face_To::single_command(const Field_Recog_Interface& f,
                                             const Soccer_Composite_Command& base_command,
                                             const Angle& absolute_dir) {
    // get_next_state writes both results unconditionally, so p must be supplied although a fixed
    // direction does not depend on it.
    D2_Vector p;
    Angle b;
    get_next_state(f, base_command, &p, &b);
    // The neck command is relative to the present neck angle, so the face angle is added to the
    // predicted body direction. With the body at 30 degrees, the face 20 degrees off it and a
    // target of 90, n is 40.
    const Angle n = (absolute_dir - (b + f.self().face_angle())).normalize();
    if (n.abs() >= MIN_NECK_TURN) {
        return Soccer_Composite_Command::Turn_Neck(n);
    }
    return Soccer_Composite_Command::No_Command();
}

Soccer_Composite_Command
Act_Option_Turn_Neck_Face_To::single_command(const Field_Recog_Interface& f,
                                             const Soccer_Composite_Command& base_command,
                                             const D2_Vector& target) {
    D2_Vector p;
    Angle b;
    get_next_state(f, base_command, &p, &b);
    // Measured from the predicted position, so a dash past a close point changes the direction to
    // face.
    const Angle t = (target - p).theta().normalize();
    const Angle n = (t - (b + f.self().face_angle())).normalize();
    if (n.abs() >= MIN_NECK_TURN) {
        return Soccer_Composite_Command::Turn_Neck(n);
    }
    return Soccer_Composite_Command::No_Command();
}

// Finishing first makes this a single command. It holds the neck turn alone; base_command serves
// the prediction and is not part of the result.
Soccer_Composite_Command Act_Option_Turn_Neck_Face_To::INTERNAL_real_action() {
    set_finished();
    if (type == Dir_Target) {
        return single_command(f, base_command, dir);
    }
    return single_command(f, base_command, point);
}
