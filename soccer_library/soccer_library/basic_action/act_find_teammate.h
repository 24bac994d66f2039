// Searching for one teammate by a fixed sweep of turns.
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Faces where a teammate is believed to be, then sweeps ever wider to both
// sides (-40, 80, -120, 160, -200, 240, -280, 320 degrees relative), neck
// straight, until the teammate is seen (its position observed this cycle) or
// the sweep is done.  A position remembered from earlier cycles is where the
// search looks first, not a finding.
class Act_Find_Teammate : public Soccer_Action {
    SOCCER_BEHAVIOUR_WITH_FILTER(Act_Find_Teammate);

protected:
    bool initialized;
    int player_number;
    Command_Queue q;

public:
    // player_number: the teammate's uniform number, 1 ... 11.
    Act_Find_Teammate(const Field_Recog_Interface& field, int player_number);
    ~Act_Find_Teammate() override;

    bool finished() const override;
};
