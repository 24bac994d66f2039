// One full-power kick whose resulting ball motion runs along a wanted line.
#pragma once

#include "angle.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// One full-power kick towards an absolute direction or a point, aimed so
// that the ball's motion after the kick runs along the wanted line: the
// kick's sideways part cancels the ball's own sideways drift.  When the
// drift is too strong to cancel, the kick goes at right angles to the line
// against the drift.  A ball that no kick can move gets no kick.  Finishes
// after its one command.
class Act_Single_Hard_Kick_To : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Single_Hard_Kick_To);

protected:
    bool dir_target_type;
    Angle absolute_dir;
    D2_Vector point;

    // The kick towards dir (absolute) into *command and the ball's velocity
    // right after it into *velocity, each when not null.  Without a kick
    // (the ball out of every kick's reach) the command is illegal and the
    // velocity the ball's own.
    static void calculate(const Field_Recog_Interface& f, const Angle& dir,
                          Soccer_Composite_Command* command, D2_Vector* velocity);

public:
    Act_Single_Hard_Kick_To(const Field_Recog_Interface& field, const Angle& dir);
    Act_Single_Hard_Kick_To(const Field_Recog_Interface& field, const D2_Vector& point);
    ~Act_Single_Hard_Kick_To() override;

    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f,
                                                   const Angle& dir);
    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f,
                                                   const D2_Vector& point);
    // The ball's velocity right after single_command.
    static D2_Vector result(const Field_Recog_Interface& f, const Angle& dir);
    static D2_Vector result(const Field_Recog_Interface& f, const D2_Vector& point);
};
