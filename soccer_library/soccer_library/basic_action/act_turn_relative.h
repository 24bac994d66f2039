// Turning by an angle relative to the body direction.
#pragma once

#include "angle.h"
#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Turns the body by an angle relative to its direction at the first cycle:
// the absolute target is fixed then, and an Act_Face_To does the work.  A
// turn within the tolerance is finished before it starts.
class Act_Turn_Relative : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Turn_Relative);

protected:
    Angle dir;
    Angle max_error;
    Angle abs_dir;
    bool initialized;
    Command_Queue q;

public:
    Act_Turn_Relative(const Field_Recog_Interface& field, const Angle& dir, const Angle& err);
    ~Act_Turn_Relative() override;

    bool finished() const override;
};
