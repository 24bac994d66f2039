/*
 * Hands out one stored command while a counter lasts.
 */
#include "act_repeat_command.h"

Act_Repeat_Command::Act_Repeat_Command(const Field_Recog_Interface& f,
                                       const Soccer_Composite_Command& c, long steps)
    : Soccer_Action(f), command(c), steps_left(steps) {}

bool Act_Repeat_Command::finished() const {
    return steps_left == 0;
}

Soccer_Composite_Command Act_Repeat_Command::INTERNAL_real_action() {
    if (steps_left == 0)
        return Soccer_Composite_Command();
    // A negative count is left alone, so it never reaches the zero that ends the run.
    if (steps_left > 0)
        --steps_left;
    return command;
}
