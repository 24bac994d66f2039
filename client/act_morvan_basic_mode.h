// Where a goalkeeper best covers our goal against a ball.
#pragma once

#include "d2_vector.h"
#include "field_recog_interface.h"

// The goal-guarding geometry of the goalkeeper's basic mode: the point on
// the bisector of the angle under which the ball sees our goal mouth from
// which the keeper covers the whole mouth, brought nearer the goal line for
// a keeper who stands far off that bisector.  Not a behaviour by itself;
// the sweeper judges our goalkeeper's place with it.
class Act_Morvan_Basic_Mode {
public:
    // The deeper, aggressive point is used only with at least this share of
    // the maximum stamina.
    static const double AGGRESSIVE_POSITIONNING_STAMINA_RATE_THRESHOLD;

    Act_Morvan_Basic_Mode() = delete;

    // The point for a ball at `ball` and a goalkeeper at `goalie` (our
    // frame).  Each flag pointer may be null: *fallback tells that a fixed
    // point was used instead of the bisector, *off_line that the goalkeeper
    // stands more than 21 degrees off the bisector as seen from where the
    // bisector meets the goal line, *aggressive that the deeper point was
    // used.
    static D2_Vector get_best_position(const Field_Recog_Interface& f, const D2_Vector& ball,
                                       const D2_Vector& goalie, bool* fallback, bool* off_line,
                                       bool* aggressive);
};
