// One cycle of an interception of the moving ball.
#pragma once

#include "d2_vector.h"
#include "field_recog_interface.h"
#include "soccer_action.h"
#include "soccer_command.h"
#include "sserver_time.h"

// One cycle of an interception: finds the first cycle at which the player,
// turning and then dashing at full power, can reach the freely rolling ball
// (or the ball comes within reach of where the player drifts, which needs no
// turn), and gives this cycle's turn or dash toward it (or a brake first,
// when the player moves too fast to turn).  The computation is cached for the cycle
// and shared with gettable_step and gettable_point, which the team
// behaviours ask before they decide to chase.
class Act_Get_Ball_Fragment : public Soccer_Action {
    SOCCER_BEHAVIOUR(Act_Get_Ball_Fragment);

public:
    // The last interception computed, valid for one cycle and one question
    // (max_dist within 0.001, collide).
    struct Cache_Info {
        SServer_Time time_stamp;
        double max_dist = 0.0;
        bool collide = false;
        // First cycle at which the ball can be reached; when no cycle within
        // the search limit is found, the limit + 1.
        long gettable_step = 0;
        // The ball's position at that cycle (at the limit when none).
        D2_Vector gettable_point = D2_Vector(0.0, 0.0);
        // This cycle's command toward it.
        Soccer_Command command;

        void calculate(const Field_Recog_Interface& f, double max_dist, bool collide);
    };

protected:
    // The distance at which the ball counts as reached, also the lateral
    // margin of the heading tolerance.
    double max_dist;
    // Run into the ball instead of stopping at kicking distance.
    bool collide;

    static Cache_Info cache;

public:
    // A negative max_dist (Default_Max_Error()) stands for a little inside
    // the kickable distance.
    Act_Get_Ball_Fragment(const Field_Recog_Interface& field, double max_dist, bool collide);
    ~Act_Get_Ball_Fragment() override;

    bool finished() const override;

    static double Default_Max_Error() { return -1.0; }
    // max_dist as used: a negative value replaced by the default distance.
    static double resolve_max_dist(const Field_Recog_Interface& f, double max_dist);
    // Cycles until the ball can be reached, and where.
    static long gettable_step(const Field_Recog_Interface& f, double max_dist, bool collide);
    static D2_Vector gettable_point(const Field_Recog_Interface& f, double max_dist, bool collide);
    // The last cycle the search considers: every place the ball can roll to
    // on the field is reached by then from anywhere on the field.
    static long search_limit(const Field_Recog_Interface& f);
    // Forgets the cached interception (a new game, a test).
    static void reset_cache();
};
