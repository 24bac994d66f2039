// Following the ball with the face, or glancing around when that is safe.
#pragma once

#include "field_recog_interface.h"
#include "soccer_action.h"

// For a body command chosen for this cycle, the neck turn that either
// follows the ball or, when nobody can reach the ball soon (or it is far,
// or rolling away close by, or out of the neck's reach), looks in the next
// of nine directions round the field: 0, -180, 45, -135, 90, -90, 135, -45
// and 180 degrees.  As an action it gives that command once.
class Act_Option_Turn_Neck_Face_To_Ball_And_Around : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Option_Turn_Neck_Face_To_Ball_And_Around);

protected:
    Soccer_Composite_Command base_command;

    // The next look-around direction, shared by every instance so that
    // successive cycles look in successive directions.
    static int angle_base;

public:
    Act_Option_Turn_Neck_Face_To_Ball_And_Around(const Field_Recog_Interface& field,
                                                 const Soccer_Composite_Command& com);
    ~Act_Option_Turn_Neck_Face_To_Ball_And_Around() override;

    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f,
                                                   const Soccer_Composite_Command& com);

    // Restarts the look-around directions at 0 degrees (a new game, a test).
    static void reset_angle_base();
};
