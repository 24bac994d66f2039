// Top-level behaviour of the online coach.
#pragma once

#include "command_queue.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// The online coach: sends nothing of its own; before kick-off it reports the
// heterogeneous player types on the debug stream.  It never finishes.
class Act_Vantor_Coach : public Soccer_Action {
protected:
    // Pending coach actions, served first every cycle.
    Command_Queue q;

public:
    explicit Act_Vantor_Coach(const Field_Recog_Interface& f);
    Act_Vantor_Coach(const Act_Vantor_Coach& other) = default;
    ~Act_Vantor_Coach() override = default;

    Soccer_Composite_Command action() override;
    ref_count_ptr<Soccer_Action> copy() const override;
    bool finished() const override { return false; }

private:
    virtual Soccer_Composite_Command INTERNAL_real_action();
};
