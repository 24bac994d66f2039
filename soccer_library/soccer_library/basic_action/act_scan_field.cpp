#include "act_scan_field.h"

#include "act_stop.h"

namespace {

// The speed at which the player counts as standing.
const double STOPPED_SPEED = 0.01;
const double SCAN_TURN_DEGREE = 40.0;

} // namespace

Act_Scan_Field::Act_Scan_Field(const Field_Recog_Interface& field, Turn_Type turn_dir, int n_turn)
    : Soccer_Action(field), q() {
    q.push(new Act_Stop(field, STOPPED_SPEED));
    const Angle step(Angle::Degree, turn_dir == Plus_Turn ? SCAN_TURN_DEGREE : -SCAN_TURN_DEGREE);
    // The first turn brings the neck straight; the others fill the neck slot
    // with a zero turn so that no filter above adds one.
    q.push(Soccer_Composite_Command::Turn(step),
           Soccer_Composite_Command::Turn_Neck(field.self().face_angle() * -1.0));
    for (int i = 0; i < n_turn; ++i) {
        q.push(Soccer_Composite_Command::Turn(step), Soccer_Composite_Command::Turn_Neck(Angle()));
    }
}

Act_Scan_Field::~Act_Scan_Field() {}

bool Act_Scan_Field::finished() const {
    return q.empty();
}

Soccer_Composite_Command Act_Scan_Field::INTERNAL_real_action() {
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::Illegal();
}
