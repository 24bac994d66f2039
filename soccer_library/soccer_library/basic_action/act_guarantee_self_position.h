// Looking around until the player knows where it stands and where it faces.
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Turns the body (180, 90, -180, -90 degrees, then 45 degrees per cycle)
// until the world model knows the player's position and body direction.
// Skills that turn or run from the player's pose hold it as their premise.
class Act_Guarantee_Self_Position : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Guarantee_Self_Position);

protected:
    Command_Queue init_q;

public:
    explicit Act_Guarantee_Self_Position(const Field_Recog_Interface& field);
    ~Act_Guarantee_Self_Position() override;

    bool finished() const override;
};
