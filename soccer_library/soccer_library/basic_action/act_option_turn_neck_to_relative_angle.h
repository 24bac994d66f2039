// Setting the neck to an angle relative to the body.
#pragma once

#include "angle.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// The neck turn that sets the neck to a given angle relative to the body.
// As an action it gives that command once.
class Act_Option_Turn_Neck_To_Relative_Angle : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Option_Turn_Neck_To_Relative_Angle);

protected:
    Angle target_relative_dir;

public:
    Act_Option_Turn_Neck_To_Relative_Angle(const Field_Recog_Interface& field,
                                           const Angle& body_relative_dir);
    ~Act_Option_Turn_Neck_To_Relative_Angle() override;

    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f,
                                                   const Angle& body_relative_dir);
};
