/*
 * Wraps an action and adds a neck turn to its command.
 */
#include "act_watch_ball.h"

#include "act_option_turn_neck_face_to_ball.h"

Act_Watch_Ball::Act_Watch_Ball(const Field_Recog_Interface& f,
                               const ref_count_ptr<Soccer_Action>& skill)
    : Soccer_Action(f), inner(skill) {}

Act_Watch_Ball::Act_Watch_Ball(const Act_Watch_Ball& other)
    : Soccer_Action(other), inner(other.inner->copy()) {}

bool Act_Watch_Ball::finished() const {
    return inner->finished();
}

Soccer_Composite_Command Act_Watch_Ball::INTERNAL_real_action() {
    const Soccer_Composite_Command c = inner->get_command();
    // The neck turn is worked out from c, so the inner action has to be asked first.
    return c + Act_Option_Turn_Neck_Face_To_Ball::single_command(f, c);
}
