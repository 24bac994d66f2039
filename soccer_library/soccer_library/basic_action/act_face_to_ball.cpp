/*
 * Brings the ball to a wanted bearing in stages, the first two with a queue each: self_position_q
 * secures the player's pose, then find_ball_q the ball's position. An empty queue is refilled when
 * its stage is reached, so the checks are repeated from call to call, and the turn is computed
 * only when neither has work left. finished() looks at neither queue, just at the current
 * estimates.
 */
#include "act_face_to_ball.h"

#include "act_find_ball.h"
#include "act_guarantee_self_position.h"
#include "act_turn_actual.h"
#include "debugstream.h"

namespace {

// The ball counts as found once its position is known this cycle.
const long BALL_FOUND_LEVEL = 0;

} // namespace

const Angle Act_Face_To_Ball::DEFAULT_MAX_ERROR(Angle::Degree, 1.5);

Act_Face_To_Ball::Act_Face_To_Ball(const Field_Recog_Interface& field, const Angle& max_err,
                                   Angle ang)
    : Soccer_Action(field), max_error(max_err), angle(ang), self_position_q(), find_ball_q() {}

Act_Face_To_Ball::~Act_Face_To_Ball() {}

// A ball about which nothing is known is not faced, wherever its last
// estimate lies: the skill searches for it.
bool Act_Face_To_Ball::finished() const {
    if (!f.ball().coordinate().have_info()) {
        return false;
    }
    const Angle b = (f.ball().coordinate() - f.self().coordinate()).theta();
    // With the ball at 100 degrees, the body at 10 and angle at 90, the result is 0: the ball
    // already lies on the wanted side.
    return (b - f.self().body_angle() - angle).normalize().abs() <= max_error;
}

Soccer_Composite_Command Act_Face_To_Ball::INTERNAL_real_action() {
    // The pose comes before the ball because the turn at the end is worked out from the player's
    // own position and body angle.
    if (self_position_q.empty()) {
        self_position_q.push(new Act_Guarantee_Self_Position(f));
    }
    if (!self_position_q.empty()) {
        return self_position_q.pop();
    }
    if (find_ball_q.empty()) {
        find_ball_q.push(new Act_Find_Ball(f, BALL_FOUND_LEVEL));
    }
    if (!find_ball_q.empty()) {
        return find_ball_q.pop();
    }

    if (Debug_Stream::dbg) {
        Debug_Stream::dbg << "ball coordinate = [" << f.ball().coordinate() << "]" << std::endl;
        Debug_Stream::dbg << "self coordinate = [" << f.self().coordinate() << ","
                          << f.self().body_angle().degree() << "]" << std::endl;
    }
    const D2_Vector s = f.self().coordinate() + f.self().velocity();
    const D2_Vector p = f.ball().coordinate() + f.ball().velocity();
    const Angle b = (p - s).theta();
    return Act_Turn_Actual::single_command(f, (b - f.self().body_angle() - angle).normalize());
}
