#include "act_find_teammate.h"

#include "act_face_to.h"
#include "act_turn_relative.h"

namespace {

// The widening sweep, turns relative to the body in degrees, and the
// tolerance of each.
const double SWEEP_DEGREE[] = {-40.0, 80.0, -120.0, 160.0, -200.0, 240.0, -280.0, 320.0};
const Angle SWEEP_ERROR(Angle::Degree, 1.5);
// The accuracy level of a position observed this cycle.
const long SEEN_LEVEL = 0;

} // namespace

Act_Find_Teammate::Act_Find_Teammate(const Field_Recog_Interface& field, int number)
    : Soccer_Action(field), initialized(false), player_number(number), q() {}

Act_Find_Teammate::~Act_Find_Teammate() {}

bool Act_Find_Teammate::finished() const {
    if (f.teammate(player_number).coordinate().accuracy_level() >= SEEN_LEVEL) {
        return true;
    }
    return initialized && q.empty();
}

Soccer_Composite_Command Act_Find_Teammate::INTERNAL_real_action() {
    if (!initialized) {
        const Player_Reference& mate = f.teammate(player_number);
        q.push(new Act_Face_To(f, mate.coordinate() + mate.velocity(),
                               Act_Face_To::DEFAULT_MAX_ERROR));
        for (double a : SWEEP_DEGREE) {
            q.push(new Act_Turn_Relative(f, Angle(Angle::Degree, a), SWEEP_ERROR));
        }
        initialized = true;
    }
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::Illegal();
}

// The neck is kept straight so that the view follows the body.
Soccer_Composite_Command Act_Find_Teammate::INTERNAL_filter(const Soccer_Composite_Command& c) {
    return c + Soccer_Composite_Command::Turn_Neck(f.self().face_angle() * -1.0);
}
