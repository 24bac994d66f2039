// One kick of a given power towards a direction or a point.
#pragma once

#include "angle.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// One kick, of a given power, towards an absolute direction or a point: the
// ball is sent to where a kick of that power would roll a resting ball
// touching the player's front (the best kick), whatever its drift and its
// place beside the player.  Finishes after its one command.
class Act_Single_Kick_To : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Single_Kick_To);

protected:
    bool dir_target_type;
    Angle absolute_dir;
    D2_Vector point;
    double power;

public:
    Act_Single_Kick_To(const Field_Recog_Interface& field, const D2_Vector& point, double power);
    Act_Single_Kick_To(const Field_Recog_Interface& field, const Angle& dir, double power);
    ~Act_Single_Kick_To() override;

    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f, const Angle& dir,
                                                   double power);
    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f,
                                                   const D2_Vector& point, double power);
    // The ball's velocity right after a kick of this power whose
    // acceleration points along dir (absolute), the ball lying where it is.
    static D2_Vector calculate_result(const Field_Recog_Interface& f, double power,
                                      const Angle& dir);
    // The ball's velocity right after single_command; the ball's velocity as
    // it is when that command is no kick.
    static D2_Vector result(const Field_Recog_Interface& f, const Angle& dir, double power);
    static D2_Vector result(const Field_Recog_Interface& f, const D2_Vector& point, double power);
};
