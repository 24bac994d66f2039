#include "act_find_ball.h"

#include "act_face_to.h"
#include "act_guarantee_self_position.h"
#include "act_turn_actual.h"
#include "debugstream.h"

namespace {

// Tolerances of the two facing steps of the sweep.
const double FACE_LAST_SEEN_ERROR_DEGREE = 15.0;
const double FACE_CENTRE_ERROR_DEGREE = 30.0;
// The widening sweep, relative turns in degrees.
const double SWEEP_DEGREE[] = {-40.0, 80.0, -120.0, 160.0};
// After the sweep: this many turns of OPEN_TURN_DEGREE, then turns of
// (turn number) degrees.
const int OPEN_TURNS = 15;
const double OPEN_TURN_DEGREE = 35.0;

Angle degree(double d) {
    return Angle(Angle::Degree, d);
}

} // namespace

Act_Find_Ball::Act_Find_Ball(const Field_Recog_Interface& field, long level)
    : Soccer_Action(field), init_q(), initialized(false), accuracy_level(level), count(0) {}

Act_Find_Ball::~Act_Find_Ball() {}

bool Act_Find_Ball::finished() const {
    return f.ball().coordinate().accuracy_level() >= accuracy_level;
}

Soccer_Composite_Command Act_Find_Ball::INTERNAL_real_action() {
    if (!initialized) {
        init_q.push(new Act_Guarantee_Self_Position(f));
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "ball = [" << f.ball().coordinate() << "]?" << std::endl;
        }
        init_q.push(new Act_Face_To(f, f.ball().coordinate(), degree(FACE_LAST_SEEN_ERROR_DEGREE)));
        for (double a : SWEEP_DEGREE) {
            init_q.push(new Act_Turn_Actual(f, degree(a)));
        }
        init_q.push(new Act_Face_To(f, D2_Vector(0.0, 0.0), degree(FACE_CENTRE_ERROR_DEGREE)));
        initialized = true;
    }

    // The neck is brought straight so that the view follows the body.
    const Soccer_Composite_Command straight_neck =
        Soccer_Composite_Command::Turn_Neck(f.self().face_angle() * -1.0);
    if (!init_q.empty()) {
        return init_q.pop() + straight_neck;
    }
    Soccer_Composite_Command c = straight_neck;
    ++count;
    if (count < OPEN_TURNS) {
        c += Soccer_Command::Turn(degree(OPEN_TURN_DEGREE));
    } else {
        c += Soccer_Command::Turn(degree(count).normalize());
    }
    return c;
}
