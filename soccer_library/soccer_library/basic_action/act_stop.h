// Braking the player's own movement.
#pragma once

#include "field_recog_interface.h"
#include "soccer_action.h"

// Brakes the player with dashes against its speed along the body axis until
// the speed is at most a threshold.  A forward movement needs a backward
// dash; where the server executes none, and while the velocity is unknown
// or stamina is within the backward-dash reserve, the skill waits and lets
// the player's decay brake.
class Act_Stop : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Stop);

protected:
    double speed_threshold;

public:
    Act_Stop(const Field_Recog_Interface& field, double speed_thr);
    ~Act_Stop() override;

    bool finished() const override;

    // The dash power that cancels the player's speed along its body axis,
    // within the dash powers the server executes.  False when no dash the
    // server executes slows that speed: (almost) no speed along the axis, or a
    // forward speed on a server without backward dashes.
    static bool axis_brake_power(const Field_Recog_Interface& f, double* power);
};
