// The neck turn that makes the face point at the ball.
#pragma once

#include "field_recog_interface.h"
#include "soccer_action.h"

// For a body command chosen for this cycle, the neck turn that makes the
// face point at where the ball will be half a cycle ahead (see
// Act_Option_Turn_Neck_Face_To).  As an action it gives that command once.
class Act_Option_Turn_Neck_Face_To_Ball : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Option_Turn_Neck_Face_To_Ball);

protected:
    Soccer_Composite_Command base_command;

public:
    Act_Option_Turn_Neck_Face_To_Ball(const Field_Recog_Interface& field,
                                      const Soccer_Composite_Command& com);
    ~Act_Option_Turn_Neck_Face_To_Ball() override;

    static Soccer_Composite_Command single_command(const Field_Recog_Interface& f,
                                                   const Soccer_Composite_Command& com);
};
