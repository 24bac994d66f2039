#include "act_guarantee_self_position.h"

namespace {

// The open-ended turn after the first sweep.
const double STEP_TURN_DEGREE = 45.0;

Soccer_Composite_Command turn(double degree) {
    return Soccer_Composite_Command::Turn(Angle(Angle::Degree, degree));
}

} // namespace

Act_Guarantee_Self_Position::Act_Guarantee_Self_Position(const Field_Recog_Interface& field)
    : Soccer_Action(field), init_q() {
    // Plain moments: at rest they turn the body round and back over both
    // sides.
    init_q.push(turn(180.0));
    init_q.push(turn(90.0));
    init_q.push(turn(-180.0));
    init_q.push(turn(-90.0));
}

Act_Guarantee_Self_Position::~Act_Guarantee_Self_Position() {}

bool Act_Guarantee_Self_Position::finished() const {
    return f.self().coordinate().have_info() && f.self().body_angle().have_info();
}

Soccer_Composite_Command Act_Guarantee_Self_Position::INTERNAL_real_action() {
    if (!init_q.empty()) {
        return init_q.pop();
    }
    return turn(STEP_TURN_DEGREE);
}
