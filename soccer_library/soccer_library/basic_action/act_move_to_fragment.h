// One fragment of a run to a point: turns, then one dash.
#pragma once

#include "command_queue.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// One step of a run to a point: up to four turns toward it (the first
// whenever the point lies outside the cone that passes within max_error of
// it, the others only for larger errors), then one dash, after which the
// fragment is finished; the owner queues the next.  A destination behind
// the player may be reached by dashing backwards when allowed, stamina is
// plentiful and the server executes backward dashes; otherwise the player
// turns toward it.
class Act_Move_To_Fragment : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Move_To_Fragment);

protected:
    int turn_count;
    Command_Queue premise_q;
    D2_Vector to;
    double max_error;
    bool use_back_dash;
    double max_power;
    bool force_back_dash;

    static double minimum(double a, double b, double c);

    // A backward dash toward a destination dist away is allowed, affordable
    // and executed by the server.
    bool back_dash_possible(double dist) const;

public:
    // use_back_dash: a backward dash is allowed for a near destination
    // behind; force_back_dash: whatever its distance.  A negative max_power
    // means the server's maximum power.
    Act_Move_To_Fragment(const Field_Recog_Interface& field, const D2_Vector& point,
                         double max_error, bool use_back_dash, double max_power,
                         bool force_back_dash);
    ~Act_Move_To_Fragment() override;

    bool finished() const override;

    // The distance at which a destination counts as reached, for callers
    // without a tolerance of their own.
    static double Default_Max_Error() { return 1.0; }
};
