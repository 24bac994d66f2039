// A test-only action for scenes: one fixed command, cycle after cycle.
#pragma once

#include "soccer_action.h"

// Sends the same composite command for a number of decision steps and then
// finishes; with a negative count it never finishes.  An empty command makes
// a player that stands.
class Act_Repeat_Command : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Repeat_Command);

public:
    Act_Repeat_Command(const Field_Recog_Interface& f, const Soccer_Composite_Command& command,
                       long steps);
    bool finished() const override;

private:
    Soccer_Composite_Command command;
    long steps_left;
};
