// Turning the body toward a direction or a point.
#pragma once

#include "angle.h"
#include "command_queue.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"
#include "target_type.h"

// Turns the body until it points at an absolute direction or at a point,
// within a tolerance.  Its premise is that the player knows its position and
// body direction: whenever it does not, the skill looks around first.  The
// target is recomputed every cycle, so a moving point is followed.
class Act_Face_To : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Face_To);

public:
    // The tolerance callers use when they have none of their own: 1.5 degrees.
    static const Angle DEFAULT_MAX_ERROR;

protected:
    Target_Type type;
    D2_Vector point;
    Angle dir;
    Angle max_error;
    Command_Queue premise_q;

public:
    Act_Face_To(const Field_Recog_Interface& field, const D2_Vector& point, const Angle& max_err);
    Act_Face_To(const Field_Recog_Interface& field, const Angle& absolute_dir,
                const Angle& max_err);
    ~Act_Face_To() override;

    bool finished() const override;
};
