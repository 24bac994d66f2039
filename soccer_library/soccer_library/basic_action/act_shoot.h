// Shooting at the opponent goal.
#pragma once

#include "angle.h"
#include "command_queue.h"
#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"

// Shoots at the spot of the opponent goal (its centre or a spot 1.5 m inside
// either post) whose line from the ball leaves the widest margin to the
// opponents, and kicks there as hard as possible: at once when one kick is
// fast enough, else with a prepared kick; the ball is stopped first when its
// drift spoils the direct kick.  Plans once, then serves the plan.
class Act_Shoot : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Shoot);

public:
    // The shot spots lie this far inside the posts.
    static const double POST_MARGIN;
    // A free angle of at least this much makes a shot worth taking.
    static const Angle SHOOTABLE_ANGLE;
    // The centre is taken whenever its margin is at least this wide.
    static const Angle WIDE_CENTRE_ANGLE;
    // Opponents at least this accurate count when the shot is planned.
    static const long SHOOT_ACCURACY = -40;
    // A single kick at least this fast needs no preparation.
    static const double DIRECT_SHOT_SPEED;

protected:
    bool initialized;
    Command_Queue q;

    // The free angular margin of the shot line ball -> target: the smallest
    // angle between that line and the edge of any opponent's (or unknown
    // player's) reach, seen from the ball; 360 degrees with nobody about.
    // Goalkeepers reach their catchable length, others their kickable
    // distance.  Players below the accuracy level do not count.
    static Angle minimum_angle(const Field_Recog_Interface& f, const D2_Vector& target,
                               long accuracy);

public:
    explicit Act_Shoot(const Field_Recog_Interface& field);
    ~Act_Shoot() override;

    bool finished() const override;

    // The goal's centre and the two spots inside its posts.
    static D2_Vector goal_centre(const Field_Recog_Interface& f);
    static D2_Vector upper_spot(const Field_Recog_Interface& f);
    static D2_Vector lower_spot(const Field_Recog_Interface& f);

    // Whether the free angle is at least SHOOTABLE_ANGLE.
    static bool shootable(const Field_Recog_Interface& f, long accuracy);
    // The direction from the ball to the spot to shoot at: the centre when
    // its margin is wide or the widest; else the spot with the wider margin,
    // the lower one on a tie.
    static Angle shoot_course(const Field_Recog_Interface& f, long accuracy);
    // The widest margin of the three spots.
    static Angle free_angle(const Field_Recog_Interface& f, long accuracy);
};
