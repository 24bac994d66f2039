/*
 * Converts a relative turn into an absolute direction at the first command and leaves the turning
 * to a queued Act_Face_To. Before that, finished judges the requested angle; afterwards it follows
 * the queue.
 */
#include "act_turn_relative.h"

#include "act_face_to.h"

Act_Turn_Relative::Act_Turn_Relative(const Field_Recog_Interface& field, const Angle& d,
                                     const Angle& err)
    : Soccer_Action(field), dir(d), max_error(err), abs_dir(), initialized(false), q() {}

Act_Turn_Relative::~Act_Turn_Relative() {}

bool Act_Turn_Relative::finished() const {
    if (!initialized) {
        return dir.normalize().abs() <= max_error;
    }
    return q.empty() || Soccer_Action::finished();
}

Soccer_Composite_Command Act_Turn_Relative::INTERNAL_real_action() {
    if (!initialized) {
        // Computing this again in later cycles would move the target along with the turning body.
        abs_dir = (f.self().body_angle() + dir).normalize();
        q.push(new Act_Face_To(f, abs_dir, max_error));
        initialized = true;
    }
    if (!q.empty()) {
        return q.pop();
    }
    return Soccer_Composite_Command::Illegal();
}
