// One turn of the body, compensated for the player's speed.
#pragma once

#include "angle.h"
#include "field_recog_interface.h"
#include "soccer_action.h"
#include "soccer_command.h"

// Sends one turn that turns the body by a wanted angle at the current
// speed (the moment is clipped to what one turn can do), then is finished.
class Act_Turn_Actual : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Turn_Actual);

protected:
    Angle direction;

public:
    Act_Turn_Actual(const Field_Recog_Interface& field, const Angle& dir);
    ~Act_Turn_Actual() override;

    // The moment that turns the body by dir at the player's current speed.
    static Angle actual_moment(const Field_Recog_Interface& f, const Angle& dir);
    // The turn command for that moment.
    static Soccer_Command single_command(const Field_Recog_Interface& f, const Angle& dir);
};
