/*
 * Turns the body to a stored direction or toward a stored point, with type choosing between them.
 * INTERNAL_real_action computes a turn only when premise_q has nothing left to do, and finished()
 * answers false as long as that queue is not empty.
 */
#include "act_face_to.h"

#include "act_guarantee_self_position.h"
#include "act_turn_actual.h"

const Angle Act_Face_To::DEFAULT_MAX_ERROR(Angle::Degree, 1.5);

Act_Face_To::Act_Face_To(const Field_Recog_Interface& field, const D2_Vector& target,
                         const Angle& max_err)
    : Soccer_Action(field), type(Point_Target), point(target), dir(), max_error(max_err),
      premise_q(new Act_Guarantee_Self_Position(field)) {}

Act_Face_To::Act_Face_To(const Field_Recog_Interface& field, const Angle& absolute_dir,
                         const Angle& max_err)
    : Soccer_Action(field), type(Dir_Target), point(0.0, 0.0), dir(absolute_dir),
      max_error(max_err), premise_q(new Act_Guarantee_Self_Position(field)) {}

Act_Face_To::~Act_Face_To() {}

// Measured from where the player is now; the turn itself aims from where it
// will be after this cycle's drift.
bool Act_Face_To::finished() const {
    if (!premise_q.empty()) {
        return false;
    }
    const Angle target = (type == Dir_Target) ? dir : (point - f.self().coordinate()).theta();
    // Normalizing the difference takes the shorter way round: a target of 179 and a body at -179
    // degrees are 2 apart, not 358.
    return (target - f.self().body_angle()).normalize().abs() <= max_error;
}

Soccer_Composite_Command Act_Face_To::INTERNAL_real_action() {
    // The premise is tested afresh every cycle.
    if (premise_q.empty()) {
        premise_q.push(new Act_Guarantee_Self_Position(f));
    }
    if (!premise_q.empty()) {
        return premise_q.pop();
    }
    // From (0, 0) with a drift of (0, 1), a point at (10, 0) is aimed at about -5.7 degrees, not
    // 0.
    const Angle target = (type == Dir_Target)
                             ? dir.normalize()
                             : (point - (f.self().coordinate() + f.self().velocity())).theta();
    return Act_Turn_Actual::single_command(f, (target - f.self().body_angle()).normalize());
}
