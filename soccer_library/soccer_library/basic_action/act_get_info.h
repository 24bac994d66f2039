// One glance round the field.
#pragma once

#include "field_recog_interface.h"
#include "soccer_action.h"

// One cycle of looking around, neck straight: while the ball's position is
// known, the body turns toward the next of nine directions (0, -180, 45,
// -135, 90, -90, 135, -45, 180 degrees; successive instances continue the
// series); while it is not, the player searches for the ball and faces it.
class Act_Get_Info : public Soccer_Action {
    SOCCER_BEHAVIOUR_WITH_FILTER(Act_Get_Info);

protected:
    // The next direction, shared by every instance.
    static int angle_base;

public:
    explicit Act_Get_Info(const Field_Recog_Interface& field);
    ~Act_Get_Info() override;

    // Restarts the directions at 0 degrees (a new game, a test).
    static void reset_angle_base();
};
