/*
 * Measures the length of the agent-to-ball vector using only the view passed in.
 */
#include "ball_kickable_predicate.h"

Ball_Kickable_Predicate::~Ball_Kickable_Predicate() {}

bool Ball_Kickable_Predicate::operator()(const Field_Recog_Interface& f) const {
    return (f.ball().coordinate() - f.self().coordinate()).r() <
           f.sserver_param().kickable_distance();
}
