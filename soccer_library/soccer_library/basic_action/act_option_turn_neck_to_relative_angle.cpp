/*
 * Turns a wanted neck position into the neck movement that reaches it from the present one; the
 * action form stores the position and does this when it runs.
 */
#include "act_option_turn_neck_to_relative_angle.h"

Act_Option_Turn_Neck_To_Relative_Angle::Act_Option_Turn_Neck_To_Relative_Angle(
    const Field_Recog_Interface& field, const Angle& body_relative_dir)
    : Soccer_Action(field), target_relative_dir(body_relative_dir) {}

Act_Option_Turn_Neck_To_Relative_Angle::~Act_Option_Turn_Neck_To_Relative_Angle() {}

Soccer_Composite_Command
Act_Option_Turn_Neck_To_Relative_Angle::single_command(const Field_Recog_Interface& f,
                                                       const Angle& body_relative_dir) {
    // The command takes a change, not a position: a target of 30 degrees with the neck at 10 gives
    // a turn of 20.
    return Soccer_Composite_Command::Turn_Neck(body_relative_dir.normalize() -
                                               f.self().face_angle());
}

Soccer_Composite_Command Act_Option_Turn_Neck_To_Relative_Angle::INTERNAL_real_action() {
    set_finished();
    return single_command(f, target_relative_dir);
}
