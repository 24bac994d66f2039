// One kick after which the rolling ball comes to rest at a point.
#pragma once

#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// One kick after which the ball, rolling freely, stops at a target point:
// the kick adds what the ball's own drift lacks.  When even a full-power
// kick cannot carry it that far, the ball is kicked as hard as possible
// towards the target.  Finishes after its one command.
class Act_Single_Put_To : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Single_Put_To);

protected:
    D2_Vector target;

public:
    Act_Single_Put_To(const Field_Recog_Interface& field, const D2_Vector& target);
    ~Act_Single_Put_To() override;

    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f,
                                                   const D2_Vector& target);
};
