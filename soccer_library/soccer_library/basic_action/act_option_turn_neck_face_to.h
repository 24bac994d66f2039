// The neck turn that makes the face point at a direction or a point.
#pragma once

#include "angle.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"
#include "target_type.h"

// For a body command chosen for this cycle, the neck turn that makes the
// face point at an absolute direction or at a point once the body command
// has taken effect; no neck turn when the face points there already.  The
// result has only its neck slot filled; callers merge it with their body
// command.  As an action it gives that command once.
class Act_Option_Turn_Neck_Face_To : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Option_Turn_Neck_Face_To);

protected:
    Soccer_Composite_Command base_command;
    Target_Type type;
    Angle dir;
    D2_Vector point;

    // The player's position and body direction after base_command: a turn
    // turns the body, a dash accelerates it along the body (the current
    // velocity is not added).
    static void get_next_state(const Field_Recog_Interface& f,
                               const Soccer_Composite_Command& base_command,
                               D2_Vector* next_self_coordinate, Angle* next_self_body_angle);

public:
    Act_Option_Turn_Neck_Face_To(const Field_Recog_Interface& field,
                                 const Soccer_Composite_Command& com, const Angle& absolute_dir);
    Act_Option_Turn_Neck_Face_To(const Field_Recog_Interface& field,
                                 const Soccer_Composite_Command& com, const D2_Vector& target);
    ~Act_Option_Turn_Neck_Face_To() override;

    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f,
                                                   const Soccer_Composite_Command& base_command,
                                                   const Angle& absolute_dir);
    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f,
                                                   const Soccer_Composite_Command& base_command,
                                                   const D2_Vector& target);

    // Act_Option_Turn_Neck_Face_To_Ball_And_Around predicts the same way.
    friend class Act_Option_Turn_Neck_Face_To_Ball_And_Around;
};
