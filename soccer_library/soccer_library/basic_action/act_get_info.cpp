/*
 * Each instance gives a single glance and finishes at once; the direction index is static, so the
 * series goes on across instances, while the filter adds a neck turn that cancels the current face
 * angle.
 */
#include "act_get_info.h"

#include "act_face_to.h"
#include "act_face_to_ball.h"

namespace {

const int FIRST_ANGLE_BASE = 4;
const int N_DIRECTIONS = 9;
const int ANGLE_BASE_STEP = 5;
const double DIRECTION_STEP_DEGREE = 45.0;

} // namespace

int Act_Get_Info::angle_base = FIRST_ANGLE_BASE;

Act_Get_Info::Act_Get_Info(const Field_Recog_Interface& field) : Soccer_Action(field) {}

Act_Get_Info::~Act_Get_Info() {}

void Act_Get_Info::reset_angle_base() {
    angle_base = FIRST_ANGLE_BASE;
}

Soccer_Composite_Command Act_Get_Info::INTERNAL_real_action() {
    set_finished();
    if (f.ball().coordinate().have_info()) {
        const Angle t(Angle::Degree, DIRECTION_STEP_DEGREE * (angle_base - FIRST_ANGLE_BASE));
        // Steps of 5 modulo 9 pass through all nine indices before one repeats (4, 0, 5, 1, 6 and
        // so on), since 5 and 9 share no factor. The index moves on even when the body already
        // faces t and no turn is sent.
        angle_base = (angle_base + ANGLE_BASE_STEP) % N_DIRECTIONS;
        Act_Face_To face(f, t, Act_Face_To::DEFAULT_MAX_ERROR);
        if (!face.finished()) {
            return face.get_command();
        }
    } else {
        Act_Face_To_Ball face(f, Act_Face_To_Ball::DEFAULT_MAX_ERROR, Angle());
        if (!face.finished()) {
            return face.get_command();
        }
    }
    return Soccer_Composite_Command::No_Command();
}

// The neck is kept straight so that the view follows the body.
Soccer_Composite_Command Act_Get_Info::INTERNAL_filter(const Soccer_Composite_Command& c) {
    return c + Soccer_Composite_Command::Turn_Neck(f.self().face_angle() * -1.0);
}
