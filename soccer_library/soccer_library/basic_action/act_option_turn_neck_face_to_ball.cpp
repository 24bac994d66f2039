/*
 * Aims the neck at a point slightly ahead of the moving ball and leaves the neck geometry to
 * Act_Option_Turn_Neck_Face_To, which gets the body command too. The action form marks itself
 * finished before it answers.
 */
#include "act_option_turn_neck_face_to_ball.h"

#include "act_option_turn_neck_face_to.h"

namespace {

// How far ahead, in cycles, the ball is looked for.
const double BALL_LEAD_CYCLES = 0.5;

} // namespace

Act_Option_Turn_Neck_Face_To_Ball::Act_Option_Turn_Neck_Face_To_Ball(
    const Field_Recog_Interface& field, const Soccer_Composite_Command& com)
    : Soccer_Action(field), base_command(com) {}

Act_Option_Turn_Neck_Face_To_Ball::~Act_Option_Turn_Neck_Face_To_Ball() {}

Soccer_Composite_Command
Act_Option_Turn_Neck_Face_To_Ball::single_command(const Field_Recog_Interface& f,
                                                  const Soccer_Composite_Command& com) {
    // Velocity is distance per cycle: a ball at (10, 0) moving (2, 0) is looked for at (11, 0).
    const D2_Vector target = f.ball().coordinate() + f.ball().velocity() * BALL_LEAD_CYCLES;
    return Act_Option_Turn_Neck_Face_To::single_command(f, com, target);
}

Soccer_Composite_Command Act_Option_Turn_Neck_Face_To_Ball::INTERNAL_real_action() {
    set_finished();
    return single_command(f, base_command);
}
