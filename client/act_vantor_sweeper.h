// Guarding the mouth of our goal from beside a goal post.
#pragma once

#include "command_queue.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "set_piece_guard.h"
#include "soccer_action.h"

// The sweeper: stands one metre in front of our goal line beside a goal
// post, clears the ball whenever it can kick it (with a single kick at our
// set pieces), and runs for the ball only when it is clearly first to it.
// The whole behaviour of the role "Sweeper"; field players of the defending
// roles also run it for a while when the ball comes near our goal.  It
// never finishes.
class Act_Vantor_Sweeper : public Soccer_Action {
    SOCCER_BEHAVIOUR_WITH_FILTER(Act_Vantor_Sweeper);

public:
    // Which post: chosen from the ball and our goalkeeper (Normal), or the
    // post on the positive or the negative side.
    enum Type { Normal = 0, Positive_Side = 1, Negative_Side = 2 };

    // The sweeper's distance in front of our goal line.
    static const double POSITION_DISTANCE;
    // How far beside the goal's axis the Normal sweeper stands, and the
    // side sweepers.
    static const double NORMAL_POST_Y;
    static const double SIDE_POST_Y;

protected:
    Type type;
    Command_Queue premise_q;
    Command_Queue kick_q;
    Command_Queue q;
    Command_Queue filter_q;
    Set_Piece_Guard guard;

    // The post to stand at.
    D2_Vector get_position(const Field_Recog_Interface& f) const;

public:
    Act_Vantor_Sweeper(const Field_Recog_Interface& field, Type type);
    ~Act_Vantor_Sweeper() override;

    bool finished() const override { return false; }

    // The post for a type, a predicted ball point and whether our goalkeeper
    // stands far off the line he should guard: the Normal sweeper covers the
    // post away from the ball with a well-placed goalkeeper (or none), the
    // post on the ball's side with a badly placed one.
    static D2_Vector post(const SServer_Param& param, Type type, const D2_Vector& ball_point,
                          bool goalie_off_line);
};
