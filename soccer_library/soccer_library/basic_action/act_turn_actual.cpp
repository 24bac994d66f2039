/*
 * Turns the body once, with a moment adjusted to the player's current speed. The action passes its
 * stored angle through the static single_command and actual_moment, which can also be called
 * without creating an action.
 */
#include "act_turn_actual.h"

#include "debugstream.h"

Act_Turn_Actual::Act_Turn_Actual(const Field_Recog_Interface& field, const Angle& dir)
    : Soccer_Action(field), direction(dir) {}

Act_Turn_Actual::~Act_Turn_Actual() {}

Angle Act_Turn_Actual::actual_moment(const Field_Recog_Interface& f, const Angle& dir) {
    const double speed = f.self().velocity().r();
    const Angle m = f.sserver_param().actual_moment(dir, speed, nullptr);
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "turn_actual(" << dir.degree() << ") = " << m.degree() << std::endl;
    }
    return m;
}

Soccer_Command Act_Turn_Actual::single_command(const Field_Recog_Interface& f, const Angle& dir) {
    return Soccer_Command::Turn(actual_moment(f, dir));
}

Soccer_Composite_Command Act_Turn_Actual::INTERNAL_real_action() {
    // The skill ends after this command even if clipping leaves the body short of the wanted
    // angle.
    set_finished();
    return single_command(f, direction);
}
