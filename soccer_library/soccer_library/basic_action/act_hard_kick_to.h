// A full-power kick prepared over several cycles.
#pragma once

#include "angle.h"
#include "command_queue.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// A full-power kick towards an absolute direction or a point, prepared when
// that makes it faster: the ball is first stopped (when its drift spoils a
// direct kick) and placed 0.75 m ahead of the player on the kick line, from
// where the full-power kick follows in the next cycle.  It kicks at once
// when another player is within 3 m of the ball or when the direct kick is
// at least as fast as the plan.  Finished when the final kick is made or the
// ball is out of kicking distance.
class Act_Hard_Kick_To : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Hard_Kick_To);

public:
    // Other players count when their position is at least this accurate: a
    // player seen within the last ten cycles and not missing from a sight
    // that should have shown it.  Players never seen, or long unseen, are
    // not where the model keeps them.
    static const long USABLE_POSITION_ACCURACY = -10;
    // Where the ball is placed for the final kick: this far ahead of the
    // player on the kick line.
    static const double KEEP_DISTANCE;
    // Another player this close to the ball leaves no time to prepare.
    static const double NEAR_PLAYER_DISTANCE;
    // A direct kick that misses the line by this much stops the ball first.
    static const Angle MAX_DIRECT_ERROR;

protected:
    bool dir_target_type;
    Angle absolute_dir;
    D2_Vector point;
    bool final_kick;
    Command_Queue q;

    // The full-power kick towards the target.
    Soccer_Composite_Command hard_kick() const;

public:
    Act_Hard_Kick_To(const Field_Recog_Interface& field, const Angle& dir);
    Act_Hard_Kick_To(const Field_Recog_Interface& field, const D2_Vector& point);
    ~Act_Hard_Kick_To() override;

    bool finished() const override;

    // The kick that carries the ball to keep in one cycle, whatever its
    // drift, and the ball's velocity right after it (when not null).
    static Soccer_Composite_Command placing_kick(const Field_Recog_Interface& f,
                                                 const D2_Vector& keep, D2_Vector* velocity);
    // The ball's velocity after the final kick towards dir, with the number
    // of kicks planned (2) in *n_step when not null.
    static D2_Vector result(const Field_Recog_Interface& f, const Angle& dir, long* n_step);
    static D2_Vector result(const Field_Recog_Interface& f, const D2_Vector& point, long* n_step);
};
