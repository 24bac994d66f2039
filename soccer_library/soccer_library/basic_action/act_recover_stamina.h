// Standing and looking around until stamina is back.
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Stops and scans the field (Act_Scan_Field), one scan after another, until
// stamina reaches a threshold.
class Act_Recover_Stamina : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Recover_Stamina);

protected:
    double stamina_threshold;
    Command_Queue q;

public:
    // A negative threshold means full stamina (just below the maximum).
    Act_Recover_Stamina(const Field_Recog_Interface& field, double stamina_threshold);
    ~Act_Recover_Stamina() override;

    bool finished() const override;
};
