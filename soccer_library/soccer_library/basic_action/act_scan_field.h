// A full look-around from standstill.
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Stops the player (Act_Stop), then turns the body by 40 degrees per cycle
// in one direction with the neck straight: eight turns after the first make
// a full circle.  Finished when the turns are used up.
class Act_Scan_Field : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Scan_Field);

public:
    // The direction of the turns.
    enum Turn_Type { Plus_Turn = 0, Minus_Turn = 1 };

protected:
    Command_Queue q;

public:
    Act_Scan_Field(const Field_Recog_Interface& field, Turn_Type turn_dir, int n_turn);
    ~Act_Scan_Field() override;

    bool finished() const override;
};
