#include "act_option_turn_neck_face_to_ball_and_around.h"

#include "act_option_turn_neck_face_to.h"
#include "act_option_turn_neck_face_to_ball.h"
#include "debugstream.h"

namespace {

const int FIRST_ANGLE_BASE = 4;
const int N_DIRECTIONS = 9;
const int ANGLE_BASE_STEP = 5;
const double DIRECTION_STEP_DEGREE = 45.0;

// How far ahead, in cycles, the ball is looked for.
const double BALL_LEAD_CYCLES = 0.5;
// Beyond this distance the ball is not followed.
const double FOLLOW_DISTANCE = 30.0;
// A ball this near that rolls away is left to the body's own view.
const double NEAR_DISTANCE = 3.0;
// Glancing away is safe while nobody reaches the ball within this many
// cycles (players seen at most LOSE_ACCURACY_LEVEL ago count).
const long LOSE_STEP_HORIZON = 2;
const long LOSE_ACCURACY_LEVEL = -50;

} // namespace

int Act_Option_Turn_Neck_Face_To_Ball_And_Around::angle_base = FIRST_ANGLE_BASE;

Act_Option_Turn_Neck_Face_To_Ball_And_Around::Act_Option_Turn_Neck_Face_To_Ball_And_Around(
    const Field_Recog_Interface& field, const Soccer_Composite_Command& com)
    : Soccer_Action(field), base_command(com) {}

Act_Option_Turn_Neck_Face_To_Ball_And_Around::~Act_Option_Turn_Neck_Face_To_Ball_And_Around() {}

void Act_Option_Turn_Neck_Face_To_Ball_And_Around::reset_angle_base() {
    angle_base = FIRST_ANGLE_BASE;
}

Soccer_Composite_Command
Act_Option_Turn_Neck_Face_To_Ball_And_Around::single_command(const Field_Recog_Interface& f,
                                                             const Soccer_Composite_Command& com) {
    const SServer_Param& param = f.sserver_param();
    D2_Vector p;
    Angle b;
    Act_Option_Turn_Neck_Face_To::get_next_state(f, com, &p, &b);

    // The widest the face can turn from the body: the neck's limit plus half
    // the view cone.
    const Angle half_view = f.self().view_width().half_angle();
    const Angle reach_plus = param.MAX_NECK_ANGLE() + half_view;
    const Angle reach_minus = param.MIN_NECK_ANGLE() - half_view;

    const Ball_Reference& ball = f.ball();
    const D2_Vector q = ball.coordinate() + ball.velocity() * BALL_LEAD_CYCLES;
    const Angle rel = ((q - p).theta() - b).normalize();
    const bool cannot_face = rel > reach_plus || rel < reach_minus;
    const D2_Vector to_ball = ball.coordinate() - f.self().coordinate();
    const bool ball_away =
        (ball.velocity().theta() - to_ball.theta()).normalize().abs() < Angle(Angle::Degree, 90.0);
    const double dist = to_ball.r();
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "ball_away = " << (ball_away ? 1 : 0) << std::endl;
        Debug_Stream::dbg << "cannot face to ball = " << (cannot_face ? 1 : 0) << std::endl;
    }

    bool look_around;
    if (cannot_face) {
        look_around = true;
    } else if (!ball.coordinate().have_info()) {
        look_around = false;
    } else if (dist <= FOLLOW_DISTANCE && ball.velocity().have_info() &&
               f.strict_ball_lose_step(LOSE_STEP_HORIZON, LOSE_ACCURACY_LEVEL) >
                   LOSE_STEP_HORIZON) {
        look_around = true;
    } else if (dist <= NEAR_DISTANCE && ball_away) {
        look_around = true;
    } else {
        look_around = !(dist < FOLLOW_DISTANCE);
    }

    if (!look_around) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "turn_neck_face_to_ball" << std::endl;
        }
        return Act_Option_Turn_Neck_Face_To_Ball::single_command(f, com);
    }

    const Angle t(Angle::Degree, DIRECTION_STEP_DEGREE * (angle_base - FIRST_ANGLE_BASE));
    angle_base = (angle_base + ANGLE_BASE_STEP) % N_DIRECTIONS;
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "absolute target dir = " << t.degree() << std::endl;
    }
    const Angle off = (t - b).normalize();
    const Angle neck = f.self().face_angle();
    if (off <= reach_plus && off >= reach_minus) {
        if (Debug_Stream::dbg) {
            Debug_Stream::dbg << "face to absolute target dir" << std::endl;
        }
        return Soccer_Composite_Command::Turn_Neck((t - (b + neck)).normalize());
    }
    // Out of the neck's reach: half the direction relative to the body.
    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "turn_neck to relative dir" << std::endl;
    }
    return Soccer_Composite_Command::Turn_Neck(t / 2.0 - neck);
}

Soccer_Composite_Command Act_Option_Turn_Neck_Face_To_Ball_And_Around::INTERNAL_real_action() {
    set_finished();
    return single_command(f, base_command);
}
